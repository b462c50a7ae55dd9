#include "ui/framework/TimeStretchStatusUpdater.h"

#include "engine/TimeStretchDSPKernel.h"
#include "ui/controls/CurveSequencerContainer.h"
#include "ui/controls/PeakMeterContainer.h"
#include "ui/controls/TimeStopXYControlContainer.h"

void TimeStretchStatusUpdater::setTargets (const TimeStretchDSPKernel* newKernel, PeakMeterContainer* newLoopMeter,
                                           TimeStopXYControlContainer* newTriggerPad,
                                           CurveSequencerContainer* newSequencer) noexcept
{
    kernel = newKernel;
    loopMeter = newLoopMeter;
    triggerPad = newTriggerPad;
    sequencer = newSequencer;
}

void TimeStretchStatusUpdater::update()
{
    if (kernel == nullptr || loopMeter == nullptr || triggerPad == nullptr || sequencer == nullptr)
        return;

    // The meter pulses while a new speed or loop size waits for its trigger.
    if (const auto changing = kernel->isSlowDownChanging(); changing != lastChanging)
    {
        lastChanging = changing;
        loopMeter->getView().setPulse (changing);
    }

    // The pad shows the stage's current speed (a NaN always counts as new).
    if (const auto speed = kernel->getTimeStopSpeed(); ! (speed == lastSpeed))
    {
        lastSpeed = speed;
        triggerPad->getView().setSpeed (speed);
    }

    if (const auto holding = kernel->isRampHolding(); holding != lastHolding)
    {
        lastHolding = holding;
        triggerPad->getView().setHolding (holding);
    }

    // The active step flashes once each time the sequencer moves on to it.
    const auto step = kernel->getSequencerStep();

    if (step >= 0 && step != lastStep)
        sequencer->flashStep (step);

    lastStep = step;
}
