/*
 * Owns a kernel's parameter table: each index slot holds a host parameter or a display-only entry.
 * Raw pointers to the host parameters are also kept in the order they were added. Each ramp state
 * gets the shared request counter when its parameter is added, and renderRamps reads that counter
 * to skip work while nothing changes.
 */
#include "engine/ParameterList.h"

#include "engine/ParameterBufferList.h"

#include <stdexcept>

ParameterList::ParameterList (int tableSize)
    : entries ((size_t) tableSize)
{
}

ParameterList::~ParameterList() = default;

std::vector<int64_t> ParameterList::getRandomizeExclusions() const
{
    return {};
}

std::vector<int64_t> ParameterList::getMomentaryIndices() const
{
    return {};
}

ParameterBase* ParameterList::getEntry (int index) const noexcept
{
    jassert (juce::isPositiveAndBelow (index, (int) entries.size()));
    return juce::isPositiveAndBelow (index, (int) entries.size()) ? entries[(size_t) index].get() : nullptr;
}

Parameter* ParameterList::getParameter (int index) const noexcept
{
    // Display-only entries are not Parameters, so the cast gives null for them as well as for
    // empty slots.
    return dynamic_cast<Parameter*> (getEntry (index));
}

Parameter* ParameterList::findParameter (const std::string& identifier) const noexcept
{
    // A linear scan by string comparison, over host parameters only.
    for (auto* p : ordered)
        if (p->getIdentifier() == identifier)
            return p;

    return nullptr;
}

Parameter& ParameterList::addParameter (int index, const char* identifier, const ParameterRange& range, float defaultValue)
{
    if (! juce::isPositiveAndBelow (index, (int) entries.size()))
        throw std::out_of_range ("parameter index outside the table");

    auto parameter = std::make_unique<Parameter> (index, identifier, range, defaultValue);
    auto& result = *parameter;

    // Only parameters with a ramp state get the counter; every new ramp target is counted there,
    // which tells renderRamps to render again.
    if (auto* ramp = result.getRampHolder().getRampState())
        ramp->setRequestCounter (&rampRequests);

    entries[(size_t) index] = std::move (parameter);
    ordered.push_back (&result);
    return result;
}

void ParameterList::addDisplayEntry (std::unique_ptr<ParameterBase> entry)
{
    const auto index = entry->getIndex();

    if (! juce::isPositiveAndBelow (index, (int) entries.size()))
        throw std::out_of_range ("parameter index outside the table");

    entries[(size_t) index] = std::move (entry);
}

void ParameterList::renderRamps (int numSamples, ParameterBufferList& buffers) noexcept
{
    // The count is read before the ramps: a target asked for while they render is taken up now or next time.
    const auto requests = rampRequests.load (std::memory_order_acquire);

    // Example: once every ramp has settled over a 512-sample block, settledLength is 512. Another
    // 512-sample block with no new request renders nothing, and the buffer list keeps its last
    // pointers. A 256-sample block, or any new target, renders again.
    if (requests != rampRequestsSeen || numSamples != settledLength)
    {
        rampRequestsSeen = requests;
        auto settled = true;

        for (auto* parameter : ordered)
        {
            if (auto* ramp = parameter->getRampHolder().getRampState())
            {
                if (ramp->render (numSamples))
                    buffers.setBuffer (parameter->getIndex(), ramp->getBuffer());

                settled = settled && ramp->isSettledFor (numSamples);
            }
        }

        // -1 matches no length, so any ramp that has not settled forces a render on the next call.
        settledLength = settled ? numSamples : -1;
    }

    buffers.setBlockLength (numSamples);
}
