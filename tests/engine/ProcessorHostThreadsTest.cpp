#include "TestHelpers.h"
#include "engine/PluginProcessor.h"
#include "presets/PresetManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// A Linux host makes, restores, saves and deletes instances from a thread of its own, while the
// plug-in's own message thread runs beside it with every timer of the instances going.

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
/** Runs `work` on a thread of its own while this (the message) thread dispatches messages,
    timers included, until the work is done. */
void runOnHostThreadWhileMessagesRun (const std::function<void()>& work)
{
    std::atomic<bool> done { false };
    std::thread host ([&] { work(); done = true; });

    while (! done)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            std::this_thread::sleep_for (std::chrono::milliseconds (1));

    host.join();
}

juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}
} // namespace

TEST (ProcessorHostThreads, InstancesAreMadeRestoredSavedAndDeletedOnAHostThreadWhileTheMessageThreadRuns)
{
    ASSERT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
    // Enough user presets that making an instance takes longer than its timer's first tick.
    ASSERT_TRUE (writeNumberedUserPresets (300));

    // A state that names a user preset, and one saved by an instance whose parameters changed.
    juce::MemoryBlock named, changed;
    {
        std::unique_ptr<juce::AudioProcessor> instance (createPluginFilter());
        auto& processor = dynamic_cast<PluginProcessor&> (*instance);
        ASSERT_TRUE (processor.getPresetManager().selectPresetByName ("Take 0007", true));
        named = stateOf (*instance);
        processor.getParameterState().getParameter ("SlowDownDryWet")->setValueNotifyingHost (0.25f);
        changed = stateOf (*instance);
    }

    constexpr int rounds = 24;
    std::atomic<int> namedRestores { 0 }, changedRestores { 0 };

    runOnHostThreadWhileMessagesRun ([&]
    {
        for (int round = 0; round < rounds; ++round)
        {
            std::unique_ptr<juce::AudioProcessor> instance (createPluginFilter());
            const auto& blob = round % 2 == 0 ? named : changed;
            instance->setStateInformation (blob.getData(), (int) blob.getSize());
            instance->prepareToPlay (44100.0, 512);

            // What the host saves again is what it restored.
            const auto state = stateOf (*instance);
            const auto saved = PluginProcessor::readStateXml (state.getData(), (int) state.getSize());

            if (saved != nullptr && saved->getStringAttribute ("PresetName") == "TAKE 0007")
                ++(round % 2 == 0 ? namedRestores : changedRestores);

            instance->releaseResources();
        }
    });

    EXPECT_EQ (namedRestores.load(), rounds / 2);
    EXPECT_EQ (changedRestores.load(), rounds / 2);
}

// A host that calls while the plug-in's message loop has been told to stop (a library being shut
// down) is not kept waiting for a message thread that will never answer. Run in a process of its
// own: the stop cannot be taken back.
TEST (ProcessorHostThreads, AHostThreadIsNotKeptWaitingByAMessageLoopThatHasStopped)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    EXPECT_EXIT (
        {
            juce::MessageManager::getInstance()->stopDispatchLoop();

            std::thread host ([]
            {
                std::unique_ptr<juce::AudioProcessor> instance (createPluginFilter());
                const auto state = stateOf (*instance);
                instance->setStateInformation (state.getData(), (int) state.getSize());
                instance->prepareToPlay (48000.0, 256);
                instance.reset();
                std::fputs ("made, restored, saved and deleted\n", stderr);
            });

            host.join();
            std::_Exit (0);
        },
        ::testing::ExitedWithCode (0), "made, restored, saved and deleted");
}
