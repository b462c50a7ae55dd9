/*
 * Wraps one LEDView below the caption. attachToState hands the view the kernel's display values
 * for the entry, along with their count. The view is refreshed on every tick and decides for
 * itself whether to repaint.
 */
#include "ui/controls/LEDContainer.h"

#include "engine/DSPKernel.h"
#include "engine/ParameterUI.h"
#include "ui/controls/ContentArea.h"
#include "ui/framework/DisplayBinding.h"

LEDContainer::LEDContainer (ParameterUI* entry, std::string label)
    : UIContainer (entry, std::move (label))
    , view (std::make_unique<LEDView>())
{
    addAndMakeVisible (*view);
    // Set at construction, not on attach, so the editor's timer calls refresh from the start.
    refreshFlag = true;
}

LEDContainer::~LEDContainer() = default;

void LEDContainer::resized()
{
    UIContainer::resized();
    view->setBounds (getContentArea (*this));
}

void LEDContainer::setAccentColour (juce::Colour colour)
{
    UIContainer::setAccentColour (colour);
    view->accentColour = colour;
}

void LEDContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    DisplayBinding binding;
    // Stays 0 without a parameter or a kernel list, so the view drops the values and stays dark.
    int count = 0;

    if (parameter != nullptr)
    {
        binding.attach (state, parameter->getIndex());

        // The kernel sized the array by its own entry at that index.
        if (auto* kernel = binding.getKernel(); kernel != nullptr && kernel->getParameterList() != nullptr)
            if (auto* entry = kernel->getParameterList()->getEntry (parameter->getIndex()))
                count = entry->getDisplayValueCount();
    }

    view->setDisplayValues (binding.getValues(), count);
}

void LEDContainer::refresh()
{
    view->refresh();
}
