#include "ui/controls/SamplePeakCache.h"

#include <algorithm>

void SamplePeakCache::build (const float* samples, uint64_t count)
{
    clear();

    if (samples == nullptr || count == 0)
        return;

    sampleCount = count;

    // Level 0 from the samples; each later level from the one below, while a level
    // still has two blocks or more to merge.
    auto blocks = count / blockFactor;

    if (blocks < 2)
        return;

    {
        Level level;
        level.blockSize = blockFactor;
        level.minima.resize ((size_t) blocks);
        level.maxima.resize ((size_t) blocks);

        for (uint64_t b = 0; b < blocks; ++b)
        {
            const auto* block = samples + b * blockFactor;
            auto low = block[0], high = block[0];

            for (uint64_t k = 1; k < blockFactor; ++k)
            {
                low = std::min (low, block[k]);
                high = std::max (high, block[k]);
            }

            level.minima[(size_t) b] = low;
            level.maxima[(size_t) b] = high;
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
            level.minima[(size_t) b] = *std::min_element (below.minima.begin() + (std::ptrdiff_t) first,
                                                          below.minima.begin() + (std::ptrdiff_t) (first + blockFactor));
            level.maxima[(size_t) b] = *std::max_element (below.maxima.begin() + (std::ptrdiff_t) first,
                                                          below.maxima.begin() + (std::ptrdiff_t) (first + blockFactor));
        }

        levels.push_back (std::move (level));
    }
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
        // The largest block that starts here and fits in the run; a single sample when none does.
        const Level* best = nullptr;

        for (const auto& level : levels)
        {
            if (position % level.blockSize != 0 || position + level.blockSize > end)
                break;

            best = &level;
        }

        if (best == nullptr)
        {
            low = std::min (low, samples[position]);
            high = std::max (high, samples[position]);
            ++position;
            continue;
        }

        const auto block = (size_t) (position / best->blockSize);
        low = std::min (low, best->minima[block]);
        high = std::max (high, best->maxima[block]);
        position += best->blockSize;
    }

    return { low, high };
}
