#include "ui/framework/Page.h"

#include "ui/framework/Section.h"

#include <cmath>

Page::Page (std::vector<PagePlacement> pagePlacements, std::string pageName)
    : placements (std::move (pagePlacements))
    , name (std::move (pageName))
{
    for (const auto& placement : placements)
        if (placement.section != nullptr)
            addAndMakeVisible (*placement.section);

    // The placements of a row follow one another.
    size_t first = 0;

    while (first < placements.size())
    {
        auto last = first;
        float rowWidth = 0.0f;
        float rowHeight = placements[first].heightWeight;

        for (; last < placements.size() && placements[last].row == placements[first].row; ++last)
        {
            rowWidth += placements[last].widthWeight;
            rowHeight = juce::jmin (rowHeight, placements[last].heightWeight);
        }

        totalWidth = juce::jmax (totalWidth, rowWidth);
        totalHeight += rowHeight;
        first = last;
    }
}

Page::~Page() = default;

void Page::resized()
{
    if (! (totalWidth > 0.0f) || ! (totalHeight > 0.0f))
        return;

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    float x = 0.0f, y = 0.0f;
    int currentRow = 0;
    std::vector<float> starts, bottoms;

    for (const auto& placement : placements)
    {
        if (placement.row != currentRow)
        {
            // A row starts under a placement of the row before it. A design that breaks
            // this (a first row other than 0, an anchor outside the previous row) gets
            // the nearest placement, or the page's top left corner when there is none.
            if (starts.empty())
            {
                x = 0.0f;
                y = 0.0f;
            }
            else
            {
                const auto anchor = (size_t) juce::jlimit (0, (int) starts.size() - 1, (int) placement.anchor);
                x = starts[anchor];
                y = bottoms[anchor];
            }

            starts.clear();
            bottoms.clear();
            currentRow = placement.row;
        }

        const auto w = width * placement.widthWeight / totalWidth;
        const auto h = height * placement.heightWeight / totalHeight;

        if (placement.section != nullptr)
            placement.section->setBounds ((int) x, (int) y, (int) w, (int) h);

        starts.push_back (x);
        bottoms.push_back (y + h);
        x += w;
    }
}
