/*
 * Draws the table waveshaper's curves, either flat over a cached grid or stacked, and turns
 * presses and drags into writes of its two host parameters. A press opens a ParameterWrite
 * gesture, each press or drag assigns both parameters through setFromMouse(), and the release
 * closes the gesture. Redraws the owner asks for arrive through an atomic flag that
 * takeRedrawRequest() consumes.
 */
#include "ui/controls/TableWaveshaperWindow.h"

#include "ui/framework/RightPressEditRequest.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/Palette.h"

TableWaveshaperWindow::TableWaveshaperWindow() : TableCurvesWindow (maximumStackedRows, false) {}
TableWaveshaperWindow::~TableWaveshaperWindow() = default;

//==============================================================================
bool TableWaveshaperWindow::takeRedrawRequest() noexcept
{
    // The exchange reads and clears the flag in one step, so each raised request is taken once;
    // with no flag, nothing is requested.
    return redrawRequest != nullptr && redrawRequest->exchange (false, std::memory_order_acq_rel);
}

void TableWaveshaperWindow::resized()
{
    // Empties the grid so the next flat paint rebuilds it at the new size.
    gridPath.clear();
    TableCurvesWindow::resized();
}

void TableWaveshaperWindow::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    if (isThreeD())
    {
        drawStack (g, accentColour);
    }
    else
    {
        // Built on the first flat paint after a resize; the 3D view never builds it.
        if (gridPath.isEmpty())
        {
            // The centre lines and the quarter lines either side of them.
            const auto centreX = w * 0.5f, centreY = h * 0.5f;
            gridPath.startNewSubPath (centreX, 0.0f);
            gridPath.lineTo (centreX, h);
            gridPath.startNewSubPath (0.0f, centreY);
            gridPath.lineTo (w, centreY);
            gridPath.startNewSubPath (0.0f, centreY - h * 0.25f);
            gridPath.lineTo (w, centreY - h * 0.25f);
            gridPath.startNewSubPath (0.0f, centreY + h * 0.25f);
            gridPath.lineTo (w, centreY + h * 0.25f);
            gridPath.startNewSubPath (centreX - w * 0.25f, 0.0f);
            gridPath.lineTo (centreX - w * 0.25f, h);
            gridPath.startNewSubPath (centreX + w * 0.25f, 0.0f);
            gridPath.lineTo (centreX + w * 0.25f, h);
        }

        g.setColour (juce::Colour (Palette::grey));
        g.strokePath (gridPath, juce::PathStrokeType (getHalfLineThickness()));
    }

    drawCurrentRow (g, juce::Colour (Palette::white));

    g.setColour (juce::Colour (Palette::white));
    g.drawRect (getLocalBounds().toFloat(), getHalfLineThickness());
}

//==============================================================================
void TableWaveshaperWindow::mouseDown (const juce::MouseEvent& event)
{
    // Edit presses are left to the right-click edit request, and without an attached state there
    // is nothing to write.
    if (RightPressEditRequest::isEditPress (event) || state == nullptr)
        return;

    write.begin (*state);
    setFromMouse (event.position);
}

void TableWaveshaperWindow::mouseDrag (const juce::MouseEvent& event)
{
    if (RightPressEditRequest::isEditPress (event) || state == nullptr)
        return;

    setFromMouse (event.position);
}

void TableWaveshaperWindow::mouseUp (const juce::MouseEvent& event)
{
    if (! RightPressEditRequest::isEditPress (event))
        write.end();
}

void TableWaveshaperWindow::setFromMouse (juce::Point<float> position)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // A window with no area would divide by zero below.
    if (w <= 0.0f || h <= 0.0f)
        return;

    // Height maps to 0..100 upwards and width to -100..100 rightwards: in a 400 by 200 window,
    // (100, 50) gives 75 vertical and -50 horizontal.
    if (auto* vertical = getFirstHostParameter())
        write.assign (*state, *vertical, (1.0f - position.y / h) * 100.0f);

    if (auto* horizontal = getSecondHostParameter())
        write.assign (*state, *horizontal, position.x * 200.0f / w - 100.0f);
}
