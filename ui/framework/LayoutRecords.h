#pragma once

#include <cstdint>
#include <vector>

class Section;

//==============================================================================
/** One section placed on a page. */
struct PagePlacement
{
    Section* section = nullptr; ///< not owned
    float widthWeight = 1.0f;
    int32_t row = 0;
    float heightWeight = 1.0f;
    int32_t anchor = 0;         ///< position, within the previous row, of the placement under which this row starts
};

//==============================================================================
/** One control place in a section column, top to bottom. */
struct SectionCell
{
    int32_t parameterIndex = 0;    ///< the control shown in the cell
    float heightWeight = 1.0f;
    float gapBefore = 0.0f;        ///< empty height above the cell, in the same units
    float widthFactor = 1.0f;      ///< the cell's width as a multiple of its column's width weight
    std::vector<int> alternates;   ///< further controls sharing the cell's bounds, hidden at first
};

/** One column of a section. */
struct SectionColumn
{
    std::vector<SectionCell> cells;
    float widthWeight = 1.0f;
};
