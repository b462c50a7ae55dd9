/*
 * Builds the caption in one pass, with room reserved for twice the input length, since each
 * character adds at most a space.
 */
#include "ui/framework/CamelCaseToLabel.h"

namespace
{
bool isAsciiUpper (char c) noexcept { return c >= 'A' && c <= 'Z'; }
bool isAsciiLower (char c) noexcept { return c >= 'a' && c <= 'z'; }
} // namespace

std::string camelCaseToLabel (std::string identifier)
{
    std::string label;
    label.reserve (identifier.size() * 2);

    for (size_t i = 0; i < identifier.size(); ++i)
    {
        const auto c = identifier[i];

        if (i > 0 && isAsciiUpper (c))
            label.push_back (' ');

        // Only ASCII a to z are shifted; digits, capitals and all other bytes pass through
        // unchanged.
        label.push_back (isAsciiLower (c) ? (char) (c - 'a' + 'A') : c);
    }

    return label;
}
