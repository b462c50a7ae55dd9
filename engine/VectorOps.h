#pragma once

#include <cstdint>

//==============================================================================
/**
    The engine's small vector-operations layer.

    Plain element-wise operations over float buffers, written over
    juce::FloatVectorOperations where it has the operation and as plain loops
    elsewhere. Every function is real-time safe: none allocates, locks or blocks,
    and all of them may be called from any thread on buffers the caller owns.

    Counts are numbers of elements; a count of 0 or less does nothing.
*/
namespace VectorOps
{
    /** dst[i] = value. */
    void fill (float* dst, float value, int count) noexcept;
    /** dst[i] = value, for 64-bit values. */
    void fill (double* dst, double value, int count) noexcept;
    /** dst[i] = 0. */
    void zero (float* dst, int count) noexcept;
    /** dst[i] = 0, for 64-bit values. */
    void zero (double* dst, int count) noexcept;
    /** dst[i] = src[i]; the buffers may not overlap. */
    void copy (float* dst, const float* src, int count) noexcept;
    /** dst[i] = (float) src[i]. */
    void convert (float* dst, const double* src, int count) noexcept;
    /** dst[i] = offset + i * slope: a linear ramp. */
    void ramp (float* dst, float offset, float slope, int count) noexcept;

    /** dst[i] += value. */
    void add (float* dst, float value, int count) noexcept;
    /** dst[i] += src[i]. */
    void add (float* dst, const float* src, int count) noexcept;
    /** dst[i] = a[i] + b[i]. */
    void add (float* dst, const float* a, const float* b, int count) noexcept;
    /** dst[i] *= value. */
    void multiply (float* dst, float value, int count) noexcept;
    /** dst[i] *= src[i]. */
    void multiply (float* dst, const float* src, int count) noexcept;
    /** dst[i] = a[i] * b[i]. */
    void multiply (float* dst, const float* a, const float* b, int count) noexcept;

    /** dst[i] = max (dst[i], level): values below the level are raised to it. */
    void thresholdBelow (float* dst, float level, int count) noexcept;
    /** dst[i] = min (dst[i], level): values above the level are lowered to it. */
    void thresholdAbove (float* dst, float level, int count) noexcept;
    /** dst[i] = clamp (dst[i], low, high). */
    void clip (float* dst, float low, float high, int count) noexcept;

    /** dst[i] = e ^ dst[i]. */
    void exp (float* dst, int count) noexcept;
    /** dst[i] = ln (dst[i]). */
    void log (float* dst, int count) noexcept;
    /** dst[i] = dst[i] ^ exponent. */
    void pow (float* dst, float exponent, int count) noexcept;
    /** dst[i] = dst[i] ^ exponents[i]. */
    void pow (float* dst, const float* exponents, int count) noexcept;

    /** Whether every element equals the first (true for 0 or 1 element; false when any is NaN).
        Stops at the first difference: a ramp costs a comparison or two. */
    bool isConstant (const float* src, int count) noexcept;
    /** Whether any element is above `level`. */
    bool anyAbove (const float* src, float level, int count) noexcept;

    /** The largest element; undefined for an empty buffer (returns 0). */
    float max (const float* src, int count) noexcept;
    /** The smallest element; undefined for an empty buffer (returns 0). */
    float min (const float* src, int count) noexcept;
}
