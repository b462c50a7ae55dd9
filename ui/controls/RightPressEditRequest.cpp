/*
 * Turns a right press into one edit request for the given parameters, each labelled from its
 * identifier; a second delivery with the same event time is dropped, so a press seen twice asks
 * only once.
 */
#include "ui/controls/RightPressEditRequest.h"

#include "engine/Parameter.h"
#include "ui/framework/CamelCaseToLabel.h"
#include "ui/framework/UIContainerDelegate.h"

#include <vector>

void RightPressEditRequest::handle (const juce::MouseEvent& event, UIContainerDelegate* delegate,
                                    std::initializer_list<Parameter*> parameters)
{
    if (! event.mods.isRightButtonDown() || delegate == nullptr)
        return;

    if (event.eventTime == lastPressTime)
        return;

    lastPressTime = event.eventTime;

    std::vector<ControlEditorEntry> entries;

    for (auto* p : parameters)
        if (p != nullptr)
            entries.emplace_back (juce::String (camelCaseToLabel (p->getIdentifier())), p);

    if (! entries.empty())
        delegate->editRequested (entries);
}
