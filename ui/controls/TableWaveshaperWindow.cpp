#include "ui/controls/TableWaveshaperWindow.h"

#include "engine/Parameter.h"
#include "ui/controls/AttachedParameter.h"
#include "ui/controls/RightPressEditRequest.h"
#include "ui/controls/TableRowPath.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/DisplayBinding.h"
#include "ui/framework/Palette.h"
#include "ui/framework/ParameterWrite.h"

#include <algorithm>

TableWaveshaperWindow::TableWaveshaperWindow() = default;
TableWaveshaperWindow::~TableWaveshaperWindow() = default;

//==============================================================================
void TableWaveshaperWindow::attach (juce::AudioProcessorValueTreeState& newState, const Parameter* verticalParameter,
                                    const Parameter* horizontalParameter)
{
    state = &newState;

    const auto first = AttachedParameter::find (newState, verticalParameter);
    const auto other = AttachedParameter::find (newState, horizontalParameter);
    vertical = first.host;
    horizontal = other.host;
    setDisplayValues (first.display, other.display);
}

void TableWaveshaperWindow::setTableSource (const TableSource& newSource)
{
    source = newSource;
    readRowCount();
    stackPath.clear();
    curvePath.clear();
    repaint();
}

void TableWaveshaperWindow::setDisplayValues (const std::atomic<float>* position, const std::atomic<float>* second) noexcept
{
    positionValue = position;
    secondValue = second;
}

void TableWaveshaperWindow::setThreeD (bool shouldBeStacked) noexcept
{
    threeD = shouldBeStacked;
    rebuildPending = true;
}

void TableWaveshaperWindow::readRowCount()
{
    if (! source.isComplete())
        return;

    rows = (size_t) std::clamp (source.count->load (std::memory_order_acquire), 1, source.capacity);
    stackedRows = std::min (rows, maximumStackedRows);
}

//==============================================================================
bool TableWaveshaperWindow::refresh()
{
    auto redraw = false;

    if (rebuildPending || (source.changed != nullptr && source.changed->exchange (false, std::memory_order_acq_rel)))
    {
        rebuildPending = false;
        stackPath.clear();
        curvePath.clear();
        readRowCount();
        redraw = true;
    }

    if (positionValue != nullptr)
    {
        const auto current = positionValue->load (std::memory_order_relaxed);

        if (DisplayBinding::differs (lastPositionValue, current))
        {
            curvePath.clear();
            lastPositionValue = current;
            redraw = true;
        }
    }

    if (secondValue != nullptr)
    {
        const auto current = secondValue->load (std::memory_order_relaxed);

        if (DisplayBinding::differs (lastSecondValue, current))
        {
            stackPath.clear();
            curvePath.clear();
            lastSecondValue = current;
            redraw = true;
        }
    }

    if (redrawRequest != nullptr && redrawRequest->exchange (false, std::memory_order_acq_rel))
    {
        stackPath.clear();
        curvePath.clear();
        redraw = true;
    }

    if (redraw)
        repaint();

    return redraw;
}

//==============================================================================
void TableWaveshaperWindow::resized()
{
    gridPath.clear();
    stackPath.clear();
    curvePath.clear();
}

void TableWaveshaperWindow::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    centreX = w * 0.5f;
    centreY = h * 0.5f;
    quarterLeft = centreX - w * 0.25f;
    quarterRight = centreX + w * 0.25f;
    quarterBelow = centreY + h * 0.25f;
    quarterAbove = centreY - h * 0.25f;

    if (threeD)
    {
        if (stackPath.isEmpty())
            for (size_t k = 0; k < stackedRows; ++k)
                TableRowPath::add (stackPath, source, rows, rowLength, TableRowPath::stackPosition (k, stackedRows),
                                   stackedRows, w, h);

        g.setColour (accentColour);
        g.strokePath (stackPath, juce::PathStrokeType (getLineThickness()));
    }
    else
    {
        if (gridPath.isEmpty())
        {
            gridPath.startNewSubPath (centreX, 0.0f);
            gridPath.lineTo (centreX, h);
            gridPath.startNewSubPath (0.0f, centreY);
            gridPath.lineTo (w, centreY);
            gridPath.startNewSubPath (0.0f, quarterAbove);
            gridPath.lineTo (w, quarterAbove);
            gridPath.startNewSubPath (0.0f, quarterBelow);
            gridPath.lineTo (w, quarterBelow);
            gridPath.startNewSubPath (quarterLeft, 0.0f);
            gridPath.lineTo (quarterLeft, h);
            gridPath.startNewSubPath (quarterRight, 0.0f);
            gridPath.lineTo (quarterRight, h);
        }

        g.setColour (juce::Colour (Palette::grey));
        g.strokePath (gridPath, juce::PathStrokeType (getHalfLineThickness()));
    }

    if (curvePath.isEmpty())
        TableRowPath::add (curvePath, source, rows, rowLength, lastPositionValue, threeD ? stackedRows : 0, w, h);

    g.setColour (juce::Colour (Palette::white));
    g.strokePath (curvePath, juce::PathStrokeType (1.5f * getLineThickness()));

    g.drawRect (getLocalBounds().toFloat(), getHalfLineThickness());
}

//==============================================================================
void TableWaveshaperWindow::mouseDown (const juce::MouseEvent& event)
{
    if (RightPressEditRequest::isEditPress (event) || state == nullptr)
        return;

    ParameterWrite::beginGesture (*state);
    setFromMouse (event.position);
}

void TableWaveshaperWindow::mouseDrag (const juce::MouseEvent& event)
{
    if (RightPressEditRequest::isEditPress (event) || state == nullptr)
        return;

    setFromMouse (event.position);
}

void TableWaveshaperWindow::setFromMouse (juce::Point<float> position)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    if (w <= 0.0f || h <= 0.0f)
        return;

    if (vertical != nullptr)
        ParameterWrite::assign (*state, *vertical, (1.0f - position.y / h) * 100.0f);

    if (horizontal != nullptr)
        ParameterWrite::assign (*state, *horizontal, position.x * 200.0f / w - 100.0f);
}
