#pragma once

#include "ui/controls/SampleControlView.h"
#include "ui/controls/SampleReadHeadsView.h"
#include "ui/controls/SampleWaveform.h"
#include "ui/framework/UIView.h"

#include <cstdint>
#include <memory>
#include <vector>

class SampleControlViewDelegate;

//==============================================================================
/**
    The content that the sample view zooms and pans: one row per channel
    stacked top to bottom, the read-heads layer over them and the cursors'
    layer on top, both over the whole window.

    Only the first `visibleRows` rows show, each an equal share of the height;
    a loader that changes the count sets `layoutChanged`, and the container's
    next refresh shows and lays out the rows.

    Clicks on the window itself pass through to the view below; its children
    may take theirs. Message thread only.
*/
class SampleWindow : public UIView
{
public:
    /** The control view's delegate (not owned) may be null. Allocates. */
    explicit SampleWindow (SampleControlViewDelegate* controlDelegate);
    ~SampleWindow() override;

    void resized() override;

    /** Shows the first `visibleRows` rows, hides the others and lays them out. */
    void applyVisibleRows();

    //==============================================================================
    size_t getNumRows() const noexcept { return rows.size(); }
    /** Row `index`, or null. */
    SampleWaveform* getRow (size_t index) const noexcept { return index < rows.size() ? rows[index].get() : nullptr; }
    SampleReadHeadsView& getReadHeadsView() noexcept { return *readHeadsView; }
    SampleControlView& getControlView() noexcept { return *controlView; }

    /** How many rows show (at most the row count). */
    uint64_t visibleRows = 2;
    /** Set by a loader after changing `visibleRows`; read and cleared by the container's refresh. */
    bool layoutChanged = false;

private:
    uint64_t rowCount = 2;
    std::vector<std::unique_ptr<SampleWaveform>> rows;
    std::unique_ptr<SampleReadHeadsView> readHeadsView;
    std::unique_ptr<SampleControlView> controlView;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleWindow)
};
