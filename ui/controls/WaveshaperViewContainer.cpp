/*
 * Hosts one WaveshaperWindow and forwards layout, state, colour and greying to it. Colour and
 * greyed-out changes are written straight into the window's public fields, so each setter then
 * repaints the window itself.
 */
#include "ui/controls/WaveshaperViewContainer.h"

#include "engine/Parameter.h"
#include "ui/controls/ContentArea.h"

WaveshaperViewContainer::WaveshaperViewContainer (Parameter* viewParameter, std::string label)
    : UIContainer (viewParameter, std::move (label))
    , window (std::make_unique<WaveshaperWindow>())
{
    addAndMakeVisible (*window);
}

WaveshaperViewContainer::~WaveshaperViewContainer() = default;

void WaveshaperViewContainer::resized()
{
    UIContainer::resized();
    window->setBounds (getContentArea (*this));
}

void WaveshaperViewContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    // The window looks up host parameters only if its drag parameters were set before this call;
    // otherwise it stays draw-only.
    window->attach (state);
}

void WaveshaperViewContainer::setAccentColour (juce::Colour colour)
{
    UIContainer::setAccentColour (colour);
    // A direct field write does not redraw anything, hence the explicit repaint.
    window->accentColour = colour;
    window->repaint();
}

void WaveshaperViewContainer::setGreyedOut (bool shouldBeGreyedOut)
{
    UIContainer::setGreyedOut (shouldBeGreyedOut);
    window->greyedOut = shouldBeGreyedOut;
    window->repaint();
}
