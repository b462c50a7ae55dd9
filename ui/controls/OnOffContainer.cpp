/*
 * Binds one toggle button to an on/off parameter. Host changes reach parameterChanged on any
 * thread and are kept as an atomic state with a pending flag. refresh copies that state to the
 * button on the message thread. A click runs toggle, which writes the opposite of that state as
 * one gesture, but only after attachToState has found a host parameter.
 */
#include "ui/controls/OnOffContainer.h"

#include "engine/Parameter.h"
#include "ui/framework/ParameterWrite.h"

#include <cmath>

OnOffContainer::OnOffContainer (Parameter* switchParameter, std::string label, std::vector<std::string> optionLabels)
    : UIContainer (switchParameter, std::move (label))
{
    button = std::make_unique<CustomToggleButton>();
    addAndMakeVisible (*button);

    // One label serves both states, two split on and off, and any other count keeps the
    // look-and-feel's defaults.
    if (optionLabels.size() == 1)
    {
        lookAndFeel.onText = juce::String (optionLabels[0]);
        lookAndFeel.offText = juce::String (optionLabels[0]);
    }
    else if (optionLabels.size() == 2)
    {
        lookAndFeel.onText = juce::String (optionLabels[0]);
        lookAndFeel.offText = juce::String (optionLabels[1]);
    }

    lookAndFeel.accentColour = accentColour;
    lookAndFeel.greyedOut = greyedOut;
    button->setLookAndFeel (&lookAndFeel);
    refreshFlag = true;
    button->onClick = [this] { toggle(); };
}

OnOffContainer::~OnOffContainer()
{
    // No parameter change may reach the control once it starts going.
    binding.reset();
    // lookAndFeel is declared after button and so is destroyed before it. The button is therefore
    // detached and destroyed here while both still exist.
    button->setLookAndFeel (nullptr);
    button.reset();
}

//==============================================================================
void OnOffContainer::resized()
{
    UIContainer::resized();

    const auto title = getTitleHeight();
    const auto width = (float) getWidth();
    const auto height = (float) getHeight() - title;
    // Compact mode centres a square a third of the width wide: width 90, height 100 and caption 10
    // give a 30 by 30 area offset by 30 and 30 before margins.
    const auto areaWidth = compact ? width / 3.0f : width;
    const auto areaHeight = compact ? width / 3.0f : height;
    const auto dx = (width - areaWidth) / 2.0f;
    const auto dy = (height - areaHeight) / 2.0f;
    const auto left = getLeftMargin(), right = getRightMargin();
    const auto top = getTopMargin(), bottom = getBottomMargin();

    button->setBounds ((int) (left + dx), (int) (top + dy + title), juce::jmax (0, (int) (areaWidth - (left + right))),
                       juce::jmax (0, (int) (areaHeight - (top + bottom))));
}

void OnOffContainer::setCompact (bool shouldBeCompact)
{
    compact = shouldBeCompact;
    resized();
}

//==============================================================================
void OnOffContainer::attachToState (juce::AudioProcessorValueTreeState& newState)
{
    // Without a parameter no binding is made and hostParameter stays null, so toggle never writes.
    if (parameter == nullptr)
        return;

    if (binding == nullptr)
        binding = std::make_unique<StateListenerBinding> (*this);

    hostParameter = binding->attach (newState, parameter->getIdentifier());
}

void OnOffContainer::parameterChanged (const juce::String&, float newValue)
{
    // Rounding makes 0.4 off and 0.6 on; pending is released after the state so refresh's acquire
    // sees it.
    state.store (std::round (newValue) != 0.0f, std::memory_order_relaxed);
    pending.store (true, std::memory_order_release);
}

void OnOffContainer::refresh()
{
    if (! pending.exchange (false, std::memory_order_acquire))
        return;

    // dontSendNotification keeps onClick from firing, so the value is not written back.
    button->setToggleState (state.load (std::memory_order_relaxed), juce::dontSendNotification);
}

void OnOffContainer::toggle()
{
    auto* parameterState = binding != nullptr ? binding->getState() : nullptr;

    if (parameterState == nullptr || hostParameter == nullptr)
    {
        // Nothing to write: the button keeps showing the last value received.
        button->setToggleState (state.load (std::memory_order_relaxed), juce::dontSendNotification);
        return;
    }

    // One click, one gesture.
    const auto newState = ! state.load (std::memory_order_relaxed);
    // Flipping the stored state at once makes a second quick click write the opposite again, even
    // before the host's change comes back.
    state.store (newState, std::memory_order_relaxed);
    ParameterWrite::assignAsGesture (*parameterState, *hostParameter, newState ? 1.0f : 0.0f);
}

//==============================================================================
void OnOffContainer::setAccentColour (juce::Colour colour)
{
    UIContainer::setAccentColour (colour);
    lookAndFeel.accentColour = colour;
}

void OnOffContainer::setGreyedOut (bool shouldBeGreyedOut)
{
    UIContainer::setGreyedOut (shouldBeGreyedOut);
    // The look-and-feel reads the flag when drawing, hence the repaint.
    lookAndFeel.greyedOut = shouldBeGreyedOut;
    repaint();
}
