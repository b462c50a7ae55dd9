/*
 * Turns the collected gallery table into the engine's parameter list. Each table index becomes the
 * same index in the list.
 */
#include "GalleryParameterList.h"

#include "engine/ParameterUI.h"

GalleryParameterList::GalleryParameterList (const GalleryParameterTable& table) : ParameterList (table.size())
{
    const auto& tableEntries = table.getEntries();

    for (int index = 0; index < (int) tableEntries.size(); ++index)
    {
        const auto& entry = tableEntries[(size_t) index];

        // Display-only entries become UI entries carrying their display value count. Every other
        // entry becomes a host parameter with its range and default.
        if (entry.displayOnly)
            addDisplayEntry (std::make_unique<ParameterUI> (index, entry.identifier, entry.displayValueCount));
        else
            addParameter (index, entry.identifier.c_str(), entry.range, entry.defaultValue);
    }
}

std::vector<int64_t> GalleryParameterList::getMixIndices() const
{
    // The gallery has no mix parameters, so the list is empty.
    return {};
}
