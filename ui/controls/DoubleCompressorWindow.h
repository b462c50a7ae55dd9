#pragma once

#include "ui/controls/TransferCurveWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

//==============================================================================
/**
    The drawing of a two-threshold dynamics curve (output over input level,
    -60 dB to 0 dB on both axes): expansion below a lower threshold,
    compression above an upper one, each with a soft knee (the knees meet
    halfway when they would overlap), the dashed unity line, and a level bar
    under the curve while the bar switch is on. Display only.

    Only the level, published by the engine, changes the drawing in the kit;
    the curve's paths are cached and rebuilt only when a setting or the size
    changed. Greyed out, the unity line, curve and frame are dimmed, the level
    bar is not. Message thread only.
*/
class DoubleCompressorWindow : public TransferCurveWindow
{
public:
    /** The curve's settings: thresholds in dB, slopes as output per input, knee half-width in dB. */
    struct Settings
    {
        float upperThreshold = 0.0f;
        float slopeAbove = 0.5f;
        float lowerThreshold = 0.0f;
        float slopeBelow = 2.0f;
        float kneeWidth = 4.0f;

        bool operator== (const Settings&) const = default;
    };

    /** A window that reads its bar switch (not owned; it outlives the window). */
    explicit DoubleCompressorWindow (const bool& barSwitch);
    ~DoubleCompressorWindow() override;

    //==============================================================================
    /** Hands the window the state and the engine's level (null when not published). */
    void attach (juce::AudioProcessorValueTreeState& state, std::atomic<float>* level);

    /** Takes changed settings and the level when it changed; true when anything did. Message thread. */
    bool followValues() noexcept;

    //==============================================================================
    /** The transfer curve through a window of the given size. */
    static juce::Path makeTransferCurve (float width, float height, const Settings& settings);
    /** The share of the width the level bar covers for a level in dB, 0..1. */
    static float levelShare (float levelDb) noexcept;

    /** The curve's settings; a change is drawn after the next followValues(). */
    Settings settings;

    bool isChanged() const noexcept { return changed; }
    float getDrawnLevel() const noexcept { return drawnLevel; }
    bool hasLevel() const noexcept { return level != nullptr; }

private:
    juce::Path makeCurve (float width, float height) const override;
    float barShare() const noexcept override;

    juce::AudioProcessorValueTreeState* state = nullptr;
    std::atomic<float>* level = nullptr;
    Settings drawnSettings;
    bool changed = false;
    const bool& barSwitch;
    float drawnLevel = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleCompressorWindow)
};
