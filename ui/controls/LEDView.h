#pragma once

#include "ui/framework/UIView.h"

#include <atomic>
#include <vector>

//==============================================================================
/**
    The drawn part of a lamp: a circle in the accent colour whose opacity
    follows a display value of the engine's kernel (0.4 at 0, opaque at 1).

    In decay mode (a lamp in a section title) each positive value is a pulse:
    the lamp takes it, sets the kernel's value back to 0 and then fades over
    the following refreshes (1.0, 0.88, about 0.52, then 0), unless a new pulse
    arrives. Without decay mode the lamp shows the value as it stands.

    refresh() repaints only when a shown value changed. Message thread; the
    kernel writes its values on the audio thread without locks.
*/
class LEDView : public UIView
{
public:
    LEDView();
    ~LEDView() override;

    //==============================================================================
    /** The kernel's display values (not owned) and how many it holds; fewer values than lamps
        (or none) leave the view without values, and it draws nothing. */
    void setDisplayValues (std::atomic<float>* values, int count) noexcept;
    std::atomic<float>* getDisplayValues() const noexcept { return displayValues; }

    /** Whether each positive value is a pulse that the lamp takes and lets fade (off at construction). */
    void setDecayMode (bool shouldDecay) noexcept { decayMode = shouldDecay; }
    bool isDecayMode() const noexcept { return decayMode; }

    /** The level a lamp shows now, 0..1. */
    float getShownValue (int lamp) const noexcept;
    int getLampCount() const noexcept { return lampCount; }

    /** Takes the display values (in decay mode: takes pulses and fades); repaints when a lamp
        changed. Returns whether it repainted. */
    bool refresh();

    //==============================================================================
    void paint (juce::Graphics& g) override;

    /** A lamp's alpha for a shown value: 102 at 0, 255 at 1 (102 for NaN). */
    static juce::uint8 lampAlpha (float shownValue) noexcept;
    /** The next level of a fading lamp: max (0, v - (1.2 - v^4) * 0.6). */
    static float decayed (float shownValue) noexcept;

private:
    std::atomic<float>* displayValues = nullptr;
    bool decayMode = false;
    std::vector<float> shownValues;
    int lampCount = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LEDView)
};
