#include "ui/controls/SamplePeakCache.h"

#include <algorithm>

namespace
{
/** Base blocks built between two questions whether to stop: about a million samples. */
constexpr uint64_t blocksBetweenStopChecks = 1 << 14;
} // namespace

bool SamplePeakCache::build (const float* samples, uint64_t count, const std::function<bool()>& shouldStop)
{
    clear();

    if (samples == nullptr || count == 0)
        return true;

    sampleCount = count;

    // Level 0 from the samples; each later level from the one below, while a level
    // still has two blocks or more to merge.
    auto blocks = count / baseBlockSize;

    if (blocks < 2)
        return true;

    {
        Level level;
        level.blockSize = baseBlockSize;
        level.minima.resize ((size_t) blocks);
        level.maxima.resize ((size_t) blocks);

        for (uint64_t b = 0; b < blocks; ++b)
        {
            if (b % blocksBetweenStopChecks == 0 && shouldStop != nullptr && shouldStop())
            {
                clear();
                return false;
            }

            const auto range = juce::FloatVectorOperations::findMinAndMax (samples + b * baseBlockSize, (int) baseBlockSize);
            level.minima[(size_t) b] = range.getStart();
            level.maxima[(size_t) b] = range.getEnd();
        }

        levels.push_back (std::move (level));
    }

    while ((blocks = levels.back().minima.size() / blockFactor) >= 2)
    {
        const auto& below = levels.back();
        Level level;
        level.blockSize = below.blockSize * blockFactor;
        level.minima.resize ((size_t) blocks);
        level.maxima.resize ((size_t) blocks);

        for (uint64_t b = 0; b < blocks; ++b)
        {
            const auto first = (size_t) (b * blockFactor);
            level.minima[(size_t) b] = juce::FloatVectorOperations::findMinimum (below.minima.data() + first, (int) blockFactor);
            level.maxima[(size_t) b] = juce::FloatVectorOperations::findMaximum (below.maxima.data() + first, (int) blockFactor);
        }

        levels.push_back (std::move (level));
    }

    return true;
}

void SamplePeakCache::clear()
{
    sampleCount = 0;
    levels.clear();
}

SamplePeakCache::Range SamplePeakCache::find (const float* samples, uint64_t start, uint64_t length) const noexcept
{
    if (samples == nullptr || start >= sampleCount || length == 0)
        return {};

    const auto end = start + std::min (length, sampleCount - start);
    auto low = samples[start], high = samples[start];
    auto position = start;

    while (position < end)
    {
        // The largest block that starts here and fits in the run.
        const Level* best = nullptr;

        for (const auto& level : levels)
        {
            if (position % level.blockSize != 0 || position + level.blockSize > end)
                break;

            best = &level;
        }

        if (best == nullptr)
        {
            // None fits: the samples up to the next base block, or to the end of the run.
            const auto next = std::min (end, (position / baseBlockSize + 1) * baseBlockSize);
            const auto range = juce::FloatVectorOperations::findMinAndMax (samples + position, (int) (next - position));
            low = std::min (low, range.getStart());
            high = std::max (high, range.getEnd());
            position = next;
            continue;
        }

        const auto block = (size_t) (position / best->blockSize);
        low = std::min (low, best->minima[block]);
        high = std::max (high, best->maxima[block]);
        position += best->blockSize;
    }

    return { low, high };
}
