/*
 * Collects the gallery's entries in the order they are added. Each add returns the entry's
 * position as its index and throws on an identifier that is already present.
 */
#include "GalleryParameterTable.h"

#include <stdexcept>

int GalleryParameterTable::addParameter (std::string identifier, ParameterRange range, float defaultValue)
{
    // This is a linear search over every entry, so parameters and display entries share one set of
    // identifiers. A repeated identifier throws before anything is appended.
    if (indexOf (identifier) >= 0)
        throw std::invalid_argument ("gallery parameter added twice: " + identifier);

    Entry entry;
    entry.identifier = std::move (identifier);
    entry.range = std::move (range);
    entry.defaultValue = defaultValue;
    entries.push_back (std::move (entry));
    // The index is the position just filled: the first entry gets 0 and the fifth gets 4.
    return size() - 1;
}

int GalleryParameterTable::addDisplayEntry (std::string identifier, int displayValueCount)
{
    // The same duplicate rule applies to display entries. A display entry can never reuse a
    // parameter's identifier, nor the other way round.
    if (indexOf (identifier) >= 0)
        throw std::invalid_argument ("gallery entry added twice: " + identifier);

    Entry entry;
    entry.identifier = std::move (identifier);
    entry.displayValueCount = displayValueCount;
    entry.displayOnly = true;
    entries.push_back (std::move (entry));
    return size() - 1;
}

ParameterRange GalleryParameterTable::makeRange (float minimum, float maximum, RangeKind kind, uint32_t flags,
                                                 std::vector<std::string> valueLabels)
{
    ParameterRange range;
    range.minimum = minimum;
    range.maximum = maximum;
    range.kind = kind;
    range.flags = flags;
    range.valueLabels = std::move (valueLabels);
    return range;
}

int GalleryParameterTable::indexOf (const std::string& identifier) const
{
    // Returns the first match. On an empty table, or for an identifier that is absent, the result
    // is -1.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].identifier == identifier)
            return (int) i;

    return -1;
}
