#pragma once

#include <juce_core/juce_core.h>

class CurveSequencerContainer;
class PeakMeterContainer;
class TimeStopXYControlContainer;
class TimeStretchDSPKernel;

//==============================================================================
/**
    Shows the engine's status in the product's controls: the loop meter pulses
    while a slow-down change waits for its trigger, the trigger pad shows the
    time-stop speed and "HOLDING...", the step grid flashes the active step.

    Each value is polled from the kernel's lock-free status and written into a
    control, with a repaint, only when it differs from the last one seen.
    Message thread only; owns nothing.
*/
class TimeStretchStatusUpdater
{
public:
    TimeStretchStatusUpdater() = default;

    /** The kernel and the three controls; update does nothing until all are set. */
    void setTargets (const TimeStretchDSPKernel* kernel, PeakMeterContainer* loopMeter,
                     TimeStopXYControlContainer* triggerPad, CurveSequencerContainer* sequencer) noexcept;

    /** Polls the kernel and shows what changed. Called by the editor's timer. */
    void update();

private:
    const TimeStretchDSPKernel* kernel = nullptr;
    PeakMeterContainer* loopMeter = nullptr;
    TimeStopXYControlContainer* triggerPad = nullptr;
    CurveSequencerContainer* sequencer = nullptr;
    bool lastChanging = false;
    bool lastHolding = false;
    float lastSpeed = -1.0f;
    int lastStep = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeStretchStatusUpdater)
};
