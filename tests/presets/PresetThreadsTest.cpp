#include "PresetTestHelpers.h"

#include <cmath>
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

    // The audio thread plays before the message thread's work starts, and on until it ends,
    // however the machine shares its cores out.
    EXPECT_TRUE (waitUntil ([&blocks] { return blocks.load() > 0; })) << "the audio thread never played";

    for (int i = 0; i < 40; ++i)
    {
        ASSERT_TRUE (succeeded (saveUnder (manager, "Stress " + juce::String (i), { "stress" })));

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

/** A transport that plays at 120 beats per minute from the start, block after block. */
struct PlayingTransport final : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setTimeInSamples (samples.load());
        info.setPpqPosition ((double) samples.load() / 48000.0 * 2.0);
        return info;
    }

    std::atomic<juce::int64> samples { 0 };
};

// Loading presets and restoring states (message thread) while the transport plays and the
// effects render (audio thread): the loads reach the audio thread only through the kernel.
TEST_F (PresetThreads, PresetLoadsAndStateRestoresWhileAudioPlays)
{
    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();
    PlayingTransport transport;
    processor.setPlayHead (&transport);
    processor.prepareToPlay (48000.0, 256);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        while (! stop)
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (channel, i, std::sin ((float) (transport.samples + i) * 0.05f));

            processor.processBlock (buffer, midi);
            transport.samples += buffer.getNumSamples();
            ++blocks;
        }
    });

    EXPECT_TRUE (waitUntil ([&blocks] { return blocks.load() > 0; })) << "the audio thread never played";

    for (int round = 0; round < 3; ++round)
    {
        for (auto* preset : manager.getPresets())
        {
            manager.loadPreset (preset);
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            processor.setStateInformation (state.getData(), (int) state.getSize());
        }
    }

    stop = true;
    audio.join();

    // Every restore named the preset just loaded, unmodified.
    EXPECT_EQ (manager.getCurrentPreset(), manager.getPresets().back());
    EXPECT_FALSE (manager.modified);
    processor.setPlayHead (nullptr);
}

// A pack reported while the message thread's upkeep runs is never left registered but unsorted
// and unannounced: whenever an upkeep registers a pack without raising listChanged, the re-sort
// flag is up for the next one.
TEST_F (PresetThreads, PacksReportedDuringUpkeepAreAlwaysAnnounced)
{
    constexpr int numPacks = 300;
    const auto shared = home.getFolder().getChildFile ("shared");

    for (int i = 0; i < numPacks; ++i)
    {
        const auto name = "P" + juce::String (i).paddedLeft ('0', 3);
        writeTextFile (shared.getChildFile ("VELMOR/VELMOR Tardivo/Presets/" + name + "/packInfo.plist"),
                       "<plist><dict><key>PackName</key><string>" + name + "</string>"
                       "<key>PackageURL</key><string>https://store.velmor.audio/" + name + ".zip</string>"
                       "<key>IAPPresets</key><array><string>" + name + "</string></array></dict></plist>");
    }

    TimeStretchProcessor processor;
    RecordingDelegate delegate { *processor.getKernel().getParameterList() };
    PresetManager manager ("tsprs", nullptr, 0, "Default");
    manager.setFactorySource (PresetManager::FactorySource::folder, shared);
    manager.initialise (delegate, processor.getKernel(), processor.copyState());

    std::vector<PresetDirectory*> packs;

    for (auto* directory : manager.getDirectories())
        if (directory->getKind() == DirectoryKind::pack)
            packs.push_back (directory);

    ASSERT_EQ ((int) packs.size(), numPacks);

    for (auto* pack : packs)
        pack->getPackFolder(); // made here, not on the reporting thread

    const auto registered = [&]
    {
        const auto presets = manager.getPresets();
        return (int) std::count_if (presets.begin(), presets.end(), [] (auto* p)
                                    { return p->getSource() == PresetSource::folder && p->getPath().isNotEmpty(); });
    };

    ASSERT_EQ (registered(), 0);
    manager.performUpkeep();

    std::atomic<int> reported { 0 };
    std::atomic<int> work { 0 };
    std::thread reporter ([&]
    {
        juce::Random random (11);

        for (auto* pack : packs)
        {
            // A pause of a random length before each report, made of work rather than of turns
            // given away: on a busy machine each turn given away may cost a whole time slice.
            for (int spin = random.nextInt (200000); spin > 0; --spin)
                work.fetch_add (1, std::memory_order_relaxed);

            manager.packInstalled (pack);
            ++reported;
        }
    });

    int seen = 0, unannounced = 0;

    while (seen < numPacks)
    {
        manager.listChanged = false;
        manager.performUpkeep();
        const auto now = registered();

        if (now > seen && ! manager.listChanged)
        {
            while (reported < now)
                std::this_thread::yield();

            if (! manager.resortPending)
                ++unannounced;
        }

        seen = now;
    }

    reporter.join();
    EXPECT_EQ (unannounced, 0);
}
