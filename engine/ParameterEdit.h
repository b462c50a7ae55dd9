#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

//==============================================================================
/**
    One step of the undo history: a change the user made to one host parameter
    in the editor, from the value it had before to the value the user left.

    The change has already happened when the step is recorded, so the first
    perform() does nothing; undo() sets the value from before, a later
    perform() (redo) the value after, each with host notification inside a host
    gesture of its own. Values are in the parameter's own units. Message thread.
*/
class ParameterEdit final : public juce::UndoableAction
{
public:
    ParameterEdit (juce::RangedAudioParameter& parameter, float valueBefore, float valueAfter) noexcept;

    bool perform() override;
    bool undo() override;

    juce::RangedAudioParameter& getParameter() const noexcept { return parameter; }
    float getValueBefore() const noexcept { return before; }
    float getValueAfter() const noexcept { return after; }

private:
    void set (float value);

    juce::RangedAudioParameter& parameter;
    float before, after;
    bool applied = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterEdit)
};
