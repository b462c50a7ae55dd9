/*
 * Builds the two paths drawn around a transfer curve: the curve's area closed down to the bottom
 * edge, and the bottom-left to top-right diagonal turned into filled dash outlines.
 */
#include "ui/controls/TransferCurvePaths.h"

#include "ui/framework/DesignUnits.h"

juce::Path TransferCurvePaths::makeRegion (const juce::Path& curve, float width, float height)
{
    // The copy continues from wherever the curve ends to the bottom-right corner, then to the
    // bottom-left, and closing joins back to the curve's first point.
    auto region = curve;
    region.lineTo (width, height);
    region.lineTo (0.0f, height);
    region.closeSubPath();
    return region;
}

juce::Path TransferCurvePaths::makeDashedUnity (float width, float height)
{
    juce::Path unity;
    unity.startNewSubPath (0.0f, height);
    unity.lineTo (width, 0.0f);
    const float dash = 5.0f * getLineThickness();
    const float dashes[] = { dash, dash };
    juce::Path dashed;
    // The dashed stroke is an outline to fill, not a line to stroke; with a line thickness of 2,
    // each dash and each gap is 10 pixels long.
    juce::PathStrokeType (getHalfLineThickness()).createDashedStroke (dashed, unity, dashes, 2);
    return dashed;
}
