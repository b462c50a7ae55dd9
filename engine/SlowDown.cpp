#include "engine/SlowDown.h"

#include "engine/DSPKernel.h"
#include "engine/VectorOps.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
/** Playback fades out linearly below speed 0.1 and is silent at 0. */
inline float speedGain (float speed) noexcept
{
    return std::clamp (10.0f * speed, 0.0f, 1.0f);
}

/** Linear interpolation of the ring at a position in [0, length), as readInterpolated()
    reads a table; the position stays in double precision, since a float cannot place a
    read between two samples of a ring longer than 2^20 samples finer than 1/8 sample. */
inline float readRing (const float* ring, int length, double position) noexcept
{
    if (position < (double) (length - 1))
    {
        const auto k = (int) position;
        const auto f = position - (double) k;
        return (float) ((double) ring[k] * (1.0 - f) + (double) ring[k + 1] * f);
    }

    return ring[length - 1];
}
} // namespace

SlowDown::SlowDown()
    : triggerOffsets ((size_t) maxTriggers, true),
      positions ((size_t) DSPKernel::maxBlockSize, true),
      playGain ((size_t) DSPKernel::maxBlockSize, true),
      thruGain ((size_t) DSPKernel::maxBlockSize, true),
      output ((size_t) DSPKernel::maxBlockSize, true)
{
}

void SlowDown::prepare (int numChannels, double newSampleRate)
{
    ProcessBlock::prepare (numChannels, newSampleRate);

    channels.clear();

    bufferLength = std::max (1, (int) ((float) (bufferSeconds * 60) / 60.0f * newSampleRate));

    for (int c = 0; c < numChannels; ++c)
        channels.push_back (std::make_unique<SlowDownChannel> (bufferLength));

    setLoopFadeTime (loopFadeTime.load (std::memory_order_relaxed));
    playFadeLength = (int) std::floor (playFadeTime * 0.001 * newSampleRate);
    segmentFadeLength = loopFadeLength.load (std::memory_order_relaxed);

    for (auto& c : channels)
        c->loopFadeLength = segmentFadeLength;
}

const SlowDownChannel* SlowDown::getChannel (int channel) const noexcept
{
    return juce::isPositiveAndBelow (channel, (int) channels.size()) ? channels[(size_t) channel].get() : nullptr;
}

void SlowDown::setLoopFadeTime (float milliseconds) noexcept
{
    loopFadeTime.store (milliseconds, std::memory_order_relaxed);

    // Kept within int before the conversion (a fade never lasts more than half a loop anyway); NaN is no fade.
    const auto samples = std::floor (milliseconds * 0.001 * sampleRate);
    loopFadeLength.store (samples > 0.0 ? (int) std::min (samples, (double) (INT_MAX / 2)) : 0, std::memory_order_relaxed);
}

void SlowDown::setLoopDivision (double loopsPerQuarter) noexcept
{
    setLoopDivision (loopsPerQuarter, isQuantising() ? DivisionChange::keepPhase : DivisionChange::rephase);
}

void SlowDown::setLoopDivision (double loopsPerQuarter, DivisionChange change) noexcept
{
    if (! (std::isfinite (loopsPerQuarter) && loopsPerQuarter > 0.0))
        return;

    if (loopsPerQuarter != loopDivision && change == DivisionChange::rephase)
        loopChanged = true;

    loopDivision = loopsPerQuarter;
}

void SlowDown::setLoopDivisionAtTrigger (double loopsPerQuarter) noexcept
{
    if (! (std::isfinite (loopsPerQuarter) && loopsPerQuarter > 0.0))
        return;

    if (! divisionChangedAtTrigger)
    {
        divisionBeforeTrigger = loopDivision;
        divisionChangedAtTrigger = true;
    }

    loopDivision = loopsPerQuarter;
}

int SlowDown::computeLoopLength (double division, double tempoBpm) const noexcept
{
    const auto samples = (1.0 / division) * (60.0 / tempoBpm) * sampleRate;

    // A loop is at least one sample long, whatever the tempo.
    if (! (samples >= 1.0))
        return 1;

    return (int) std::min (samples, (double) (INT_MAX / 2));
}

void SlowDown::rephase (double tempoBpm, double songPositionQuarters, bool transportStart) noexcept
{
    // Hosts report negative song positions during pre-roll and count-in: the remainder
    // is taken into [0, loop length) so that such a start re-phases like any other.
    const auto samples = std::trunc ((double) (float) ((60.0 / tempoBpm) * songPositionQuarters * sampleRate));
    auto r = std::isfinite (samples) ? std::fmod (samples, (double) loopLengthBeforeTrigger) : 0.0;

    if (r < 0.0)
        r += (double) loopLengthBeforeTrigger;

    const auto phase = (int64_t) r;

    for (auto& c : channels)
    {
        c->loopPosition = phase;
        c->loopFadeLength = segmentFadeLength;

        if (! transportStart)
        {
            // The ring kept recording: the voice reads where it would be had the new loop
            // been running since its last grid point.
            c->readOffset = (double) phase * (double) c->speed;
            c->loopStart = c->wrap ((int64_t) c->writePosition - phase - 1);
            continue;
        }

        // Nothing was recorded while the transport stood still: behind the live input the
        // ring holds audio of the last run. At a start the voice begins at the live input,
        // as at a restart, and the loop keeps its phase on the grid. The previous voice,
        // still where playback stopped, takes the same state, so that a restart's
        // crossfade fades from this voice rather than from the last run.
        c->readOffset = 0.0;
        c->loopStart = c->wrap ((int64_t) c->writePosition - 1);
        c->previousReadOffset = c->readOffset;
        c->previousLoopStart = c->loopStart;
        c->previousSpeed = c->speed;
    }
}

void SlowDown::control (const float* triggers, double tempoBpm, double songPositionQuarters, bool isPlaying,
                        int numSamples) noexcept
{
    jassert (numSamples > 0 && numSamples <= DSPKernel::maxBlockSize);
    numSamples = std::clamp (numSamples, 1, DSPKernel::maxBlockSize);

    if (! (std::isfinite (tempoBpm) && tempoBpm > 0.0))
        tempoBpm = 120.0;

    if (! std::isfinite (songPositionQuarters))
        songPositionQuarters = 0.0;

    // A new loop fade applies from the next restart: a crossfade keeps the length it began with.
    segmentFadeLength = loopFadeLength.load (std::memory_order_relaxed);
    loopLength = computeLoopLength (loopDivision, tempoBpm);
    loopLengthBeforeTrigger = divisionChangedAtTrigger ? computeLoopLength (divisionBeforeTrigger, tempoBpm) : loopLength;
    divisionChangedAtTrigger = false;
    numTriggers = 0;

    // A start or stop fades from the gains reached so far; the fade is counted in samples
    // since it began, so that the way the host cuts its audio into segments does not change it.
    if (! controlled || isPlaying != wasPlaying)
    {
        fadeOriginPlay = lastPlayGain;
        fadeOriginThru = lastThruGain;
        fadeCounter = 0;
    }

    const auto fadeSamples = playFadeLength > 0 ? std::min (playFadeLength - fadeCounter, numSamples) : 0;
    const auto fadeLength = (float) playFadeLength;

    if (isPlaying)
    {
        steadyPlay = true;

        if (lastPlayGain < 1.0f)
        {
            VectorOps::fill (playGain.get(), 1.0f, numSamples);
            VectorOps::zero (thruGain.get(), numSamples);

            for (int i = 0; i < fadeSamples; ++i)
            {
                const auto x = (float) (fadeCounter + i) / fadeLength;
                playGain[i] = std::clamp (fadeOriginPlay + x, 0.0f, 1.0f);
                thruGain[i] = std::clamp (fadeOriginThru - x, 0.0f, 1.0f);
            }

            steadyPlay = fadeSamples <= 0;
        }

        if (! wasPlaying || loopChanged)
            rephase (tempoBpm, songPositionQuarters, ! wasPlaying);

        loopChanged = false;

        if (triggers != nullptr && VectorOps::anyAbove (triggers, 0.0f, numSamples))
            for (int i = 0; i < numSamples && numTriggers < maxTriggers; ++i)
                if (triggers[i] > 0.0f)
                    triggerOffsets[numTriggers++] = i;
    }
    else
    {
        steadyPlay = false;
        VectorOps::zero (playGain.get(), numSamples);
        VectorOps::fill (thruGain.get(), 1.0f, numSamples);

        if (lastPlayGain > 0.0f)
        {
            for (int i = 0; i < fadeSamples; ++i)
            {
                const auto x = (float) (fadeCounter + i) / fadeLength;
                playGain[i] = std::clamp (fadeOriginPlay - x, 0.0f, 1.0f);
                thruGain[i] = std::clamp (fadeOriginThru + x, 0.0f, 1.0f);
            }
        }
    }

    fadeCounter = std::min (playFadeLength, fadeCounter + numSamples);
    // While playing steadily the gain buffers are not used (play 1, thru 0 throughout).
    lastPlayGain = steadyPlay ? 1.0f : playGain[numSamples - 1];
    lastThruGain = steadyPlay ? 0.0f : thruGain[numSamples - 1];
    playActive = steadyPlay || playGain[0] > 0.0f;
    wasPlaying = isPlaying;
    playing = isPlaying;
    controlled = true;
}

void SlowDown::process (float* buffer, int numSamples, int channel, const SlowDownParameters& parameters) noexcept
{
    run<Pass::render> (buffer, numSamples, channel, parameters);
}

void SlowDown::advance (const float* buffer, int numSamples, int channel, const SlowDownParameters& parameters) noexcept
{
    run<Pass::advance> (buffer, numSamples, channel, parameters);
}

template <SlowDown::Pass pass>
void SlowDown::run (Samples<pass> buffer, int numSamples, int channel, const SlowDownParameters& parameters) noexcept
{
    jassert (numSamples <= DSPKernel::maxBlockSize);
    numSamples = std::min (numSamples, DSPKernel::maxBlockSize);

    if (! juce::isPositiveAndBelow (channel, (int) channels.size()) || numSamples <= 0)
        return;

    // Stopped and faded out: the input passes and the ring is left alone.
    if (! playActive && ! playing)
        return;

    auto& c = *channels[(size_t) channel];
    const auto segmentStart = c.writePosition;
    c.write (buffer, numSamples);

    auto from = 0;
    auto loopLengthInForce = loopLengthBeforeTrigger;

    for (int k = 0; k < numTriggers; ++k)
    {
        const auto t = triggerOffsets[k];

        if (t >= numSamples)
            break;

        render<pass> (buffer + from, channel, from, t - from, parameters, loopLengthInForce);

        // Restart: the loop jumps back to the live signal at sample t.
        c.previousSpeed = c.speed;
        c.loopPosition = 0;
        c.readOffset = 0.0;
        c.loopStart = c.wrap ((int64_t) segmentStart + t - 1);
        c.loopFadeLength = segmentFadeLength;
        from = t;
        loopLengthInForce = loopLength;
    }

    render<pass> (buffer + from, channel, from, numSamples - from, parameters, loopLengthInForce);
}

template <SlowDown::Pass pass>
void SlowDown::render (Samples<pass> buffer, int channel, int start, int count, const SlowDownParameters& parameters,
                       int loopLengthInForce) noexcept
{
    if (count <= 0)
        return;

    auto& c = *channels[(size_t) channel];
    const auto speed = parameters.speed.from (start);
    juce::ignoreUnused (buffer);

    // Play gain 1 and thru gain 0 throughout: input × 0 + output × 1 is the output, which
    // can then go straight into the buffer (its input is already in the ring). An advance
    // writes nothing.
    float* out = nullptr;

    if constexpr (pass == Pass::render)
        out = steadyPlay ? buffer : output.get();

    // Both passes take the same path, so that the voices move by the same arithmetic.
    if (speed.useBuffer && ! VectorOps::isConstant (speed.buffer, count))
        renderVaryingSpeed<pass> (c, out, count, speed);
    else
        renderConstantSpeed<pass> (c, out, count, speed.at (0));

    renderPreviousVoice<pass> (c, out, count, loopLengthInForce);

    if constexpr (pass == Pass::render)
    {
        if (! steadyPlay)
        {
            const auto* play = playGain.get() + start;
            const auto* thru = thruGain.get() + start;

            for (int i = 0; i < count; ++i)
                buffer[i] = buffer[i] * thru[i] + output[i] * play[i];
        }
    }

    if (playing)
        c.loopPosition += count;
}

template <SlowDown::Pass pass>
void SlowDown::renderVaryingSpeed (SlowDownChannel& c, float* out, int count, const ParameterInput& speed) noexcept
{
    // The current voice: advance by the speed (the running sum of the speeds is the only
    // sample-to-sample dependency, so it gets a pass of its own), then read the ring and
    // fade out below speed 0.1.
    auto readOffset = c.readOffset;

    if constexpr (pass == Pass::render)
    {
        const auto* ring = c.getRing();
        const auto length = c.getRingLength();
        const auto loopStart = (double) c.loopStart;
        auto* position = positions.get();

        for (int i = 0; i < count; ++i)
        {
            readOffset += (double) speed.at (i);
            position[i] = loopStart + readOffset;
        }

        for (int i = 0; i < count; ++i)
            out[i] = readRing (ring, length, c.wrap (position[i])) * speedGain (speed.at (i));
    }
    else
    {
        juce::ignoreUnused (out);

        for (int i = 0; i < count; ++i)
            readOffset += (double) speed.at (i);
    }

    c.readOffset = readOffset;
    c.speed = speed.at (count - 1);
}

template <SlowDown::Pass pass>
void SlowDown::renderConstantSpeed (SlowDownChannel& c, float* out, int count, float v) noexcept
{
    if (! (v >= 0.0f && v <= 1.0e6f))
    {
        renderVaryingSpeed<pass> (c, out, count, ParameterInput (v));
        return;
    }

    const auto step = (double) v;

    if constexpr (pass == Pass::render)
    {
        // At one speed the read positions are base + (i + 1) × v: no sample depends on the
        // one before, and the ring's end is crossed at most once per pass below.
        const auto* ring = c.getRing();
        const auto length = c.getRingLength();
        const auto ringLength = (double) length;
        const auto gain = speedGain (v);
        auto base = c.wrap ((double) c.loopStart + c.readOffset);
        int i = 0;

        if (v == 1.0f && base == std::floor (base))
        {
            // Normal speed from a whole sample: every read lands on a sample, so it is a copy of the ring.
            auto index = c.wrap ((int64_t) base + 1);

            while (i < count)
            {
                const auto chunk = std::min (count - i, length - index);
                VectorOps::copy (out + i, ring + index, chunk);
                i += chunk;
                index = 0;
            }
        }

        while (i < count)
        {
            for (; i < count; ++i)
            {
                const auto position = base + (double) (i + 1) * step;

                if (position >= ringLength)
                    break;

                out[i] = readRing (ring, length, position) * gain;
            }

            base -= ringLength;
        }
    }
    else
    {
        juce::ignoreUnused (out);
    }

    c.readOffset += (double) count * step;
    c.speed = v;
}

template <SlowDown::Pass pass>
void SlowDown::renderPreviousVoice (SlowDownChannel& c, float* out, int count, int loopLengthInForce) noexcept
{
    // A fade never exceeds half a loop.
    const auto fadeLength = (int64_t) std::min (c.loopFadeLength, loopLengthInForce / 2);
    const auto p = c.loopPosition;

    if (p < fadeLength)
    {
        const auto m = (int) std::min<int64_t> (count, fadeLength - p);

        if constexpr (pass == Pass::render)
        {
            const auto* ring = c.getRing();
            const auto length = c.getRingLength();
            const auto previousGain = speedGain (c.previousSpeed);

            for (int i = 0; i < m; ++i)
            {
                const auto fadeIn = (float) (p + i) / (float) fadeLength;
                c.previousReadOffset += (double) c.previousSpeed;
                const auto previous = readRing (ring, length, c.wrap ((double) c.previousLoopStart + c.previousReadOffset));
                out[i] = out[i] * fadeIn + previous * (1.0f - fadeIn) * previousGain;
            }
        }
        else
        {
            juce::ignoreUnused (out);

            for (int i = 0; i < m; ++i)
                c.previousReadOffset += (double) c.previousSpeed;
        }
    }

    // Once no crossfade runs, the previous voice holds the current one's state at the end
    // of the render, ready for the next restart (which may come later in this segment).
    if (p + count >= fadeLength)
    {
        c.previousReadOffset = c.readOffset;
        c.previousLoopStart = c.loopStart;
    }
}
