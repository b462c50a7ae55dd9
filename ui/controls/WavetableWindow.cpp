#include "ui/controls/WavetableWindow.h"

#include "engine/Parameter.h"
#include "ui/controls/AttachedParameter.h"
#include "ui/controls/TableRowPath.h"
#include "ui/framework/ColourHelpers.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/DisplayBinding.h"
#include "ui/framework/Palette.h"

#include <algorithm>

WavetableWindow::WavetableWindow() = default;
WavetableWindow::~WavetableWindow() = default;

//==============================================================================
void WavetableWindow::attach (juce::AudioProcessorValueTreeState& newState, const Parameter* position,
                              const Parameter* second)
{
    state = &newState;

    const auto first = AttachedParameter::find (newState, position);
    const auto other = AttachedParameter::find (newState, second);
    positionHostParameter = first.host;
    secondHostParameter = other.host;
    setDisplayValues (first.display, other.display);
}

void WavetableWindow::setTableSource (const TableSource& newSource)
{
    source = newSource;
    readFrameCount();
    stackPath.clear();
    currentPath.clear();
    repaint();
}

void WavetableWindow::setDisplayValues (const std::atomic<float>* position, const std::atomic<float>* second) noexcept
{
    positionDisplay = position;
    secondDisplay = second;
}

void WavetableWindow::setThreeD (bool shouldBeStacked) noexcept
{
    threeD = shouldBeStacked;
    rebuildPending = true;
}

void WavetableWindow::setGreyedOut (bool shouldBeGreyedOut)
{
    greyedOut = shouldBeGreyedOut;
    repaint();
}

void WavetableWindow::readFrameCount()
{
    if (! source.isComplete())
        return;

    frameCount = (size_t) std::clamp (source.count->load (std::memory_order_acquire), 1, source.capacity);
    stackedFrames = std::min (frameCount, maximumStackedFrames);
}

//==============================================================================
bool WavetableWindow::refresh()
{
    auto changed = false;

    if (rebuildPending || (source.changed != nullptr && source.changed->exchange (false, std::memory_order_acq_rel)))
    {
        rebuildPending = false;
        stackPath.clear();
        currentPath.clear();
        readFrameCount();
        changed = true;
    }

    if (positionDisplay != nullptr)
    {
        const auto current = positionDisplay->load (std::memory_order_relaxed);

        if (DisplayBinding::differs (lastPosition, current))
        {
            currentPath.clear();
            lastPosition = current;
            changed = true;
        }
    }

    if (secondDisplay != nullptr)
    {
        const auto current = secondDisplay->load (std::memory_order_relaxed);

        if (DisplayBinding::differs (lastSecondValue, current))
        {
            stackPath.clear();
            currentPath.clear();
            lastSecondValue = current;
            changed = true;
        }
    }

    if (changed)
        repaint();

    return changed;
}

//==============================================================================
void WavetableWindow::resized()
{
    stackPath.clear();
    currentPath.clear();
}

void WavetableWindow::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    if (threeD)
    {
        if (stackPath.isEmpty())
            for (size_t k = 0; k < stackedFrames; ++k)
                TableRowPath::add (stackPath, source, frameCount, pointsPerFrame,
                                   TableRowPath::stackPosition (k, stackedFrames), stackedFrames, w, h);

        g.setColour (greyedWhen (colour, greyedOut));
        g.strokePath (stackPath, juce::PathStrokeType (getLineThickness()));
    }

    if (currentPath.isEmpty())
        TableRowPath::add (currentPath, source, frameCount, pointsPerFrame, lastPosition, threeD ? stackedFrames : 0, w, h);

    g.setColour (greyedWhen (juce::Colour (Palette::white), greyedOut));
    g.strokePath (currentPath, juce::PathStrokeType (1.5f * getLineThickness()));

    g.setColour (juce::Colour (Palette::white));
    g.drawRect (getLocalBounds().toFloat(), 0.5f * getLineThickness());
}
