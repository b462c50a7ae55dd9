#include "ui/framework/ParameterWrite.h"

namespace
{
// Copying the state is the state's one public way to bring its tree up to date
// with the parameters; the copy itself is not needed.
void recordPendingValues (juce::AudioProcessorValueTreeState& state)
{
    state.copyState();
}
} // namespace

void ParameterWrite::beginGesture (juce::AudioProcessorValueTreeState& state)
{
    if (state.undoManager == nullptr)
        return;

    recordPendingValues (state);
    state.undoManager->beginNewTransaction();
}

void ParameterWrite::assign (juce::AudioProcessorValueTreeState& state, juce::RangedAudioParameter& parameter, float value)
{
    const auto& range = parameter.getNormalisableRange();

    if (value == range.convertFrom0to1 (parameter.getValue()))
        return;

    parameter.setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (value)));

    if (state.undoManager != nullptr)
        recordPendingValues (state);
}
