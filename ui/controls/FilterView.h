#pragma once

#include "engine/BiquadCoefficients.h"
#include "ui/controls/XYControlView.h"

#include <limits>

//==============================================================================
/**
    An XY pad that draws the magnitude response of a biquad filter whose
    frequency is x (set on a logarithmic scale) and whose second value is y,
    with a readout of both; while the kernel publishes live values for x, the
    live response is drawn behind it.

    The response covers `octaves` octaves from the minimum frequency across the
    pad, and ±`decibelRange` dB from the bottom to the top (0 dB in the middle).
    Both paths are cached and rebuilt when a value changes. The pad holds its
    position on release. Threads as XYControlView.
*/
class FilterView : public XYControlView
{
public:
    FilterView();
    ~FilterView() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Follows the kernel's live values, then repaints when a change is pending. Message thread. */
    void refresh() override;

    //==============================================================================
    /** "F: 632Hz / Q: 0.5dB": the frequency with no decimals, the second value at two significant digits. */
    static juce::String readoutText (float frequencyHz, float q);

    BiquadType filterType = BiquadType::lowPass; ///< the response drawn
    int order = 1;                               ///< the magnitude is raised to this power
    float minimumFrequency = 12.0f;              ///< Hz at the left edge
    int octaves = 11;                            ///< octaves across the pad
    float decibelRange = 24.0f;                  ///< dB from the middle to the top

    const juce::Label& getReadout() const noexcept { return readout; }

private:
    /** The filled response of a filter across the pad, as described in the class comment. */
    juce::Path makeResponsePath (float frequencyHz, float q) const;

    juce::Label readout;
    juce::Path responsePath, liveResponsePath;
    float lastLiveX = std::numeric_limits<float>::quiet_NaN();
    float lastLiveY = std::numeric_limits<float>::quiet_NaN();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterView)
};
