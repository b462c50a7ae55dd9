/*
 * Draws a bar over a track from a display value that is read without locks, and repaints only when
 * the value changes or the track pulses.
 */
#include "ui/controls/PeakMeterView.h"

#include "ui/framework/DisplayBinding.h"
#include "ui/framework/Palette.h"

#include <cmath>

PeakMeterView::~PeakMeterView() = default;

void PeakMeterView::setPulse (bool shouldPulse)
{
    const auto changed = pulse != shouldPulse;
    pulse = shouldPulse;
    // Every call restarts the pulse at its brightest, even when it was already on.
    pulseCounter = 0;

    // A pulse that stops must not leave its last white track behind on a still value.
    if (changed)
        repaint();
}

bool PeakMeterView::refresh()
{
    if (displayValue == nullptr)
        return false;

    const auto value = displayValue->load (std::memory_order_relaxed);
    const auto changed = DisplayBinding::differs (lastValue, value);

    if (changed)
        lastValue = value;

    if (! changed && ! pulse)
        return false;

    repaint();
    // The counter advances only on a repaint, so the pulse's phase follows repaints rather than
    // time.
    ++pulseCounter;
    return true;
}

//==============================================================================
float PeakMeterView::levelOf (float value, bool useDecibels) noexcept
{
    // With decibels, 60 gives (1 - 40 / 80) × 1.5 = 0.75; 100 gives 0, and values at or below
    // about 46.7 clamp to 1.
    const auto level = useDecibels ? (1.0f - (value - 20.0f) / 80.0f) * 1.5f : value;
    return std::isnan (level) ? 0.0f : juce::jlimit (0.0f, 1.0f, level);
}

juce::uint8 PeakMeterView::pulseAlpha (int counter) noexcept
{
    const auto brightness = (std::cos (0.016f * (float) counter) + 1.0f) * 0.2f + 0.2f;
    return (juce::uint8) std::lround (juce::jlimit (0.0f, 1.0f, brightness) * 255.0f);
}

void PeakMeterView::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = (float) getHeight();
    // A narrow vertical bar on a width of 100 is 60 wide, centred at x = 20 by integer halving.
    const auto barWidth = narrow && ! horizontal ? (int) (0.6f * (float) w) : w;
    const auto x = (float) ((w - barWidth) / 2);
    const auto bw = (float) barWidth;

    // The track fills the whole height before the value is checked, so a meter with no display
    // value still shows it.
    g.setColour (pulse ? juce::Colour (Palette::white).withAlpha (pulseAlpha (pulseCounter)) : accentColour.withAlpha (trackAlpha));
    g.fillRect (juce::Rectangle<float> (x, 0.0f, bw, h));

    if (displayValue == nullptr)
        return;

    const auto level = levelOf (displayValue->load (std::memory_order_relaxed), decibelScale);
    g.setColour (accentColour);

    if (horizontal)
        g.fillRect (juce::Rectangle<float> (x, 0.0f, level * bw, h));
    else
        g.fillRect (juce::Rectangle<float> (x, 0.0f, bw, level * h));
}
