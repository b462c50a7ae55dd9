/*
 * Paints a sequencer step's footer as a fill in the step's colour with a white stroked picture of
 * its curve kind on top, both faded when the step is greyed out. makeKindPicture builds the
 * picture from the footer's size alone: it fits the middle half of the height and is never wider
 * than half the footer.
 */
#include "ui/controls/CurveSequencerStepFooter.h"

#include "ui/framework/DesignUnits.h"

#include <cmath>

namespace
{
// Alphas out of 255: 51 is a 20% fill and 102 a 40% picture.
constexpr juce::uint8 greyedFillAlpha = 51;
constexpr juce::uint8 greyedPictureAlpha = 102;
} // namespace

CurveSequencerStepFooter::CurveSequencerStepFooter()
{
    // Neither the footer nor any child takes clicks, so presses fall through to whatever lies
    // behind it.
    setInterceptsMouseClicks (false, false);
}

CurveSequencerStepFooter::~CurveSequencerStepFooter() = default;

void CurveSequencerStepFooter::paint (juce::Graphics& g)
{
    g.setColour (greyedOut ? colour.withAlpha (greyedFillAlpha) : colour);
    g.fillRect (getLocalBounds());

    const auto white = juce::Colour (Palette::white);
    g.setColour (greyedOut ? white.withAlpha (greyedPictureAlpha) : white);
    g.strokePath (makeKindPicture (curveKind, (float) getWidth(), (float) getHeight()),
                  juce::PathStrokeType (getLineThickness()));
}

juce::Path CurveSequencerStepFooter::makeKindPicture (int kind, float width, float height)
{
    const auto top = 0.25f * height;
    const auto bottom = 0.75f * height;
    const auto middle = 0.5f * height;
    // Example: a 40 × 40 footer gives top 10, bottom 30, a picture width of min(30, 20) = 20, r =
    // 4, x0 = 10 and x1 = 30.
    const auto pictureWidth = juce::jmin ((bottom - top) * 1.5f, width / 2.0f);
    const auto r = pictureWidth / 5.0f;
    const auto x0 = (width - pictureWidth) / 2.0f;
    const auto x1 = x0 + pictureWidth;

    // Arc angles run clockwise from twelve o'clock: 0 to -pi is a left half circle,
    // pi to 0 a right one.
    juce::Path p;

    switch (kind)
    {
        case 0:
            p.startNewSubPath (x0, bottom);
            p.lineTo (x0, top);
            p.lineTo (x1, top);
            p.lineTo (x1, bottom);
            break;

        case 1:
            // Kind 1 has a half circle of radius r at each end, joined by a line across the
            // middle.
            p.addCentredArc (x0, middle, r, r, 0.0f, 0.0f, -juce::MathConstants<float>::pi, true);
            p.addCentredArc (x1, middle, r, r, 0.0f, juce::MathConstants<float>::pi, 0.0f, true);
            p.startNewSubPath (x1, middle);
            p.lineTo (x0, middle);
            break;

        case 2:
            p.startNewSubPath (x0, bottom);
            p.lineTo (x1, top);
            break;

        case 3:
            p.startNewSubPath (x0, top);
            p.lineTo (x1, bottom);
            break;

        case 4:
            // Kind 4 has a half circle at the bottom-left and one at the top-right, joined by an
            // 11-point eased line.
            p.addCentredArc (x0, bottom, r, r, 0.0f, 0.0f, -juce::MathConstants<float>::pi, true);
            p.addCentredArc (x1, top, r, r, 0.0f, juce::MathConstants<float>::pi, 0.0f, true);
            p.startNewSubPath (x0, bottom);

            for (int i = 0; i <= 10; ++i)
            {
                const auto g = (float) i / 10.0f;
                // e is 0 at g = 0, 0.5 at g = 0.5 and 1 at g = 1, so the line leaves the bottom
                // and reaches the top level.
                const auto e = 0.5f * std::sin (g * juce::MathConstants<float>::pi - juce::MathConstants<float>::pi / 2.0f) + 0.5f;
                p.lineTo (x0 + (x1 - x0) * g, bottom + (top - bottom) * e);
            }

            p.lineTo (x1, top);
            break;

        // Unknown kinds yield an empty path, so paint strokes nothing over the fill.
        default:
            break;
    }

    return p;
}
