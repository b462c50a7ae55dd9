#pragma once

/**
    Reads a table at fractional positions with linear interpolation.

    For each i: a position below 0 gives table[0]; a position p below
    tableSize - 1 gives table[k] * (1 - f) + table[k + 1] * f with k = floor (p)
    and f = p - k, computed in double; any other position gives the last sample.
    Real-time safe: no allocation, any thread, on buffers the caller owns.
*/
void readInterpolated (const float* positions, const float* table, int tableSize, float* output, int count) noexcept;
