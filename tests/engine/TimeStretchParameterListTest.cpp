/*
 * Tests for the time-stretch parameter list. They check the fixed order in which parameters are
 * handed to the host, that every index maps back to its own entry, and that the progress-bar entry
 * is display-only with no parameter behind it. They also check ranges, defaults, value-to-text
 * formatting, the randomize-exclusion and mix index lists, and the rate-name table. Each test
 * builds its own fresh list, so no state carries between tests.
 */
#include "engine/RateName.h"
#include "engine/TimeStretchParameterIndex.h"
#include "engine/TimeStretchParameterList.h"

#include <gtest/gtest.h>

using Index = TimeStretchParameterIndex;

TEST (TimeStretchParameterList, HostOrderHasFiftySevenParametersWithEachStepValueBeforeItsCurve)
{
    TimeStretchParameterList list;
    const auto& ordered = list.getOrderedParameters();

    // The head of the host order is not sorted by index: 12 and 13 come before 11, 53 to 55 follow
    // 15, and 19 precedes 18.
    std::vector<int> expected { 0, 1, 2, 3, 4, 5, 6, 10, 12, 13, 11, 14, 15, 53, 54, 55, 19, 18, 20 };

    // Each step contributes its value index before its curve index; for step 16 that pushes 52 and
    // then 51, matching the asserts at the end.
    for (int step = 1; step <= 16; ++step)
    {
        expected.push_back (Index::stepValue (step));
        expected.push_back (Index::stepCurve (step));
    }

    // The order ends with this fixed group of six indices, after all the step pairs.
    for (int i : { 7, 16, 56, 8, 17, 57 })
        expected.push_back (i);

    // 19 head indices plus 16 × 2 step indices plus 6 tail indices gives 57.
    ASSERT_EQ (ordered.size(), 57u);

    // The position is streamed into each failure message so a mismatch shows where the order
    // breaks.
    for (size_t i = 0; i < ordered.size(); ++i)
        EXPECT_EQ (ordered[i]->getIndex(), expected[i]) << "position " << i;

    EXPECT_EQ (ordered.front()->getIdentifier(), "SlowDownQuantize");
    EXPECT_EQ (ordered.back()->getIdentifier(), "SequencerDryWet");
    EXPECT_EQ (list.getEntry (Index::Step01Curve)->getIdentifier(), "Step01Curve");
    EXPECT_EQ (list.getEntry (Index::Step16Value)->getIdentifier(), "Step16Value");
    EXPECT_EQ (Index::stepCurve (16), 51);
    EXPECT_EQ (Index::stepValue (16), 52);
}

TEST (TimeStretchParameterList, ProgressBarIsDisplayOnly)
{
    TimeStretchParameterList list;
    auto* entry = list.getEntry (Index::SlowDownProgressBar);

    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->getIdentifier(), "SlowDownProgressBar");
    EXPECT_EQ (entry->getDisplayValueCount(), 1);
    // The entry exists and shows one display value, but it has no parameter behind it, so lookup
    // by index and by identifier both return null.
    EXPECT_EQ (list.getParameter (Index::SlowDownProgressBar), nullptr);
    EXPECT_EQ (list.findParameter ("SlowDownProgressBar"), nullptr);
}

TEST (TimeStretchParameterList, EveryIndexHasTheEntryNamedAfterIt)
{
    TimeStretchParameterList list;

    // Round trip over every index below Index::count: an entry must exist and must report the same
    // index it was fetched with.
    for (int i = 0; i < Index::count; ++i)
    {
        ASSERT_NE (list.getEntry (i), nullptr) << i;
        EXPECT_EQ (list.getEntry (i)->getIndex(), i);
    }
}

TEST (TimeStretchParameterList, RangesDefaultsAndTexts)
{
    TimeStretchParameterList list;

    // scale is the value returned by getKernelScale; in this table only the two sequencer percent
    // parameters use 0.01, the rest use 1.
    struct Case { int index; float minimum, maximum, defaultValue; RangeKind kind; bool stepped; float scale; };
    const Case cases[] = {
        { Index::SlowDownQuantize,      0, 1, 1, RangeKind::onOff, true, 1 },
        { Index::SlowDownLoopSize,      0, 9, 5, RangeKind::integer, true, 1 },
        { Index::SlowDownFactor,        0, 5, 3, RangeKind::integer, true, 1 },
        { Index::SlowDownFadeSize,      1, 500, 5, RangeKind::milliseconds, true, 1 },
        { Index::SlowDownLowFrequency,  20, 20000, 200, RangeKind::frequency, false, 1 },
        { Index::SlowDownHighFrequency, 20, 20000, 4000, RangeKind::frequency, false, 1 },
        { Index::SlowDownDryWet,        0, 100, 100, RangeKind::percent, false, 1 },
        { Index::TimeStopSpeed,         0, 1, 1, RangeKind::number, false, 1 },
        { Index::TriggerCurve,          -1, 1, 0, RangeKind::number, false, 1 },
        { Index::TriggerDuration,       0.05f, 2, 100, RangeKind::seconds, false, 1 },
        { Index::TriggerRampMode,       0, 3, 2, RangeKind::integer, true, 1 },
        { Index::SequencerStepsPerBeat, 0, 7, 5, RangeKind::integer, true, 1 },
        { Index::SequencerLength,       4, 16, 16, RangeKind::integer, true, 1 },
        { Index::Step07Curve,           0, 4, 1, RangeKind::integer, true, 1 },
        { Index::Step07Value,           0, 1, 1, RangeKind::number, true, 1 },
        { Index::SequencerAmount,       0, 100, 100, RangeKind::percent, false, 0.01f },
        { Index::SequencerRandomness,   0, 100, 0, RangeKind::percent, false, 0.01f },
    };

    for (const auto& c : cases)
    {
        const auto* p = list.getParameter (c.index);
        ASSERT_NE (p, nullptr) << c.index;
        EXPECT_EQ (p->getMinimum(), c.minimum) << p->getIdentifier();
        EXPECT_EQ (p->getMaximum(), c.maximum) << p->getIdentifier();
        EXPECT_EQ (p->getDefault(), c.defaultValue) << p->getIdentifier();
        EXPECT_EQ (p->getKind(), c.kind) << p->getIdentifier();
        EXPECT_EQ (p->isStepped(), c.stepped) << p->getIdentifier();
        EXPECT_EQ (p->getKernelScale(), c.scale) << p->getIdentifier();
    }

    // Steps-per-beat text comes from the same names as rateName, so value 5 reads "1/16".
    EXPECT_EQ (list.getParameter (Index::SequencerStepsPerBeat)->valueToText (0), "1 bar");
    EXPECT_EQ (list.getParameter (Index::SequencerStepsPerBeat)->valueToText (5), "1/16");
    EXPECT_EQ (list.getParameter (Index::SlowDownFadeSize)->valueToText (5), "5ms");
    EXPECT_EQ (list.getParameter (Index::SlowDownLowFrequency)->valueToText (200), "200Hz");
    // Seconds are shown with one decimal place, so the value 2 reads "2.0s".
    EXPECT_EQ (list.getParameter (Index::TriggerDuration)->valueToText (2), "2.0s");
}

TEST (TimeStretchParameterList, DiceExclusionsAndMixIndices)
{
    TimeStretchParameterList list;
    // Both lists are compared as exact vectors, so order matters as well as membership.
    EXPECT_EQ (list.getRandomizeExclusions(), (std::vector<int64_t> { 12, 11, 13, 10, 15, 14, 7, 16, 56, 8, 17, 57, 0, 53 }));
    EXPECT_EQ (list.getMixIndices(), (std::vector<int64_t> { 10, 8, 17, 57 }));
}

TEST (RateName, NamesEveryRate)
{
    const char* names[] = { "1 bar", "1/2", "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32" };

    // Only rates 0 to 7 have names; indices on either side of that range give an empty string.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (rateName (i), names[i]);

    EXPECT_EQ (rateName (8), "");
    EXPECT_EQ (rateName (-1), "");
}
