#pragma once

#include "ui/controls/SliderContainer.h"

class ParameterUI;

//==============================================================================
/**
    A slider control drawn as a rotary knob (the "Fade", "Length",
    "Resolution", "Amount" and "Randomness" controls), dragged horizontally or
    vertically, with an optional activity lamp.

    The lamp is a small dot at the knob's upper right in the accent colour. It
    lights up fully when the engine publishes a pulse in the display value of
    its activity entry and fades out over the following refreshes; each pulse
    is consumed (set back to 0) when it is shown. Message thread only.
*/
class KnobContainer : public SliderContainer
{
public:
    /** A knob for a parameter (not owned; may be null) with its caption and option labels. Allocates. */
    KnobContainer (Parameter* parameter, std::string label, std::vector<std::string> optionLabels);
    ~KnobContainer() override;

    //==============================================================================
    /** Draws the connector ticks and, when the knob has an activity lamp, the lamp. */
    void paint (juce::Graphics& g) override;

    /** Binds as a slider does, then finds the activity entry's display value; a knob with an
        activity lamp asks to be refreshed every tick. Allocates. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Shows a changed live value, then moves the lamp on; repaints only when either changed. */
    void refresh() override;

    //==============================================================================
    /** The display-only entry whose display value pulses the lamp (not owned; null for none).
        Set before attaching. */
    void setActivityEntry (ParameterUI* entry) noexcept { activityEntry = entry; }
    ParameterUI* getActivityEntry() const noexcept { return activityEntry; }

    /** The lamp's brightness, 0..1 (0 when dark). */
    float getActivityLevel() const noexcept { return activityLevel; }
    /** Whether the knob draws an activity lamp. */
    bool hasActivityLamp() const noexcept { return activityValue != nullptr; }

    /** The lamp's alpha byte at a brightness: 102 when dark, 255 at full brightness. */
    static juce::uint8 lampAlpha (float level) noexcept;

    /** The lamp's next brightness from its current one and the published activity value,
        before the pulse is consumed. */
    static float nextActivityLevel (float level, float activity) noexcept;

private:
    ParameterUI* activityEntry = nullptr;
    std::atomic<float>* activityValue = nullptr;
    float activityLevel = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobContainer)
};
