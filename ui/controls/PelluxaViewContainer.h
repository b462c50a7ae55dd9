#pragma once

#include "ui/controls/GrainsComponent.h"
#include "ui/controls/PelluxaViewBackground.h"
#include "ui/framework/UIContainer.h"

#include <memory>
#include <string>

class GrainExchange;
class ParameterUI;

//==============================================================================
/**
    The granular view: grains drawn in perspective over a floor grid that
    recedes towards a horizon, below the caption and inside the margins.
    It binds no parameter.

    The engine hands it lists of grains through the grain exchange that the
    kernel keeps for the view's entry (DSPKernel::getGrainExchange), from
    whatever one thread makes them; the exchange outlives every editor, so a
    list published while an editor closes lands in the kernel, never in a view
    that has gone. Attaching shows the list last taken; refresh, on every
    editor tick, takes the newest list and repaints the grains only when one
    arrived, so a view without new grains repaints nothing. Without an exchange
    the view shows the floor alone. Message thread only.
*/
class PelluxaViewContainer : public UIContainer
{
public:
    /** The view for a display-only entry (not owned; may be null). Allocates. */
    PelluxaViewContainer (ParameterUI* entry, std::string label);
    ~PelluxaViewContainer() override;

    //==============================================================================
    void resized() override;
    /** Finds the kernel's grain exchange for the view's entry (none: no grains) and shows the
        list last taken from it. Binds no parameter. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Takes a newly published grain list and repaints the grains; nothing otherwise. */
    void refresh() override;

    //==============================================================================
    GrainsComponent& getGrains() noexcept { return *grains; }
    PelluxaViewBackground& getBackground() noexcept { return *background; }

private:
    std::unique_ptr<PelluxaViewBackground> background;
    std::unique_ptr<GrainsComponent> grains;
    GrainExchange* exchange = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PelluxaViewContainer)
};
