/*
 * Maps a sequencer rate index to its display name, or an empty text when out of range.
 */
#include "engine/RateName.h"

#include <array>

std::string rateName (int index)
{
    static const std::array<std::string, 8> names { "1 bar", "1/2", "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32" };
    return index >= 0 && index < (int) names.size() ? names[(size_t) index] : std::string();
}
