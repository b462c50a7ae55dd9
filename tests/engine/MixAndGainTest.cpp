/*
 * Checks the dry/wet mixer, the decibel gain and table interpolation against small hand-worked
 * vectors.
 */
#include "engine/DryWet.h"
#include "engine/Gain.h"
#include "engine/ReadInterpolated.h"

#include <gtest/gtest.h>

#include <vector>

TEST (DryWet, LinearAfterTheCrossfadeIsSwitchedOff)
{
    VelmorDSP::DryWet mixer;
    mixer.setCrossfade (false);
    mixer.setShaping (false);

    const std::vector<float> dry { 1, 1, 1, 1 }, wet { 3, 3, 3, 3 }, amount { 0, 25, 50, 150 };
    std::vector<float> out (4);
    // Amounts are in percent: out = dry + (wet − dry) × amount / 100, so 25 gives 1.5 and 50 gives
    // 2, while 150 is held at 100 and gives 3 rather than 4.
    mixer.mix (dry.data(), wet.data(), out.data(), 4, amount.data());

    EXPECT_EQ (out, (std::vector<float> { 1.0f, 1.5f, 2.0f, 3.0f }));
}

TEST (DryWet, EqualLevelCrossfadeByDefault)
{
    VelmorDSP::DryWet mixer;
    const std::vector<float> dry { 1, 1, 1 }, wet { 2, 2, 2 }, amount { 0, 50, 75 };
    std::vector<float> out (3);
    // By default the wet level reaches full at 50 and the dry level stays full until 50 before it
    // falls, so amount 50 sums both signals.
    mixer.mix (dry.data(), wet.data(), out.data(), 3, amount.data());

    EXPECT_FLOAT_EQ (out[0], 1.0f);
    EXPECT_FLOAT_EQ (out[1], 3.0f);                                 // both sides at full level
    EXPECT_FLOAT_EQ (out[2], std::pow (0.5f, 1.5f) + 2.0f);         // dry at (2 - 1.5)^1.5
}

TEST (Gain, DecibelsConstantOrPerSample)
{
    Gain gain;
    std::vector<float> x { 1, 1, 1 };
    // A constant of 1 dB scales by 10^(1/20) ≈ 1.1220; given a buffer instead, each sample takes
    // its own decibel value, so −6.0206 dB halves and 20 dB multiplies by ten.
    gain.process (x.data(), 3, { 1.0f });
    EXPECT_NEAR (x[0], 1.1220f, 1.0e-4f);

    const std::vector<float> db { 0.0f, -6.0206f, 20.0f };
    x = { 1, 1, 1 };
    gain.process (x.data(), 3, { db.data() });
    EXPECT_FLOAT_EQ (x[0], 1.0f);
    EXPECT_NEAR (x[1], 0.5f, 1.0e-4f);
    EXPECT_NEAR (x[2], 10.0f, 1.0e-4f);
}

TEST (ReadInterpolated, InterpolatesInsideAndHoldsTheEnds)
{
    const std::vector<float> table { 10, 20, 40, 80 };
    const std::vector<float> positions { -0.5f, 0.0f, 0.25f, 1.5f, 2.75f, 3.0f, 7.0f };
    std::vector<float> out (positions.size());

    // Position 2.75 lies three quarters of the way from 40 to 80 and gives 70; positions before 0
    // or past the last index read the end values.
    readInterpolated (positions.data(), table.data(), 4, out.data(), (int) out.size());
    EXPECT_EQ (out, (std::vector<float> { 10.0f, 10.0f, 12.5f, 30.0f, 70.0f, 80.0f, 80.0f }));
}
