// The test programs' entry point: every test process runs with HOME pointed at a
// fresh temporary folder, so no test ever reads or writes a real user's presets
// or settings, and with JUCE's message manager initialised.

#include "TestHelpers.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    makeDesktopWhileAlone();
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
