/*
 * Maps a frequency to a 0..1 position by its log2 ratio to the lowest frequency, and back again
 * with exp2. Both directions check the axis first.
 */
#include "ui/controls/LogFrequencyAxis.h"

#include <algorithm>
#include <cmath>

LogFrequencyAxis LogFrequencyAxis::fromNotes (float lowNote, float highNote) noexcept
{
    auto hertzOf = [] (float note) { return 440.0f * std::exp2 ((note - 69.0f) / 12.0f); };
    return { hertzOf (lowNote), hertzOf (highNote) };
}

bool LogFrequencyAxis::isValid() const noexcept
{
    return std::isfinite (lowestHz) && std::isfinite (highestHz) && lowestHz > 0.0f && highestHz > lowestHz;
}

float LogFrequencyAxis::positionOf (float hertz) const noexcept
{
    // The negated test sends NaN, and anything at or below the lowest frequency, to 0.
    if (! isValid() || ! (hertz > lowestHz))
        return 0.0f;

    if (hertz >= highestHz)
        return 1.0f;

    // On an axis from 20 to 20480 Hz, 640 Hz gives log2 (32) / log2 (1024) = 0.5, and frequencyAt
    // (0.5) gives 640 back.
    return std::clamp (std::log2 (hertz / lowestHz) / std::log2 (highestHz / lowestHz), 0.0f, 1.0f);
}

float LogFrequencyAxis::frequencyAt (float position) const noexcept
{
    if (! isValid())
        return std::isfinite (lowestHz) && lowestHz > 0.0f ? lowestHz : 0.0f;

    if (! (position > 0.0f))
        return lowestHz;

    if (position >= 1.0f)
        return highestHz;

    return lowestHz * std::exp2 (position * std::log2 (highestHz / lowestHz));
}
