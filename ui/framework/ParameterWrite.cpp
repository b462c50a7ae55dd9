#include "ui/framework/ParameterWrite.h"

void ParameterWrite::beginGesture (juce::AudioProcessorValueTreeState& state)
{
    if (state.undoManager != nullptr)
        state.undoManager->beginNewTransaction();
}

void ParameterWrite::assign (juce::RangedAudioParameter& parameter, float value)
{
    const auto& range = parameter.getNormalisableRange();

    if (value == range.convertFrom0to1 (parameter.getValue()))
        return;

    parameter.setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (value)));
}
