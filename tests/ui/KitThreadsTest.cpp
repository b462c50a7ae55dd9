// Host automation from a second thread (as the audio thread does) while the message
// thread refreshes and paints the kit's mutable control, button groups and step
// sequencer. Run under ThreadSanitizer with the other thread tests.

#include "Kit1TestSupport.h"

#include "ui/controls/BitFlagsGroupContainer.h"
#include "ui/controls/MutableContainer.h"
#include "ui/controls/StepSequencerContainer.h"

#include <atomic>
#include <thread>

namespace
{
// Rounds of automation per test; the expected final texts are computed from this count, so
// changing it changes them.
constexpr int kitAutomationRounds = 2000;

const MutableModeTable& percentModes()
{
    // Built once on first use and shared by every fixture; its three entries carry a percent unit,
    // which every expected text below ends in.
    static const MutableModeTable modes {
        { "Volume",
          { { "A", { 0.0f, 0.0f, 100.0f, "%", 0, nullptr, 1 } },
            { "B", { 0.0f, 0.0f, 100.0f, "%", 0, nullptr, -1 } },
            { "C", { 0.0f, 0.0f, 100.0f, "%", 0, nullptr, -1 } } } },
    };
    return modes;
}

struct MutableThreadsFixture
{
    MutableThreadsFixture()
    {
        // Gain is the described parameter and drive and tone are its extras; rows are set so that
        // sliders 0 to 2 are shown, and then a refresh makes them show the current values.
        control = f.build<MutableContainer> ("Kit1MutableGain", "Mutable", ContainerType::mutableControl,
                                             { "Kit1MutableDrive", "Kit1MutableTone" });
        shown = std::make_unique<ShownControl> (*control, 150, 300);
        control->setModeTable (&percentModes());
        control->setRows ({ { &control->getSlider (0), 1 }, { &control->getSlider (1), 1 }, { &control->getSlider (2), 1 } });
        control->refresh();
    }

    // Reads the text override that a slider's look and feel draws, which is what the assertions
    // compare.
    juce::String text (int slider) { return control->getSlider (slider).getSliderLookAndFeel().shownTextOverride; }

    // Declared before control and shown, so these are destroyed after them: the window goes first,
    // then the control, then the fixture it was built from.
    Kit1Fixture f;
    ScopedDesignUnits units { 330.0f, true };
    std::unique_ptr<MutableContainer> control;
    std::unique_ptr<ShownControl> shown;
};

/** Paints a component into an image, as the message thread does. */
void paintOnce (juce::Component& component, juce::Image& image)
{
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
}
} // namespace

//==============================================================================
TEST (KitThreads, MutableControlShowsTheLastAutomatedValueOfEveryEntry)
{
    MutableThreadsFixture m;
    std::vector<juce::RangedAudioParameter*> hosts { &m.f.host ("Kit1MutableGain"), &m.f.host ("Kit1MutableDrive"),
                                                     &m.f.host ("Kit1MutableTone") };
    std::atomic<bool> done { false };

    // Writes the normalised value ((round * 7 + i * 13) % 101) / 100 to each host parameter while
    // the main thread keeps refreshing and painting; this overlap is what ThreadSanitizer checks.
    std::thread automation ([&]
    {
        for (int round = 1; round <= kitAutomationRounds; ++round)
            for (size_t i = 0; i < hosts.size(); ++i)
                hosts[i]->setValueNotifyingHost ((float) ((round * 7 + (int) i * 13) % 101) / 100.0f);

        done = true;
    });

    auto image = makeCanvas (150, 300);

    while (! done)
    {
        m.control->refresh();
        paintOnce (*m.control, image);
    }

    automation.join();
    m.control->refresh();

    for (size_t i = 0; i < hosts.size(); ++i)
    {
        // The last round's value as a percentage: with 2000 rounds, entry 0 gives 14000 % 101 =
        // 62, entry 1 gives 14013 % 101 = 75 and entry 2 gives 14026 % 101 = 88, shown as, for
        // example, 62.0%.
        const auto last = (float) ((kitAutomationRounds * 7 + (int) i * 13) % 101);
        EXPECT_EQ (m.text ((int) i), juce::String (last, 1) + "%") << "entry " << i;
    }
}

TEST (KitThreads, MutableControlKeepsTheLatestOfManyValuesArrivingBetweenTwoRefreshes)
{
    MutableThreadsFixture m;

    // Far more changes than any queue would hold, from another thread, with no refresh between them.
    std::thread automation ([&m]
    {
        // parameterChanged is called directly from the other thread with no refresh between calls;
        // gain ends at (100000 % 1000) / 1000 = 0, and drive stays at 0.5 until the final pass
        // sets it to 0.
        for (int i = 0; i <= 100000; ++i)
        {
            m.control->parameterChanged ("Kit1MutableGain", (float) (i % 1000) / 1000.0f);
            m.control->parameterChanged ("Kit1MutableDrive", i == 100000 ? 0.0f : 0.5f);
        }
    });
    automation.join();

    m.control->refresh();
    EXPECT_EQ (m.text (0), "0.0%");    // the last gain, 0
    EXPECT_EQ (m.text (1), "0.0%");    // the last drive, 0 ...
    EXPECT_TRUE (m.control->getSlider (1).isGreyedOut()); // ... which greys out its target row
    EXPECT_EQ (m.text (2), "50.0%");   // the tone never changed: its current value stays

    // Everything was applied: the next refresh has nothing left to show.
    m.shown->window.repaints.clear();
    m.control->refresh();
    EXPECT_TRUE (m.shown->window.repaints.empty());
}

TEST (KitThreads, FlagsAndStepsFollowAutomationFromAnotherThread)
{
    Kit1Fixture f;
    ScopedDesignUnits units (330.0f, true);
    // Flags with three switches labelled 1, 2 and 4, and a sequencer bound to steps 1 to 16; the
    // thread automates the flags and step 3.
    auto flags = f.build<BitFlagsGroupContainer> ("Kit1Flags", "Flags", ContainerType::bitFlagsGroup, {}, { "1", "2", "4" });
    std::vector<std::string> rest;

    for (int step = 2; step <= 16; ++step)
        rest.push_back (kit1StepId (step));

    auto steps = f.build<StepSequencerContainer> (kit1StepId (1), "Steps", ContainerType::stepSequencer, rest);
    ASSERT_NE (flags, nullptr);
    ASSERT_NE (steps, nullptr);
    flags->setBounds (0, 0, 100, 100);
    steps->setBounds (0, 0, 320, 100);

    auto& flagsHost = f.host ("Kit1Flags");
    auto& stepHost = f.host (kit1StepId (3));
    std::atomic<bool> done { false };

    std::thread automation ([&]
    {
        for (int round = 0; round < kitAutomationRounds; ++round)
        {
            // Plain values 0 to 7 cycle through every combination of the three switches.
            flagsHost.setValueNotifyingHost (flagsHost.convertTo0to1 ((float) (round % 8)));
            stepHost.setValueNotifyingHost ((float) (round % 10) / 10.0f);
        }

        // Ends on 6, so after the last refresh switch 0 is off and switches 1 and 2 are on, as
        // asserted below.
        flagsHost.setValueNotifyingHost (flagsHost.convertTo0to1 (6.0f));
        done = true;
    });

    auto flagsImage = makeCanvas (100, 100);
    auto stepsImage = makeCanvas (320, 100);

    while (! done)
    {
        flags->refresh();
        steps->refresh();
        paintOnce (*flags, flagsImage);
        paintOnce (*steps, stepsImage);
    }

    automation.join();
    // Only the flags are refreshed after the join, because only their final state is asserted.
    flags->refresh();

    auto on = [&flags] (int i) { return dynamic_cast<OnOffContainer&> (flags->getSwitch (i)).getButton().getToggleState(); };
    EXPECT_FALSE (on (0));
    EXPECT_TRUE (on (1));
    EXPECT_TRUE (on (2));
}
