// The sample view with a one-hour stereo file (44.1 kHz, 158.8 million samples a channel) at a
// 1000 x 300 view.
//
// First the drop: the view's loader reads the file and builds its peak caches on its own thread
// while the message thread keeps turning, as the interface's does; the longest single turn of
// the message thread, from the drop to the first painted picture of the file, is the longest
// stall a user sees. The goal is no turn longer than a frame or two (16 ms each), where reading
// and caching on the message thread froze the interface for the whole load.
//
// Then the redraw: the display points of every visible pixel recomputed for a new visible range,
// and the view painted, zoomed out and zoomed in. For comparison, the same points found by
// walking every sample they cover, and what building a channel's peak cache costs (which the
// loader does off the message thread). The goal is a redraw of a few milliseconds at any zoom.

#include "ui/controls/SampleLoader.h"
#include "ui/controls/SampleView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

namespace juce
{
// JUCE's own step of the message loop (juce_events): dispatches one posted message.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
using Clock = std::chrono::steady_clock;

double millisecondsSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

/** A file made up as it is read: a decaying tone over noise on each channel, cheap at this length. */
class GeneratedReader final : public juce::AudioFormatReader
{
public:
    GeneratedReader (int channels, juce::int64 length) : juce::AudioFormatReader (nullptr, "Generated")
    {
        sampleRate = 44100.0;
        bitsPerSample = 32;
        usesFloatingPointData = true;
        numChannels = (unsigned int) channels;
        lengthInSamples = length;
    }

    bool readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer, juce::int64 startSampleInFile,
                      int numSamples) override
    {
        for (int c = 0; c < numDestChannels; ++c)
        {
            if (destChannels[c] == nullptr)
                continue;

            auto* out = reinterpret_cast<float*> (destChannels[c]) + startOffsetInDestBuffer;
            const auto frequency = 110.0f * (float) (c + 2) / 2.0f;
            const auto phaseStep = 2.0f * 3.14159265f * frequency / 44100.0f;
            auto seed = (uint32_t) (startSampleInFile * 2654435761u + (juce::uint64) c);

            for (int i = 0; i < numSamples; ++i)
            {
                const auto position = startSampleInFile + i;
                seed = seed * 1664525u + 1013904223u;
                const auto noise = (float) (seed >> 8) / 16777216.0f - 0.5f;
                const auto phase = (float) (position % 44100) * phaseStep; // whole cycles a second
                out[i] = 0.6f * std::sin (phase) * (float) (1.0 - 0.7 * (double) (position % 2000000) / 2000000.0) + 0.1f * noise;
            }
        }

        return true;
    }
};

/** Sets the window as the view's zoom would and reports the visible range. */
void showRange (SampleView& view, float zoom, float offset)
{
    const auto width = (float) view.getWidth();
    view.getWindow().setBounds ((int) (width * offset), 0, (int) (width * zoom), view.getHeight());
    view.visibleRangeChanged (-offset / zoom, (1.0f - offset) / zoom, 0.5f);
}

double paintMilliseconds (SampleView& view, juce::Image& frame)
{
    const auto start = Clock::now();
    juce::Graphics g (frame);
    view.paintEntireComponent (g, true);
    return millisecondsSince (start);
}

double median (std::vector<double> times)
{
    std::sort (times.begin(), times.end());
    return times[times.size() / 2];
}

/** Drops a generated one-hour file on the view and turns the message loop until the view has
    painted it, timing every turn. */
void measureDrop (SampleView& view, SampleLoader& loader, juce::Image& frame, juce::int64 count)
{
    std::printf ("\ndropping a one-hour stereo file (%lld samples a channel) ...\n", (long long) count);

    double longest = 0.0, handOver = 0.0, firstPaint = 0.0;
    int turns = 0;
    const auto dropped = Clock::now();

    {
        const auto start = Clock::now();
        loader.loadReader (std::make_unique<GeneratedReader> (2, count));
        longest = millisecondsSince (start);
    }

    const auto dropTurn = longest;

    while (view.getRow (0)->getSampleCount() != (uint64_t) count || view.newContent)
    {
        const auto start = Clock::now();
        juce::dispatchNextMessageOnSystemQueue (true);

        const auto arrived = view.newContent;

        if (arrived)
        {
            // What the container's next refresh and the next paint do with new content.
            view.resetTransform();
            view.newContent = false;
            const auto beforePaint = Clock::now();
            juce::Graphics g (frame);
            view.paintEntireComponent (g, true);
            firstPaint = millisecondsSince (beforePaint);
        }

        const auto turn = millisecondsSince (start);
        longest = std::max (longest, turn);
        ++turns;

        if (arrived)
            handOver = turn;
        else
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    std::printf ("  the drop itself (the loader starts)            %8.2f ms\n", dropTurn);
    std::printf ("  the hand-over, with the first paint            %8.2f ms   (of which the paint %6.2f ms)\n", handOver, firstPaint);
    std::printf ("  the message thread's longest stall             %8.2f ms   over %d turns\n", longest, turns);
    std::printf ("  from the drop to the picture (off the thread)  %8.2f ms\n", millisecondsSince (dropped));
}
} // namespace

int main()
{
    juce::ScopedJuceInitialiser_GUI gui;

    const auto count = (juce::int64) 44100 * 3600;

    SampleView view (nullptr);
    view.setSize (1000, 300);
    juce::Image frame (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);

    SampleLoader loader (view);
    view.setFileHandler (&loader);

    // The empty view shows before anything is dropped on it, as in an open editor.
    paintMilliseconds (view, frame);
    measureDrop (view, loader, frame, count);

    struct Zoom
    {
        const char* name;
        float zoom, offset;
    };

    const Zoom zooms[] = { { "zoomed out (whole hour)", 1.0f, 0.0f },
                           { "zoom 2, middle", 2.0f, -0.5f },
                           { "zoom 10, right edge", 10.0f, -9.0f } };

    std::printf ("\nsample view redraw at 1000 x 300, both rows (new visible range, peaks, paths, paint):\n");

    for (const auto& zoom : zooms)
    {
        std::vector<double> times, peakTimes;

        for (int run = 0; run < 15; ++run)
        {
            // Alternate between two ranges so that every run recomputes its points.
            showRange (view, zoom.zoom, run % 2 == 0 ? zoom.offset : zoom.offset * 0.999f);
            times.push_back (paintMilliseconds (view, frame));

            showRange (view, zoom.zoom, run % 2 == 0 ? zoom.offset * 0.999f : zoom.offset);
            const auto start = Clock::now();
            view.getRow (0)->updatePeaks();
            view.getRow (1)->updatePeaks();
            peakTimes.push_back (millisecondsSince (start));
        }

        std::printf ("  %-26s median %8.2f ms   best %8.2f ms   of which the points %6.2f ms   (%zu points a row)\n",
                     zoom.name, median (times), *std::min_element (times.begin(), times.end()), median (peakTimes),
                     view.getRow (0)->getPointCount());
    }

    // What the same zoomed-out points cost when each walks every sample it covers.
    {
        const auto points = (size_t) view.getWidth();
        const auto step = (size_t) count / points;
        const auto start = Clock::now();
        float sink = 0.0f;

        for (size_t row = 0; row < 2; ++row)
        {
            const auto* samples = view.getRow (row)->getSamples();

            for (size_t i = 0; i < points; ++i)
            {
                const auto first = samples + i * step;
                const auto [low, high] = std::minmax_element (first, first + step);
                sink += *high - *low;
            }
        }

        std::printf ("  %-26s        %8.2f ms   (walking every sample, for comparison; %g)\n", "zoomed out, walked",
                     millisecondsSince (start), (double) sink * 0.0);
    }

    {
        SamplePeakCache cache;
        const auto start = Clock::now();
        cache.build (view.getRow (0)->getSamples(), (uint64_t) count);
        std::printf ("\nbuilding one channel's peak cache (the loader's thread does it) %8.2f ms\n", millisecondsSince (start));
    }

    std::printf ("goals: no stall of the message thread beyond a frame or two; a redraw of a few milliseconds at any zoom\n");
    return 0;
}
