#pragma once

#include "ui/controls/TableSource.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstddef>

class Parameter;

//==============================================================================
/**
    The drawing of a wavetable oscillator: the frames of a table that the
    product owns (400 samples each), either stacked as a landscape (3D: up to
    six frames spread evenly through the table, in the window colour) with the
    frame at the current position in white over them, or the current frame
    alone across the middle (2D).

    The current position is the first parameter's display value (0..1 over the
    table). Paths are cached: a new position rebuilds the current frame only;
    a new second display value or a raised table flag rebuilds both. Without a
    table the window shows its frame alone, never reading through a missing
    pointer. Message thread.
*/
class WavetableWindow : public juce::Component
{
public:
    WavetableWindow();
    ~WavetableWindow() override;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    /** Clears both paths; the next paint rebuilds them. */
    void resized() override;

    //==============================================================================
    /** Keeps the state, the host parameters of the two identifiers and the kernel's display
        values of the two indices (each null when missing). Allocates. */
    void attach (juce::AudioProcessorValueTreeState& state, const Parameter* position, const Parameter* second);

    /** The table to draw; the frame count is read at once and again whenever the changed flag is raised. */
    void setTableSource (const TableSource& newSource);
    /** The two display values to follow instead of the kernel's (not owned; either may be null). */
    void setDisplayValues (const std::atomic<float>* position, const std::atomic<float>* second) noexcept;

    /** Switches between the stacked (3D) and the single-frame (2D) drawing; the paths are rebuilt
        at the next refresh. */
    void setThreeD (bool shouldBeStacked) noexcept;
    bool isThreeD() const noexcept { return threeD; }

    void setColour (juce::Colour newColour) noexcept { colour = newColour; }
    void setGreyedOut (bool shouldBeGreyedOut);

    /** Takes what changed since the last tick and repaints only then. Returns whether it repainted. */
    bool refresh();

    //==============================================================================
    size_t getFrameCount() const noexcept { return frameCount; }
    size_t getStackedFrames() const noexcept { return stackedFrames; }
    float getLastPosition() const noexcept { return lastPosition; }
    /** The cached stacked frames and current frame: empty until the next paint rebuilds them. */
    const juce::Path& getStackPath() const noexcept { return stackPath; }
    const juce::Path& getCurrentPath() const noexcept { return currentPath; }
    juce::RangedAudioParameter* getPositionHostParameter() const noexcept { return positionHostParameter; }
    juce::RangedAudioParameter* getSecondHostParameter() const noexcept { return secondHostParameter; }

    /** Samples per frame. */
    static constexpr size_t pointsPerFrame = 400;
    /** The most frames the stacked drawing shows. */
    static constexpr size_t maximumStackedFrames = 6;

private:
    void readFrameCount();

    juce::AudioProcessorValueTreeState* state = nullptr;
    bool greyedOut = false;
    juce::Colour colour { 0xff00b8f8 };
    juce::RangedAudioParameter* positionHostParameter = nullptr;
    juce::RangedAudioParameter* secondHostParameter = nullptr;
    const std::atomic<float>* positionDisplay = nullptr;
    const std::atomic<float>* secondDisplay = nullptr;
    TableSource source;
    size_t frameCount = 2;
    size_t stackedFrames = 2;
    juce::Path stackPath, currentPath;
    float lastPosition = 0.0f;
    float lastSecondValue = 0.0f;
    bool threeD = true;
    bool rebuildPending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableWindow)
};
