/*
 * Turns a gate into a 0..1 envelope and multiplies the speed buffer by it: the level falls by
 * 1/rampLength per sample while the gate is on and rises while it is off, then a curve exponent
 * shapes it. Each ramp length is either the duration or a fallback time, chosen by the mode and by
 * whether the ramp a gate edge started is still running.
 */
#include "engine/TriggeredRamp.h"

#include "engine/DSPKernel.h"
#include "engine/VectorOps.h"

#include <algorithm>
#include <cmath>

namespace
{
/** level^e in float; exact shortcuts where the power changes nothing. */
inline float shape (float level, float exponent) noexcept
{
    if (exponent == 1.0f || level == 1.0f || level == 0.0f)
        return level;

    return std::pow (level, exponent);
}
} // namespace

TriggeredRamp::TriggeredRamp()
    : envelope ((size_t) DSPKernel::maxBlockSize, true),
      rampLengths ((size_t) DSPKernel::maxBlockSize, true)
{
}

void TriggeredRamp::setMode (int newMode) noexcept
{
    downActive = false;
    upActive = false;
    mode = newMode;
}

void TriggeredRamp::process (float* speed, int numSamples, const TriggeredRampParameters& p) noexcept
{
    jassert (numSamples <= DSPKernel::maxBlockSize);
    numSamples = std::min (numSamples, DSPKernel::maxBlockSize);

    holding = false;

    // Only a gate edge arms a ramp that may follow the duration; once the level passes its limit
    // the flag clears and later ramps use the fallback length.
    if (p.gate != lastGate)
    {
        lastGate = p.gate;
        downActive = p.gate;
        upActive = ! p.gate;
    }

    // Milliseconds to samples: 10 ms at 44.1 kHz would give 441 samples for a full ramp.
    const auto fallbackLength = (float) (fallbackTimeMs * 0.001 * sampleRate);
    const auto rate = (float) sampleRate;

    // Settled at a stop with the gate on, or at full speed with the gate off and no hold: every sample
    // would only push the level against its limit (every ramp length is positive), leaving the
    // envelope at 0 or 1 throughout.
    if (p.gate && level == 0.0f)
    {
        downActive = false;
        VectorOps::zero (envelope.get(), numSamples);
        VectorOps::multiply (speed, 0.0f, numSamples);
        return;
    }

    if (! p.gate && level == 1.0f)
    {
        if (! p.hold)
            upActive = false;

        return;
    }

    if (p.gate)
    {
        const bool followsDuration = (mode == 1 || mode == 2) && downActive;

        for (int i = 0; i < numSamples; ++i)
            rampLengths[i] = followsDuration ? p.duration.at (i) * rate : fallbackLength;

        for (int i = 0; i < numSamples; ++i)
        {
            const auto c = -4.0f * p.curve.at (i);
            // Curve 0 gives exponent 1; curve -0.5 gives c = 2 and exponent 1 / 1.6 = 0.625; curve
            // 0.5 gives c = -2 and exponent 3.
            const auto e = c > 0.0f ? (float) (1.0 / (0.3 * (double) c + 1.0)) : 1.0f - c;

            level -= 1.0f / rampLengths[i];

            if (level < 0.0f)
                downActive = false;

            level = std::max (level, 0.0f);
            envelope[i] = shape (level, e);
        }
    }
    else
    {
        const bool followsDuration = (mode == 1 || mode == 3) && upActive;

        for (int i = 0; i < numSamples; ++i)
            rampLengths[i] = followsDuration ? p.duration.at (i) * rate : fallbackLength;

        for (int i = 0; i < numSamples; ++i)
        {
            const auto c = -4.0f * p.curve.at (i);
            const auto e = c > 0.0f ? (float) (1.0 / (((double) c + 1.0) * 0.4)) : 1.0f - c;

            if (p.hold)
            {
                // Hold freezes the level wherever the fall left it, and holding reports that the
                // speed stays below full.
                if (level < 1.0f)
                    holding = true;
            }
            else
            {
                level += 1.0f / rampLengths[i];

                if (level > 1.0f)
                    upActive = false;

                level = std::min (level, 1.0f);
            }

            envelope[i] = shape (level, e);
        }
    }

    VectorOps::multiply (speed, envelope.get(), numSamples);
}
