#pragma once

#include "ui/controls/TransferCurveWindow.h"
#include "ui/framework/ParameterWrite.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

//==============================================================================
/**
    The drawing of a single-threshold compressor: its transfer curve (output
    over input level, -60 dB to 0 dB on both axes) with a soft knee and makeup
    gain, the dashed unity line, and a level bar visible only below the curve.

    The curve comes from five values that the engine publishes: threshold
    (dB), slope above the threshold, knee half-width (dB), meter value and
    makeup gain (dB). A drag moves two parameters: A along the screen's
    diagonal towards the top right (the whole diagonal is the whole range), B
    across it towards the bottom right (twice as strongly).

    The curve's paths are cached and rebuilt only when a value or the size
    changed. Message thread only; the display values are atomics written by
    the audio thread.
*/
class CompressorWindow : public TransferCurveWindow
{
public:
    /** The five display values, in their order in the engine's array. */
    enum Value : int { threshold, slope, kneeWidth, meter, makeupGain, valueCount };

    CompressorWindow();
    ~CompressorWindow() override;

    //==============================================================================
    /** Hands the window the state, the engine's five display values (null when there are not
        five) and the host parameters A and B (null when missing; then a drag writes nothing). */
    void attach (juce::AudioProcessorValueTreeState& state, std::atomic<float>* displayValues,
                 juce::RangedAudioParameter* parameterA, juce::RangedAudioParameter* parameterB);

    /** Copies the display values that changed; true when any did. Message thread. */
    bool followDisplayValues() noexcept;

    //==============================================================================
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    /** The release ends the drag's gesture. */
    void mouseUp (const juce::MouseEvent& event) override;

    //==============================================================================
    /** The transfer curve through the window of a given size, for the given values: unity below
        the knee, the slope above it, raised by the makeup gain. */
    static juce::Path makeTransferCurve (float width, float height, const std::array<float, valueCount>& values);
    /** The share of the width the level bar covers for a meter value, 0..1. */
    static float meterShare (float meterValue) noexcept;

    bool hasDisplayValues() const noexcept { return displayValues != nullptr; }
    const std::array<float, valueCount>& getLastValues() const noexcept { return lastValues; }

private:
    juce::Path makeCurve (float width, float height) const override;
    float barShare() const noexcept override;

    juce::AudioProcessorValueTreeState* state = nullptr;
    ParameterWrite write;
    std::atomic<float>* displayValues = nullptr;
    juce::RangedAudioParameter* a = nullptr;
    juce::RangedAudioParameter* b = nullptr;
    std::array<float, valueCount> lastValues {};
    juce::Point<int> pressPosition;
    float startA = 0.0f, startB = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompressorWindow)
};
