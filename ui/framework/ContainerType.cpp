/*
 * Decides whether a control description can be built from its list lengths. A table indexed by
 * type code gives the fewest extra parameters, and three codes add a rule on option labels, values
 * or the extra count.
 */
#include "ui/framework/ContainerType.h"

#include <array>

namespace
{
// Indexed by type code: the extra parameters each container reads by position.
constexpr std::array<int, ContainerType::count> leastExtraParameters {
    0, 1, 0, 0, 0, 0, 0, 0, 1, 2, 1, 1, 0, 0, 0, 0, 0,
    0, 0, 0, 15, 0, 1, 0, 0, 0, 1, 2, 0, 2, 0, 0, 8
};
} // namespace

int ContainerType::getLeastExtraParameters (int code) noexcept
{
    // Unknown codes, -1 among them, return 0 instead of reading past the table.
    return isKnown (code) ? leastExtraParameters[(size_t) code] : 0;
}

bool ContainerType::acceptsDescription (int code, size_t extras, size_t optionLabels, size_t values) noexcept
{
    if (! isKnown (code) || extras < (size_t) getLeastExtraParameters (code))
        return false;

    switch (code)
    {
        case doubleSlider:   return values >= 3;
        case waveformKnob:   return optionLabels >= 1;
        case waveshaperView: return extras != 1;
        case simpleCurve:    return extras <= 2;
        default:             return true;
    }
}
