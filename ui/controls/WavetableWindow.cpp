/*
 * Paints a wavetable window from the base class's drawing helpers: the stacked frames only in 3D,
 * the current row in both modes, then the frame on top.
 */
#include "ui/controls/WavetableWindow.h"

#include "ui/framework/ColourHelpers.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/Palette.h"

WavetableWindow::WavetableWindow() : TableCurvesWindow (maximumStackedFrames, true) {}
WavetableWindow::~WavetableWindow() = default;

void WavetableWindow::setGreyedOut (bool shouldBeGreyedOut)
{
    // Only stored for paint, so a repaint is requested.
    greyedOut = shouldBeGreyedOut;
    repaint();
}

void WavetableWindow::paint (juce::Graphics& g)
{
    if (isThreeD())
        drawStack (g, greyedWhen (colour, greyedOut));

    // Drawn after the stack so that in 3D the current row sits over the other frames.
    drawCurrentRow (g, greyedWhen (juce::Colour (Palette::white), greyedOut));

    g.setColour (juce::Colour (Palette::white));
    // Half a line thickness, matching the frames of the other windows.
    g.drawRect (getLocalBounds().toFloat(), 0.5f * getLineThickness());
}
