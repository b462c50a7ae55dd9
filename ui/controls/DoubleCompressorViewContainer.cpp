/*
 * Places a DoubleCompressorWindow in the container's content area and passes accent colour and
 * greying on to it. The window reads the container's barShown flag by reference and is handed its
 * level atomic at attach time. refresh() polls followValues() and repaints only when it reports a
 * change.
 */
#include "ui/controls/DoubleCompressorViewContainer.h"

#include "engine/ParameterUI.h"
#include "ui/controls/ContentArea.h"
#include "ui/framework/DisplayBinding.h"

DoubleCompressorViewContainer::DoubleCompressorViewContainer (ParameterUI* display, std::string label)
    : UIContainer (display, std::move (label))
    , window (std::make_unique<DoubleCompressorWindow> (barShown))
{
    addAndMakeVisible (*window);
    window->accentColour = accentColour;
    refreshFlag = true;
}

DoubleCompressorViewContainer::~DoubleCompressorViewContainer() = default;

void DoubleCompressorViewContainer::resized()
{
    UIContainer::resized();
    window->setBounds (getContentArea (*this));
}

void DoubleCompressorViewContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    // Cleared first, so that with no parameter the window is handed null and no longer reads a
    // level from an earlier attach.
    level = nullptr;

    // The level is the entry's first display value: none when the entry publishes nothing.
    if (parameter != nullptr)
    {
        DisplayBinding display;
        display.attach (state, parameter->getIndex(), 1);
        level = display.getValues();
    }

    window->attach (state, level);
}

void DoubleCompressorViewContainer::setAccentColour (juce::Colour colour)
{
    UIContainer::setAccentColour (colour);
    window->accentColour = colour;
}

void DoubleCompressorViewContainer::setGreyedOut (bool shouldBeGreyedOut)
{
    UIContainer::setGreyedOut (shouldBeGreyedOut);
    window->greyedOut = shouldBeGreyedOut;
}

void DoubleCompressorViewContainer::refresh()
{
    if (window->followValues())
        window->repaint();
}

void DoubleCompressorViewContainer::setBarShown (bool shouldShow)
{
    // An unchanged flag skips the repaint.
    if (barShown == shouldShow)
        return;

    barShown = shouldShow;
    window->repaint();
}
