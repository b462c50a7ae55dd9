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
    fadeCounters.assign ((size_t) std::max (0, numChannels), bypassed ? fadeSettled : 0);
}

void TimeEffect::setFadeTime (float milliseconds) noexcept
{
    player.setLoopFadeTime (milliseconds);
}

void TimeEffect::requestLoopDivision (double division, ChangeRequest::Timing timing) noexcept
{
    if (std::isfinite (division) && division > 0.0)
        divisionRequest.ask (division, timing);
}

double TimeEffect::getTargetDivision() const noexcept
{
    const auto target = divisionRequest.getTarget();
    return std::isnan (target) ? -1.0 : target;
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

void TimeEffect::takeUpDivision() noexcept
{
    // The target and a change to apply at once come in one word, whatever other threads ask for meanwhile.
    const auto request = divisionRequest.takeUp();
    segmentTargetDivision = std::isnan (request.target) ? getCurrentDivision() : request.target;

    const auto applyAtOnce = [this] (double division, SlowDown::DivisionChange change)
    {
        clock.setDivision (division);
        player.setLoopDivision (division, change);
        applyDivision (division, 0);
    };

    // Asked for without quantisation: at once, and the loop re-phases to the song position.
    if (! std::isnan (request.atOnce))
        applyAtOnce (request.atOnce, SlowDown::DivisionChange::rephase);
    // The first division ever asked for needs no trigger.
    else if (getCurrentDivision() == -1.0 && ! std::isnan (request.target))
        applyAtOnce (request.target, SlowDown::DivisionChange::keepPhase);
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
    }

    takeUpDivision();
    takeUpRequests();

    clock.setTransport (host.tempo, host.position, host.playing);
    VectorOps::zero (triggerBuffer.get(), numSamples);
    clock.beginSegment (numSamples, startOffset);

    const auto first = clock.renderRange (triggerBuffer.get(), 0, numSamples, true);

    if (player.isQuantising())
    {
        const auto target = segmentTargetDivision;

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

    // Off and faded out, the wet part is silent: the input passes as it is. The player still records it
    // and moves its voices exactly as it does when heard; their playback is only rendered when a running
    // extra stage keeps state that depends on it.
    const auto fadedOut = bypassed && juce::isPositiveAndBelow (channel, (int) fadeCounters.size())
                          && fadeCounters[(size_t) channel] >= fadeLengthSamples;

    if (fadedOut && ! isExtraStageRunning())
    {
        player.advance (buffer, numSamples, channel, { speedBuffer.get() });
        return;
    }

    VectorOps::copy (dryCopy.get(), buffer, numSamples);
    player.process (buffer, numSamples, channel, { speedBuffer.get() });
    processExtraStage (buffer, numSamples, channel);

    if (fadedOut)
    {
        VectorOps::copy (buffer, dryCopy.get(), numSamples);
        return;
    }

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
