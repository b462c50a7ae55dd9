// What the curve sequencer's refresh (one editor tick) draws: values that
// arrived from the host, the active-step flash, and nothing at all when idle.

#include "CurveSequencerTestSupport.h"

#include "engine/TimeStretchDSPKernel.h"

using Index = TimeStretchParameterIndex;

namespace
{
/** A transport playing at 120 beats per minute from the song's start, at 44.1 kHz. */
struct PlayingTransport final : juce::AudioPlayHead
{
    // At 120 bpm two beats pass per second, so the quarter-note position is seconds × 2.
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setTimeInSamples (samples);
        info.setPpqPosition ((double) samples / 44100.0 * 2.0);
        return info;
    }

    // Moved on by the test after each block.
    juce::int64 samples = 0;
};

/** The window area of a step. */
juce::Rectangle<int> areaOf (CurveSequencerFixture& f, int step)
{
    // Adds the sequencer's position to the step's bounds within the sequencer.
    return f.sequencer->getStep (step)->getBoundsInParent() + f.sequencer->getPosition();
}

/** Whether every repaint asked for lies inside the union of the given steps' areas. */
::testing::AssertionResult repaintsOnly (CurveSequencerFixture& f, std::initializer_list<int> steps)
{
    // An empty list fails, so any check that uses this also proves that something was repainted.
    if (f.window.repaints.empty())
        return ::testing::AssertionFailure() << "nothing repainted";

    // Starts empty; the first step's area is taken as it is, because a union with an empty
    // rectangle at the origin would stretch to (0, 0).
    juce::Rectangle<int> allowed;

    for (auto step : steps)
        allowed = allowed.isEmpty() ? areaOf (f, step) : allowed.getUnion (areaOf (f, step));

    // Each repainted rectangle must lie wholly inside the allowed area.
    for (const auto& area : f.window.repaints)
        if (! allowed.contains (area))
            return ::testing::AssertionFailure() << "repainted " << area.toString() << " outside " << allowed.toString();

    return ::testing::AssertionSuccess();
}
} // namespace

//==============================================================================
TEST (CurveSequencerRefresh, AnIdleSequencerRepaintsNothing)
{
    CurveSequencerFixture f;
    f.sequencer->setRandomness (0.4f);
    // This tick takes in the randomness change, so the idle ticks after it have nothing new to
    // draw.
    f.tick();
    f.window.repaints.clear();

    for (int tick = 0; tick < 5; ++tick)
        f.tick();

    EXPECT_TRUE (f.window.repaints.empty());
}

TEST (CurveSequencerRefresh, AHostValueIsDrawnOnTheNextTickByItsStepAndTheOneBefore)
{
    CurveSequencerFixture f;
    f.window.repaints.clear();

    f.p.setValue (Index::Step05Value, 0.25f); // as automation does
    EXPECT_TRUE (f.window.repaints.empty()) << "the value is only stored";
    EXPECT_EQ (f.sequencer->getStep (4)->getValue(), 1.0f);

    f.tick();
    EXPECT_FLOAT_EQ (f.sequencer->getStep (4)->getValue(), 0.25f);
    // Step 3 is repainted too, because its curve ends at step 4's value.
    EXPECT_TRUE (repaintsOnly (f, { 3, 4 }));

    f.window.repaints.clear();
    f.p.setValue (Index::Step09Curve, 4.0f);
    f.tick();
    EXPECT_EQ (f.sequencer->getStep (8)->getCurveKind(), 4);
    EXPECT_EQ (f.sequencer->getStep (8)->getFooter().curveKind, 4);
    // Step 7 is repainted because the next step's kind decides its end value, for example 1 before
    // a ramp down.
    EXPECT_TRUE (repaintsOnly (f, { 7, 8 }));

    f.window.repaints.clear();
    f.tick();
    EXPECT_TRUE (f.window.repaints.empty());
}

//==============================================================================
TEST (CurveSequencerRefresh, TheStepTheEnginePlaysFlashesAndFades)
{
    CurveSequencerFixture f;
    PlayingTransport transport;
    f.p.processor.setPlayHead (&transport);
    f.p.processor.prepareToPlay (44100.0, 512);

    // Five and a half sixteenths in: the engine plays step 6.
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    // The loop runs in 512-sample blocks and stops at 30720 samples, 30720 / 5512.5 ≈ 5.57 steps
    // in, inside step index 5.
    while (transport.samples < 5 * 5512 + 2756)
    {
        buffer.clear();
        f.p.processor.processBlock (buffer, midi);
        transport.samples += buffer.getNumSamples();
    }

    const auto step = dynamic_cast<TimeStretchDSPKernel&> (f.p.processor.getKernel()).getSequencerStep();
    ASSERT_EQ (step, 5);

    // Flash length 12 / 4 = 3 ticks.
    f.sequencer->setStepsPerBeat (4.0f); // "1/16": a flash of 12 / 4 = 3 ticks
    f.window.repaints.clear();
    f.sequencer->flashStep (step);
    EXPECT_TRUE (f.window.repaints.empty()) << "the flash shows from the next tick on";

    // The level falls by 0.8 / 3 per tick: 0.8, 0.533, 0.267, then 0; step 5 is still repainted on
    // both ticks that end at 0.
    for (const auto level : { 0.8f, 0.53333336f, 0.26666668f, 0.0f, 0.0f })
    {
        f.window.repaints.clear();
        f.tick();
        EXPECT_NEAR (f.sequencer->getStep (5)->getFlashLevel(), level, 1.0e-6f);
        EXPECT_TRUE (repaintsOnly (f, { 5 }));
    }

    EXPECT_FALSE (f.sequencer->getStep (5)->isFlashOn());

    for (int other = 0; other < 16; ++other)
    {
        if (other != 5)
        {
            EXPECT_EQ (f.sequencer->getStep (other)->getFlashLevel(), 0.0f) << "step " << other;
        }
    }

    f.window.repaints.clear();
    f.tick();
    // Once the flash is off, a tick repaints nothing.
    EXPECT_TRUE (f.window.repaints.empty());

    f.p.processor.setPlayHead (nullptr);
    f.p.processor.releaseResources();
}

TEST (CurveSequencerRefresh, AFlashLastsTwelveTicksPerBeatAndAtLeastOne)
{
    struct Row { float stepsPerBeat; float length; int litTicks; };

    // The level falls by 0.8 / length per tick from 0.8; the flash ends when the ticks pass the length.
    for (const auto& row : { Row { 4.0f, 3.0f, 3 }, Row { 8.0f, 1.5f, 2 }, Row { 0.25f, 48.0f, 48 }, Row { 6.0f, 2.0f, 2 },
                             Row { 24.0f, 1.0f, 1 } })
    {
        CurveSequencerFixture f;
        f.sequencer->setStepsPerBeat (row.stepsPerBeat);
        f.sequencer->flashStep (9);
        EXPECT_FLOAT_EQ (f.sequencer->getStep (9)->getFlashLength(), row.length) << row.stepsPerBeat;

        int lit = 0;

        // The 100-tick limit ends the loop even if the flash never goes off.
        for (int tick = 0; tick < 100 && f.sequencer->getStep (9)->isFlashOn(); ++tick)
        {
            f.tick();
            lit += f.sequencer->getStep (9)->getFlashLevel() > 0.0f ? 1 : 0;
        }

        EXPECT_EQ (lit, row.litTicks) << row.stepsPerBeat;
        EXPECT_FALSE (f.sequencer->getStep (9)->isFlashOn()) << row.stepsPerBeat;
    }
}

TEST (CurveSequencerRefresh, AGreyedSequencerAndStepsThatDoNotExistDoNotFlash)
{
    CurveSequencerFixture f;
    f.sequencer->setGreyedOut (true);
    f.tick();
    f.window.repaints.clear();

    f.sequencer->flashStep (3);
    // Indices outside 0 to 15 are ignored.
    f.sequencer->flashStep (-1);
    f.sequencer->flashStep (16);
    f.tick();

    EXPECT_TRUE (f.window.repaints.empty());
    EXPECT_EQ (f.sequencer->getStep (3)->getFlashLevel(), 0.0f);

    // Enabled again, the flash runs.
    f.sequencer->setGreyedOut (false);
    f.tick();
    // The flash asked for while the sequencer was greyed starts on the first tick after it is
    // enabled, at level 0.8.
    EXPECT_FLOAT_EQ (f.sequencer->getStep (3)->getFlashLevel(), 0.8f);
}
