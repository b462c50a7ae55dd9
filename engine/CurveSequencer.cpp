/*
 * Turns a sequence of step values and kinds into a per-sample control curve. Each step holds,
 * ramps or sine-eases between two ends, which the amount pulls towards a neutral value. Steps
 * advance by free running, by following the song position through Clock::gridIndex, or by counting
 * triggers, optionally through sharedStepCounter. stepChanged() is where the current and next step
 * are loaded, the next random deviation is drawn and the fade from the last output restarts;
 * render() reads these through stepEnds() and shape(). A steps-per-beat change can be put off
 * until a sample offset within the next render.
 */
#include "engine/CurveSequencer.h"

#include "engine/Clock.h"
#include "engine/SharedRandom.h"
#include "engine/VectorOps.h"

#include <algorithm>
#include <cmath>

#include <juce_audio_basics/juce_audio_basics.h>
#include <limits>

namespace
{
constexpr float pi = 3.14159265358979323846f;

/** 0.5 × sin (π u - π / 2) + 0.5: an S-curve from 0 to 1, in single precision like the speed it shapes. */
inline float sineEase (double u) noexcept
{
    // u = 0 gives 0, u = 0.5 gives 0.5 and u = 1 gives 1, with zero slope at both ends.
    return 0.5f * std::sin (pi * (float) u - pi / 2.0f) + 0.5f;
}
} // namespace

CurveSequencer::CurveSequencer (double initialStepsPerBeat, int initialLength, float neutral)
    : neutralValue (neutral)
{
    setStepsPerBeat (initialStepsPerBeat);
    setLength (initialLength);
}

void CurveSequencer::reset()
{
    // The base state is cleared first, then this class's step timing and the fade's starting
    // value.
    Sequencer::reset();
    timeInStep = 0.0;
    samplesInStep = 0;
    stepStartValue = 0.0f;
}

void CurveSequencer::setStepValue (int index, float value) noexcept
{
    // Out-of-range indices are ignored. Steps are atomics, so a value written here is picked up at
    // the next stepChanged().
    if (juce::isPositiveAndBelow (index, maxSteps))
        steps[(size_t) index].value.store (value, std::memory_order_relaxed);
}

void CurveSequencer::setStepKind (int index, int kind) noexcept
{
    if (juce::isPositiveAndBelow (index, maxSteps))
        steps[(size_t) index].kind.store (kind, std::memory_order_relaxed);
}

float CurveSequencer::getStepValue (int index) const noexcept
{
    // An out-of-range index reads as 0.
    return juce::isPositiveAndBelow (index, maxSteps) ? steps[(size_t) index].value.load (std::memory_order_relaxed) : 0.0f;
}

int CurveSequencer::getStepKind (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, maxSteps) ? steps[(size_t) index].kind.load (std::memory_order_relaxed) : 0;
}

void CurveSequencer::setStepsPerBeatFrom (double newStepsPerBeat, int offset) noexcept
{
    // An offset of 0 or below applies the change now and cancels any pending one; otherwise
    // render() applies it at that sample, or at the segment's end if the offset lies beyond it.
    if (offset <= 0)
    {
        setStepsPerBeat (newStepsPerBeat);
        pendingOffset = -1;
        return;
    }

    pendingStepsPerBeat = newStepsPerBeat;
    pendingOffset = offset;
}

void CurveSequencer::stepChanged() noexcept
{
    const auto count = getLengthInUse();

    // A negative step, from a position before the song start, becomes 0, and the next line holds
    // the step inside the array.
    if (currentStep < 0)
        currentStep = 0;

    currentStep = std::min (currentStep, maxSteps - 1);
    // The next step wraps within the length in use; with 8 steps, step 7's next step is step 0.
    const auto next = currentStep + 1 >= count ? 0 : currentStep + 1;

    nextValue = getStepValue (next);
    nextKind = getStepKind (next);
    currentValue = getStepValue (currentStep);
    currentKind = getStepKind (currentStep);
    // The fade in render() starts from the last output, so a jump between steps is smoothed over
    // stepFadeLength samples.
    stepStartValue = lastOutput;
    currentDeviation = nextDeviation;
    ++stepChanges;
    samplesInStep = 0;
    // With next() in 0..maxValue, the deviation lies in -0.5..0.5. It is drawn one step ahead, so
    // a ramp towards the next step ends on the randomised value that step then starts from.
    nextDeviation = ((float) SharedRandom::next() / (float) SharedRandom::maxValue - 0.5f) * 2.0f * 0.5f;
}

void CurveSequencer::selectStepAtStart() noexcept
{
    if (freeRunning || ! byPosition)
        return;

    // This is the position at the end of the first sample, the point render() tests at i = 0, so
    // the step chosen here agrees with the first trigger's.
    const auto firstSample = songPosition + tempo / 60.0 / sampleRate;
    rawStepIndex = Clock::gridIndex (firstSample, stepsPerBeat);
    currentStep = (int) (rawStepIndex % getLengthInUse()); // negative before the song start: stepChanged() makes it 0
    stepChanged();
}

void CurveSequencer::advanceByTime (double beatsPerSample) noexcept
{
    const auto count = getLengthInUse();
    // x is the part of the step elapsed; with 4 steps per beat and 0.3 beats in the step, x = 1.2,
    // which moves on to the next step with phase 0.2.
    const auto x = timeInStep * stepsPerBeat;

    if (x <= 1.0)
    {
        phase = x;
        return;
    }

    // Without looping, passing the end of the last step after at least one step stops the run.
    // Time steps back one sample, phase keeps its previous value and the step is reloaded.
    if (! loop && stepsPlayed >= 1 && currentStep + 1 >= count)
    {
        timeInStep -= beatsPerSample;
        running = false;
        stepsPlayed = 1;
        stepChanged();
        return;
    }

    phase = x - 1.0;
    timeInStep = stepsPerBeat > 0.0 ? (x - 1.0) / stepsPerBeat : 0.0;
    currentStep = (currentStep + 1) % count;
    ++stepsPlayed;
    stepChanged();
}

CurveSequencer::StepEnds CurveSequencer::stepEnds (float amountValue, float randomnessValue) const noexcept
{
    const auto a = currentValue + randomnessValue * currentDeviation;
    // A ramp-down step starts at 1, so a ramp towards it aims at 1 rather than at its value.
    const auto towardsNext = nextKind == rampDown ? 1.0f : nextValue + randomnessValue * nextDeviation;

    float from = a, to = a;

    switch (currentKind)
    {
        case hold:        from = a; to = a; break;
        case rampToNext:  from = a; to = towardsNext; break;
        case rampUp:      from = a; to = 1.0f; break;
        case rampDown:    from = 1.0f; to = a; break;
        case sineToNext:  from = a; to = towardsNext; break;
        // Any other kind ramps from the value down to 0.
        default:          from = a; to = 0.0f; break;
    }

    // Amount 1 keeps the clamped end and amount 0 collapses it onto neutralValue; neutral 0.5, end
    // 0.9 and amount 0.5 give 0.7.
    from = neutralValue - (neutralValue - std::clamp (from, 0.0f, 1.0f)) * amountValue;
    to = neutralValue - (neutralValue - std::clamp (to, 0.0f, 1.0f)) * amountValue;
    return { from, to };
}

float CurveSequencer::shape (StepEnds ends) const noexcept
{
    const double u = currentKind == sineToNext ? (double) sineEase (phase) : phase;
    return (float) ((1.0 - u) * (double) ends.from + u * (double) ends.to);
}

void CurveSequencer::render (const float* triggers, ParameterInput amount, ParameterInput randomnessAmount, float* out,
                             int numSamples) noexcept
{
    const auto beatsPerSample = tempo / 60.0 / sampleRate;
    const auto base = songPosition;
    const auto count = getLengthInUse();

    // With the amount and the randomness steady over the segment, a step's two ends are
    // worked out once per step rather than at every sample.
    const auto isSteady = [numSamples] (const ParameterInput& input)
    {
        return ! input.useBuffer || VectorOps::isConstant (input.buffer, numSamples);
    };

    const auto steady = isSteady (amount) && isSteady (randomnessAmount);
    auto ends = stepEnds (amount.at (0), randomnessAmount.at (0));
    auto endsStep = currentStep;
    auto endsKind = currentKind;
    auto endsChanges = stepChanges;

    for (int i = 0; i < numSamples; ++i)
    {
        // The deferred steps-per-beat change lands before this sample's position and phase are
        // worked out.
        if (i == pendingOffset)
        {
            setStepsPerBeat (pendingStepsPerBeat);
            pendingOffset = -1;
        }

        songPosition = base + (double) (i + 1) * beatsPerSample;

        if (freeRunning || running)
            timeInStep += beatsPerSample;

        if (freeRunning)
        {
            if (currentStep == startStep)
                stepChanged();
        }
        else if (triggers[i] > 0.0f)
        {
            if (byPosition)
            {
                rawStepIndex = Clock::gridIndex (songPosition, stepsPerBeat);
                currentStep = (int) (rawStepIndex % count); // negative before the song start: stepChanged() makes it 0
                stepChanged();
            }
            else
            {
                // The step advances only after triggersPerStep qualifying triggers; with 2, every
                // second trigger moves it. Every qualifying trigger restarts the time in the step.
                if (countEveryTrigger || currentStep == startStep)
                {
                    ++triggerCount;
                    timeInStep = 0.0;

                    if (triggerCount >= triggersPerStep)
                    {
                        triggerCount = 0;
                        running = true;

                        // With a shared counter, the step becomes the counter's value plus one,
                        // not this sequencer's own step plus one.
                        if (sharedStep && sharedStepCounter != nullptr)
                            currentStep = *sharedStepCounter = (*sharedStepCounter + 1) % count;
                        else
                            currentStep = (currentStep + 1) % count;
                    }
                }

                // This runs on every trigger, even one that leaves the step unchanged, which
                // restarts the fade and draws a new deviation.
                stepChanged();
            }
        }

        // With 4 steps per beat, position 2.3 and raw index 9, phase is 0.2.
        if (byPosition && ! freeRunning)
            phase = std::clamp (stepsPerBeat * songPosition - (double) rawStepIndex, 0.0, 1.0);
        else
            advanceByTime (beatsPerSample);

        // Changing parameters give new ends at every sample; steady ones give new ends only when
        // the step, its kind or stepChanges moves.
        if (! steady)
        {
            ends = stepEnds (amount.at (i), randomnessAmount.at (i));
        }
        else if (endsChanges != stepChanges || endsStep != currentStep || endsKind != currentKind)
        {
            ends = stepEnds (amount.at (i), randomnessAmount.at (i));
            endsChanges = stepChanges;
            endsStep = currentStep;
            endsKind = currentKind;
        }

        auto v = shape (ends);

        // For the first stepFadeLength samples of a step the output eases from stepStartValue into
        // the shape; halfway through, sineEase gives an even mix.
        if (stepFadeLength > 0 && samplesInStep < stepFadeLength)
        {
            const auto s = sineEase ((double) samplesInStep / (double) stepFadeLength);
            v = (1.0f - s) * stepStartValue + s * v;
        }

        lastOutput = v;
        out[i] = v;

        // Saturating at the int maximum keeps a long step from overflowing the counter.
        if (samplesInStep < std::numeric_limits<int>::max())
            ++samplesInStep;

        // Following the position with steady settings and no step fade running, the samples up to the
        // next trigger (or steps-per-beat change) are the same straight or eased line: one tight loop
        // with the same arithmetic as above. Only the time in the step, which counting alone reads,
        // is added up in one go rather than sample by sample.
        if (! (steady && byPosition && ! freeRunning && (stepFadeLength <= 0 || samplesInStep >= stepFadeLength)))
            continue;

        // end stops at the next trigger, the pending offset or the segment's end, and the sample
        // at end is left to the main loop.
        auto end = i + 1;

        while (end < numSamples && ! (triggers[end] > 0.0f) && end != pendingOffset)
            ++end;

        const auto from = (double) ends.from, to = (double) ends.to;
        const auto raw = (double) rawStepIndex;
        const auto spb = stepsPerBeat;
        auto u = phase;

        if (currentKind == sineToNext)
        {
            for (int k = i + 1; k < end; ++k)
            {
                // This is the main loop's position and phase formula, so the tight loop yields the
                // values the per-sample path would.
                u = std::clamp (spb * (base + (double) (k + 1) * beatsPerSample) - raw, 0.0, 1.0);
                const auto eased = (double) sineEase (u);
                out[k] = (float) ((1.0 - eased) * from + eased * to);
            }
        }
        else
        {
            for (int k = i + 1; k < end; ++k)
            {
                u = std::clamp (spb * (base + (double) (k + 1) * beatsPerSample) - raw, 0.0, 1.0);
                out[k] = (float) ((1.0 - u) * from + u * to);
            }
        }

        // State is left as if every skipped sample had been rendered, and i = end - 1 makes the
        // loop resume at end.
        if (const auto run = end - (i + 1); run > 0)
        {
            songPosition = base + (double) end * beatsPerSample;
            phase = u;
            lastOutput = out[end - 1];

            if (running)
                timeInStep += (double) run * beatsPerSample;

            samplesInStep = (int) std::min<int64_t> ((int64_t) samplesInStep + run, std::numeric_limits<int>::max());
            i = end - 1;
        }
    }

    if (pendingOffset >= 0)
    {
        setStepsPerBeat (pendingStepsPerBeat);
        pendingOffset = -1;
    }

    // Bipolar output maps 0..1 onto -1..1 after all the shaping, so 0.75 becomes 0.5.
    if (bipolar)
        for (int i = 0; i < numSamples; ++i)
            out[i] = out[i] * 2.0f - 1.0f;
}
