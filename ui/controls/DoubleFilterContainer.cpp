/*
 * Builds the double filter control on PadContainer. It wraps a DoubleFilterView of two filters,
 * with filter 1's frequency as the control's own parameter and an edit order of filter 2's
 * frequency, then filter 1's. attachToState binds each view slot's reference parameter, fetches
 * one display value for each filter's frequency, resonance and gain, lets each filter's switch
 * bind itself, and hands all of this to the view.
 */
#include "ui/controls/DoubleFilterContainer.h"

#include "engine/Parameter.h"
#include "ui/framework/ColourHelpers.h"
#include "ui/framework/DisplayBinding.h"

DoubleFilterContainer::DoubleFilterContainer (const FilterParameters& filter1, const FilterParameters& filter2,
                                              std::string label)
    // The high-pass's frequency is edited first, then the low-pass's.
    : PadContainer (std::make_unique<DoubleFilterView> (filter1, filter2), filter1.frequency,
                    { filter2.frequency, filter1.frequency }, std::move (label))
{
    // During construction this call resolves to this class's own override, so the view gets both
    // shades from the start.
    setAccentColour (accentColour);
}

//==============================================================================
juce::Colour DoubleFilterContainer::lighterShade (juce::Colour accent) noexcept
{
    return brighterBy (accent, 0.2f);
}

juce::Colour DoubleFilterContainer::darkerShade (juce::Colour accent) noexcept
{
    return darkerBy (accent, 0.2f);
}

//==============================================================================
void DoubleFilterContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    // Slots whose view has no reference parameter stay null in hosts.
    std::array<juce::RangedAudioParameter*, DoubleFilterView::slotCount> hosts {};

    for (int slot = 0; slot < DoubleFilterView::slotCount; ++slot)
        if (const auto* reference = view->getReference (slot))
            hosts[(size_t) slot] = binding->attach (state, reference->id);

    // The kernel publishes display values of a parameter only when its table entry declares some.
    std::array<std::atomic<float>*, 6> displays {};
    const int displaySlots[] = { DoubleFilterView::frequency1, DoubleFilterView::resonance1, DoubleFilterView::gain1,
                                 DoubleFilterView::frequency2, DoubleFilterView::resonance2, DoubleFilterView::gain2 };

    for (size_t k = 0; k < displays.size(); ++k)
    {
        if (auto* p = view->getParameter (displaySlots[k]))
        {
            DisplayBinding display;
            display.attach (state, p->getIndex(), 1);
            displays[k] = display.getValues();
        }
    }

    for (int filter = 0; filter < 2; ++filter)
        if (auto* filterSwitch = view->getSwitch (filter))
            filterSwitch->attachToState (state);

    // The view is handed everything last, after both switches have bound themselves.
    view->attach (state, hosts, displays);
}

void DoubleFilterContainer::setAccentColour (juce::Colour colour)
{
    PadContainer::setAccentColour (colour);
    view->setFilterColours (lighterShade (colour), darkerShade (colour));
}

void DoubleFilterContainer::setGreyedOut (bool shouldBeGreyedOut)
{
    view->invalidatePaths();
    PadContainer::setGreyedOut (shouldBeGreyedOut);
}
