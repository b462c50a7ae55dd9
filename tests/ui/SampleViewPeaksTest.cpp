/*
 * Checks the peak cache and the waveform row against a plain walk over the same samples. Every
 * sample array is followed by a guard of 1000.0f values, so any read past the last sample shows up
 * as a peak far above 1. The cache tests compare `find` with `std::minmax_element` over the same
 * run. The row tests set a width, direction and visible range, then rebuild each point's expected
 * position and window from the zoom and compare the envelopes exactly. Other tests cover line
 * mode, mirrored reversed rows and when `updatePeaks` recomputes.
 */
#include "UITestSupport.h"

#include "ui/controls/SamplePeakCache.h"
#include "ui/controls/SampleWaveform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
/** Noise with a few spikes, followed (past the count) by a guard of huge values that no read
    may reach. */
struct GuardedSamples
{
    // The vector holds count plus guard values, all 1000.0f at first; the constructor overwrites
    // only the first count of them.
    explicit GuardedSamples (uint64_t sampleCount) : count (sampleCount), data ((size_t) sampleCount + guard, 1000.0f)
    {
        // A fixed seed gives the same noise on every run. The noise lies in [-0.8, 0.8), so the
        // three spikes below are the extremes of any run that contains them.
        juce::Random random (7);

        for (size_t i = 0; i < (size_t) count; ++i)
            data[i] = random.nextFloat() * 1.6f - 0.8f;

        // Spikes on the first, a middle and the last sample; with 1000 samples the middle one is
        // index 333.
        data[0] = 0.95f;
        data[(size_t) count / 3] = -0.97f;
        data[(size_t) count - 1] = 0.99f;
    }

    const float* samples() const { return data.data(); }

    /** The minimum and maximum of a run, by walking it. */
    std::pair<float, float> walk (uint64_t start, uint64_t length) const
    {
        // There is no bounds check, so callers keep start + length within count and length at
        // least 1; otherwise the guard values appear in the result.
        const auto first = data.begin() + (std::ptrdiff_t) start;
        const auto [low, high] = std::minmax_element (first, first + (std::ptrdiff_t) length);
        return { *low, *high };
    }

    static constexpr size_t guard = 4096;
    uint64_t count;
    std::vector<float> data;
};

/** A row of a given width over guarded samples. */
struct Row
{
    // Only `count` is passed on, so the guard lies outside the samples the row knows of.
    Row (const GuardedSamples& s, int width)
    {
        row.setSize (width, 100);
        row.setSamples (s.samples(), s.count, {});
    }

    SampleWaveform row;
};
} // namespace

//==============================================================================
TEST (SampleViewPeaks, TheCacheFindsWhatAWalkOverTheRunFinds)
{
    // An odd count of 300007 leaves the last stretch short of any power-of-two size, and asserting
    // at least three levels makes the runs cross several of them.
    const GuardedSamples s (300007);
    SamplePeakCache cache;
    cache.build (s.samples(), s.count);
    ASSERT_GE (cache.getNumLevels(), 3u);

    struct Run
    {
        uint64_t start, length;
    };

    // The runs include single samples, the whole count, runs ending exactly on the last sample
    // (299990 + 17 = 300007) and starts and lengths one off powers of two (4095 + 65538).
    const Run runs[] = {
        { 0, 1 },          { 0, 16 },         { 0, 300007 },    { 1, 15 },      { 3, 5000 },
        { 4096, 65536 },   { 4095, 65538 },   { 299990, 17 },   { 100001, 1 },  { 12345, 200000 },
        { 299000, 1007 },  { 65535, 2 },      { 16, 256 * 16 }, { 17, 4095 },   { 150000, 150007 },
    };

    for (const auto& run : runs)
    {
        const auto found = cache.find (s.samples(), run.start, run.length);
        const auto [low, high] = s.walk (run.start, run.length);
        // Exact equality holds because a minimum or maximum is always one of the stored samples,
        // with no arithmetic on it.
        EXPECT_EQ (found.minimum, low) << run.start << " + " << run.length;
        EXPECT_EQ (found.maximum, high) << run.start << " + " << run.length;
    }
}

TEST (SampleViewPeaks, ACacheRunThatReachesPastTheSamplesStopsAtTheLastSample)
{
    const GuardedSamples s (1000);
    SamplePeakCache cache;
    cache.build (s.samples(), s.count);

    // 990 + 500 runs 490 past the count of 1000, so the result must match a walk over only the
    // last 10 samples.
    const auto tail = cache.find (s.samples(), 990, 500);
    const auto [low, high] = s.walk (990, 10);
    EXPECT_EQ (tail.minimum, low);
    EXPECT_EQ (tail.maximum, high);

    // A run that starts at the count holds no samples and gives zero for both peaks.
    const auto outside = cache.find (s.samples(), 1000, 16);
    EXPECT_EQ (outside.minimum, 0.0f);
    EXPECT_EQ (outside.maximum, 0.0f);
}

//==============================================================================
TEST (SampleViewPeaks, AtEveryZoomEachPointShowsTheMinimumAndMaximumOfItsOwnSamples)
{
    struct Zoom
    {
        uint64_t count;
        int width;
        float start, end;
        bool reversed;
    };

    // Each case sets the sample count, row width, visible fractions and direction.
    const Zoom zooms[] = {
        { 48000, 600, 0.0f, 1.0f, false },      // whole sample, 80 samples a pixel
        { 48000, 6000, 0.3f, 0.4f, false },     // ten view widths, zoomed into the middle
        { 48000, 6000, 0.9f, 1.0f, false },     // the right edge at the deepest zoom
        { 300007, 601, 0.0f, 1.0f, false },     // steps that are not whole samples
        { 300007, 4000, 0.71f, 0.86f, false },
        { 300007, 601, 0.0f, 1.0f, true },      // reversed: the first point ends at the last sample
        { 300007, 3000, 0.8f, 0.9f, true },
        { 1000, 450, 0.0f, 1.0f, false },       // barely two samples a point
    };

    for (const auto& zoom : zooms)
    {
        const GuardedSamples s (zoom.count);
        Row r (s, zoom.width);
        r.row.setReversed (zoom.reversed);
        r.row.setVisibleRange (zoom.start, zoom.end);

        const auto points = r.row.getPointCount();
        const auto& upper = r.row.getUpperEnvelope();
        const auto& lower = r.row.getLowerEnvelope();
        const auto& positions = r.row.getPositions();
        ASSERT_FALSE (r.row.isLineMode());
        // For example, a width of 6000 over 0.3..0.4 gives lround(600) = 600 points.
        EXPECT_EQ (points, (size_t) std::lround (zoom.width * (zoom.end - zoom.start))) << "one point per visible pixel";

        const auto count = (double) zoom.count;
        // Samples per point: 48000 over 600 points is 80, while 300007 over 601 is about 499.18,
        // which the next line truncates to a window of 499.
        const auto step = (double) (zoom.end - zoom.start) * count / (double) points;
        const auto length = (uint64_t) step;

        for (size_t i = 0; i < points; ++i)
        {
            // Forward, a point covers the samples from its position; reversed, those before it.
            const auto position = zoom.reversed ? count * (1.0 - zoom.start) - (double) i * step
                                                : count * zoom.start + (double) i * step;
            // The tolerance scales with the count, e.g. 0.048 samples at 48000, which leaves room
            // for the float start and end.
            ASSERT_NEAR (positions[i], position, 1.0e-6 * count);

            // For a reversed point the window ends at its position, so point 0 at start 0 reads
            // from count − step. The clamp keeps first + length within the count.
            const auto from = std::floor (zoom.reversed ? position - step : position);
            const auto first = (uint64_t) std::clamp (from, 0.0, count - (double) length);
            const auto [low, high] = s.walk (first, length);

            // Any mismatch stops this zoom at the first failing point rather than reporting every
            // point after it.
            ASSERT_EQ (upper[i], high) << "point " << i << " of " << zoom.count << " at " << zoom.start;
            ASSERT_EQ (lower[i], low) << "point " << i << " of " << zoom.count << " at " << zoom.start;
        }
    }
}

TEST (SampleViewPeaks, NoPointEverReadsPastTheLastSample)
{
    struct Zoom
    {
        uint64_t count;
        int width;
        float start, end;
        bool reversed;
    };

    // The cases include tiny counts, fractional steps and slivers at the right edge, in both
    // directions.
    const Zoom zooms[] = {
        { 1000, 100, 0.0f, 1.0f, true },        // the first reversed point starts at the end
        { 1001, 333, 0.0f, 1.0f, false },       // fractional steps up to the right edge
        { 7, 3, 0.0f, 1.0f, false },            // a handful of samples
        { 100000, 9000, 0.9999f, 1.0f, false }, // a sliver at the right edge (line mode)
        { 100000, 700, 0.95f, 1.0f, true },
        { 2, 1, 0.0f, 1.0f, true },
    };

    for (const auto& zoom : zooms)
    {
        const GuardedSamples s (zoom.count);
        Row r (s, zoom.width);
        r.row.setReversed (zoom.reversed);
        r.row.setVisibleRange (zoom.start, zoom.end);

        const auto points = r.row.getPointCount();
        ASSERT_GT (points, 0u);

        for (size_t i = 0; i < points; ++i)
        {
            // The samples stay within [-0.97, 0.99], so a peak above 1 or below −1 can only come
            // from the guard.
            EXPECT_LE (r.row.getUpperEnvelope()[i], 1.0f) << zoom.count << " point " << i;
            EXPECT_GE (r.row.getLowerEnvelope()[i], -1.0f) << zoom.count << " point " << i;

            // Windows are checked only outside line mode.
            if (! r.row.isLineMode())
            {
                const auto window = r.row.getPointWindow (i);
                EXPECT_LE (window.start + window.length, zoom.count) << zoom.count << " point " << i;
            }
        }
    }
}

TEST (SampleViewPeaks, TheFirstReversedPointShowsTheLastSamples)
{
    const GuardedSamples s (1000);
    // 1000 samples over 100 pixels gives ten samples a point; reversed, point 0 covers samples 990
    // to 999, which hold the 0.99 spike.
    Row r (s, 100); // ten samples a point
    r.row.setReversed (true);

    const auto [low, high] = s.walk (990, 10);
    EXPECT_EQ (r.row.getUpperEnvelope()[0], high);
    EXPECT_EQ (r.row.getUpperEnvelope()[0], 0.99f); // the spike on the last sample
    EXPECT_EQ (r.row.getLowerEnvelope()[0], low);
}

TEST (SampleViewPeaks, ReversedRowsMirrorTheForwardRowOfTheMirroredRange)
{
    // 4800 samples over 600 pixels: whole samples a point, so the mirror is exact.
    const std::pair<float, float> ranges[] = { { 0.0f, 1.0f }, { 0.25f, 0.75f }, { 0.5f, 1.0f }, { 0.0f, 0.5f } };

    for (const auto& [start, end] : ranges)
    {
        const GuardedSamples s (4800);
        // The width is scaled so that 600 points are visible, e.g. 1200 pixels for 0.25..0.75,
        // which gives 2400 samples over 600 points, four samples each.
        const auto width = (int) std::lround (600.0f / (end - start));
        Row forward (s, width), reversed (s, width);
        // The forward row shows the mirrored range (1 − end, 1 − start) of the same samples.
        forward.row.setVisibleRange (1.0f - end, 1.0f - start);
        reversed.row.setReversed (true);
        reversed.row.setVisibleRange (start, end);

        const auto points = reversed.row.getPointCount();
        ASSERT_EQ (points, forward.row.getPointCount());
        EXPECT_EQ (reversed.row.getPositions()[0], 4800.0 * (1.0 - start)) << "point 0 reads from count × (1 − start)";
        EXPECT_LT (reversed.row.getPositions()[1], reversed.row.getPositions()[0]) << "later points step backwards";

        for (size_t i = 0; i < points; ++i)
        {
            // Reversed point i must equal forward point points − 1 − i exactly.
            ASSERT_EQ (reversed.row.getUpperEnvelope()[i], forward.row.getUpperEnvelope()[points - 1 - i]) << start << " point " << i;
            ASSERT_EQ (reversed.row.getLowerEnvelope()[i], forward.row.getLowerEnvelope()[points - 1 - i]) << start << " point " << i;
        }
    }
}

TEST (SampleViewPeaks, FewerThanTwoSamplesAPointDrawALineThroughTheInterpolatedSamples)
{
    const std::vector<float> ramp { 0.0f, 0.5f, -0.5f, 1.0f, 0.25f, -1.0f, 0.75f, 0.0f };

    struct Case
    {
        int width;
        float start, end;
        bool reversed;
    };

    // Widths of 8, 16 and 40 over the shown fractions give one, one half and one fifth of a sample
    // a point, all below two, so every case is in line mode.
    const Case cases[] = { { 8, 0.0f, 1.0f, false }, { 16, 0.0f, 1.0f, false }, { 40, 0.25f, 0.75f, false }, { 16, 0.0f, 1.0f, true } };

    for (const auto& c : cases)
    {
        SampleWaveform row;
        row.setSize (c.width, 50);
        row.setSamples (ramp.data(), ramp.size(), {});
        row.setReversed (c.reversed);
        row.setVisibleRange (c.start, c.end);

        ASSERT_TRUE (row.isLineMode()) << c.width;

        for (size_t i = 0; i < row.getPointCount(); ++i)
        {
            const auto p = row.getPositions()[i];
            // Expected values interpolate linearly between the neighbours of p. For example p =
            // 2.5 gives −0.5 + 0.5 × (1.0 − (−0.5)) = 0.25, and k = 7 uses the last sample alone.
            const auto k = (size_t) std::clamp (std::floor (p), 0.0, 7.0);
            const auto expected = k >= 7 ? ramp[7] : ramp[k] + (float) (p - (double) k) * (ramp[k + 1] - ramp[k]);
            EXPECT_NEAR (row.getUpperEnvelope()[i], expected, 1.0e-6f) << c.width << " point " << i << " at " << p;
        }
    }
}

TEST (SampleViewPeaks, ARowWithoutSamplesIsAFlatLineAndChangesComputeOnce)
{
    SampleWaveform row;
    row.setSize (300, 60);
    // With no samples there is still one point per pixel, each at zero.
    ASSERT_EQ (row.getPointCount(), 300u);

    for (auto v : row.getUpperEnvelope())
        EXPECT_EQ (v, 0.0f);

    const GuardedSamples s (3000);
    row.setSamples (s.samples(), s.count, {});
    row.setVisibleRange (0.1f, 0.2f);
    row.setReversed (true);
    row.setVisibleRange (0.0f, 0.5f);
    // Several setter calls in a row lead to a single recompute; the second call finds nothing
    // pending.
    EXPECT_TRUE (row.updatePeaks());
    EXPECT_FALSE (row.updatePeaks()) << "nothing changed since";

    row.setGain (2.0f);
    EXPECT_FALSE (row.updatePeaks()) << "the gain only scales the drawing";
}
