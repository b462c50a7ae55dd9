/*
 * Keeps one buffer pointer and written flag per table slot; the renderer fills them and the kernel
 * reads them back by index. Indices out of range assert in debug builds and are otherwise ignored,
 * reading as null or not written.
 */
#include "engine/ParameterBufferList.h"

#include <juce_core/juce_core.h>

ParameterBufferList::ParameterBufferList (int tableSize)
{
    resize (tableSize);
}

void ParameterBufferList::resize (int tableSize)
{
    // A negative size gives an empty list.
    entries.resize ((size_t) juce::jmax (0, tableSize));
}

const float* ParameterBufferList::getBuffer (int index) const noexcept
{
    jassert (juce::isPositiveAndBelow (index, (int) entries.size()));
    return juce::isPositiveAndBelow (index, (int) entries.size()) ? entries[(size_t) index].data : nullptr;
}

bool ParameterBufferList::wasWritten (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, (int) entries.size()) && entries[(size_t) index].written;
}

void ParameterBufferList::setBuffer (int index, const float* data) noexcept
{
    jassert (juce::isPositiveAndBelow (index, (int) entries.size()));

    if (juce::isPositiveAndBelow (index, (int) entries.size()))
        entries[(size_t) index] = { data, true };
}
