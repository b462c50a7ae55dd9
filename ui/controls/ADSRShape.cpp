/*
 * Draws the envelope from the four 0..1 positions kept in the public fields. paint builds the path
 * with makePath for the current size, fills it with the light accent at low alpha, then strokes it
 * in a darker copy of that colour.
 */
#include "ui/controls/ADSRShape.h"

#include "ui/framework/DesignUnits.h"

ADSRShape::ADSRShape()
{
    // Clicks fall through to whatever lies beneath, such as the sliders the shape is drawn over.
    setInterceptsMouseClicks (false, false);
}

ADSRShape::~ADSRShape() = default;

juce::Path ADSRShape::makePath (float w, float h, float a, float d, float s, float r)
{
    // Attack, decay and the plateau each take at most a quarter of the width, and u is where the
    // plateau ends. For example, w = 400, a = 0.5 and d = 1 give q = 100 and u = 50 + 100 + 100 =
    // 250, so with r = 1 the release ends at x = 400.
    const auto q = w * 0.25f;
    const auto u = q * a + q * d + q;

    juce::Path path;
    path.startNewSubPath (0.0f, h);
    path.lineTo (q * a, 0.0f);
    // (1 - s) * h puts a sustain of 1 on the top edge and a sustain of 0 on the bottom.
    path.lineTo (q * a + q * d, (1.0f - s) * h);
    path.lineTo (u, (1.0f - s) * h);
    path.lineTo ((w - u) * r + u, h);
    // The last point lies on the bottom edge, so closing the path runs back along the bottom to
    // the start.
    path.closeSubPath();
    return path;
}

void ADSRShape::paint (juce::Graphics& g)
{
    const auto path = makePath ((float) getWidth(), (float) getHeight(), attack, decay, sustain, release);
    const juce::Colour light (lineColour);

    g.setColour (light.withAlpha (fillAlpha));
    g.fillPath (path);

    // The outline: each colour channel of the light accent divided by 1.3, truncated.
    const juce::Colour outline ((juce::uint8) ((float) light.getRed() / 1.3f), (juce::uint8) ((float) light.getGreen() / 1.3f),
                                (juce::uint8) ((float) light.getBlue() / 1.3f), light.getAlpha());
    g.setColour (outline);
    g.strokePath (path, juce::PathStrokeType (getLineThickness(), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
