/*
 * Hides the overlay on a click outside its panel and paints the backdrop over that panel, whose
 * bounds resized() sets.
 */
#include "ui/framework/Overlay.h"

void Overlay::mouseDown (const juce::MouseEvent& event)
{
    const auto position = event.getPosition();

    if (! panel.contains (position))
        setVisible (false);
}

void Overlay::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (backdropColour).withAlpha (backdropAlpha (opacity)));
    g.fillRoundedRectangle (panel.toFloat(), 0.015f * (float) panel.getHeight());
}

void Overlay::resized()
{
    panel = getLocalBounds();
}

juce::uint8 Overlay::backdropAlpha (float opacity) noexcept
{
    // Negated so that a NaN opacity also gives 0.
    if (! (opacity > 0.0f))
        return 0;

    if (opacity >= 1.0f)
        return 255;

    // For example, 0.4 gives 102.
    return (juce::uint8) juce::roundToInt (opacity * 255.0f);
}
