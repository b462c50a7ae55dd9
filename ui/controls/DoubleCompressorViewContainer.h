#pragma once

#include "ui/controls/DoubleCompressorWindow.h"
#include "ui/framework/UIContainer.h"

#include <memory>
#include <string>

class ParameterUI;

//==============================================================================
/**
    The double compressor control: a DoubleCompressorWindow below the
    caption, inside the margins, whose level bar follows the first value the
    engine publishes for the control's display entry.

    A missing entry or one that publishes no value leaves the bar at its last
    level (initially 0 dB's share): never a read beyond the engine's array.
    refresh() repaints only when something changed. Message thread only.
*/
class DoubleCompressorViewContainer : public UIContainer
{
public:
    /** The control for a display entry (not owned; may be null). Allocates. */
    DoubleCompressorViewContainer (ParameterUI* display, std::string label);
    ~DoubleCompressorViewContainer() override;

    void resized() override;
    /** Hands the window the state and the level, when the entry publishes one. Message thread. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Stores the colour here and in the window; no repaint. */
    void setAccentColour (juce::Colour colour) override;
    /** Greys the caption and dims the window's lines. */
    void setGreyedOut (bool shouldBeGreyedOut) override;
    /** Repaints the window when a setting or the level changed. */
    void refresh() override;

    /** Shows or hides the level bar. Message thread. */
    void setBarShown (bool shouldShow);

    DoubleCompressorWindow& getWindow() noexcept { return *window; }

private:
    std::atomic<float>* level = nullptr;
    bool barShown = true;
    std::unique_ptr<DoubleCompressorWindow> window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleCompressorViewContainer)
};
