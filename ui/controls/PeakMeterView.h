#pragma once

#include "ui/framework/UIView.h"

#include <atomic>

//==============================================================================
/**
    The drawn part of a peak meter: one bar in the accent colour over a faint
    track, growing down from the top (vertical) or from the left edge
    (horizontal), and a track that pulses in white while asked to.

    The value comes from a display value of the engine's kernel, which the
    audio thread writes without locks. With the decibel scale on, the value is
    turned into a level of 1 at 46.7 and below, 0 at 100 and above; without it,
    the value is the level, clamped to 0..1.

    refresh() repaints only when the value moved since the last call, or while
    pulsing. Message thread.
*/
class PeakMeterView : public UIView
{
public:
    PeakMeterView() = default;
    ~PeakMeterView() override;

    //==============================================================================
    /** The kernel's display value to show (not owned), or null to show an empty track. */
    void setDisplayValue (std::atomic<float>* newDisplayValue) noexcept { displayValue = newDisplayValue; }
    std::atomic<float>* getDisplayValue() const noexcept { return displayValue; }

    /** Whether a vertical bar takes 0.6 of the width (on at construction). */
    void setNarrow (bool shouldBeNarrow) noexcept { narrow = shouldBeNarrow; }
    /** Whether the value is turned into a level by the decibel formula (on at construction). */
    void setDecibelScale (bool shouldUseDecibels) noexcept { decibelScale = shouldUseDecibels; }
    /** Whether the bar grows from the left edge instead of from the top (off at construction). */
    void setHorizontal (bool shouldBeHorizontal) noexcept { horizontal = shouldBeHorizontal; }
    /** Starts or stops the track's pulse; the pulse starts bright. Repaints when it changes. */
    void setPulse (bool shouldPulse);

    bool isNarrow() const noexcept { return narrow; }
    bool usesDecibelScale() const noexcept { return decibelScale; }
    bool isHorizontal() const noexcept { return horizontal; }
    bool isPulsing() const noexcept { return pulse; }
    int getPulseCounter() const noexcept { return pulseCounter; }

    /** Takes the display value; repaints when it changed (a NaN always counts) or while pulsing,
        and then advances the pulse. Returns whether it repainted. */
    bool refresh();

    //==============================================================================
    void paint (juce::Graphics& g) override;

    //==============================================================================
    /** The bar's 0..1 level for a value: the decibel formula or the value itself, clamped; 0 for NaN. */
    static float levelOf (float value, bool decibelScale) noexcept;
    /** The pulsing track's white alpha after a number of pulse repaints: 153 at 0, down to 51. */
    static juce::uint8 pulseAlpha (int counter) noexcept;
    /** The track's accent alpha when not pulsing. */
    static constexpr juce::uint8 trackAlpha = 38;

private:
    bool narrow = true;
    bool decibelScale = true;
    bool horizontal = false;
    std::atomic<float>* displayValue = nullptr;
    float lastValue = -1.0f;
    bool pulse = false;
    int pulseCounter = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PeakMeterView)
};
