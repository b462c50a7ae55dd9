#pragma once

#include "ui/framework/LayoutRecords.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

//==============================================================================
/**
    One page of the editor's content area: places its sections in rows by their
    width and height weights.

    A row runs left to right; the next row starts under the anchor-th placement
    of the row before it, at that placement's left edge. Widths are shares of
    the widest row's weight sum, heights shares of the sum over rows of each
    row's smallest height weight. The page shows its sections but does not own
    them (the design does). Message thread only.
*/
class Page : public juce::Component
{
public:
    /** Every placement's section becomes a visible child, in placement order. Allocates. */
    Page (std::vector<PagePlacement> placements, std::string name);
    ~Page() override;

    /** Gives every section its bounds (pixels, truncated). */
    void resized() override;

    //==============================================================================
    const std::string& getPageName() const noexcept { return name; }
    const std::vector<PagePlacement>& getPlacements() const noexcept { return placements; }
    /** The largest sum of width weights of a row; 0 without placements. */
    float getTotalWidth() const noexcept { return totalWidth; }
    /** The sum over rows of each row's smallest height weight. */
    float getTotalHeight() const noexcept { return totalHeight; }

private:
    std::vector<PagePlacement> placements;
    std::string name;
    float totalWidth = 0.0f;
    float totalHeight = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Page)
};
