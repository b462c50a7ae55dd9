/*
 * Mixes dry and wet per sample, either linearly or as a crossfade whose gains are computed into
 * work buffers and optionally raised to the power held in the exponent buffer. The buffers are
 * allocated once in the constructor, so mix() never allocates.
 */
#include "engine/DryWet.h"

#include "engine/DSPKernel.h"
#include "engine/VectorOps.h"

#include <algorithm>

namespace VelmorDSP
{
DryWet::DryWet()
    : dryGain ((size_t) DSPKernel::maxBlockSize, true),
      wetGain ((size_t) DSPKernel::maxBlockSize, true),
      exponent ((size_t) DSPKernel::maxBlockSize, true)
{
    // The exponent buffer stays at 1.5 for every sample, so pow applies the same power to each
    // gain.
    VectorOps::fill (exponent.get(), 1.5f, DSPKernel::maxBlockSize);
}

void DryWet::mix (const float* dry, const float* wet, float* output, int numSamples, const float* mixPercent) noexcept
{
    jassert (numSamples <= DSPKernel::maxBlockSize);
    // Longer blocks are cut to the work buffers' size.
    numSamples = std::min (numSamples, DSPKernel::maxBlockSize);

    if (! crossfade)
    {
        // The linear mix, in one pass.
        for (int i = 0; i < numSamples; ++i)
        {
            const auto m = std::clamp (mixPercent[i] * 0.01f, 0.0f, 1.0f);
            // At 25 percent: dry × 0.75 + wet × 0.25.
            output[i] = dry[i] * (1.0f - m) + wet[i] * m;
        }

        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const auto m = std::clamp (mixPercent[i] * 0.01f, 0.0f, 1.0f);
        // At 25 percent: wet = 0.5, dry = 1; with shaping, wet becomes about 0.354.
        wetGain[i] = std::clamp (std::min (2.0f * m, 1.0f), 0.0f, 1.0f);
        dryGain[i] = std::clamp (std::min (2.0f - 2.0f * m, 1.0f), 0.0f, 1.0f);
    }

    if (shaping)
    {
        VectorOps::pow (wetGain.get(), exponent.get(), numSamples);
        VectorOps::pow (dryGain.get(), exponent.get(), numSamples);
    }

    for (int i = 0; i < numSamples; ++i)
        output[i] = dry[i] * dryGain[i] + wet[i] * wetGain[i];
}
} // namespace VelmorDSP
