/*
 * Keeps two cached paths, the stacked rows and the current row, and decides on each refresh which
 * of them to clear. The draw calls made while painting rebuild an empty path from the table source
 * through TableRowPath. refresh compares both display values with the last ones seen, and takes
 * the source's changed flag and the subclass's redraw request. It repaints only when something
 * changed. The value pointers come from attach or setDisplayValues, and the table and its row
 * count from setTableSource.
 */
#include "ui/controls/TableCurvesWindow.h"

#include "engine/Parameter.h"
#include "ui/controls/AttachedParameter.h"
#include "ui/controls/TableRowPath.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/DisplayBinding.h"

#include <algorithm>

TableCurvesWindow::TableCurvesWindow (size_t maximumStacked, bool startsThreeD)
    : maximumStackedRows (maximumStacked)
    , threeD (startsThreeD)
{
}

TableCurvesWindow::~TableCurvesWindow() = default;

//==============================================================================
void TableCurvesWindow::attach (juce::AudioProcessorValueTreeState& newState, const Parameter* first, const Parameter* second)
{
    state = &newState;

    const auto a = AttachedParameter::find (newState, first);
    const auto b = AttachedParameter::find (newState, second);
    firstHost = a.host;
    secondHost = b.host;
    // attach replaces any values set earlier by setDisplayValues with the ones it finds in the
    // state.
    setDisplayValues (a.display, b.display);
}

void TableCurvesWindow::setTableSource (const TableSource& newSource)
{
    source = newSource;
    readRowCount();
    // A new source can have different samples and a different row count, so both paths are
    // dropped.
    stackPath.clear();
    currentPath.clear();
    repaint();
}

void TableCurvesWindow::setDisplayValues (const std::atomic<float>* position, const std::atomic<float>* second) noexcept
{
    positionValue = position;
    secondValue = second;
}

void TableCurvesWindow::setThreeD (bool shouldBeStacked) noexcept
{
    threeD = shouldBeStacked;
    // The rebuild is deferred to refresh, which clears the paths and repaints there.
    rebuildPending = true;
}

void TableCurvesWindow::readRowCount()
{
    // Without a complete source, rows and stackedRows keep their previous values, which are 2 for
    // a new window.
    if (! source.isComplete())
        return;

    // A count of 0 gives 1 row, and a count of 300 with capacity 256 gives 256. With a maximum of
    // 8, stackedRows is then 8.
    rows = (size_t) std::clamp (source.count->load (std::memory_order_acquire), 1, source.capacity);
    stackedRows = std::min (rows, maximumStackedRows);
}

//==============================================================================
bool TableCurvesWindow::refresh()
{
    auto changed = false;

    // The exchange clears the owner's flag as it reads it, so one raise causes one rebuild.
    if (rebuildPending || (source.changed != nullptr && source.changed->exchange (false, std::memory_order_acq_rel)))
    {
        rebuildPending = false;
        stackPath.clear();
        currentPath.clear();
        readRowCount();
        changed = true;
    }

    if (positionValue != nullptr)
    {
        const auto current = positionValue->load (std::memory_order_relaxed);

        // Only the current row depends on the position, so the cached stack survives a move.
        if (DisplayBinding::differs (lastPosition, current))
        {
            currentPath.clear();
            lastPosition = current;
            changed = true;
        }
    }

    if (secondValue != nullptr)
    {
        const auto current = secondValue->load (std::memory_order_relaxed);

        if (DisplayBinding::differs (lastSecondValue, current))
        {
            // Unlike a new position, a new second value invalidates the stack too, so both paths
            // are rebuilt at the next paint.
            stackPath.clear();
            currentPath.clear();
            lastSecondValue = current;
            changed = true;
        }
    }

    // The request is taken on every tick, even when something else already changed, so a raised
    // request never carries over.
    if (takeRedrawRequest())
    {
        stackPath.clear();
        currentPath.clear();
        changed = true;
    }

    if (changed)
        repaint();

    return changed;
}

//==============================================================================
void TableCurvesWindow::resized()
{
    // The paths hold pixel coordinates for the old size, so they must be rebuilt at the new one.
    stackPath.clear();
    currentPath.clear();
}

void TableCurvesWindow::drawStack (juce::Graphics& g, juce::Colour colour)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    if (stackPath.isEmpty())
        for (size_t k = 0; k < stackedRows; ++k)
            TableRowPath::add (stackPath, source, rows, rowLength, TableRowPath::stackPosition (k, stackedRows), stackedRows, w, h);

    g.setColour (colour);
    g.strokePath (stackPath, juce::PathStrokeType (getLineThickness()));
}

void TableCurvesWindow::drawCurrentRow (juce::Graphics& g, juce::Colour colour)
{
    if (currentPath.isEmpty())
        TableRowPath::add (currentPath, source, rows, rowLength, lastPosition, threeD ? stackedRows : 0, (float) getWidth(),
                           (float) getHeight());

    g.setColour (colour);
    g.strokePath (currentPath, juce::PathStrokeType (1.5f * getLineThickness()));
}
