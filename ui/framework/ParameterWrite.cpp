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

    // A host records automation between the begin and end of a change gesture; each write is
    // one such edit, so touch and latch recording see every value a control writes.
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (value)));
    parameter.endChangeGesture();

    if (state.undoManager != nullptr)
        recordPendingValues (state);
}
