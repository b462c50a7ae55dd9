/*
 * Applies a decibel gain to a buffer in place. A constant gain becomes one factor for the whole
 * span; a per-sample gain is converted sample by sample into a preallocated work buffer, which
 * then multiplies the audio element by element.
 */
#include "engine/Gain.h"

#include "engine/DSPKernel.h"
#include "engine/VectorOps.h"

#include <algorithm>
#include <cmath>

// Allocated once, zero-filled, at the largest block size, so process() never allocates.
Gain::Gain()
    : work ((size_t) DSPKernel::maxBlockSize, true)
{
}

float Gain::decibelsToFactor (float decibels) noexcept
{
    // The constant is ln 10 / 20, so exp gives 10^(dB/20): 6 dB gives about 1.995, and 0 dB gives
    // 1.
    return (float) std::exp ((double) decibels * 0.11512925464970002);
}

void Gain::process (float* buffer, int numSamples, const GainParameters& p) noexcept
{
    jassert (numSamples <= DSPKernel::maxBlockSize);
    // Release builds clamp instead of asserting, so the work buffer is never overrun.
    numSamples = std::min (numSamples, DSPKernel::maxBlockSize);

    if (! p.gainDecibels.useBuffer)
    {
        VectorOps::multiply (buffer, decibelsToFactor (p.gainDecibels.value), numSamples);
        return;
    }

    for (int i = 0; i < numSamples; ++i)
        work[i] = decibelsToFactor (p.gainDecibels.buffer[i]);

    VectorOps::multiply (buffer, work.get(), numSamples);
}
