/*
 * Shows the grains a kernel publishes for the control's parameter over the floor grid, taking each
 * new list from the grain exchange on the editor's refresh ticks.
 */
#include "ui/controls/PelluxaViewContainer.h"

#include "engine/DSPKernel.h"
#include "engine/GrainExchange.h"
#include "engine/ParameterUI.h"
#include "ui/controls/ContentArea.h"
#include "ui/framework/DisplayBinding.h"

PelluxaViewContainer::PelluxaViewContainer (ParameterUI* entry, std::string label)
    : UIContainer (entry, std::move (label))
    , background (std::make_unique<PelluxaViewBackground>())
    , grains (std::make_unique<GrainsComponent>())
{
    addAndMakeVisible (*background);
    // Added after the background, the grains draw over it in the same area.
    addAndMakeVisible (*grains);
    refreshFlag = true;
}

PelluxaViewContainer::~PelluxaViewContainer() = default;

void PelluxaViewContainer::resized()
{
    UIContainer::resized();
    const auto area = getContentArea (*this);
    background->setBounds (area);
    grains->setBounds (area);
}

void PelluxaViewContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    // Cleared first, so a re-attach without a parameter or kernel leaves no exchange from an
    // earlier state.
    exchange = nullptr;

    if (parameter != nullptr)
    {
        DisplayBinding binding;
        binding.attach (state, parameter->getIndex());

        if (auto* kernel = binding.getKernel())
            exchange = kernel->getGrainExchange (parameter->getIndex());
    }

    // An editor that opens after another took the newest list starts from that list.
    if (exchange != nullptr && ! exchange->take (grains->getGrains()))
        exchange->copyLastTaken (grains->getGrains());

    grains->repaint();
}

void PelluxaViewContainer::refresh()
{
    // Repaints only when take() reports that it filled the list.
    if (exchange != nullptr && exchange->take (grains->getGrains()))
        grains->repaint();
}
