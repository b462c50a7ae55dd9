#include "PresetTestHelpers.h"

#include <thread>

using PresetThreads = FreshHome;

// Run under ThreadSanitizer by scripts/tsan.sh: the audio thread, the category scan and the
// message thread's saves, deletes and upkeep share no unguarded data.
TEST_F (PresetThreads, SavesAndDeletesWhileTheScanRunsAndAudioPlays)
{
    for (int i = 0; i < 60; ++i)
        writeTextFile (userPresets().getChildFile ("Old " + juce::String (i) + ".tsprs"),
                       "<plist><dict><key>Categories</key><array><string>old</string></array></dict></plist>");

    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();
    processor.prepareToPlay (48000.0, 256);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        while (! stop)
        {
            buffer.clear();
            processor.processBlock (buffer, midi);
            ++blocks;
        }
    });

    for (int i = 0; i < 40; ++i)
    {
        ASSERT_TRUE (manager.savePreset ("Stress " + juce::String (i), { "stress" }));

        if (i % 2 == 1)
        {
            ASSERT_TRUE (manager.deletePreset (findPreset (manager, "STRESS " + juce::String (i - 1), "USER")));
        }

        if (i % 5 == 0)
        {
            findPreset (manager, "DROWNED", "FACTORY")->setFavourite (i % 10 == 0);
            manager.saveFavourites();
        }

        manager.resortPending = true;
        manager.performUpkeep();

        juce::MemoryBlock state;
        processor.getStateInformation (state);
    }

    while (! manager.isCategoryScanFinished())
        juce::Thread::sleep (5);

    manager.performUpkeep();
    stop = true;
    audio.join();

    EXPECT_GT (blocks.load(), 0);

    manager.selectedDirectory = &manager.getUserDirectory();
    EXPECT_EQ (manager.getFilteredPresets().size(), 60u + 20u);

    for (auto* p : manager.getPresets())
        if (p->getName().startsWith ("OLD "))
        {
            EXPECT_EQ (p->getCategories(), CategoryList { "old" }) << p->getName();
        }

    const auto presets = manager.getPresets();

    for (size_t i = 1; i < presets.size(); ++i)
        EXPECT_FALSE (PresetManager::comparePresets (presets[i], presets[i - 1]));
}
