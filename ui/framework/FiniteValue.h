#pragma once

#include <cmath>

/** A value that may come from automation or a display buffer, or the fallback when it is not finite
    (NaN or infinite). Any thread; allocates nothing. */
inline float finiteOr (float value, float fallback) noexcept
{
    return std::isfinite (value) ? value : fallback;
}
