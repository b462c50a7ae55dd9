#pragma once

#include "ui/controls/MultibandCompressorBandView.h"
#include "ui/framework/StateListenerBinding.h"
#include "ui/framework/UIContainer.h"

#include <atomic>
#include <memory>
#include <string>

class Parameter;

//==============================================================================
/**
    One band of the multiband compressor control: its caption (the band's
    name) above a MultibandCompressorBandView, bound to the band's lower level
    A and upper level B, and to the band's two engine values.

    A change of A or B from any thread only raises a flag; refresh() repaints
    on the message thread when that flag is set or a display value changed. A
    right click asks the delegate to edit A, then B. Message thread, except
    parameterChanged.
*/
class MultibandCompressorBandContainer : public UIContainer, public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** A band for A and B (not owned; both are expected). Allocates. */
    MultibandCompressorBandContainer (Parameter* a, Parameter* b, std::string bandName);
    /** Stops listening before the view goes. */
    ~MultibandCompressorBandContainer() override;

    //==============================================================================
    /** A right press sends the two-entry edit request (A, then B). */
    void mouseDown (const juce::MouseEvent& event) override;
    void resized() override;

    /** Listens to A and B and hands the view the state and their host parameters. Allocates. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** The band's two display values (not owned; null when the engine publishes none). */
    void setDisplayValues (std::atomic<float>* values) noexcept { displayValues = values; }
    /** Stores the colour here and in the view; no repaint. */
    void setAccentColour (juce::Colour colour) override;
    /** Greys the caption and the view. */
    void setGreyedOut (bool shouldBeGreyedOut) override;
    /** Repaints the view when a display value changed or A or B did. */
    void refresh() override;

    /** Raises the repaint flag. Any thread; lock-free, never allocates. */
    void parameterChanged (const juce::String& identifier, float value) override;

    MultibandCompressorBandView& getView() noexcept { return *view; }
    Parameter* getParameterA() const noexcept { return parameterA; }
    Parameter* getParameterB() const noexcept { return parameterB; }

private:
    std::atomic<float>* displayValues = nullptr;
    bool meterShown = true;
    bool areasShown = true;
    std::unique_ptr<MultibandCompressorBandView> view;
    Parameter* parameterA = nullptr;
    Parameter* parameterB = nullptr;
    std::atomic<bool> repaintPending { false };
    // Declared after the view so that listening stops before the view is deleted.
    StateListenerBinding binding { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultibandCompressorBandContainer)
};
