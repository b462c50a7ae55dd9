#pragma once

#include "ui/controls/PadContainer.h"

#include <memory>
#include <string>

class Parameter;

//==============================================================================
/**
    The control around an XY pad view: a pad container for the view's x and y
    parameters.

    Made for the kit's pad views: XYControlView (the plain pad), FilterView,
    XYMidiView and TimeStopXYControlView. A right click anywhere in the control
    asks the editor to edit x and y. Parameter changes from any thread only
    move a position and mark the pad for repaint; the editor's refresh redraws
    it on the message thread. Message thread, except parameterChanged.
*/
template <typename ViewType>
class XYControlContainer : public PadContainer<ViewType>
{
public:
    /** The pad for two parameters (not owned; the container's parameter is x). A missing
        parameter is never written. Allocates. */
    XYControlContainer (Parameter* xParameter, Parameter* yParameter, std::string label);

    /** Listens to x and y, starts the pad at their current values and hands the view the state,
        the host parameters and the kernel's display values. Message thread; allocates. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYControlContainer)
};

class XYControlView;
class FilterView;
class XYMidiView;
class TimeStopXYControlView;

extern template class XYControlContainer<XYControlView>;
extern template class XYControlContainer<FilterView>;
extern template class XYControlContainer<XYMidiView>;
extern template class XYControlContainer<TimeStopXYControlView>;
