#pragma once

#include "ui/framework/CommonLookAndFeel.h"

#include <string>
#include <vector>

//==============================================================================
/**
    Draws the kit's sliders and knobs.

    A linear slider is a value bar filled with a fading gradient of the accent
    colour inside a white outlined track, with the value text following the
    bar's end. A knob is a ring with a gap and a pointer dot that turn with the
    value, with the value text or a decoration picture in the middle. Both can
    show the engine's live value (a thin bar or an arc in the darkened accent).

    The paths are cached and rebuilt only when the slider value or the bounds
    change, or when the owning control clears them. Message thread only.
*/
class SliderLookAndFeel : public CommonLookAndFeel
{
public:
    SliderLookAndFeel();
    ~SliderLookAndFeel() override;

    //==============================================================================
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    /** The whole slider is the track; there is no text box (the value text is drawn here). */
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    //==============================================================================
    /** The text shown for a slider value: the shown-text override when set, else its option label,
        else the parameter's text, else empty. */
    juce::String getValueText (double sliderValue) const;

    /** Empties the three cached paths so that the next paint rebuilds them. */
    void clearPaths();

    std::vector<std::string> optionLabels; ///< value texts by index, when the control has labels
    bool decoration = false;               ///< knob: draw the decoration instead of the value text
    std::string decorationWord;            ///< which decoration
    bool liveFlag = false;                 ///< draw the live value
    float liveValue = 0.0f;                ///< the live value as a proportion 0..1 of the range
    juce::String shownTextOverride;        ///< when not empty, drawn in place of the value text

private:
    void updateCache (double sliderValue, int x, int y, int width, int height);

    float cachedValue = 0.0f;
    int cachedX = 0, cachedY = 0, cachedWidth = 0, cachedHeight = 0;
    juce::Path valuePath, decorationPath, livePath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLookAndFeel)
};
