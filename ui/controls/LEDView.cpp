/*
 * Keeps one shown level per lamp. On each refresh the level is copied from the kernel's atomic
 * values, or, in decay mode, set by a pulse and then faded. paint draws only these stored levels
 * as a column of circles and reads nothing from the kernel.
 */
#include "ui/controls/LEDView.h"

#include "ui/framework/DisplayBinding.h"

#include <cmath>

LEDView::LEDView()
{
    shownValues.assign ((size_t) lampCount, 0.0f);
}

LEDView::~LEDView() = default;

void LEDView::setDisplayValues (std::atomic<float>* values, int count) noexcept
{
    // The view reads lampCount values from index 0, so a shorter array is refused rather than read
    // past its end.
    displayValues = count >= lampCount ? values : nullptr;
}

float LEDView::getShownValue (int lamp) const noexcept
{
    return juce::isPositiveAndBelow (lamp, lampCount) ? shownValues[(size_t) lamp] : 0.0f;
}

bool LEDView::refresh()
{
    if (displayValues == nullptr || lampCount < 1)
        return false;

    auto changed = false;

    for (size_t i = 0; i < (size_t) lampCount; ++i)
    {
        auto& shown = shownValues[i];
        auto& source = displayValues[i];
        const auto value = source.load (std::memory_order_relaxed);

        if (! decayMode)
        {
            if (DisplayBinding::differs (shown, value))
            {
                shown = value;
                changed = true;
            }

            continue;
        }

        // The not-greater tests also treat NaN as dark. A lamp already at 0 with no pulse costs no
        // repaint.
        if (! (shown > 0.0f) && ! (value > 0.0f))
            continue;

        changed = true;

        if (value > 0.0f)
        {
            // The pulse is consumed: the kernel's value goes back to 0, in one exchange so
            // that a newer pulse arriving meanwhile is the one taken.
            const auto taken = source.exchange (0.0f, std::memory_order_relaxed);
            // Falls back to the loaded value when the exchange found 0, because the lamp still saw
            // that pulse.
            shown = taken > 0.0f ? taken : value;
        }
        else
        {
            shown = decayed (shown);
        }
    }

    if (changed)
        repaint();

    return changed;
}

//==============================================================================
juce::uint8 LEDView::lampAlpha (float shownValue) noexcept
{
    const auto opacity = std::isnan (shownValue) ? 0.4f : juce::jlimit (0.0f, 1.0f, 0.4f + 0.6f * shownValue);
    // A value of 0.5 gives 0.7 × 255 = 178.5, which lround takes to 179.
    return (juce::uint8) std::lround (opacity * 255.0f);
}

float LEDView::decayed (float shownValue) noexcept
{
    const auto squared = shownValue * shownValue;
    return juce::jmax (0.0f, shownValue - (1.2f - squared * squared) * 0.6f);
}

void LEDView::paint (juce::Graphics& g)
{
    if (displayValues == nullptr || lampCount < 1)
        return;

    const auto w = (float) getWidth();
    const auto a = (float) getHeight() / (float) lampCount;
    // For a 40 × 30 view with one lamp: a = 30, d = min (24, 30) = 24, and the circle sits at (8,
    // 3).
    const auto d = juce::jmin (0.6f * w, a);

    for (int i = 0; i < lampCount; ++i)
    {
        g.setColour (accentColour.withAlpha (lampAlpha (shownValues[(size_t) i])));
        g.fillEllipse ((w - d) / 2.0f, (float) i * a + (a - d) / 2.0f, d, d);
    }
}
