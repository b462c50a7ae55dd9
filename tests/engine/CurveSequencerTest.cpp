#include "engine/CurveSequencer.h"
#include "engine/Sequencer.h"
#include "engine/SharedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct Fixture
{
    Fixture()
    {
        sequencer.prepare (1, 44100.0);

        for (int k = 0; k < 16; ++k)
            sequencer.setStepValue (k, 1.0f);
    }

    /** Renders n samples from a song position with a trigger at sample 0. */
    std::vector<float> render (double position, int n, float amount = 1.0f, float randomness = 0.0f)
    {
        std::vector<float> triggers ((size_t) n, 0.0f), out ((size_t) n);
        triggers[0] = 1.0f;
        sequencer.setTransport (120.0, position);
        sequencer.render (triggers.data(), amount, randomness, out.data(), n);
        return out;
    }

    CurveSequencer sequencer { 4.0, 16, 1.0f };
};
} // namespace

TEST (CurveSequencer, TriggerPicksTheStepUnderTheSongPosition)
{
    Fixture f;
    // The trigger lands one sample after 5.3 quarter notes: raw step 21, step 5 of 16, phase 0.2.
    f.render (5.3 - 120.0 / 60.0 / 44100.0, 1);

    EXPECT_EQ (f.sequencer.getRawStepIndex(), 21);
    EXPECT_EQ (f.sequencer.getCurrentStep(), 5);
    EXPECT_NEAR (f.sequencer.getPhase(), 0.2, 1.0e-9);
}

TEST (CurveSequencer, FullStepsAtFullAmountAndAnyStepsAtNoAmountPlayNormalSpeed)
{
    Fixture f;

    for (int k = 0; k < 16; ++k)
        f.sequencer.setStepKind (k, CurveSequencer::hold);

    for (auto x : f.render (0.0, 4000))
        ASSERT_EQ (x, 1.0f);

    for (int k = 0; k < 16; ++k)
    {
        f.sequencer.setStepValue (k, 0.1f * (float) (k % 5));
        f.sequencer.setStepKind (k, k % 5);
    }

    for (auto x : f.render (1.0, 4000, 0.0f))
        ASSERT_EQ (x, 1.0f);
}

TEST (CurveSequencer, CurveKindsShapeTheStep)
{
    struct Case { int kind; float value; int nextKind; float nextValue; float atStart; float atHalf; };

    // One step at 4 steps per beat and 120 bpm lasts 5512.5 samples.
    for (auto c : { Case { CurveSequencer::hold, 0.4f, 1, 0.8f, 0.4f, 0.4f },
                    Case { CurveSequencer::rampToNext, 0.2f, 1, 0.6f, 0.2f, 0.4f },
                    Case { CurveSequencer::rampToNext, 0.2f, CurveSequencer::rampDown, 0.5f, 0.2f, 0.6f },
                    Case { CurveSequencer::rampUp, 0.2f, 1, 0.0f, 0.2f, 0.6f },
                    Case { CurveSequencer::rampDown, 0.5f, 1, 0.0f, 1.0f, 0.75f },
                    Case { CurveSequencer::sineToNext, 0.2f, 1, 0.6f, 0.2f, 0.4f } })
    {
        Fixture f;
        f.sequencer.setStepValue (2, c.value);
        f.sequencer.setStepKind (2, c.kind);
        f.sequencer.setStepValue (3, c.nextValue);
        f.sequencer.setStepKind (3, c.nextKind);

        const auto out = f.render (0.5, 5500);
        EXPECT_NEAR (out[0], c.atStart, 1.0e-3f) << c.kind;
        EXPECT_NEAR (out[2755], c.atHalf, 1.0e-3f) << c.kind;
    }
}

TEST (CurveSequencer, SineStepEasesInAndOut)
{
    Fixture f;
    f.sequencer.setStepValue (0, 0.0f);
    f.sequencer.setStepKind (0, CurveSequencer::sineToNext);
    f.sequencer.setStepValue (1, 1.0f);

    const auto out = f.render (0.0, 5500);
    EXPECT_LT (out[551], 0.03f);            // a tenth of the way: far below the linear 0.1
    EXPECT_NEAR (out[2755], 0.5f, 1.0e-3f);
    EXPECT_GT (out[4961], 0.97f);
}

TEST (CurveSequencer, AmountPullsTowardsNormalSpeed)
{
    Fixture f;
    f.sequencer.setStepValue (0, 0.2f);
    f.sequencer.setStepKind (0, CurveSequencer::hold);

    EXPECT_NEAR (f.render (0.0, 16, 0.5f)[8], 0.6f, 1.0e-6f);
}

TEST (CurveSequencer, FullRandomnessMovesTargetsByUpToHalf)
{
    Fixture f;
    SharedRandom::seed (3);
    float lowest = 1.0f, highest = 0.0f;

    for (int k = 0; k < 16; ++k)
    {
        f.sequencer.setStepValue (k, 0.5f);
        f.sequencer.setStepKind (k, CurveSequencer::hold);
    }

    for (int step = 0; step < 400; ++step)
    {
        const auto x = f.render (step * 0.25, 1, 1.0f, 1.0f)[0];
        lowest = std::min (lowest, x);
        highest = std::max (highest, x);
    }

    EXPECT_GE (lowest, 0.0f);
    EXPECT_LT (lowest, 0.05f);
    EXPECT_GT (highest, 0.95f);
    EXPECT_LE (highest, 1.0f);
}

TEST (Sequencer, HoldsTheValueOfTheStepUnderThePosition)
{
    Sequencer sequencer;
    sequencer.prepare (1, 44100.0);
    sequencer.setLength (4);

    for (int k = 0; k < 4; ++k)
        sequencer.setValue (k, (float) (k + 1));

    std::vector<float> triggers (100, 0.0f), out (100);
    triggers[10] = 1.0f;
    sequencer.setTransport (120.0, 1.5); // step 6 of the grid: step 2 of 4
    sequencer.process (triggers.data(), out.data(), 100, 0);

    EXPECT_EQ (out[9], 0.0f);
    EXPECT_EQ (out[10], 3.0f);
    EXPECT_EQ (out[99], 3.0f);
    EXPECT_EQ (sequencer.getCurrentStep(), 2);
}

TEST (Sequencer, CountingAdvancesOneStepEveryFewTriggersAndWraps)
{
    Sequencer sequencer;
    sequencer.prepare (1, 44100.0);
    sequencer.setLength (3);
    sequencer.setByPosition (false);
    sequencer.setTriggersPerStep (2);

    for (int k = 0; k < 3; ++k)
        sequencer.setValue (k, (float) (k + 1));

    // A trigger every 10 samples; the song position plays no part.
    std::vector<float> triggers (100, 0.0f), out (100);

    for (int i = 0; i < 100; i += 10)
        triggers[(size_t) i] = 1.0f;

    sequencer.setTransport (120.0, 7.77);
    sequencer.process (triggers.data(), out.data(), 100, 0);

    // Triggers 1, 2, ...: no step yet, step 0, step 0, step 1, step 1, step 2, step 2, step 0, ...
    const float held[] = { 0, 1, 1, 2, 2, 3, 3, 1, 1, 2 };

    for (int t = 0; t < 10; ++t)
    {
        EXPECT_EQ (out[(size_t) (t * 10)], held[t]) << "trigger " << t + 1;
        EXPECT_EQ (out[(size_t) (t * 10 + 9)], held[t]) << "trigger " << t + 1;
    }

    EXPECT_EQ (sequencer.getCurrentStep(), 1);
}

namespace
{
/** A curve sequencer of held steps whose values name them: step k holds 0.05 × (k + 1). */
struct HeldSteps
{
    explicit HeldSteps (int length, double stepsPerBeat = 4.0)
        : sequencer (stepsPerBeat, length, 1.0f)
    {
        sequencer.prepare (1, 44100.0);
        sequencer.setByPosition (false);

        for (int k = 0; k < 16; ++k)
        {
            sequencer.setStepValue (k, 0.05f * (float) (k + 1));
            sequencer.setStepKind (k, CurveSequencer::hold);
        }
    }

    /** The step (0-based) whose value sample `i` holds. */
    int stepAt (int i) const { return (int) std::lround (out[(size_t) i] / 0.05f) - 1; }

    /** Renders `n` samples from song position 0 at 120 bpm, in blocks, with triggers where given. */
    void render (int n, std::vector<int> triggerAt = {}, int block = 512)
    {
        std::vector<float> triggers ((size_t) n, 0.0f);

        for (auto t : triggerAt)
            triggers[(size_t) t] = 1.0f;

        out.assign ((size_t) n, 0.0f);

        for (int start = 0; start < n; start += block)
        {
            const auto count = std::min (block, n - start);
            sequencer.setTransport (120.0, start * 2.0 / 44100.0);
            sequencer.render (triggers.data() + start, 1.0f, 0.0f, out.data() + start, count);
        }
    }

    CurveSequencer sequencer;
    std::vector<float> out;
};
} // namespace

TEST (CurveSequencer, CountingStepsOnAtEachTriggerAndByTimeWhenTriggersStayAway)
{
    // Four steps per beat at 120 bpm: a step lasts 5512.5 samples.
    HeldSteps f (4);
    f.render (20000, { 0, 1000, 2000 });

    EXPECT_EQ (f.stepAt (0), 0);
    EXPECT_EQ (f.stepAt (999), 0);
    EXPECT_EQ (f.stepAt (1000), 1);
    EXPECT_EQ (f.stepAt (2000), 2);
    EXPECT_EQ (f.stepAt (2000 + 5500), 2);   // a step's time after the last trigger ...
    EXPECT_EQ (f.stepAt (2000 + 5525), 3);   // ... it moves on by itself
    EXPECT_EQ (f.stepAt (2000 + 2 * 5512 + 20), 0); // and wraps to the first step
}

TEST (CurveSequencer, FreeRunningIgnoresTriggersAndStepsByTime)
{
    for (int block : { 512, 97 })
    {
        HeldSteps f (4, 8.0); // a step every 2756.25 samples
        f.sequencer.setFreeRunning (true);
        f.render (20000, { 500, 1000, 3000, 7777 }, block);

        // The middle of step k of the run (which wraps every four steps).
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ (f.stepAt ((int) ((k + 0.5) * 2756.25)), k % 4) << k << ", blocks of " << block;
    }
}

TEST (CurveSequencer, WithoutLoopTheCountStopsOnTheLastStep)
{
    HeldSteps f (4, 8.0);
    f.sequencer.setFreeRunning (true);
    f.sequencer.setLoop (false);
    f.render (30000);

    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (f.stepAt ((int) ((k + 0.5) * 2756.25)), k) << k;

    for (int i = (int) (4.5 * 2756.25); i < 30000; i += 1000)
        EXPECT_EQ (f.stepAt (i), 3) << i;
}
