#pragma once

#include "engine/Parameter.h"
#include "engine/ParameterBase.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class ParameterBufferList;

//==============================================================================
/**
    A kernel's parameter table: every entry by its index, plus the ordered
    list of host parameters (the order in which the host sees them).

    Built once on the message thread; afterwards the table itself never changes
    and may be read from any thread.
*/
class ParameterList
{
public:
    /** An empty table with `tableSize` index slots. */
    explicit ParameterList (int tableSize);
    virtual ~ParameterList();

    //==============================================================================
    /** The indices of the mix parameters. */
    virtual std::vector<int64_t> getMixIndices() const = 0;
    /** The indices the dice command never draws. */
    virtual std::vector<int64_t> getRandomizeExclusions() const;
    /** The indices of parameters that only hold while a control is pressed (a trigger): a change
        of one never enters the undo history. */
    virtual std::vector<int64_t> getMomentaryIndices() const;

    //==============================================================================
    /** Number of index slots. */
    int getTableSize() const noexcept { return (int) entries.size(); }
    /** The entry at an index (null for an empty slot). */
    ParameterBase* getEntry (int index) const noexcept;
    /** The host parameter at an index, or null for a display-only entry. */
    Parameter* getParameter (int index) const noexcept;
    /** The host parameters in host order. */
    const std::vector<Parameter*>& getOrderedParameters() const noexcept { return ordered; }
    /** The host parameter with an identifier, or null. Not for the audio thread. */
    Parameter* findParameter (const std::string& identifier) const noexcept;

    //==============================================================================
    /** The smoothing length in samples (0 until the processor prepares). Any thread. */
    uint64_t getRampLength() const noexcept { return rampLength.load (std::memory_order_relaxed); }
    void setRampLength (uint64_t samples) noexcept { rampLength.store (samples, std::memory_order_relaxed); }

    /** Renders every smoothed parameter's next `numSamples` (at most 4096) into its
        ramp buffer and points the buffer list at it. When every ramp is settled, no new target was
        asked for and the length is the last one, nothing needs rendering and nothing is touched.
        Always the same buffer list. Audio thread. */
    void renderRamps (int numSamples, ParameterBufferList& buffers) noexcept;

protected:
    /** Stores a host parameter at its index and appends it to the ordered list. */
    Parameter& addParameter (int index, const char* identifier, const ParameterRange& range, float defaultValue);
    /** Stores a display-only entry at its index. */
    void addDisplayEntry (std::unique_ptr<ParameterBase> entry);

private:
    std::vector<std::unique_ptr<ParameterBase>> entries;
    std::vector<Parameter*> ordered;
    std::atomic<uint64_t> rampLength { 0 };
    std::atomic<uint32_t> rampRequests { 0 }; // counts every new ramp target
    uint32_t rampRequestsSeen = 0;
    int settledLength = -1; // the render length for which every ramp is settled, or -1

    JUCE_DECLARE_NON_COPYABLE (ParameterList)
};
