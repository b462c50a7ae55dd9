#include "engine/ParameterEdit.h"

ParameterEdit::ParameterEdit (juce::RangedAudioParameter& parameterToSet, float valueBefore, float valueAfter) noexcept
    : parameter (parameterToSet), before (valueBefore), after (valueAfter)
{
}

bool ParameterEdit::perform()
{
    // Recorded once the user's own gesture has set the value: nothing to do the first time.
    if (applied)
        applied = false;
    else
        set (after);

    return true;
}

bool ParameterEdit::undo()
{
    set (before);
    return true;
}

void ParameterEdit::set (float value)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (parameter.getNormalisableRange().snapToLegalValue (value)));
    parameter.endChangeGesture();
}
