/*
 * Draws a filter's magnitude response over the pad. responsePath is built from the host
 * parameters' values; liveResponsePath is built from the values last read from the display
 * atomics. Both are built lazily in paint whenever they are empty. resized and refresh clear them
 * whenever the size or the values change, so the next paint rebuilds them. refresh runs on the
 * message thread, polls the displays and the repaint flag, and requests the repaint.
 */
#include "ui/controls/FilterView.h"

#include "engine/NoteFrequency.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/DisplayBinding.h"
#include "ui/framework/FiniteValue.h"

#include <cmath>
#include <iomanip>
#include <sstream>

namespace
{
// The curve is always computed at this fixed sample rate.
constexpr double designSampleRate = 44100.0;
constexpr float highestFrequency = 21940.29850746269f; // just below the design rate's Nyquist frequency
// Clamp bounds for the second value and for a drawn level in dB.
constexpr float qLimit = 24.0f;
constexpr float levelCeiling = 24.0f;
} // namespace

FilterView::FilterView()
{
    hold = true;
    // The x slot is on the note scale, so lastLiveX holds a note, which paint converts with
    // noteToFrequency.
    setSlotScale (xSlot, Scale::notes);

    readout.setJustificationType (juce::Justification::centredLeft);
    // The readout lies on the pad: presses go through it to the pad.
    readout.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (readout);
}

FilterView::~FilterView() = default;

//==============================================================================
juce::String FilterView::readoutText (float frequencyHz, float q)
{
    std::ostringstream frequency;
    // Example: 1234.6 Hz and 0.707 give "F: 1235Hz / Q: 0.71dB"; the second value is written with
    // two significant digits.
    frequency << std::fixed << std::setprecision (0) << frequencyHz;

    std::ostringstream second;
    second << std::setprecision (2) << q;

    return "F: " + juce::String (frequency.str()) + "Hz / Q: " + juce::String (second.str()) + "dB";
}

//==============================================================================
juce::Path FilterView::makeResponsePath (float frequencyHz, float q) const
{
    const auto width = getWidth();
    const auto height = (float) getHeight();
    const auto range = decibelRange;

    BiquadCoefficients coefficients;
    coefficients.sampleRate = (float) designSampleRate;
    // Both inputs are made finite and clamped before the coefficients are computed; the gain
    // argument is 0.
    computeBiquadCoefficients (coefficients, juce::jlimit (minimumFrequency, highestFrequency, finiteOr (frequencyHz, minimumFrequency)),
                               juce::jlimit (-qLimit, qLimit, finiteOr (q, 0.0f)), 0.0f, (int) filterType);

    juce::Path path;
    // The path starts at the bottom left so that, once closed, it fills the area below the curve.
    path.startNewSubPath (0.0f, height);

    for (int m = 0; m < width; ++m)
    {
        // One point per pixel column, spaced logarithmically: column m is minimumFrequency × 2^(m
        // × octaves / width), so the right edge lies octaves above the minimum.
        const auto frequency = juce::jlimit (minimumFrequency, highestFrequency,
                                             minimumFrequency * std::pow (2.0f, (float) m * (float) octaves / (float) width));
        // The single section's magnitude at the normalised frequency f / (fs / 2) is raised to
        // order.
        const auto magnitude = std::pow (getBiquadMagnitude (coefficients, frequency / (0.5 * designSampleRate)), order);
        // A notch's zero would lie infinitely far down: far below the pad is as good.
        const auto level = juce::jlimit (-100.0f * range, levelCeiling, (float) (20.0 * std::log10 (magnitude)));
        // Maps -range..range dB onto the height from bottom to top. Example: range 24 and height
        // 100 put 12 dB at 100 - 100/48 × 36 = 25.
        path.lineTo ((float) m, height - height / (2.0f * range) * (range + finiteOr (level, -100.0f * range)));
    }

    // For every type but low-pass, the curve ends at mid-height, which is 0 dB, on the right edge.
    if (filterType != BiquadType::lowPass)
        path.lineTo ((float) width, 0.5f * height);

    path.lineTo ((float) width, height);
    path.closeSubPath();
    return path;
}

void FilterView::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto thickness = getLineThickness();
    const juce::Colour white (foregroundColour);

    // An empty path means it is out of date; it and the readout are rebuilt from the hosts'
    // current values.
    if (responsePath.isEmpty())
    {
        auto current = [] (juce::RangedAudioParameter* host, float fallback)
        { return host != nullptr ? host->convertFrom0to1 (host->getValue()) : fallback; };

        const auto frequency = juce::jlimit (minimumFrequency, highestFrequency, current (getSlotHost (xSlot), minimumFrequency));
        const auto q = juce::jlimit (-qLimit, qLimit, current (getSlotHost (ySlot), 0.0f));
        readout.setText (readoutText (frequency, q), juce::dontSendNotification);
        responsePath = makeResponsePath (frequency, q);
    }

    // The live curve is drawn only when the view is not greyed out and an x display is bound.
    const auto live = ! greyedOut && xDisplay != nullptr;

    if (live && liveResponsePath.isEmpty())
        liveResponsePath = makeResponsePath (noteToFrequency (lastLiveX), lastLiveY);

    if (live)
    {
        // The accent colour at half brightness with alpha 102.
        const auto shade = juce::Colour ((juce::uint8) (accentColour.getRed() / 2), (juce::uint8) (accentColour.getGreen() / 2),
                                         (juce::uint8) (accentColour.getBlue() / 2), (juce::uint8) 102);
        g.setColour (shade);
        g.fillPath (liveResponsePath);
    }

    const auto top = greyedOut ? accentColour.withAlpha ((juce::uint8) 102) : accentColour;
    const auto bottom = accentColour.withAlpha ((juce::uint8) (greyedOut ? 26 : 102));
    // The gradient runs from mid-height down to the bottom edge.
    g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.5f * height, bottom, 0.0f, height, false));
    g.fillPath (responsePath);

    if (live)
    {
        g.setColour (white.withAlpha ((juce::uint8) 128));
        g.strokePath (liveResponsePath, juce::PathStrokeType (thickness));
    }

    g.setColour (white);
    g.strokePath (responsePath, juce::PathStrokeType (thickness));
    g.drawRect (juce::Rectangle<float> (width, height), 0.5f * thickness);
}

void FilterView::resized()
{
    // Clearing both paths makes paint rebuild them at the new width.
    responsePath.clear();
    liveResponsePath.clear();

    const auto font = getDesignFont();
    const auto h = font.getHeight();
    readout.setFont (font.withHeight (0.8f * h));
    readout.setBounds (0, (int) (h / 3.0f), getWidth(), (int) h);
}

//==============================================================================
void FilterView::refresh()
{
    auto follow = [this] (std::atomic<float>* display, float& last)
    {
        if (display == nullptr)
            return;

        const auto current = display[0].load (std::memory_order_relaxed);

        // Only the first element of each display is read; any difference clears both paths so that
        // paint redraws them.
        if (DisplayBinding::differs (last, current))
        {
            last = current;
            repaintPending = true;
            responsePath.clear();
            liveResponsePath.clear();
        }
    };

    follow (xDisplay, lastLiveX);
    follow (yDisplay, lastLiveY);

    if (repaintPending.exchange (false))
    {
        // Either a display change or a repaint requested elsewhere rebuilds both paths at the next
        // paint.
        responsePath.clear();
        liveResponsePath.clear();
        repaint();
    }
}
