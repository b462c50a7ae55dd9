/*
 * Builds a fixed set of waveform rows, a read-heads layer and a control layer, then lays the rows
 * out as equal horizontal bands while both layers cover the whole window. After visibleRows
 * changes, applyVisibleRows has to run so that extra rows are hidden and the bands are recomputed.
 */
#include "ui/controls/SampleWindow.h"

SampleWindow::SampleWindow (SampleControlViewDelegate* controlDelegate)
{
    setInterceptsMouseClicks (false, true);

    for (uint64_t i = 0; i < rowCount; ++i)
    {
        rows.push_back (std::make_unique<SampleWaveform>());
        addAndMakeVisible (*rows.back());
    }

    readHeadsView = std::make_unique<SampleReadHeadsView>();
    readHeadsView->rowCount = rowCount;
    addAndMakeVisible (*readHeadsView);

    controlView = std::make_unique<SampleControlView> (controlDelegate);
    addAndMakeVisible (*controlView);
}

SampleWindow::~SampleWindow() = default;

void SampleWindow::applyVisibleRows()
{
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->setVisible (i < visibleRows);

    resized();
}

void SampleWindow::resized()
{
    if (visibleRows > 0)
    {
        // For example, a height of 300 with 2 visible rows gives bands 150 high at y 0 and 150.
        // Fractional positions and heights are truncated.
        const auto rowHeight = (float) getHeight() / (float) visibleRows;

        // The min keeps a visibleRows above the row count from indexing past the vector. Rows past
        // visibleRows keep their old bounds, since applyVisibleRows hides them.
        for (size_t i = 0; i < std::min<uint64_t> (visibleRows, rows.size()); ++i)
            rows[i]->setBounds (0, (int) ((float) i * rowHeight), getWidth(), std::max (0, (int) rowHeight));
    }

    readHeadsView->setBounds (getLocalBounds());
    controlView->setBounds (getLocalBounds());
}
