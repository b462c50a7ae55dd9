/*
 * Connects one band's view to its parameters and to the engine. attachToState starts listening to
 * A and B and hands the view their host parameters. parameterChanged, which may run off the
 * message thread, only raises repaintPending. refresh() runs on the message thread: it polls the
 * two display values and that flag, then repaints the view when either calls for it.
 */
#include "ui/controls/MultibandCompressorBandContainer.h"

#include "engine/Parameter.h"
#include "ui/controls/ContentArea.h"
#include "ui/framework/DisplayBinding.h"

MultibandCompressorBandContainer::MultibandCompressorBandContainer (Parameter* a, Parameter* b, std::string bandName)
    : UIContainer (a, std::move (bandName))
    , view (std::make_unique<MultibandCompressorBandView> (meterShown, areasShown))
    , parameterA (a)
    , parameterB (b)
{
    addAndMakeVisible (*view);
    view->accentColour = accentColour;
}

MultibandCompressorBandContainer::~MultibandCompressorBandContainer() = default;

//==============================================================================
void MultibandCompressorBandContainer::mouseDown (const juce::MouseEvent& event)
{
    // Both parameters are handed over in order, A first, then B.
    editRequest.handle (event, delegate, { parameterA, parameterB });
}

void MultibandCompressorBandContainer::resized()
{
    UIContainer::resized();
    view->setBounds (getContentArea (*this));
}

//==============================================================================
void MultibandCompressorBandContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    // A missing parameter gives a null host, and the view then draws only its frame.
    auto* hostA = parameterA != nullptr ? binding.attach (state, parameterA->getIdentifier()) : nullptr;
    auto* hostB = parameterB != nullptr ? binding.attach (state, parameterB->getIdentifier()) : nullptr;
    view->attach (state, hostA, hostB);
}

void MultibandCompressorBandContainer::setAccentColour (juce::Colour colour)
{
    UIContainer::setAccentColour (colour);
    view->accentColour = colour;
}

void MultibandCompressorBandContainer::setGreyedOut (bool shouldBeGreyedOut)
{
    view->greyedOut = shouldBeGreyedOut;
    UIContainer::setGreyedOut (shouldBeGreyedOut);
}

void MultibandCompressorBandContainer::refresh()
{
    if (displayValues != nullptr)
    {
        // Relaxed loads are enough here, since no other data is read through these values.
        const auto marker = displayValues[0].load (std::memory_order_relaxed);
        const auto bar = displayValues[1].load (std::memory_order_relaxed);

        // A steady meter costs no repaint; only a changed value triggers one.
        if (DisplayBinding::differs (view->markerValue, marker) || DisplayBinding::differs (view->barValue, bar))
        {
            view->markerValue = marker;
            view->barValue = bar;
            view->repaint();
        }
    }

    // The exchange reads and clears the flag in one step, so a change that arrives after it sets
    // the flag again for the next refresh and is not lost.
    if (repaintPending.exchange (false, std::memory_order_acq_rel))
        view->repaint();
}

void MultibandCompressorBandContainer::parameterChanged (const juce::String&, float)
{
    repaintPending.store (true, std::memory_order_release);
}
