// libFuzzer target: host state blobs into PluginProcessor::setStateInformation.
// Whatever the bytes, restoring must not crash, leak, or leave a parameter outside its range.

#include "engine/TimeStretchProcessor.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdlib>

namespace
{
juce::File makeHome()
{
    // A home of this run's own: fuzzers may run side by side.
    auto home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getChildFile ("tardivo-fuzz-home-" + juce::Uuid().toString());
    home.getChildFile ("Documents").createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    return home;
}

/** One processor for the whole run. It and JUCE stay alive until the process ends (still
    reachable, so not a leak): JUCE's own statics would be gone before a static destructor ran. */
TimeStretchProcessor& processor()
{
    static const auto home = makeHome();
    static auto* juce = new juce::ScopedJuceInitialiser_GUI();
    static auto* instance = new TimeStretchProcessor();
    juce::ignoreUnused (juce);
    return *instance;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = processor();
    p.setStateInformation (data, (int) std::min (size, (size_t) std::numeric_limits<int>::max()));

    for (auto* parameter : p.getParameters())
        if (! std::isfinite (parameter->getValue()) || parameter->getValue() < 0.0f || parameter->getValue() > 1.0f)
            std::abort();

    juce::MemoryBlock state;
    p.getStateInformation (state);
    return 0;
}
