#pragma once

#include "ui/framework/ControlEditorEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <initializer_list>
#include <vector>

class Parameter;
class UIContainerDelegate;

//==============================================================================
/**
    A control's right press, which asks its owner to edit the control's
    parameters in the control-value editor: the one guard every control uses.

    A right press belongs to the edit request: a control's own handling (its
    drags, clicks and gestures) leaves it alone. A press on a container's own
    area arrives twice, directly and through the container's own mouse
    listening: the request remembers the last press so that one press asks
    once. Message thread.
*/
class RightPressEditRequest
{
public:
    /** Whether an event is a right press, which only the edit request answers. */
    static bool isEditPress (const juce::MouseEvent& event) noexcept { return event.mods.isRightButtonDown(); }

    /** Asks the delegate to edit the given parameters (missing ones skipped), each named by its
        identifier split into words, when the event is a right press not seen before and there is
        a delegate; does nothing otherwise. Allocates. */
    void handle (const juce::MouseEvent& event, UIContainerDelegate* delegate, std::initializer_list<Parameter*> parameters);

    /** As above, with the entries that `entriesFor` makes for the press (an empty list asks
        nothing); `entriesFor` is called only for a press that asks. Allocates. */
    void handle (const juce::MouseEvent& event, UIContainerDelegate* delegate,
                 const std::function<std::vector<ControlEditorEntry> (const juce::MouseEvent&)>& entriesFor);

    //==============================================================================
    /**
        One press, handled once: the same press arriving a second time (directly
        and through a container's own mouse listening) is recognised by its time.
    */
    class SinglePress
    {
    public:
        /** True the first time a press is met, false when it is met again. */
        bool isNew (const juce::MouseEvent& event) noexcept
        {
            if (event.eventTime == lastPressTime)
                return false;

            lastPressTime = event.eventTime;
            return true;
        }

    private:
        juce::Time lastPressTime;
    };

private:
    SinglePress press;
};
