/*
 * Tests for TriggeredRamp, a gate-driven envelope, run mono at 44100 Hz. A fixture feeds the ramp
 * 512-sample blocks of a buffer that starts at 1.0, and the tests read that buffer back as the
 * envelope. The same ramp object is kept across successive run calls, so each run continues from
 * the level and state the previous run left. The tests cover the timed and 5 ms phases for each
 * mode, release from partway down, hold, curve shaping and a mode change during a ramp.
 */
#include "engine/TriggeredRamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct RampFixture
{
    explicit RampFixture (int mode = 2)
    {
        ramp.prepare (1, 44100.0);
        ramp.setMode (mode);
    }

    /** The envelope of n samples, in blocks of 512. */
    std::vector<float> run (int n, bool gate, float durationSeconds = 1.0f, float curve = 0.0f, bool hold = false)
    {
        // The buffer starts at speed 1.0 so the returned samples can be read directly as envelope
        // levels.
        std::vector<float> speed ((size_t) n, 1.0f);

        // The last block is shorter when n is not a multiple of 512; for example, 50000 samples is
        // 97 full blocks plus 336 samples.
        for (int start = 0; start < n; start += 512)
            ramp.process (speed.data() + start, std::min (512, n - start), { gate, hold, durationSeconds, curve });

        return speed;
    }

    /** Samples until the envelope first reaches `level`, or -1. */
    static int firstAt (const std::vector<float>& e, float level)
    {
        for (size_t i = 0; i < e.size(); ++i)
            if (e[i] == level)
                return (int) i;

        return -1;
    }

    TriggeredRamp ramp;
};
} // namespace

TEST (TriggeredRamp, DefaultModeFallsOverTheDurationAndReturnsInFiveMilliseconds)
{
    RampFixture f;
    const auto down = f.run (50000, true);
    // A 1 s duration at 44100 Hz reaches 0 after about 44100 samples, so it is halfway, at 0.5,
    // near sample 22049.
    EXPECT_NEAR (RampFixture::firstAt (down, 0.0f), 44100, 30);
    EXPECT_NEAR (down[22049], 0.5f, 1.0e-3f);

    // This run continues from level 0 left by the down run, so it measures the full return.
    const auto up = f.run (1000, false);
    EXPECT_EQ (RampFixture::firstAt (up, 1.0f), 220); // 221 samples: 220.5 samples at 1/220.5 per sample
}

TEST (TriggeredRamp, ModesChooseWhichWayFollowsTheDuration)
{
    struct Case { int mode; int downSamples; int upSamples; };

    // Each case pairs a mode with its down and up times. Timed phases take 0.5 s × 44100 = 22050
    // samples and fast phases take about 220 samples. Mode 0 is fast both ways, mode 1 is timed
    // both ways, mode 2 is timed down and fast up, and mode 3 is fast down and timed up.
    for (auto c : { Case { 0, 220, 220 }, Case { 1, 22049, 22049 }, Case { 2, 22049, 220 }, Case { 3, 220, 22049 } })
    {
        RampFixture f (c.mode);
        EXPECT_NEAR (RampFixture::firstAt (f.run (30000, true, 0.5f), 0.0f), c.downSamples, 20) << c.mode;
        EXPECT_NEAR (RampFixture::firstAt (f.run (30000, false, 0.5f), 1.0f), c.upSamples, 20) << c.mode;
    }
}

TEST (TriggeredRamp, ReleaseHalfwayReturnsFromWhereItWas)
{
    RampFixture f (1);
    // Half of a 1 s fall leaves level 0.5; the return then climbs at the same per-sample rate, so
    // reaching 1 takes about another 22050 samples.
    f.run (22050, true);
    EXPECT_NEAR (f.ramp.getLevel(), 0.5f, 1.0e-3f);

    const auto up = f.run (30000, false);
    EXPECT_NEAR (up[0], 0.5f, 1.0e-3f);
    EXPECT_NEAR (RampFixture::firstAt (up, 1.0f), 22050, 30);
}

TEST (TriggeredRamp, HoldKeepsTheLevelAndReportsHolding)
{
    RampFixture f (1);
    f.run (30870, true); // level 0.3
    // With the gate off and hold set, the level stays frozen at 0.3 for the whole run.
    const auto held = f.run (4096, false, 1.0f, 0.0f, true);

    EXPECT_NEAR (held.front(), 0.3f, 1.0e-3f);
    EXPECT_EQ (held.back(), held.front());
    EXPECT_TRUE (f.ramp.isHolding());

    const auto released = f.run (4096, false);
    EXPECT_FALSE (f.ramp.isHolding());
    // Once hold is cleared, 4096 samples at 1/44100 per sample add about 0.093, lifting 0.3 to
    // roughly 0.39.
    EXPECT_GT (released.back(), 0.35f);

    RampFixture full;
    // A ramp that never left level 1 does not report holding, even with hold set.
    full.run (512, false, 1.0f, 0.0f, true);
    EXPECT_FALSE (full.ramp.isHolding());
}

TEST (TriggeredRamp, CurveBendsTheEnvelope)
{
    struct Case { float curve; float atHalfLevel; };

    // Way down at level 0.5: curve 1 gives 0.5^5, curve -1 gives 0.5^(1 / 2.2).
    for (auto c : { Case { 0.0f, 0.5f }, Case { 1.0f, 0.03125f }, Case { -1.0f, std::pow (0.5f, 1.0f / 2.2f) } })
    {
        RampFixture f (1);
        // Running 22050 samples of a 1 s fall stops exactly at level 0.5, which is where the curve
        // is sampled.
        const auto down = f.run (22050, true, 1.0f, c.curve);
        EXPECT_NEAR (down[22049], c.atHalfLevel, 2.0e-3f) << c.curve;
    }
}

TEST (TriggeredRamp, ModeChangeLetsARunningRampFinishAtTheFallbackRate)
{
    RampFixture f (1);
    f.run (4410, true); // level 0.9
    // After setMode, the running fall is expected to finish at the fast 5 ms rate rather than over
    // the 1 s duration.
    f.ramp.setMode (1);

    const auto down = f.run (1000, true);
    EXPECT_NEAR (RampFixture::firstAt (down, 0.0f), 198, 2); // 0.9 × 220.5
}
