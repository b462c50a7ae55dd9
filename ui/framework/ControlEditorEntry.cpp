/*
 * Builds edit-request entries. The plain form leaves every override field at its default with
 * displayOverride false; the second sets displayOverride and stores the range, text, data and
 * mapping the row uses instead of the parameter's.
 */
#include "ui/framework/ControlEditorEntry.h"

ControlEditorEntry::ControlEditorEntry (juce::String entryName, Parameter* entryParameter)
    : name (std::move (entryName))
    , parameter (entryParameter)
{
}

ControlEditorEntry::ControlEditorEntry (juce::String entryName, Parameter* entryParameter, float value, juce::String text,
                                        float minimum, float maximum, int64_t data, OverrideMapping mapping)
    : name (std::move (entryName))
    , parameter (entryParameter)
    , displayOverride (true)
    , overrideValue (value)
    , overrideText (std::move (text))
    , overrideMinimum (minimum)
    , overrideMaximum (maximum)
    , overrideData (data)
    , overrideMapping (mapping)
{
}
