/*
 * Wires the trigger parameter into the XY pad container. The view gets the trigger at
 * construction, and attachToState() adds its host parameter and a listener once the pad is bound.
 */
#include "ui/controls/TimeStopXYControlContainer.h"

TimeStopXYControlContainer::TimeStopXYControlContainer (Parameter* xParameter, Parameter* yParameter,
                                                        Parameter* triggerParameter, std::string label)
    : XYControlContainer<TimeStopXYControlView> (xParameter, yParameter, std::move (label))
{
    view->setTriggerParameter (triggerParameter);
}

TimeStopXYControlContainer::~TimeStopXYControlContainer()
{
    // Stops listening before the base lets the pad go.
    binding.reset();
}

void TimeStopXYControlContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    XYControlContainer<TimeStopXYControlView>::attachToState (state);

    if (const auto* trigger = view->getTriggerReference())
    {
        view->attachTrigger (state.getParameter (juce::String (trigger->id)));
        binding->attach (state, trigger->id);
    }
}
