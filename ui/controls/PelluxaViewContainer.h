#pragma once

#include "ui/controls/GrainExchange.h"
#include "ui/controls/GrainsComponent.h"
#include "ui/controls/PelluxaViewBackground.h"
#include "ui/framework/UIContainer.h"

#include <memory>
#include <string>

class ParameterUI;

//==============================================================================
/**
    The granular view: grains drawn in perspective over a floor grid that
    recedes towards a horizon, below the caption and inside the margins.
    It binds no parameter.

    The owner hands it lists of grains with publishGrains() from whatever one
    thread makes them; refresh, on every editor tick, takes the newest list
    and repaints the grains only when one arrived, so a view without new
    grains repaints nothing. Message thread, except publishGrains.
*/
class PelluxaViewContainer : public UIContainer
{
public:
    /** The view for a display-only entry (not owned; may be null). Allocates. */
    PelluxaViewContainer (ParameterUI* entry, std::string label);
    ~PelluxaViewContainer() override;

    //==============================================================================
    void resized() override;
    /** Binds nothing. */
    void attachToState (juce::AudioProcessorValueTreeState&) override {}
    /** Takes a newly published grain list and repaints the grains; nothing otherwise. */
    void refresh() override;

    //==============================================================================
    /** Hands over a new list of grains (at most GrainExchange::capacity are kept). One producer
        thread; lock-free, no allocation. */
    void publishGrains (const Grain* newGrains, size_t count) noexcept { exchange.publish (newGrains, count); }

    GrainsComponent& getGrains() noexcept { return *grains; }
    PelluxaViewBackground& getBackground() noexcept { return *background; }

private:
    std::unique_ptr<PelluxaViewBackground> background;
    std::unique_ptr<GrainsComponent> grains;
    GrainExchange exchange;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PelluxaViewContainer)
};
