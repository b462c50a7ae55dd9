#pragma once

#include "engine/ParameterRange.h"

#include <string>
#include <vector>

//==============================================================================
/**
    The kit gallery's parameters, collected while its pages are described: each
    kit page adds the host parameters and display-only entries its controls need
    and gets back their table indices, which follow one another from 0 in the
    order they were added.

    Describing the pages twice in the same order (once for the processor's
    parameter table, once for the editor's design) gives the same indices.
    Message thread only; allocates.
*/
class GalleryParameterTable
{
public:
    /** One entry: a host parameter, or a display-only entry when `displayOnly` is set. */
    struct Entry
    {
        std::string identifier;
        ParameterRange range;
        float defaultValue = 0.0f;
        int displayValueCount = 0;
        bool displayOnly = false;
    };

    GalleryParameterTable() = default;

    //==============================================================================
    /** Adds a host parameter (identifiers must be unique and hold no ':'); returns its index. */
    int addParameter (std::string identifier, ParameterRange range, float defaultValue);
    /** Adds a display-only entry with `displayValueCount` display values; returns its index. */
    int addDisplayEntry (std::string identifier, int displayValueCount);

    /** A range from its bounds, kind, flags and optional value labels. */
    static ParameterRange makeRange (float minimum, float maximum, RangeKind kind, uint32_t flags = noRangeFlags,
                                     std::vector<std::string> valueLabels = {});

    //==============================================================================
    /** Every entry, in index order. */
    const std::vector<Entry>& getEntries() const noexcept { return entries; }
    int size() const noexcept { return (int) entries.size(); }
    /** The index of an identifier, or -1. */
    int indexOf (const std::string& identifier) const;

private:
    std::vector<Entry> entries;
};
