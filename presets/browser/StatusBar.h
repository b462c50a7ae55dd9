#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    The download progress of a pack: a filled bar with "DOWNLOADING ... 43%"
    over it. The progress is written from outside (the pack info view or the
    header's tick) followed by a repaint. Message thread only.
*/
class StatusBar : public juce::Component
{
public:
    StatusBar() = default;

    /** 0 to 1 (values outside are drawn clamped). */
    void setProgress (float newProgress) noexcept { progress = newProgress; }
    float getProgress() const noexcept { return progress; }

    /** "DOWNLOADING ... " followed by the rounded percentage and "%". */
    static juce::String getProgressText (float progress);

    void paint (juce::Graphics& g) override;

private:
    float progress = 0.5f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatusBar)
};
