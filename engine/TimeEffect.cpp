#include "engine/TimeEffect.h"

#include "engine/DSPKernel.h"
#include "engine/VectorOps.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

TimeEffect::TimeEffect()
    : speedBuffer ((size_t) DSPKernel::maxBlockSize, true),
      triggerBuffer ((size_t) DSPKernel::maxBlockSize, true),
      dryCopy ((size_t) DSPKernel::maxBlockSize, true),
      wetAmount ((size_t) DSPKernel::maxBlockSize, true)
{
}

void TimeEffect::prepare (int numChannels, double newSampleRate)
{
    player.prepare (numChannels, newSampleRate);
    mixer.prepare (numChannels, newSampleRate);
    clock.prepare (1, newSampleRate);
    mixer.setCrossfade (false);
    mixer.setShaping (false);

    // An effect that is off when prepared starts faded out: playback that starts at once
    // (a bounce) must not hear it fade out over its first 10 ms. One that is on fades in.
    bypassed = bypassRequest.load (std::memory_order_relaxed);
    onlyRecorded = false;
    fadeCounters.assign ((size_t) std::max (0, numChannels), bypassed ? fadeSettled : 0);
}

void TimeEffect::setFadeTime (float milliseconds) noexcept
{
    player.setLoopFadeTime (milliseconds);
}

void TimeEffect::requestLoopDivision (double division, bool applyAtOnce) noexcept
{
    targetDivision.store (division, std::memory_order_relaxed);

    if (! applyAtOnce)
        return;

    // The change keeps the quantise flag as it stands now: loading a preset switches quantisation
    // off, sets the loop and switches it on again, possibly before the next segment begins.
    divisionAtOnce.store (player.isQuantising() ? division : -division, std::memory_order_release);
}

void TimeEffect::setLoopDivision (double division) noexcept
{
    clock.setDivision (division);
    player.setLoopDivision (division);
}

void TimeEffect::applyDivision (double division, int offset) noexcept
{
    currentDivision.store (division, std::memory_order_relaxed);
    changeOffset = offset;
    divisionPending = false;
    speedApplied (division);
}

void TimeEffect::renderTriggers (const TransportInfo& host, int numSamples, int startOffset) noexcept
{
    jassert (numSamples > 0 && numSamples <= DSPKernel::maxBlockSize);
    numSamples = std::clamp (numSamples, 1, DSPKernel::maxBlockSize);
    changeOffset = 0;

    // Switching on or off restarts every channel's fade.
    if (const auto requested = bypassRequest.load (std::memory_order_relaxed); requested != bypassed)
    {
        std::fill (fadeCounters.begin(), fadeCounters.end(), 0);
        bypassed = requested;

        if (! bypassed && onlyRecorded)
            fadedOutStageSwitchedOn();

        onlyRecorded = false;
    }

    if (const auto atOnce = divisionAtOnce.exchange (std::numeric_limits<double>::quiet_NaN(), std::memory_order_acquire);
        ! std::isnan (atOnce))
    {
        const auto division = std::abs (atOnce);
        clock.setDivision (division);
        player.setLoopDivision (division, atOnce < 0.0 ? SlowDown::DivisionChange::rephase : SlowDown::DivisionChange::keepPhase);
        applyDivision (division, 0);
    }

    takeUpRequests();

    clock.setTransport (host.tempo, host.position, host.playing);
    VectorOps::zero (triggerBuffer.get(), numSamples);
    clock.beginSegment (numSamples, startOffset);

    const auto first = clock.renderRange (triggerBuffer.get(), 0, numSamples, true);

    if (player.isQuantising())
    {
        const auto target = targetDivision.load (std::memory_order_relaxed);

        if (getCurrentDivision() != target)
            divisionPending = true;

        checkPendingSpeed();

        if (first < numSamples)
        {
            changeOffset = first;
            applyPendingSpeed();

            if (getCurrentDivision() != target)
            {
                // From the trigger on, the clock and the player follow the new grid.
                clock.setDivision (target);
                player.setLoopDivisionAtTrigger (target);
                applyDivision (target, first);
            }

            // A change asked for and taken back before the trigger leaves nothing waiting.
            divisionPending = false;
        }
    }

    if (first < numSamples)
        clock.renderRange (triggerBuffer.get(), first + 1, numSamples, false);
}

void TimeEffect::updateTransport (const TransportInfo& segment, int numSamples) noexcept
{
    player.control (triggerBuffer.get(), segment.tempo, segment.position, segment.playing, numSamples);
}

bool TimeEffect::isFadedOut (int fadeLengthSamples) const noexcept
{
    return bypassed && std::all_of (fadeCounters.begin(), fadeCounters.end(), [fadeLengthSamples] (int c) { return c >= fadeLengthSamples; });
}

void TimeEffect::process (float* buffer, int numSamples, int channel, const float* dryWetPercent,
                          int fadeLengthSamples) noexcept
{
    jassert (numSamples <= DSPKernel::maxBlockSize);
    numSamples = std::min (numSamples, DSPKernel::maxBlockSize);

    if (numSamples <= 0)
        return;

    // Off and faded out: the wet part is silent, so the input passes as it is; the player only records.
    if (bypassed && juce::isPositiveAndBelow (channel, (int) fadeCounters.size())
        && fadeCounters[(size_t) channel] >= fadeLengthSamples)
    {
        player.record (buffer, numSamples, channel);
        onlyRecorded = true;
        return;
    }

    VectorOps::copy (dryCopy.get(), buffer, numSamples);
    player.process (buffer, numSamples, channel, { speedBuffer.get() });
    processExtraStage (buffer, numSamples, channel);

    // The on/off fade of the wet part. The counter saturates at the fade length, so it
    // never wraps however long the effect runs.
    auto counter = juce::isPositiveAndBelow (channel, (int) fadeCounters.size()) ? fadeCounters[(size_t) channel] : 0;

    // Switched on, faded in and fully wet: dry × 0 + wet × 1 leaves the wet signal as it is.
    if (! bypassed && counter >= fadeLengthSamples && dryWetPercent[0] == 100.0f
        && VectorOps::isConstant (dryWetPercent, numSamples))
        return;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = fadeLengthSamples > 0 ? (float) (counter + i) / (float) fadeLengthSamples : 1.0f;
        const auto fade = std::clamp (bypassed ? 1.0f - x : x, 0.0f, 1.0f);
        wetAmount[i] = dryWetPercent[i] * fade;
    }

    if (juce::isPositiveAndBelow (channel, (int) fadeCounters.size()))
        fadeCounters[(size_t) channel] = std::max (0, std::min (fadeLengthSamples, counter + numSamples));

    mixer.mix (dryCopy.get(), buffer, buffer, numSamples, wetAmount.get());
}
