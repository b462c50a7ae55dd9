#pragma once

#include <vector>

//==============================================================================
/**
    The block's sample buffers by parameter table index: after
    ParameterList::renderRamps, the entry of every smoothed parameter points at
    that many valid samples of its ramp. Stepped parameters have no entry.

    The entries are sized once, before audio runs; rendering only writes them.
*/
class ParameterBufferList
{
public:
    /** One slot per table index. Message thread; allocates. */
    explicit ParameterBufferList (int tableSize = 0);
    virtual ~ParameterBufferList() = default;

    /** Sizes the list for a table (message thread; allocates). */
    void resize (int tableSize);

    /** The samples of a parameter's last render, or null when it has none. Audio thread. */
    const float* getBuffer (int index) const noexcept;

    /** Whether the entry was written by a render. */
    bool wasWritten (int index) const noexcept;

    /** The sample count of the last render. */
    int getBlockLength() const noexcept { return blockLength; }

    /** Called by the renderer. Audio thread. */
    void setBuffer (int index, const float* data) noexcept;
    void setBlockLength (int numSamples) noexcept { blockLength = numSamples; }

private:
    struct Entry
    {
        const float* data = nullptr;
        bool written = false;
    };

    std::vector<Entry> entries;
    int blockLength = 0;
};
