/*
 * Pairs a parameter's host parameter, found by identifier, with the display value the engine
 * publishes at the parameter's index.
 */
#include "ui/controls/AttachedParameter.h"

#include "engine/Parameter.h"
#include "ui/framework/DisplayBinding.h"

AttachedParameter AttachedParameter::find (juce::AudioProcessorValueTreeState& state, const Parameter* parameter)
{
    if (parameter == nullptr)
        return {};

    DisplayBinding binding;
    binding.attach (state, parameter->getIndex());
    return { state.getParameter (juce::String (parameter->getIdentifier())), binding.getValues() };
}
