#include "engine/SpeedSequencer.h"

SpeedSequencer::SpeedSequencer() = default;

void SpeedSequencer::updateTransport (const TransportInfo& segment, int numSamples) noexcept
{
    TimeEffect::updateTransport (segment, numSamples);
    curveSequencer.setTransport (segment.tempo, segment.position);
}

void SpeedSequencer::speedApplied (double division) noexcept
{
    curveSequencer.setStepsPerBeatFrom (division, getChangeOffset());
}

void SpeedSequencer::renderSpeed (int numSamples, ParameterInput amount, ParameterInput randomness) noexcept
{
    curveSequencer.render (getTriggerBuffer(), amount, randomness, getSpeedBuffer(), numSamples);
}
