#include "engine/CurveSequencer.h"

#include "engine/Clock.h"
#include "engine/SharedRandom.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double pi = 3.14159265358979323846;

inline float sineEase (double u) noexcept
{
    return (float) (0.5 * std::sin (pi * u - pi / 2.0) + 0.5);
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
    Sequencer::reset();
    timeInStep = 0.0;
    samplesInStep = 0;
    stepStartValue = 0.0f;
}

void CurveSequencer::setStepValue (int index, float value) noexcept
{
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
    return juce::isPositiveAndBelow (index, maxSteps) ? steps[(size_t) index].value.load (std::memory_order_relaxed) : 0.0f;
}

int CurveSequencer::getStepKind (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, maxSteps) ? steps[(size_t) index].kind.load (std::memory_order_relaxed) : 0;
}

void CurveSequencer::stepChanged() noexcept
{
    const auto count = getLengthInUse();

    if (currentStep < 0)
        currentStep = 0;

    currentStep = std::min (currentStep, maxSteps - 1);
    const auto next = currentStep + 1 >= count ? 0 : currentStep + 1;

    nextValue = getStepValue (next);
    nextKind = getStepKind (next);
    currentValue = getStepValue (currentStep);
    currentKind = getStepKind (currentStep);
    stepStartValue = lastOutput;
    currentDeviation = nextDeviation;
    samplesInStep = 0;
    nextDeviation = ((float) SharedRandom::next() / (float) SharedRandom::maxValue - 0.5f) * 2.0f * 0.5f;
}

void CurveSequencer::advanceByTime (double beatsPerSample) noexcept
{
    const auto count = getLengthInUse();
    const auto x = timeInStep * stepsPerBeat;

    if (x <= 1.0)
    {
        phase = x;
        return;
    }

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

float CurveSequencer::shape (int i, const ParameterInput& amount, const ParameterInput& randomnessAmount) const noexcept
{
    const auto r = randomnessAmount.at (i);
    const auto a = currentValue + r * currentDeviation;
    const auto towardsNext = nextKind == rampDown ? 1.0f : nextValue + r * nextDeviation;

    float from = a, to = a;
    auto u = phase;

    switch (currentKind)
    {
        case hold:        from = a; to = a; break;
        case rampToNext:  from = a; to = towardsNext; break;
        case rampUp:      from = a; to = 1.0f; break;
        case rampDown:    from = 1.0f; to = a; break;
        case sineToNext:  from = a; to = towardsNext; u = sineEase (phase); break;
        default:          from = a; to = 0.0f; break;
    }

    const auto m = amount.at (i);
    from = neutralValue - (neutralValue - std::clamp (from, 0.0f, 1.0f)) * m;
    to = neutralValue - (neutralValue - std::clamp (to, 0.0f, 1.0f)) * m;

    return (float) ((1.0 - u) * (double) from + u * (double) to);
}

void CurveSequencer::render (const float* triggers, ParameterInput amount, ParameterInput randomnessAmount, float* out,
                             int numSamples) noexcept
{
    const auto beatsPerSample = tempo / 60.0 / sampleRate;
    const auto base = songPosition;
    const auto count = getLengthInUse();

    for (int i = 0; i < numSamples; ++i)
    {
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
                if (countEveryTrigger || currentStep == startStep)
                {
                    ++triggerCount;
                    timeInStep = 0.0;

                    if (triggerCount >= triggersPerStep)
                    {
                        triggerCount = 0;
                        running = true;

                        if (sharedStep && sharedStepCounter != nullptr)
                            currentStep = *sharedStepCounter = (*sharedStepCounter + 1) % count;
                        else
                            currentStep = (currentStep + 1) % count;
                    }
                }

                stepChanged();
            }
        }

        if (byPosition && ! freeRunning)
            phase = std::clamp (stepsPerBeat * songPosition - (double) rawStepIndex, 0.0, 1.0);
        else
            advanceByTime (beatsPerSample);

        auto v = shape (i, amount, randomnessAmount);

        if (stepFadeLength > 0 && samplesInStep < stepFadeLength)
        {
            const auto s = sineEase ((double) samplesInStep / (double) stepFadeLength);
            v = (1.0f - s) * stepStartValue + s * v;
        }

        lastOutput = v;
        out[i] = v;

        if (samplesInStep < std::numeric_limits<int>::max())
            ++samplesInStep;
    }

    if (bipolar)
        for (int i = 0; i < numSamples; ++i)
            out[i] = out[i] * 2.0f - 1.0f;
}
