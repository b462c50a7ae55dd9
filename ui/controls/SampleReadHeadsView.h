#pragma once

#include "ui/framework/UIView.h"

#include <cstdint>
#include <vector>

//==============================================================================
/**
    The layer of the sample view that marks where playback reads: a vertical
    line per read head across the whole window, and a dot per read head on its
    channel's row. Nothing in the kit fills the lists, so by itself the layer
    draws nothing.

    Clicks pass through. Message thread only.
*/
class SampleReadHeadsView : public UIView
{
public:
    /** A line across every row at a position (0..1 of the width), white at an alpha (0..1). */
    struct Line
    {
        float position = 0.0f;
        float alpha = 1.0f;
    };

    /** A dot on one row at a position (0..1 of the width), moved down by a fraction of 0.4 row
        heights, white at an alpha (0..1). */
    struct Dot
    {
        int row = 0;
        float position = 0.0f;
        float verticalOffset = 0.0f;
        float alpha = 1.0f;
    };

    SampleReadHeadsView();
    ~SampleReadHeadsView() override;

    /** Replaces the lines and dots and repaints. Allocates. */
    void setReadHeads (std::vector<Line> newLines, std::vector<Dot> newDots);

    void paint (juce::Graphics& g) override;

    const std::vector<Line>& getLines() const noexcept { return lines; }
    const std::vector<Dot>& getDots() const noexcept { return dots; }

    /** The rows the dots are placed on. */
    uint64_t rowCount = 2;

private:
    std::vector<Line> lines;
    std::vector<Dot> dots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleReadHeadsView)
};
