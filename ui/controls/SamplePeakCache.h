#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <functional>
#include <vector>

//==============================================================================
/**
    The minimum and maximum of any run of a channel's samples, found without
    walking every sample of the run.

    Built once per channel: level 0 holds the minimum and maximum of each
    block of 64 samples, every further level those of 16 blocks of the level
    below, until a level has fewer than two blocks. A query then covers its run
    with the largest whole blocks that fit and reads single samples only at the
    ragged ends, so a run of any length costs a few hundred reads. The answer is
    exactly what a walk over the run would give.

    The cache reads the samples while it is built and keeps no pointer to
    them, so it can be built on one thread (a loader's) and moved to another.
    Any one thread at a time; building allocates, a query does not.
*/
class SamplePeakCache
{
public:
    /** The samples per block of level 0. */
    static constexpr uint64_t baseBlockSize = 64;
    /** The blocks of one level that make one block of the next. */
    static constexpr uint64_t blockFactor = 16;

    /** The minimum and maximum of a run. */
    struct Range
    {
        float minimum = 0.0f;
        float maximum = 0.0f;
    };

    SamplePeakCache() = default;
    SamplePeakCache (SamplePeakCache&&) noexcept = default;
    SamplePeakCache& operator= (SamplePeakCache&&) noexcept = default;

    /** Builds the levels for `count` samples (none for null or 0); walks every sample once.
        Allocates about count / 30 floats. `shouldStop`, when given, is asked every million
        samples or so: when it answers true the cache stops, empty, and build returns false. */
    bool build (const float* samples, uint64_t count, const std::function<bool()>& shouldStop = {});

    /** Forgets the levels. */
    void clear();

    /** The minimum and maximum of `length` samples from `start`, read from the same samples the
        cache was built from. The run is clamped to the samples; an empty run gives 0, 0.
        Never allocates. */
    Range find (const float* samples, uint64_t start, uint64_t length) const noexcept;

    /** The sample count the cache was built for. */
    uint64_t getSampleCount() const noexcept { return sampleCount; }
    /** The number of levels (0 for fewer than two base blocks). */
    size_t getNumLevels() const noexcept { return levels.size(); }

private:
    struct Level
    {
        uint64_t blockSize = 0;
        std::vector<float> minima, maxima;
    };

    uint64_t sampleCount = 0;
    std::vector<Level> levels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SamplePeakCache)
};
