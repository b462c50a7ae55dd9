/*
 * Keeps a control registered as listener of one value-tree state: attach registers each identifier
 * once and immediately hands the owner the parameter's current raw value, and the destructor
 * removes every registration it made.
 */
#include "ui/framework/StateListenerBinding.h"

StateListenerBinding::StateListenerBinding (juce::AudioProcessorValueTreeState::Listener& listener)
    : owner (listener)
{
}

StateListenerBinding::~StateListenerBinding()
{
    if (state != nullptr)
        for (const auto& identifier : identifiers)
            state->removeParameterListener (identifier, &owner);
}

juce::RangedAudioParameter* StateListenerBinding::attach (juce::AudioProcessorValueTreeState& newState,
                                                          const std::string& identifier)
{
    // One binding serves one state.
    jassert (state == nullptr || state == &newState);

    const juce::String id (identifier);
    auto* hostParameter = newState.getParameter (id);

    // A different state is refused in release builds too: its parameter is returned, but nothing
    // is registered or called.
    if (hostParameter == nullptr || (state != nullptr && state != &newState))
        return hostParameter;

    state = &newState;

    if (! identifiers.contains (id))
    {
        identifiers.add (id);
        state->addParameterListener (id, &owner);
    }

    owner.parameterChanged (id, state->getRawParameterValue (id)->load());
    return hostParameter;
}
