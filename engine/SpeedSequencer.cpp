#include "engine/SpeedSequencer.h"

SpeedSequencer::SpeedSequencer() = default;

void SpeedSequencer::updateTransport (const TransportInfo& segment, int numSamples) noexcept
{
    TimeEffect::updateTransport (segment, numSamples);
    curveSequencer.setTransport (segment.tempo, segment.position);

    // A start between two steps gets no trigger until the next step: the curve takes up the
    // step under the position at once, as the player re-phases its loop to it.
    if (segment.playing && ! wasPlaying && getTriggerBuffer()[0] <= 0.0f)
        curveSequencer.selectStepAtStart();

    wasPlaying = segment.playing;
}

void SpeedSequencer::speedApplied (double division) noexcept
{
    curveSequencer.setStepsPerBeatFrom (division, getChangeOffset());
}

void SpeedSequencer::renderSpeed (int numSamples, ParameterInput amount, ParameterInput randomness) noexcept
{
    curveSequencer.render (getTriggerBuffer(), amount, randomness, getSpeedBuffer(), numSamples);
}
