/*
 * Hosts a CompressorWindow in the content area and supplies it with data. attachToState hands the
 * window the engine's display values and the host parameters its drag moves. refresh repaints the
 * window only when followDisplayValues reports a changed value.
 */
#include "ui/controls/CompressorViewContainer.h"

#include "engine/Parameter.h"
#include "engine/ParameterUI.h"
#include "ui/controls/ContentArea.h"
#include "ui/framework/DisplayBinding.h"

CompressorViewContainer::CompressorViewContainer (ParameterUI* display, std::string label, Parameter* a, Parameter* b)
    : UIContainer (display, std::move (label))
    , window (std::make_unique<CompressorWindow>())
    , parameterA (a)
    , parameterB (b)
{
    addAndMakeVisible (*window);
    // The window starts with the inherited colour; later changes reach it through setAccentColour.
    window->accentColour = accentColour;
    refreshFlag = true;
}

CompressorViewContainer::~CompressorViewContainer() = default;

void CompressorViewContainer::resized()
{
    UIContainer::resized();
    // The window fills the area left after the base layout: below the caption and inside the
    // margins.
    window->setBounds (getContentArea (*this));
}

void CompressorViewContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    std::atomic<float>* values = nullptr;

    // Five values or none: an entry that publishes fewer is never read beyond its end.
    if (parameter != nullptr)
    {
        DisplayBinding display;
        display.attach (state, parameter->getIndex(), CompressorWindow::valueCount);
        values = display.getValues();
    }

    // A parameter that is null or absent from the state yields null, and the drag then leaves that
    // axis alone.
    auto hostOf = [&state] (Parameter* p)
    { return p != nullptr ? state.getParameter (juce::String (p->getIdentifier())) : nullptr; };

    window->attach (state, values, hostOf (parameterA), hostOf (parameterB));
}

void CompressorViewContainer::setAccentColour (juce::Colour colour)
{
    UIContainer::setAccentColour (colour);
    window->accentColour = colour;
}

void CompressorViewContainer::refresh()
{
    // Without display values, followDisplayValues returns false and this never repaints the
    // window.
    if (window->followDisplayValues())
        window->repaint();
}
