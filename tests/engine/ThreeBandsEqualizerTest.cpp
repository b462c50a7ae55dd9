#include "engine/ThreeBandsEqualizer.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
float rms (const float* x, int n)
{
    double sum = 0.0;

    for (int i = 0; i < n; ++i)
        sum += (double) x[i] * x[i];

    return (float) std::sqrt (sum / n);
}
} // namespace

TEST (ThreeBandsEqualizer, EachSineLandsInItsBand)
{
    struct Case { double frequency; int band; };

    for (auto c : { Case { 40.0, 0 }, Case { 900.0, 1 }, Case { 15000.0, 2 } })
    {
        ThreeBandsEqualizer splitter;
        splitter.setStageCount (1);
        splitter.prepare (1, 44100.0);

        auto sine = makeSineWave (1, 8192, 44100.0, c.frequency, 1.0f);
        const ThreeBandsEqualizerParameters p { 200.0f, 4000.0f, 0.0f, 0.0f, 0.0f };
        splitter.process (sine.getWritePointer (0), 4096, 0, p);
        splitter.process (sine.getWritePointer (0) + 4096, 4096, 0, p);

        const float levels[] = { rms (splitter.getLowBand(), 4096), rms (splitter.getMiddleBand(), 4096),
                                 rms (splitter.getHighBand(), 4096) };

        for (int band = 0; band < 3; ++band)
        {
            if (band != c.band)
            {
                EXPECT_GT (levels[c.band], 2.5f * levels[band]) << c.frequency << " band " << band;
            }
        }
    }
}

TEST (ThreeBandsEqualizer, BandGainsAreInDecibelsAndTheOutputIsTheirSum)
{
    ThreeBandsEqualizer splitter;
    splitter.setStageCount (1);
    splitter.prepare (1, 44100.0);

    auto sine = makeSineWave (1, 4096, 44100.0, 900.0, 1.0f);
    splitter.process (sine.getWritePointer (0), 4096, 0, { 200.0f, 4000.0f, 1.0f, 1.0f, 1.0f });
    const auto* out = sine.getReadPointer (0);

    for (int i = 0; i < 4096; ++i)
        ASSERT_FLOAT_EQ (out[i], splitter.getLowBand()[i] + splitter.getMiddleBand()[i] + splitter.getHighBand()[i]);

    ThreeBandsEqualizer flat;
    flat.setStageCount (1);
    flat.prepare (1, 44100.0);
    auto reference = makeSineWave (1, 4096, 44100.0, 900.0, 1.0f);
    flat.process (reference.getWritePointer (0), 4096, 0, { 200.0f, 4000.0f, 0.0f, 0.0f, 0.0f });

    EXPECT_NEAR (splitter.getMiddleBand()[3000] / flat.getMiddleBand()[3000], 1.1220f, 1.0e-3f);
}
