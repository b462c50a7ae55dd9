/*
 * Builds the five icon outlines as new paths in the box (0, 0, w, h) and ignores the x and y
 * arguments. Most sizes are fractions of the height, and the width is used only to centre across,
 * so the caller places, strokes or fills the result.
 */
#include "ui/framework/IconPath.h"

namespace
{
} // namespace

juce::Path UndoPath::getPath (float, float, float w, float h) const
{
    // The arrowhead is a triangle whose tip (0.5w - 0.2h, 0.3h) is also where the shaft below
    // starts.
    juce::Path p;
    p.startNewSubPath (0.5f * w - 0.2f * h, 0.3f * h);
    p.lineTo (0.5f * w - 0.08f * h, 0.24f * h);
    p.lineTo (0.5f * w - 0.08f * h, 0.36f * h);
    p.closeSubPath();

    p.startNewSubPath (0.5f * w - 0.2f * h, 0.3f * h);
    p.lineTo (0.5f * w, 0.3f * h);
    // With false, the arc continues from the shaft's end at the top of the circle: the centre is
    // at 0.5h and the radius is 0.2h, so the top is at 0.3h. It runs clockwise from angle 0 to pi,
    // round the right side, and ends at (0.5w, 0.7h).
    p.addCentredArc (0.5f * w, 0.5f * h, 0.2f * h, 0.2f * h, 0.0f, 0.0f, juce::MathConstants<float>::pi, false);
    p.lineTo (0.5f * w - 0.14f * h, 0.7f * h);
    return p;
}

juce::Path DicePath::getPath (float, float, float w, float h) const
{
    // The face is a square of 0.64h centred in the box, with its corners rounded by a tenth of its
    // side. The four outer pips sit a quarter side from the centre along each axis.
    const auto s = 0.64f * h;
    juce::Path p;
    p.addRoundedRectangle ((w - s) / 2.0f, (h - s) / 2.0f, s, s, 0.1f * s, 0.1f * s, true, true, true, true);

    const auto r = 0.02f * h;
    const auto d = 0.25f * s;
    const juce::Point<float> centres[] = { { 0.5f * w, 0.5f * h },
                                           { 0.5f * w - d, 0.5f * h - d },
                                           { 0.5f * w - d, 0.5f * h + d },
                                           { 0.5f * w + d, 0.5f * h - d },
                                           { 0.5f * w + d, 0.5f * h + d } };

    for (const auto& c : centres)
    {
        p.startNewSubPath (c);
        p.addCentredArc (c.x, c.y, r, r, 0.0f, 0.0f, 2.0f * juce::MathConstants<float>::pi, false);
    }

    return p;
}

juce::Path WebUrlPath::getPath (float, float, float w, float h) const
{
    juce::Path p;
    p.startNewSubPath (0.5f * w, 0.15f * h);
    p.lineTo (0.15f * w, 0.15f * h);
    p.lineTo (0.15f * w, 0.85f * h);
    p.lineTo (0.85f * w, 0.85f * h);
    p.lineTo (0.85f * w, 0.5f * h);

    p.startNewSubPath (0.5f * w, 0.5f * h);
    p.lineTo (0.85f * w, 0.15f * h);
    p.lineTo (0.625f * w, 0.15f * h);
    p.lineTo (0.85f * w, 0.15f * h);
    p.lineTo (0.85f * w, 0.375f * h);
    return p;
}

juce::Path PresetPackPath::getPath (float, float, float w, float h) const
{
    juce::Path p;
    p.startNewSubPath (0.18f * w, 0.25f * h);
    p.lineTo (0.18f * w, 0.75f * h);
    p.lineTo (0.82f * w, 0.75f * h);
    p.lineTo (0.82f * w, 0.33f * h);
    p.lineTo (0.5f * w, 0.33f * h);
    p.lineTo (0.5f * w, 0.25f * h);
    p.closeSubPath();
    return p;
}

juce::Path StarPath::getPath (float, float, float, float h) const
{
    juce::Path p;
    // The centre is 0.5h on both axes, so the star sits centred only in a square box.
    p.addStar ({ 0.5f * h, 0.5f * h }, 5, 0.15f * h, 0.35f * h, 0.0f);
    return p;
}
