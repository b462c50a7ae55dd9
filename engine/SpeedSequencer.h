#pragma once

#include "engine/CurveSequencer.h"
#include "engine/TimeEffect.h"

//==============================================================================
/**
    The speed sequencer: a TimeEffect whose loop restarts at every sequencer
    step and whose playback speed follows the 16-step curve of its
    CurveSequencer. Its player always quantises, so a new steps-per-beat value
    waits for the next step.

    Processing is on the audio thread and never allocates.
*/
class SpeedSequencer final : public TimeEffect
{
public:
    /** A curve of 16 steps at 4 steps per beat, neutral at normal speed. */
    SpeedSequencer();

    /** The base, plus the segment's tempo and song position into the curve. Audio thread. */
    void updateTransport (const TransportInfo& segment, int numSamples) noexcept override;

    /** Renders the segment's speed from its triggers; `amount` and `randomness` are fractions per sample. Audio thread. */
    void renderSpeed (int numSamples, ParameterInput amount, ParameterInput randomness) noexcept;

    CurveSequencer& getCurveSequencer() noexcept { return curveSequencer; }
    const CurveSequencer& getCurveSequencer() const noexcept { return curveSequencer; }

private:
    void speedApplied (double division) noexcept override;

    CurveSequencer curveSequencer { 4.0, 16, 1.0f };
    bool wasPlaying = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpeedSequencer)
};
