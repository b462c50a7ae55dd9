/*
 * Implements the vector layer. Operations that juce::FloatVectorOperations offers are passed to it
 * behind a count check, and the others are plain scalar loops. The two scanning tests compare
 * sixteen floats at a time with SSE2 where the target has it, then finish the remainder with a
 * scalar loop. The functions share no state; each works only on the buffers it is given.
 */
#include "engine/VectorOps.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
 // SSE2 is assumed when the compiler announces it, or when MSVC targets x64, where it is always
 // present.
 #define TARDIVO_VECTOR_SSE2 1
 #include <emmintrin.h>
#else
 #define TARDIVO_VECTOR_SSE2 0
#endif

using FVO = juce::FloatVectorOperations;

namespace VectorOps
{
// The count check keeps 0 and negative counts away from FVO, which gives the header's do-nothing
// rule; the plain loops get the same rule because they never run.
void fill (float* dst, float value, int count) noexcept
{
    if (count > 0)
        FVO::fill (dst, value, count);
}

void fill (double* dst, double value, int count) noexcept
{
    if (count > 0)
        FVO::fill (dst, value, count);
}

void zero (float* dst, int count) noexcept
{
    if (count > 0)
        FVO::clear (dst, count);
}

void zero (double* dst, int count) noexcept
{
    if (count > 0)
        FVO::clear (dst, count);
}

void copy (float* dst, const float* src, int count) noexcept
{
    if (count > 0)
        FVO::copy (dst, src, count);
}

void convert (float* dst, const double* src, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        dst[i] = (float) src[i];
}

void ramp (float* dst, float offset, float slope, int count) noexcept
{
    // Each element is computed from its index rather than by adding the slope again and again, so
    // rounding does not build up: offset 1 and slope 0.5 give 1, 1.5, 2, 2.5.
    for (int i = 0; i < count; ++i)
        dst[i] = offset + (float) i * slope;
}

void add (float* dst, float value, int count) noexcept
{
    if (count > 0)
        FVO::add (dst, value, count);
}

void add (float* dst, const float* src, int count) noexcept
{
    if (count > 0)
        FVO::add (dst, src, count);
}

void add (float* dst, const float* a, const float* b, int count) noexcept
{
    if (count > 0)
        FVO::add (dst, a, b, count);
}

void multiply (float* dst, float value, int count) noexcept
{
    if (count > 0)
        FVO::multiply (dst, value, count);
}

void multiply (float* dst, const float* src, int count) noexcept
{
    if (count > 0)
        FVO::multiply (dst, src, count);
}

void multiply (float* dst, const float* a, const float* b, int count) noexcept
{
    if (count > 0)
        FVO::multiply (dst, a, b, count);
}

void thresholdBelow (float* dst, float level, int count) noexcept
{
    // A NaN element compares false, so it stays NaN.
    for (int i = 0; i < count; ++i)
        dst[i] = dst[i] < level ? level : dst[i];
}

void thresholdAbove (float* dst, float level, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        dst[i] = dst[i] > level ? level : dst[i];
}

void clip (float* dst, float low, float high, int count) noexcept
{
    // std::clamp requires that low is not above high.
    for (int i = 0; i < count; ++i)
        dst[i] = std::clamp (dst[i], low, high);
}

void exp (float* dst, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        dst[i] = std::exp (dst[i]);
}

void log (float* dst, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        dst[i] = std::log (dst[i]);
}

void pow (float* dst, float exponent, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        dst[i] = std::pow (dst[i], exponent);
}

void pow (float* dst, const float* exponents, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        dst[i] = std::pow (dst[i], exponents[i]);
}

bool isConstant (const float* src, int count) noexcept
{
    // One element gives true unless it is NaN, since NaN never equals itself; no elements give
    // true.
    if (count <= 1)
        return count < 1 || src[0] == src[0];

    const auto first = src[0];
    int i = 0;

#if TARDIVO_VECTOR_SSE2
    // Sixteen at a time, one branch per sixteen.
    const auto value = _mm_set1_ps (first);

    for (; i + 16 <= count; i += 16)
    {
        // Each compare sets a lane to all ones where the values are equal. ANDing the four results
        // leaves a lane set only when all four of its source floats match, so a mask of 0xf means
        // all sixteen match.
        const auto same = _mm_and_ps (_mm_and_ps (_mm_cmpeq_ps (_mm_loadu_ps (src + i), value),
                                                  _mm_cmpeq_ps (_mm_loadu_ps (src + i + 4), value)),
                                      _mm_and_ps (_mm_cmpeq_ps (_mm_loadu_ps (src + i + 8), value),
                                                  _mm_cmpeq_ps (_mm_loadu_ps (src + i + 12), value)));

        if (_mm_movemask_ps (same) != 0xf)
            return false;
    }
#endif

    // Finishes what the sixteen-wide loop left: for 37 elements it checks indices 32 to 36, and
    // without SSE2 it checks them all.
    for (; i < count; ++i)
        if (! (src[i] == first))
            return false;

    return true;
}

bool anyAbove (const float* src, float level, int count) noexcept
{
    int i = 0;

#if TARDIVO_VECTOR_SSE2
    const auto threshold = _mm_set1_ps (level);

    for (; i + 16 <= count; i += 16)
    {
        // The OR keeps a lane set when any of its four floats is above the level; a NaN never
        // compares above, so NaNs alone give false.
        const auto above = _mm_or_ps (_mm_or_ps (_mm_cmpgt_ps (_mm_loadu_ps (src + i), threshold),
                                                 _mm_cmpgt_ps (_mm_loadu_ps (src + i + 4), threshold)),
                                      _mm_or_ps (_mm_cmpgt_ps (_mm_loadu_ps (src + i + 8), threshold),
                                                 _mm_cmpgt_ps (_mm_loadu_ps (src + i + 12), threshold)));

        if (_mm_movemask_ps (above) != 0)
            return true;
    }
#endif

    for (; i < count; ++i)
        if (src[i] > level)
            return true;

    return false;
}

float max (const float* src, int count) noexcept
{
    // An empty buffer returns 0, which looks the same as a real maximum of 0.
    return count > 0 ? FVO::findMaximum (src, count) : 0.0f;
}

float min (const float* src, int count) noexcept
{
    return count > 0 ? FVO::findMinimum (src, count) : 0.0f;
}
} // namespace VectorOps
