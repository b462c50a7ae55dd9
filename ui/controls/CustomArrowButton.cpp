/*
 * Draws an arrow button from a unit triangle that is rotated once at construction, then scaled
 * into a square on each paint and filled over a drop shadow.
 */
#include "ui/controls/CustomArrowButton.h"

CustomArrowButton::CustomArrowButton (const juce::String& name, float direction, juce::Colour arrowColour)
    : juce::ArrowButton (name, direction, arrowColour)
    , colour (arrowColour)
{
    // The triangle points right inside the unit square and is turned about its centre by direction
    // × 2π, so 0.5 points left.
    arrow.addTriangle (0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f);
    arrow.applyTransform (juce::AffineTransform::rotation (direction * juce::MathConstants<float>::twoPi, 0.5f, 0.5f));
}

CustomArrowButton::~CustomArrowButton() = default;

void CustomArrowButton::paintButton (juce::Graphics& g, bool, bool down)
{
    const auto offset = down ? 1.0f : 0.0f;
    // Example: a 30 × 40 button gives side 20 at (5, 10), or (6, 11) while pressed. A button 10 px
    // wide or narrower draws nothing.
    const auto side = (float) getWidth() - 10.0f;

    if (side <= 0.0f)
        return;

    auto scaled = arrow;
    scaled.applyTransform (arrow.getTransformToScaleToFit (5.0f + offset, ((float) getHeight() - side) / 2.0f + offset,
                                                         side, side, false));

    juce::DropShadow (juce::Colours::black.withAlpha (0.3f), down ? 2 : 4, {}).drawForPath (g, scaled);

    g.setColour (colour);
    g.fillPath (scaled);
}
