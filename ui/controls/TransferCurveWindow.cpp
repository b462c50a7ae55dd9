/*
 * Draws a dynamics window from three cached paths and a level bar, with the kind of window
 * supplying the curve and the bar's share through its overrides. resized() and curveChanged() only
 * clear the valid flag, and paint() rebuilds the curve, the region and the unity line on its first
 * call after that, counting each rebuild. The region serves as a clip, so the bar appears beneath
 * the curve.
 */
#include "ui/controls/TransferCurveWindow.h"

#include "ui/framework/DesignUnits.h"

namespace
{
constexpr float greyedLineAlpha = 0.4f;
constexpr float greyedCurveAlpha = 0.5f;
// The bar's alpha is applied whether or not the window is greyed out.
constexpr float barAlpha = 0.2f;
} // namespace

TransferCurveWindow::TransferCurveWindow() = default;
TransferCurveWindow::~TransferCurveWindow() = default;

juce::Path TransferCurveWindow::makeDashedUnity (float width, float height)
{
    juce::Path unity;
    unity.startNewSubPath (0.0f, height);
    unity.lineTo (width, 0.0f);

    const float dash = 5.0f * getLineThickness();
    const float dashes[] = { dash, dash };
    juce::Path dashed;
    juce::PathStrokeType (getHalfLineThickness()).createDashedStroke (dashed, unity, dashes, 2);
    return dashed;
}

void TransferCurveWindow::rebuildIfNeeded()
{
    if (pathsValid)
        return;

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    // makeCurve is called only here, so a derived window's values are read at paint time rather
    // than when they change.
    curve = makeCurve (width, height);

    // The region under the curve: the curve closed along the bottom edge.
    region = curve;
    region.lineTo (width, height);
    region.lineTo (0.0f, height);
    region.closeSubPath();

    dashedUnity = makeDashedUnity (width, height);
    pathsValid = true;
    ++rebuilds;
}

void TransferCurveWindow::resized()
{
    // Only invalidates; building waits for the next paint, so several resizes before one paint
    // cost a single rebuild.
    pathsValid = false;
}

void TransferCurveWindow::paint (juce::Graphics& g)
{
    rebuildIfNeeded();

    const auto bounds = getLocalBounds().toFloat();
    const auto half = getHalfLineThickness();
    const auto white = juce::Colour (Palette::white).withAlpha (greyedOut ? greyedLineAlpha : 1.0f);

    g.setColour (white);
    // The dashed unity line is already an outline, so it is filled rather than stroked, and the
    // curve is then drawn over it.
    g.fillPath (dashedUnity);

    g.setColour (greyedOut ? accentColour.withAlpha (greyedCurveAlpha) : accentColour);
    g.strokePath (curve, juce::PathStrokeType (getLineThickness()));

    g.setColour (white);
    g.drawRect (bounds, half);

    // The level bar shows only below the curve; the frame is drawn again over it.
    juce::Graphics::ScopedSaveState clip (g);
    g.reduceClipRegion (region);

    const auto share = barShare();

    // With a 200-pixel-wide window, a share of 0.5 fills 100 pixels from the left edge at full
    // height, cut to the region.
    if (share > 0.01f)
    {
        g.setColour (accentColour.withAlpha (barAlpha));
        g.fillRect (0.0f, 0.0f, bounds.getWidth() * share, bounds.getHeight());
    }

    // Drawn again so that the bar's tint does not lie over the frame where the bar meets it below
    // the curve.
    g.setColour (white);
    g.drawRect (bounds, half);
}
