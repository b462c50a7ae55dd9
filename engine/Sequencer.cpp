/*
 * Drives a step sequencer sample by sample. Each trigger draws a random deviation and picks a
 * step, by song position or by counting triggers. The output then holds that step's value plus the
 * deviation until the next trigger.
 */
#include "engine/Sequencer.h"

#include "engine/Clock.h"
#include "engine/SharedRandom.h"

#include <cmath>

Sequencer::Sequencer()
    : values ((size_t) maxSteps, 0.0f)
{
    currentStep = startStep;
}

void Sequencer::reset()
{
    currentStep = startStep;
    output = 0.0f;
    deviation = 0.0f;
    triggerCount = 0;
}

void Sequencer::setTransport (double tempoBpm, double songPositionQuarters) noexcept
{
    if (std::isfinite (tempoBpm) && tempoBpm > 0.0)
        tempo = tempoBpm;

    if (std::isfinite (songPositionQuarters))
        songPosition = songPositionQuarters;
}

void Sequencer::setLength (int numSteps) noexcept
{
    length.store (std::clamp (numSteps, 1, maxSteps), std::memory_order_relaxed);
}

int Sequencer::getLengthInUse() const noexcept
{
    return std::clamp (length.load (std::memory_order_relaxed), 1, maxSteps);
}

void Sequencer::setStepsPerBeat (double steps) noexcept
{
    if (std::isfinite (steps) && steps > 0.0)
        stepsPerBeat = steps;
}

void Sequencer::setValue (int index, float value) noexcept
{
    if (juce::isPositiveAndBelow (index, maxSteps))
        values[(size_t) index] = value;
}

void Sequencer::process (const float* triggers, float* out, int numSamples, int startOffset) noexcept
{
    const auto beatsPerSample = tempo / 60.0 / sampleRate;
    const auto base = songPosition + (double) startOffset * beatsPerSample;
    const auto steps = getLengthInUse();

    for (int i = 0; i < numSamples; ++i)
    {
        // This is the position at the end of sample i, so after the loop songPosition holds the
        // end of the segment.
        songPosition = base + (double) (i + 1) * beatsPerSample;

        if (triggers[i] > 0.0f)
        {
            // Maps the draw to -1..1 and scales it by the percentage: randomness 50 gives up to
            // ±0.5.
            deviation = ((float) SharedRandom::next() / (float) SharedRandom::maxValue - 0.5f) * 2.0f * randomness / 100.0f;

            if (byPosition)
            {
                currentStep = (int) (Clock::gridIndex (songPosition, stepsPerBeat) % steps);
            }
            else if (++triggerCount >= triggersPerStep)
            {
                triggerCount = 0;
                // The step count is clamped to 1..16, so the modulo never divides by zero.
                currentStep = (currentStep + 1) % steps;
            }

            // In counting mode with triggersPerStep 3, the first two triggers leave the start step
            // at -1, so the output stays 0.
            output = currentStep < 0 ? 0.0f : deviation + values[(size_t) currentStep];
        }

        out[i] = output;
    }
}
