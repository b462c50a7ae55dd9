#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

class Parameter;
class UIContainerDelegate;

//==============================================================================
/**
    A control's right press that asks its owner to edit the control's parameters.

    A press on a container's own area arrives twice, directly and through the
    container's own mouse listening; this remembers the last press so that one
    press asks once. Message thread.
*/
class RightPressEditRequest
{
public:
    /** Asks the delegate to edit the given parameters (missing ones skipped) when the event is
        a right press not seen before and there is a delegate; does nothing otherwise. Allocates. */
    void handle (const juce::MouseEvent& event, UIContainerDelegate* delegate, std::initializer_list<Parameter*> parameters);

private:
    juce::Time lastPressTime;
};
