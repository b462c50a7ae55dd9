/*
 * Reads a table by linear interpolation, holding the end samples outside its range.
 */
#include "engine/ReadInterpolated.h"

void readInterpolated (const float* positions, const float* table, int tableSize, float* output, int count) noexcept
{
    if (tableSize <= 0)
    {
        for (int i = 0; i < count; ++i)
            output[i] = 0.0f;

        return;
    }

    for (int i = 0; i < count; ++i)
    {
        const auto p = positions[i];

        if (! (p >= 0.0f)) // also NaN
        {
            output[i] = table[0];
        }
        else if (p < (float) (tableSize - 1))
        {
            const auto k = (int) p; // p >= 0: truncation is floor
            // The fraction is taken in double: p = 2.25 gives k = 2 and f = 0.25, a quarter of the
            // way from table[2] to table[3].
            const auto f = (double) p - (double) k;
            output[i] = (float) ((double) table[k] * (1.0 - f) + (double) table[k + 1] * f);
        }
        else
        {
            output[i] = table[tableSize - 1];
        }
    }
}
