/*
 * Runs a cascade of identical biquad sections on each channel, recomputing the coefficients only
 * when a parameter, the type or the sample rate changes. prepare() fixes the stage count and sizes
 * one delay line per stage and channel. process() then splits a call into chunks, refreshes the
 * coefficients at each chunk's first sample and passes the chunk through every stage in turn.
 * beginCall() exposes the first stage's coefficients and delay line as a Section.
 */
#include "engine/BiquadFilter.h"

#include <algorithm>

BiquadFilter::BiquadFilter (BiquadType filterType, int numStages)
    : type (filterType), stages (numStages), stagesAtPrepare (numStages)
{
}

void BiquadFilter::prepare (int numChannels, double newSampleRate)
{
    ProcessBlock::prepare (numChannels, newSampleRate);

    // Marking dirty makes the next updateCoefficients() redesign even with unchanged parameters,
    // since K depends on the sample rate.
    if ((float) newSampleRate != coefficients.sampleRate)
        dirty = true;

    coefficients.sampleRate = (float) newSampleRate;
    // The stage count is frozen here, so process() only indexes states sized on the next line; a
    // negative count becomes zero stages.
    stagesAtPrepare = std::max (0, stages);
    // process() reads stage s of channel c at s × channelCount + c, so with 2 channels, channel
    // 1's second stage sits at index 3.
    states.assign ((size_t) (std::max (0, numChannels) * stagesAtPrepare), State {});
}

void BiquadFilter::reset()
{
    std::fill (states.begin(), states.end(), State {});
}

void BiquadFilter::updateCoefficients (float frequency, float q, float gain) noexcept
{
    // The comparison is exact, so any change to a float, however small, triggers a redesign.
    if (! dirty && frequency == lastFrequency && q == lastQ && gain == lastGain && (int) type == lastType)
        return;

    computeBiquadCoefficients (coefficients, frequency, q, gain, type);
    lastFrequency = frequency;
    lastQ = q;
    lastGain = gain;
    lastType = (int) type;
    dirty = false;
}

void BiquadFilter::filter (float* samples, int numSamples, State& state) const noexcept
{
    // The section filters a copy of the delay line, and finish() writes it back, which carries the
    // state into the next call.
    Section section { coefficients.b0, coefficients.b1, coefficients.b2, coefficients.a1, coefficients.a2, state, &state };

    for (int i = 0; i < numSamples; ++i)
        samples[i] = (float) section.tick (samples[i]);

    section.finish();
}

BiquadFilter::Section BiquadFilter::beginCall (int channel, const BiquadFilterParameters& p) noexcept
{
    // Only stage 0 is returned: states[channel] is index 0 × channelCount + channel.
    jassert (juce::isPositiveAndBelow (channel, channelCount) && ! states.empty());
    updateCoefficients (p.frequency.at (0), p.q.at (0), p.gain.at (0));
    auto& state = states[(size_t) channel];
    return { coefficients.b0, coefficients.b1, coefficients.b2, coefficients.a1, coefficients.a2, state, &state };
}

void BiquadFilter::process (float* buffer, int numSamples, int channel, const BiquadFilterParameters& p) noexcept
{
    jassert (juce::isPositiveAndBelow (channel, channelCount));

    if (! juce::isPositiveAndBelow (channel, channelCount) || numSamples <= 0 || states.empty())
        return;

    // Only when both frequency and Q are per-sample buffers is the call cut into block-size
    // chunks; for example, 512 samples with a block size of 64 give at most 8 redesigns.
    const auto chunk = p.frequency.useBuffer && p.q.useBuffer ? (int) std::min<int64_t> (std::max<int64_t> (1, blockSize), numSamples)
                                                              : numSamples;

    for (int offset = 0; offset < numSamples; offset += chunk)
    {
        const auto length = std::min (chunk, numSamples - offset);
        updateCoefficients (p.frequency.at (offset), p.q.at (offset), p.gain.at (offset));

        // Each stage filters the chunk in place, so stage s + 1 takes stage s's output.
        for (int s = 0; s < stagesAtPrepare; ++s)
            filter (buffer + offset, length, states[(size_t) (s * channelCount + channel)]);
    }
}
