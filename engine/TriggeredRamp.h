#pragma once

#include "engine/MonoProcessBlock.h"
#include "engine/ParameterInput.h"

#include <juce_core/juce_core.h>

/** The parameters of a TriggeredRamp for one segment. */
struct TriggeredRampParameters
{
    bool gate = false;       ///< on: the speed falls to 0; off: it returns to 1
    bool hold = false;       ///< with the gate off, keep the level where it is
    ParameterInput duration; ///< seconds of a ramp that follows the mode's duration
    ParameterInput curve;    ///< -1..1: bends the envelope (0 = linear)
};

//==============================================================================
/**
    Turns a gate into a speed envelope: while the gate is on the level falls
    linearly from where it is to 0, when it goes off it rises back to 1 (or
    stays, while hold is on). The mode decides which way follows the given
    duration; the other takes the 5 ms fallback. The curve bends the output as
    a power of the level.

    Modes: 0 both ways 5 ms, 1 both ways the duration, 2 the way down only
    (default), 3 the way up only. Audio thread; never allocates.
*/
class TriggeredRamp final : public MonoProcessBlock<TriggeredRampParameters>
{
public:
    /** Level 1 (full speed), mode 2. Allocates the envelope buffers. */
    TriggeredRamp();

    /** Multiplies the speed buffer by the segment's envelope (at most 4096 samples). Audio thread. */
    void process (float* speed, int numSamples, const TriggeredRampParameters& parameters) noexcept override;

    /** Sets the mode (0..3) and clears both active phases, so a running ramp continues at the fallback rate. */
    void setMode (int newMode) noexcept;
    int getMode() const noexcept { return mode; }

    /** Whether hold kept the level below 1 in the last segment. */
    bool isHolding() const noexcept { return holding; }
    /** The envelope position: 0 stopped, 1 full speed. */
    float getLevel() const noexcept { return level; }
    /** The last segment's envelope. */
    const float* getEnvelope() const noexcept { return envelope.get(); }

private:
    bool holding = false;
    int mode = 2;
    juce::HeapBlock<float> envelope, rampLengths;
    bool lastGate = false;
    float level = 1.0f;
    bool downActive = false;
    bool upActive = false;
    float fallbackTimeMs = 5.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TriggeredRamp)
};
