/*
 * Wraps one juce TextButton in a container. The button draws with the container's own
 * look-and-feel, which mirrors the container's accent colour and greyed-out state. Each click is
 * forwarded to an optional delegate.
 */
#include "ui/controls/SimpleButtonContainer.h"

#include "engine/Parameter.h"
#include "ui/controls/SimpleButtonContainerDelegate.h"

SimpleButtonContainer::SimpleButtonContainer (Parameter* buttonParameter, std::string label)
    : UIContainer (buttonParameter, label)
{
    button = std::make_unique<juce::TextButton>();
    button->setLookAndFeel (&lookAndFeel);
    button->setButtonText (juce::String (label));
    button->addListener (this);
    addAndMakeVisible (*button);

    // The look-and-feel is seeded from the base's current state, because later changes reach it
    // only through the two overrides below.
    lookAndFeel.accentColour = accentColour;
    lookAndFeel.greyedOut = greyedOut;
    hideCaption();
}

SimpleButtonContainer::~SimpleButtonContainer()
{
    // lookAndFeel is declared after button, so it is destroyed first. The listener and the
    // look-and-feel are therefore detached, and the button deleted, while the look-and-feel still
    // exists.
    button->removeListener (this);
    button->setLookAndFeel (nullptr);
    button.reset();
}

void SimpleButtonContainer::resized()
{
    UIContainer::resized();

    const auto left = getLeftMargin(), right = getRightMargin();
    const auto top = getTopMargin(), bottom = getBottomMargin();
    // With a width of 100 and margins of 8 and 8, the button is 84 wide. jmax turns a negative
    // size in a tiny control into 0.
    button->setBounds ((int) left, (int) top, juce::jmax (0, (int) ((float) getWidth() - left - right)),
                       juce::jmax (0, (int) ((float) getHeight() - top - bottom)));
}

// Clicks go only to the delegate, so there is nothing to attach.
void SimpleButtonContainer::attachToState (juce::AudioProcessorValueTreeState&) {}

void SimpleButtonContainer::setAccentColour (juce::Colour colour)
{
    UIContainer::setAccentColour (colour);
    lookAndFeel.accentColour = colour;
}

void SimpleButtonContainer::setGreyedOut (bool shouldBeGreyedOut)
{
    UIContainer::setGreyedOut (shouldBeGreyedOut);
    lookAndFeel.greyedOut = shouldBeGreyedOut;
}

void SimpleButtonContainer::buttonClicked (juce::Button*)
{
    if (buttonDelegate != nullptr)
        buttonDelegate->buttonClicked (*this);
}
