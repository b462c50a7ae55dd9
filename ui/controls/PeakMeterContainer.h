#pragma once

#include "ui/controls/PeakMeterView.h"
#include "ui/framework/UIContainer.h"

#include <memory>
#include <string>

class ParameterUI;

//==============================================================================
/**
    A display-only meter: one PeakMeterView below the caption, showing the
    first display value that the engine's kernel publishes for a display-only
    table entry (the slow-down loop's play position, for instance).

    Its refresh flag is set, so the editor's timer calls refresh() every tick;
    the meter repaints only while the value moves or the track pulses. Greying
    it greys only the caption. Message thread.
*/
class PeakMeterContainer : public UIContainer
{
public:
    /** A meter for a display-only entry (not owned; null shows an empty track). Allocates. */
    PeakMeterContainer (ParameterUI* entry, std::string label);
    ~PeakMeterContainer() override;

    //==============================================================================
    /** Lays the view out below the caption, inside the margins. */
    void resized() override;
    /** Takes the kernel's display value of the entry; without one the meter shows an empty track. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Stores the colour in the control and the view; no repaint. */
    void setAccentColour (juce::Colour colour) override;
    /** Repaints the view when its value moved, or while it pulses. */
    void refresh() override;

    //==============================================================================
    /** The bar, for the fields its owner sets (direction, scale, pulse). */
    PeakMeterView& getView() noexcept { return *view; }

private:
    std::unique_ptr<PeakMeterView> view;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PeakMeterContainer)
};
