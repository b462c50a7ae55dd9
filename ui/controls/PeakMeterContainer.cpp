/*
 * Places a PeakMeterView under the caption and points it at the kernel's display value for the
 * control's parameter. The refresh flag set here has the editor's timer poll refresh().
 */
#include "ui/controls/PeakMeterContainer.h"

#include "engine/ParameterUI.h"
#include "ui/controls/ContentArea.h"
#include "ui/framework/DisplayBinding.h"

PeakMeterContainer::PeakMeterContainer (ParameterUI* entry, std::string label)
    : UIContainer (entry, std::move (label))
    , view (std::make_unique<PeakMeterView>())
{
    addAndMakeVisible (*view);
    refreshFlag = true;
}

PeakMeterContainer::~PeakMeterContainer() = default;

void PeakMeterContainer::resized()
{
    UIContainer::resized();
    view->setBounds (getContentArea (*this));
}

void PeakMeterContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    DisplayBinding binding;

    // Without a parameter the binding is left unattached, and the view takes whatever getValues()
    // then returns.
    if (parameter != nullptr)
        binding.attach (state, parameter->getIndex());

    view->setDisplayValue (binding.getValues());
}

void PeakMeterContainer::setAccentColour (juce::Colour colour)
{
    UIContainer::setAccentColour (colour);
    view->accentColour = colour;
}

void PeakMeterContainer::refresh()
{
    view->refresh();
}
