/*
 * Maps a 0..1 position to two neighbouring rows and a blend weight, then appends one point per
 * sample, mixing the two rows linearly. stackPosition spreads the stacked rows evenly from the
 * first row to the last. add clamps the row count to the storage's capacity before indexing, so
 * every read stays inside the samples.
 */
#include "ui/controls/TableRowPath.h"

#include <algorithm>
#include <cmath>

TableRowPath::Blend TableRowPath::blend (size_t rows, float position) noexcept
{
    rows = std::max<size_t> (rows, 1);
    const auto p = std::isnan (position) ? 0.0f : std::clamp (position, 0.0f, 1.0f);
    const auto last = rows - 1;
    // For example, 5 rows at position 0.6 give q = 2.4. That is rows 2 and 3 with weight 0.4, and
    // depth 1 - 2.4/4 = 0.4.
    const auto q = (float) last * p;

    Blend result;
    result.first = std::min ((size_t) std::floor (q), last);
    result.second = std::min ((size_t) std::ceil (q), last);
    result.weight = q - (float) result.first;
    result.depth = rows == 1 ? 0.5f : 1.0f - q / (float) last;
    return result;
}

float TableRowPath::stackPosition (size_t k, size_t stacked) noexcept
{
    return stacked > 1 ? (float) k / (float) (stacked - 1) : 0.0f;
}

void TableRowPath::add (juce::Path& path, const TableSource& source, size_t rows, size_t rowLength, float position,
                        size_t stacked, float width, float height)
{
    if (! source.isComplete() || rowLength == 0)
        return;

    rows = std::clamp<size_t> (rows, 1, (size_t) source.capacity);
    const auto b = blend (rows, position);
    const auto* first = source.samples + b.first * rowLength;
    const auto* second = source.samples + b.second * rowLength;

    const auto s = (float) stacked;
    // With 4 stacked rows, depth 1 sits at 5/6 of the height and depth 0 at 1/6, each with
    // amplitude 0.095.
    const auto baseline = stacked > 0 ? (s * b.depth + 1.0f) / (s + 2.0f) : 0.5f;
    const auto amplitude = stacked > 0 ? 0.38f / s : 0.45f;

    // Room for the row's points is reserved up front, so the loop does not grow the path one step
    // at a time.
    path.preallocateSpace ((int) (3 * rowLength));

    for (size_t i = 0; i < rowLength; ++i)
    {
        const auto sample = (1.0f - b.weight) * first[i] + b.weight * second[i];
        // x stops one sample short of the right edge: the last point is at width × (rowLength - 1)
        // / rowLength.
        const auto x = (float) i / (float) rowLength * width;
        // Screen y grows downward, so positive samples are drawn above the baseline.
        const auto y = (baseline - sample * amplitude) * height;

        if (i == 0)
            path.startNewSubPath (x, y);
        else
            path.lineTo (x, y);
    }
}
