#pragma once

#include "presets/CategoryList.h"

#include <juce_core/juce_core.h>

//==============================================================================
/** Receives the name and categories of a SaveAsDialog. Message thread only. */
class SaveAsDialogDelegate
{
public:
    virtual ~SaveAsDialogDelegate() = default;

    /** The dialog's save step with the name as typed. Returns the reason the name is refused or
        the save failed (shown in the dialog, which stays open), or an empty text when the name was
        taken over (the dialog then closes). */
    virtual juce::String saveAs (const juce::String& name, const CategoryList& categories) = 0;
};
