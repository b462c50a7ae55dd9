/*
 * Checks how a Parameter turns values into text, maps values to discrete indices and validates its
 * identifier, and how the time-stretch list's stepped and smoothed parameters differ in their ramp
 * holders.
 */
#include "engine/Parameter.h"
#include "engine/RateName.h"
#include "engine/TimeStretchParameterIndex.h"
#include "engine/TimeStretchParameterList.h"

#include <gtest/gtest.h>

namespace
{
// Builds a range with only minimum, maximum, kind and flags set, leaving every other field at its
// default.
ParameterRange rangeOf (float minimum, float maximum, RangeKind kind, uint32_t flags = noRangeFlags)
{
    ParameterRange r;
    r.minimum = minimum;
    r.maximum = maximum;
    r.kind = kind;
    r.flags = flags;
    return r;
}

struct TextCase
{
    ParameterRange range;
    float value;
    const char* text;
};
} // namespace

TEST (Parameter, ValueToTextFollowsTheKindAndUnit)
{
    // A rate is shown by default as its period, so 4 reads 250ms and 0.5 reads 2.0s, while the
    // rateInHertz flag shows it as a frequency; on/off switches between 0.4 and 0.6, and numbers
    // in a ±0.5 range get two decimals with no leading zero.
    const TextCase cases[] = {
        { rangeOf (0, 100, RangeKind::percent), 100.0f, "100%" },
        { rangeOf (20, 20000, RangeKind::frequency), 200.0f, "200Hz" },
        { rangeOf (0, 20000, RangeKind::frequency), 5.5f, "5.5Hz" },
        { rangeOf (0, 16000, RangeKind::milliseconds), 1500.0f, "1.5s" },
        { rangeOf (0, 16000, RangeKind::milliseconds), 250.0f, "250ms" },
        { rangeOf (0.0625f, 40, RangeKind::rate), 4.0f, "250ms" },
        { rangeOf (0.0625f, 40, RangeKind::rate), 0.5f, "2.0s" },
        { rangeOf (0.0625f, 40, RangeKind::rate, rateInHertz), 4.0f, "4.00Hz" },
        { rangeOf (0, 1, RangeKind::onOff), 0.6f, "On" },
        { rangeOf (0, 1, RangeKind::onOff), 0.4f, "Off" },
        { rangeOf (0.05f, 2, RangeKind::seconds), 2.0f, "2.0s" },
        { rangeOf (-180, 180, RangeKind::degrees), 90.0f, "90\xc2\xb0" },
        { rangeOf (-24, 24, RangeKind::decibels), -6.0f, "-6dB" },
        { rangeOf (-2, 2, RangeKind::integer), 2.0f, "2" },
        { rangeOf (-1, 1, RangeKind::number), 0.25f, "0.2" },   // one decimal, half-to-even as printf rounds
        { rangeOf (-0.5f, 0.5f, RangeKind::number), 0.5f, ".50" },
        { rangeOf (-0.5f, 0.5f, RangeKind::number), -0.25f, "-.25" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Parameter (0, "P", c.range, 0.0f).valueToText (c.value), c.text) << "value " << c.value;
}

TEST (Parameter, LabelsTextFunctionAndDiscreteValuesComeBeforeTheKind)
{
    auto labelled = rangeOf (0, 2, RangeKind::integer);
    labelled.valueLabels = { "Low", "Mid", "High" };
    // Labels are picked by the value rounded to an index, so 1.2 picks label 1.
    EXPECT_EQ (Parameter (0, "P", labelled, 0).valueToText (1.2f), "Mid");

    auto named = rangeOf (0, 7, RangeKind::integer);
    named.textFunction = rateName;
    EXPECT_EQ (Parameter (0, "P", named, 0).valueToText (5.0f), "1/16");

    // With discrete values the value is an index into the list, and the listed number is shown
    // bare, without the percent sign or trailing zeros: index 2 shows 1.
    auto discrete = rangeOf (0, 3, RangeKind::percent);
    discrete.discreteValues = { 0.25f, 0.5f, 1.0f, 1.5f };
    const Parameter d (0, "P", discrete, 0);
    EXPECT_EQ (d.valueToText (0.0f), "0.25");
    EXPECT_EQ (d.valueToText (2.0f), "1");
    EXPECT_EQ (d.valueToText (3.0f), "1.5");
}

TEST (Parameter, NearestValueIndexFindsTheClosestDiscreteValue)
{
    auto discrete = rangeOf (0, 4, RangeKind::number);
    discrete.discreteValues = { 1.0f, 2.0f, 4.0f, 8.0f, 16.0f };
    const Parameter p (0, "P", discrete, 0);

    // The result is an index into the list, returned as a float; a hint that matches is taken as
    // is, 5 lies closer to 4 than to 8, 7 lies closer to 8, and values past either end give the
    // first or last index.
    EXPECT_EQ (p.nearestValueIndex (4.0f, 2.0f), 2.0f);   // the hint matches
    EXPECT_EQ (p.nearestValueIndex (8.0f, 0.0f), 3.0f);   // exact match
    EXPECT_EQ (p.nearestValueIndex (5.0f, 0.0f), 2.0f);
    EXPECT_EQ (p.nearestValueIndex (7.0f, 0.0f), 3.0f);
    EXPECT_EQ (p.nearestValueIndex (100.0f, 0.0f), 4.0f);
    EXPECT_EQ (p.nearestValueIndex (-3.0f, 0.0f), 0.0f);
}

TEST (Parameter, IdentifiersNeverContainAColon)
{
    // A colon in the identifier makes the constructor throw std::invalid_argument.
    EXPECT_THROW (Parameter (0, "Bad:Name", rangeOf (0, 1, RangeKind::number), 0), std::invalid_argument);
}

TEST (Parameter, SteppedParametersHaveNoRampAndIntegersRound)
{
    TimeStretchParameterList list;
    const auto* loopSize = list.getParameter (TimeStretchParameterIndex::SlowDownLoopSize);
    const auto* speed = list.getParameter (TimeStretchParameterIndex::TimeStopSpeed);

    // The stepped loop size has no ramp state and its holder rounds to integers; the smoothed
    // speed has ramp state and keeps fractions.
    EXPECT_EQ (loopSize->getRampHolder().getRampState(), nullptr);
    EXPECT_TRUE (loopSize->getRampHolder().roundsToInteger());
    ASSERT_NE (speed->getRampHolder().getRampState(), nullptr);
    EXPECT_FALSE (speed->getRampHolder().roundsToInteger());
}
