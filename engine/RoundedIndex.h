#pragma once

#include <cmath>

//==============================================================================
/**
    The whole number nearest to `value` (halves away from zero), kept within
    [lowest, highest]. The value is clamped while it is still a float: converting
    a float beyond the range of int (1e30, infinity, NaN) is undefined. NaN gives
    `lowest`. For turning a stepped parameter's value into an index or a count.
*/
inline int roundedIndex (float value, int lowest, int highest) noexcept
{
    if (! (value > (float) lowest)) // NaN too
        return lowest;

    if (value >= (float) highest)
        return highest;

    return (int) std::round (value);
}
