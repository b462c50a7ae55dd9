#pragma once

#include "ui/controls/TableSource.h"

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

//==============================================================================
/**
    How the table views draw one row of a table of curves: the curve at a
    position between the first row (0) and the last row (1) in use, blended
    between the two nearest rows, as an open path across the view.

    Flat, a curve sits on the middle of the height with an amplitude of 0.45 of
    the height. Stacked (3D), S rows share the height: a row at depth m (1 for
    the first row, 0 for the last, 0.5 when there is a single row) sits at
    (S m + 1) / (S + 2) of the height, with an amplitude of 0.38 / S.

    A position computed from a parameter can be anything: it is clamped into
    0..1 (NaN gives 0), so the rows read always lie inside the table.
    Message thread; adding to a path allocates only when the path grows past
    the storage it kept from before.
*/
struct TableRowPath
{
    /** The two rows a position falls between, the weight of the second, and the row's depth. */
    struct Blend
    {
        size_t first = 0;
        size_t second = 0;
        float weight = 0.0f;
        float depth = 0.5f;
    };

    /** Where a position (clamped into 0..1, NaN as 0) falls among `rows` rows (at least 1). */
    static Blend blend (size_t rows, float position) noexcept;

    /** The position of stacked row k of `stacked` rows: k / (stacked - 1), 0 for a single row. */
    static float stackPosition (size_t k, size_t stacked) noexcept;

    /** Adds the curve at a position as a new open sub-path across a view of the given size.
        `rows` is clamped into 1..the source's capacity; `stacked` is 0 for the flat view, else
        the number of rows the stacked view shows. Nothing is added without a complete source. */
    static void add (juce::Path& path, const TableSource& source, size_t rows, size_t rowLength, float position,
                     size_t stacked, float width, float height);
};
