// How long the product's editor takes to open: the processor is made once, then
// its editor is created (everything built, laid out at its size and painted once,
// as a host's first frame does) and deleted again, many times. Prints the first
// opening (fonts and caches still cold) and the median and best of the rest.
// The goal is an editor that opens in under 150 ms in a release build.

#include "engine/TimeStretchProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
double openOnceMilliseconds (TimeStretchProcessor& processor)
{
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    juce::Image frame (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    {
        juce::Graphics g (frame);
        editor->paintEntireComponent (g, true);
    }
    const auto end = std::chrono::steady_clock::now();
    editor.reset();
    return std::chrono::duration<double, std::milli> (end - start).count();
}
} // namespace

int main()
{
    // Presets and settings go to a folder of the benchmark's own, never the user's.
    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("tardivo-bench-home-" + juce::Uuid().toString());
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    int runs = 30;
    {
        juce::ScopedJuceInitialiser_GUI gui;
        TimeStretchProcessor processor;

        const auto first = openOnceMilliseconds (processor);
        std::vector<double> times;

        for (int i = 0; i < runs; ++i)
            times.push_back (openOnceMilliseconds (processor));

        std::sort (times.begin(), times.end());
        std::printf ("editor open (build, lay out, first paint at 1000 x 330):\n");
        std::printf ("  first      %8.2f ms\n", first);
        std::printf ("  median     %8.2f ms   (%d runs)\n", times[times.size() / 2], runs);
        std::printf ("  best       %8.2f ms\n", times.front());
        std::printf ("  goal       under 150 ms\n");
    }

    home.deleteRecursively();
    return 0;
}
