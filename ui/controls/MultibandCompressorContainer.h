#pragma once

#include "ui/controls/MultibandCompressorBandContainer.h"
#include "ui/framework/UIContainer.h"

#include <memory>
#include <string>
#include <vector>

class Parameter;
class ParameterUI;

//==============================================================================
/**
    The multiband compressor control: three bands side by side, captioned
    "LOW", "MID" and "HIGH", each editing a lower and an upper level of its
    band and showing two engine values of it.

    Band i takes parameters 2i (its lower level) and 2i + 1 (its upper level)
    and display values 2i and 2i + 1 of the control's display entry. A
    description with fewer than six parameters (or a missing one) builds no
    band and shows an empty frame; a display entry with fewer than six values
    gives the bands no meter values. Nothing is ever read beyond a list.

    The control forwards the state, refresh, colour, greying and its delegate
    to its bands. Message thread only.
*/
class MultibandCompressorContainer : public UIContainer
{
public:
    /** The number of bands, and of parameters each takes. */
    static constexpr int bandCount = 3;
    static constexpr int parametersPerBand = 2;

    /** The control for a display entry and the bands' parameters (not owned; any may be null). Allocates. */
    MultibandCompressorContainer (ParameterUI* display, const std::vector<Parameter*>& parameters, std::string label);
    ~MultibandCompressorContainer() override;

    /** Each band asks for its own parameters: the control itself asks for nothing. */
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    /** The bands share the width equally, each truncated to whole pixels, over the whole height. */
    void resized() override;

    /** Gives every band its display values (when the entry publishes six), the delegate and the state. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    void setAccentColour (juce::Colour colour) override;
    void setGreyedOut (bool shouldBeGreyedOut) override;
    void refresh() override;

    int getNumBands() const noexcept { return (int) bands.size(); }
    MultibandCompressorBandContainer& getBand (int index) { return *bands.at ((size_t) index); }

private:
    std::vector<std::unique_ptr<MultibandCompressorBandContainer>> bands;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultibandCompressorContainer)
};
