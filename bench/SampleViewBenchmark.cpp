// How long the sample view takes to redraw a one-hour stereo file (44.1 kHz, 158.8 million
// samples a channel) at a 1000 x 300 view: the display points of every visible pixel
// recomputed for a new visible range, and the view painted, zoomed out and zoomed in.
// For comparison, the same points found by walking every sample they cover, and the
// one-off cost of building a channel's peak cache when the file is loaded.
// The goal is a redraw of a few milliseconds at any zoom, never seconds.

#include "ui/controls/SampleView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double millisecondsSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

/** A decaying tone over noise, cheap to make at this length. */
std::vector<float> makeChannel (size_t count, float frequency, uint32_t seed)
{
    std::vector<float> samples (count);
    const auto phaseStep = 2.0f * 3.14159265f * frequency / 44100.0f;
    float phase = 0.0f;

    for (size_t i = 0; i < count; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        const auto noise = (float) (seed >> 8) / 16777216.0f - 0.5f;
        samples[i] = 0.6f * std::sin (phase) * (float) (1.0 - 0.7 * (double) (i % 2000000) / 2000000.0) + 0.1f * noise;
        phase += phaseStep;

        if (phase > 6.2831853f)
            phase -= 6.2831853f;
    }

    return samples;
}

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
} // namespace

int main()
{
    juce::ScopedJuceInitialiser_GUI gui;

    const size_t count = (size_t) 44100 * 3600;
    std::printf ("making a one-hour stereo file (%zu samples a channel) ...\n", count);
    const auto left = makeChannel (count, 110.0f, 1u);
    const auto right = makeChannel (count, 165.0f, 2u);

    SampleView view (nullptr);
    view.setSize (1000, 300);
    juce::Image frame (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);

    const auto loadStart = Clock::now();
    view.getRow (0)->setSamples (left.data(), count);
    view.getRow (1)->setSamples (right.data(), count);
    const auto load = millisecondsSince (loadStart);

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
        const auto step = count / points;
        const auto start = Clock::now();
        float sink = 0.0f;

        for (const auto* channel : { &left, &right })
            for (size_t i = 0; i < points; ++i)
            {
                const auto first = channel->begin() + (std::ptrdiff_t) (i * step);
                const auto [low, high] = std::minmax_element (first, first + (std::ptrdiff_t) step);
                sink += *high - *low;
            }

        std::printf ("  %-26s        %8.2f ms   (walking every sample, for comparison; %g)\n", "zoomed out, walked",
                     millisecondsSince (start), (double) sink * 0.0);
    }

    std::printf ("\nloading: the peak caches of both channels built once, %8.2f ms\n", load);
    std::printf ("goal: a redraw of a few milliseconds at any zoom\n");
    return 0;
}
