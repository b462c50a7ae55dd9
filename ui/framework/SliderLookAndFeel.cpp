/*
 * Draws linear and rotary sliders in a section's accent colour, greyed when greyedOut is set. Each
 * draw shows the value as a filled bar or a ring with a dot. It may add a darker mark toward the
 * live value, and then draws the value text or, on a knob, a decoration. The value, live and
 * decoration paths are cached: updateCache clears all of them when the slider value or the drawing
 * rectangle changes, and each draw rebuilds only the paths that are empty. The text comes from an
 * override, else an option label, else the parameter.
 */
#include "ui/framework/SliderLookAndFeel.h"

#include "engine/Parameter.h"
#include "ui/framework/ColourHelpers.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/KnobDecoration.h"

namespace
{
// The ring covers 0.9π on each side of its start, leaving a 0.2π gap.
constexpr float ringHalfSpan = 0.9f * juce::MathConstants<float>::pi;

juce::PathStrokeType thinStroke (float thickness)
{
    return juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
}
} // namespace

SliderLookAndFeel::SliderLookAndFeel() = default;
SliderLookAndFeel::~SliderLookAndFeel() = default;

//==============================================================================
juce::String SliderLookAndFeel::getValueText (double sliderValue) const
{
    if (shownTextOverride.isNotEmpty())
        return shownTextOverride;

    if (! optionLabels.empty())
    {
        // Labels cover the control's index range; a value outside it shows nothing.
        const auto index = (long long) sliderValue;
        // Truncation picks the label: with three labels, 2.7 shows the third, and any value above
        // -1 but below 1 shows the first.
        return index >= 0 && index < (long long) optionLabels.size() ? juce::String (optionLabels[(size_t) index])
                                                                      : juce::String();
    }

    return parameter != nullptr ? juce::String (parameter->valueToText ((float) sliderValue)) : juce::String();
}

void SliderLookAndFeel::clearPaths()
{
    valuePath.clear();
    decorationPath.clear();
    livePath.clear();
}

void SliderLookAndFeel::updateCache (double sliderValue, int x, int y, int width, int height)
{
    const auto value = (float) sliderValue;

    // The comparison is exact, so any change in value or rectangle rebuilds every path on this
    // draw.
    if (value == cachedValue && x == cachedX && y == cachedY && width == cachedWidth && height == cachedHeight)
        return;

    cachedValue = value;
    cachedX = x;
    cachedY = y;
    cachedWidth = width;
    cachedHeight = height;
    clearPaths();
}

juce::Slider::SliderLayout SliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    // The whole component is the slider area, with no room kept for a text box.
    layout.sliderBounds = { 0, 0, slider.getWidth(), slider.getHeight() };
    return layout;
}

//==============================================================================
void SliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float p,
                                          float, float, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    updateCache (slider.getValue(), x, y, width, height);

    // Every style other than LinearHorizontal is drawn as vertical.
    const auto vertical = style != juce::Slider::LinearHorizontal;
    const auto fx = (float) x, fy = (float) y, w = (float) width, h = (float) height;
    const auto showLive = ! greyedOut && liveFlag;

    if (valuePath.isEmpty())
    {
        // p is the thumb position in pixels: with y 0, a height of 100 and p 30, the vertical fill
        // runs from 30 to the bottom.
        if (vertical)
            valuePath.addRectangle (fx, p, w, h - (p - fy));
        else
            valuePath.addRectangle (fx, fy, p, h);
    }

    if (showLive && livePath.isEmpty())
    {
        // A bar a tenth as thick as the track, from the value to the live value.
        const auto bar = vertical ? juce::Rectangle<float> ({ (w - 0.1f * w) * 0.5f + fx, p },
                                                            { (w - 0.1f * w) * 0.5f + fx + 0.1f * w, (1.0f - liveValue) * h })
                                  : juce::Rectangle<float> ({ p, (h - 0.1f * h) * 0.5f + fy },
                                                            { w * liveValue, (h - 0.1f * h) * 0.5f + fy + 0.1f * h });
        livePath.addRectangle (bar);
    }

    // The fill fades from the middle of the height to the bottom, with alpha 255 to 153 normally
    // and 102 to 26 when greyed.
    g.setGradientFill (juce::ColourGradient (accentColour.withAlpha ((juce::uint8) (greyedOut ? 102 : 255)), 0.0f, (float) (height / 2),
                                             accentColour.withAlpha ((juce::uint8) (greyedOut ? 26 : 153)), 0.0f, h, false));
    g.fillPath (valuePath);

    if (showLive)
    {
        g.setColour (darkerBy (accentColour, 1.0f));
        g.fillPath (livePath);
    }

    const auto textColour = greyedWhen (juce::Colour (Palette::white), greyedOut);
    g.setColour (textColour);
    g.drawRect (juce::Rectangle<float> (fx, fy, w, h), getHalfLineThickness());

    auto font = getDesignFont();
    const auto designHeight = font.getHeight();
    // Once the thumb is at least this far along, the text moves to sit before it. Example: a
    // design height of 12 and a width of 20 give f = 9; horizontally, p 30 puts the 18-pixel text
    // box at 12, and p 10 puts it at 10.
    const auto reach = vertical ? designHeight : 2.0f * designHeight;
    const auto f = juce::jmin (designHeight, 0.45f * w);
    font = font.withHeight (f);
    g.setFont (font);

    const auto text = getValueText (slider.getValue());

    if (vertical)
        g.drawFittedText (text, 0, (int) (p - (p >= reach ? f : 0.0f)), width, (int) f, juce::Justification::centred, 2);
    else
        g.drawFittedText (text, (int) (p - (p >= reach ? 2.0f * f : 0.0f)), y, (int) (2.0f * f), height,
                          juce::Justification::centred, 2);
}

//==============================================================================
void SliderLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float q,
                                          float startAngle, float endAngle, juce::Slider& slider)
{
    updateCache (slider.getValue(), x, y, width, height);

    const auto cx = (float) x + 0.5f * (float) width;
    const auto cy = (float) y + 0.5f * (float) height;
    // The radius comes from integer halves: a 101 by 80 knob gets 40.
    const auto r = (float) juce::jmin (height / 2, width / 2);
    const auto valueAngle = startAngle + q * (endAngle - startAngle);
    const auto showLive = ! greyedOut && liveFlag;
    const auto liveThickness = 2.0f * getUnitMargin();

    if (valuePath.isEmpty())
    {
        const auto e = r - 2.0f * getUnitMargin();
        const auto dot = 0.18f * e;
        valuePath.addCentredArc (cx, cy, e, e, 0.0f, -ringHalfSpan, ringHalfSpan, true);
        valuePath.addEllipse (cx - dot / 2.0f, cy + e - 2.0f * dot, dot, dot);
        // Before this turn the gap and the dot sit at the bottom, angle π; turning by valueAngle −
        // π points them at the value.
        valuePath.applyTransform (juce::AffineTransform::rotation (valueAngle - juce::MathConstants<float>::pi, cx, cy));
    }

    if (showLive && livePath.isEmpty())
    {
        const auto radius = r - 0.4f * liveThickness;
        const auto s = liveValue - q;
        // The arc runs from 0 to the live value's offset, sweeping backward when the live value is
        // lower. It is then turned to start at the value angle: with q 0.5, a live value of 0.75
        // and a sweep of 1.5π, it covers a further 0.375π.
        livePath.addCentredArc (cx, cy, radius, radius, 0.0f, juce::jmin (0.0f, s) * (endAngle - startAngle),
                                juce::jmax (0.0f, s) * (endAngle - startAngle), true);
        livePath.applyTransform (juce::AffineTransform::rotation (valueAngle, cx, cy));
    }

    if (showLive)
    {
        g.setColour (darkerBy (accentColour, 1.0f));
        g.strokePath (livePath, thinStroke (0.8f * liveThickness));
    }

    g.setColour (greyedWhen (accentColour, greyedOut));
    g.strokePath (valuePath, thinStroke (getLineThickness()));

    g.setColour (greyedWhen (juce::Colour (Palette::white), greyedOut));

    // A decoration takes the text's place. Its path is rebuilt only after the cache is cleared,
    // and it is stroked twice as thick as the ring.
    if (decoration)
    {
        if (decorationPath.isEmpty())
            decorationPath = KnobDecoration::create (juce::String (decorationWord), (float) slider.getValue(),
                                                     (float) x, (float) y, (float) width, (float) height);

        g.strokePath (decorationPath, thinStroke (2.0f * getLineThickness()));
        return;
    }

    auto font = getDesignFont();
    // The text is capped at 40% of the height and centred in the middle half of the width.
    const auto f = juce::jmin (font.getHeight(), 0.4f * (float) height);
    g.setFont (font.withHeight (f));
    g.drawFittedText (getValueText (slider.getValue()), (int) (0.25f * (float) width), (int) (cy - f / 2.0f),
                      (int) (0.5f * (float) width), (int) f, juce::Justification::centred, 2);
}
