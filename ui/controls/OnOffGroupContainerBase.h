#pragma once

#include "ui/controls/SimpleButtonContainer.h"
#include "ui/framework/UIContainer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ParameterBase;

//==============================================================================
/**
    The base of the button groups: switches under one caption, laid out in a
    grid of at most `maximum columns` columns (2 by default), with an optional
    extra button as the last grid item. The last item spans the rest of its
    row, so that a last item alone in its row spans the whole row.

    The group passes binding, refresh, colour and greying on to its switches
    (and colour and greying to the extra button). Message thread only.
*/
class OnOffGroupContainerBase : public UIContainer
{
public:
    ~OnOffGroupContainerBase() override;

    //==============================================================================
    /** Lays out the caption, then the grid of switches and extra button inside the margins. */
    void resized() override;

    /** Binds every switch. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Stores the colour and passes it to every switch and the extra button. */
    void setAccentColour (juce::Colour colour) override;
    /** The base behaviour, then every switch and the extra button. */
    void setGreyedOut (bool shouldBeGreyedOut) override;
    /** Every switch's refresh, in order. */
    void refresh() override;

    //==============================================================================
    /** Most columns of the grid (at least 1). Lays out again. */
    void setMaximumColumns (uint64_t columns);
    /** The number of grid items laid out and shown; 0 shows all. Lays out again. */
    void setItemCount (uint64_t count);

    int getNumSwitches() const noexcept { return (int) switches.size(); }
    UIContainer& getSwitch (int index) const { return *switches.at ((size_t) index); }
    /** The extra button, or null. */
    SimpleButtonContainer* getExtraButton() const noexcept { return extraButton.get(); }

protected:
    /** The group's caption and first parameter (may be null). Allocates. */
    OnOffGroupContainerBase (ParameterBase* firstParameter, std::string label);

    /** Takes a switch: caption hidden, no margins, a visible child, appended to the grid. */
    void addSwitch (std::unique_ptr<UIContainer> newSwitch);

    std::unique_ptr<SimpleButtonContainer> extraButton;
    std::vector<std::unique_ptr<UIContainer>> switches;
    uint64_t maximumColumns = 2;
    uint64_t itemCount = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnOffGroupContainerBase)
};
