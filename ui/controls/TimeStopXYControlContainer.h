#pragma once

#include "ui/controls/TimeStopXYControlView.h"
#include "ui/controls/XYControlContainer.h"

//==============================================================================
/**
    The time-stop section's "Trigger" control: a TimeStopXYControlView in an
    XY pad container, x the ramp curve, y the ramp duration and a third
    parameter, the trigger, that the pad holds on while pressed.

    The container listens to the trigger too, so that host automation of it
    shows at the next refresh. A right click asks to edit x and y (not the
    trigger). Threads as XYControlContainer.
*/
class TimeStopXYControlContainer : public XYControlContainer<TimeStopXYControlView>
{
public:
    /** The pad for curve, duration and trigger parameters (not owned). Allocates. */
    TimeStopXYControlContainer (Parameter* xParameter, Parameter* yParameter, Parameter* triggerParameter, std::string label);
    /** Stops listening, then lets the pad go (which releases a held trigger). */
    ~TimeStopXYControlContainer() override;

    /** The pad's binding, then the trigger's host parameter and a listener for it. Allocates. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeStopXYControlContainer)
};
