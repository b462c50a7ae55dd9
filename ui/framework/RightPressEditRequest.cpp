/*
 * Turns a right press into at most one edit request to a container's delegate. The parameter-list
 * form builds one labelled entry per non-null parameter and passes that work to the general form.
 * The general form filters the press and forwards only a non-empty list.
 */
#include "ui/framework/RightPressEditRequest.h"

#include "engine/Parameter.h"
#include "ui/framework/CamelCaseToLabel.h"
#include "ui/framework/UIContainerDelegate.h"

void RightPressEditRequest::handle (const juce::MouseEvent& event, UIContainerDelegate* delegate,
                                    std::initializer_list<Parameter*> parameters)
{
    // The list is captured into the entry maker, which runs only if the general form lets the
    // press through.
    handle (event, delegate,
            [parameters] (const juce::MouseEvent&)
            {
                std::vector<ControlEditorEntry> entries;

                for (auto* p : parameters)
                    if (p != nullptr)
                        entries.emplace_back (juce::String (camelCaseToLabel (p->getIdentifier())), p);

                return entries;
            });
}

void RightPressEditRequest::handle (const juce::MouseEvent& event, UIContainerDelegate* delegate,
                                    const std::function<std::vector<ControlEditorEntry> (const juce::MouseEvent&)>& entriesFor)
{
    // isNew runs last, so only a right press that has a delegate records its time; a left press or
    // a missing delegate leaves the remembered press unchanged.
    if (! isEditPress (event) || delegate == nullptr || ! press.isNew (event))
        return;

    auto entries = entriesFor (event);

    if (! entries.empty())
        delegate->editRequested (std::move (entries));
}
