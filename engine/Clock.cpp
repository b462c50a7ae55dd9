#include "engine/Clock.h"

#include "engine/SharedRandom.h"

#include <algorithm>
#include <cmath>

namespace
{
/** A remainder in [0, m) for any sign of x (m > 0). */
inline int64_t positiveModulo (int64_t x, int64_t m) noexcept
{
    const auto r = x % m;
    return r < 0 ? r + m : r;
}

/** The largest magnitude a position or length in samples or grid cells takes: far beyond any song,
    and far enough inside int64_t that sums with a block's length cannot overflow. */
constexpr double wholeLimit = 4.0e18;

/** x held to ±wholeLimit, NaN as 0: converting a double beyond int64_t's range (a host's song
    position of 1e300 quarters, a tempo near 0) to a whole number is undefined. */
inline double heldWhole (double x) noexcept
{
    return x > -wholeLimit ? std::min (x, wholeLimit) : (x == x ? -wholeLimit : 0.0);
}

constexpr double gridToleranceQuarters = 1.0e-8;
} // namespace

void Clock::setTransport (double tempoBpm, double songPositionQuarters, bool isPlaying) noexcept
{
    if (! playing && isPlaying)
        lastTick = -1;

    if (std::isfinite (tempoBpm) && tempoBpm > 0.0)
        tempo = tempoBpm;

    if (std::isfinite (songPositionQuarters))
        songPosition = songPositionQuarters;

    playing = isPlaying;

    if (! playing)
        armed = false;
}

void Clock::setDivision (double stepsPerQuarter) noexcept
{
    if (std::isfinite (stepsPerQuarter) && stepsPerQuarter > 0.0)
    {
        division = stepsPerQuarter;
        updateGrid();
    }
}

void Clock::updateGrid() noexcept
{
    ticksPerStep = std::max<int64_t> (1, (int64_t) heldWhole (std::round ((double) ticksPerQuarter / division)));
    samplesPerStep = std::max<int64_t> (1, (int64_t) heldWhole (std::floor (samplesPerBeat / division)));
    swingDelay = (int64_t) heldWhole (std::floor (swing * (double) samplesPerStep));
}

bool Clock::randomGate() noexcept
{
    const auto x = SharedRandom::next() % 1001;
    return std::round (probability * 10.0) >= (double) x;
}

int64_t Clock::gridIndex (double position, double cellsPerQuarter) noexcept
{
    // floor() without a library call: truncate, then step down for negative fractions.
    const auto x = heldWhole (cellsPerQuarter * (position + gridToleranceQuarters));
    const auto truncated = (int64_t) x;
    return (double) truncated > x ? truncated - 1 : truncated;
}

void Clock::beginSegment (int numSamples, int startOffset) noexcept
{
    juce::ignoreUnused (numSamples);

    samplesPerBeat = (double) (int64_t) heldWhole (60.0 / tempo * sampleRate);
    beatsPerSample = tempo / 60.0 / sampleRate;
    segmentBase = songPosition + (double) startOffset * beatsPerSample;
    blockPosition = (int64_t) heldWhole (std::floor (samplesPerBeat * segmentBase));
    updateGrid();
}

int Clock::renderRange (float* triggers, int from, int to, bool stopAtFirstTrigger) noexcept
{
    if (! synced)
    {
        const auto period = (double) periodMs / 1000.0 * sampleRate;
        const auto longPeriod = std::max (1, (int) ((1.0 + swing) * period));
        const auto shortPeriod = std::max (1, (int) ((1.0 - swing) * period));

        for (int i = from; i < to; ++i)
        {
            auto fired = false;

            if (freeRunCounter == 0)
            {
                fired = randomGate();
                triggers[i] = fired ? 1.0f : 0.0f;
            }

            if (++freeRunCounter >= (secondHalf ? shortPeriod : longPeriod))
            {
                freeRunCounter = 0;
                secondHalf = ! secondHalf;
            }

            songPosition = segmentBase + (double) (i + 1) * beatsPerSample;

            if (fired && stopAtFirstTrigger)
                return i;
        }

        return to;
    }

    const auto onGrid = positiveModulo (tickOffset, ticksPerStep);

    if (swing <= 0.0 && ! armed)
        return renderUnswung (triggers, from, to, stopAtFirstTrigger, onGrid);

    for (int i = from; i < to; ++i)
    {
        songPosition = segmentBase + (double) (i + 1) * beatsPerSample;
        const auto tick = gridIndex (songPosition, ticksPerQuarter);

        if (tick != lastTick)
        {
            if (positiveModulo (tick, ticksPerStep) == onGrid)
                armed = true;

            lastTick = tick;
        }

        if (! armed)
            continue;

        const auto fires = [&]
        {
            if (swing <= 0.0)
                return true;

            const auto step = (int64_t) std::floor ((double) tick / (double) ticksPerStep);
            const auto phase = positiveModulo (blockPosition + i, samplesPerStep);
            return positiveModulo (step, 2) != 1 || (swingDelay <= phase && (double) phase < 0.95 * (double) samplesPerStep);
        }();

        if (! fires)
            continue;

        armed = false;

        if (playing && randomGate())
        {
            triggers[i] = 1.0f;

            if (stopAtFirstTrigger)
                return i;
        }
    }

    return to;
}

int Clock::renderUnswung (float* triggers, int from, int to, bool stopAtFirstTrigger, int64_t onGrid) noexcept
{
    // Without swing a trigger can only fall on a sample where the tick changes, and the tick
    // never falls as the song position grows: the samples between two changes are skipped
    // by a binary search for the next change, which lands where the sample-by-sample scan
    // would. Only the first sample can differ from the last tick the other way (the host
    // jumped back), so it is looked at on its own before any search.
    const auto positionAt = [this] (int i) { return segmentBase + (double) (i + 1) * beatsPerSample; };
    const auto tickAt = [&] (int i) { return gridIndex (positionAt (i), ticksPerQuarter); };

    auto i = from;

    while (i < to)
    {
        auto low = i, high = to - 1; // the first change lies in [low, high]

        if (tickAt (i) != lastTick)
            high = i;
        else if (tickAt (to - 1) == lastTick)
            break;

        while (low < high)
        {
            const auto middle = low + (high - low) / 2;

            if (tickAt (middle) != lastTick)
                high = middle;
            else
                low = middle + 1;
        }

        const auto tick = tickAt (low);
        lastTick = tick;
        songPosition = positionAt (low);

        if (positiveModulo (tick, ticksPerStep) == onGrid && playing && randomGate())
        {
            triggers[low] = 1.0f;

            if (stopAtFirstTrigger)
                return low;
        }

        i = low + 1;
    }

    if (to > from)
        songPosition = positionAt (to - 1);

    return to;
}

void Clock::renderTriggers (float* triggers, int numSamples, int startOffset) noexcept
{
    beginSegment (numSamples, startOffset);
    renderRange (triggers, 0, numSamples, false);
}
