#include "TestHelpers.h"
#include "tools/RenderHost.h"

#include <gtest/gtest.h>

namespace
{
juce::File builtBundle()
{
    return juce::File (TARDIVO_VST3_BUNDLE_PATH);
}

struct LoadedPlugin
{
    explicit LoadedPlugin (int numChannels = 2, double rate = 44100.0, int block = 512)
    {
        error = host.load (builtBundle(), rate, block, numChannels);
    }

    RenderHost host;
    juce::String error;
};
} // namespace

TEST (PluginHost, ClassInformation)
{
    LoadedPlugin plugin;
    ASSERT_TRUE (plugin.error.isEmpty()) << plugin.error;

    const auto& d = plugin.host.getDescription();
    EXPECT_EQ (d.name, "VELMOR Tardivo");
    EXPECT_EQ (d.manufacturerName, "VELMOR");
    EXPECT_EQ (d.version, "1.2.0");
    EXPECT_TRUE (d.category.contains ("Fx")) << d.category;
    EXPECT_EQ (d.pluginFormatName, "VST3");
    EXPECT_FALSE (d.isInstrument);

    auto* instance = plugin.host.getInstance();
    EXPECT_FALSE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
    EXPECT_EQ (instance->getLatencySamples(), 0);
    EXPECT_EQ (instance->getTailLengthSeconds(), 0.0);
}

TEST (PluginHost, FiftySevenParametersInHostOrderThenBypass)
{
    LoadedPlugin plugin;
    ASSERT_TRUE (plugin.error.isEmpty()) << plugin.error;

    const auto& parameters = plugin.host.getInstance()->getParameters();
    ASSERT_EQ (parameters.size(), 58);

    // The VST3 host side knows parameters by number; the name carries the identifier.
    juce::StringArray names;

    for (auto* p : parameters)
        names.add (p->getName (64));

    EXPECT_EQ (names[0], "SlowDownQuantize");
    EXPECT_EQ (names[1], "SlowDownLoopSize");
    EXPECT_EQ (names[7], "TimeStopSpeed");
    EXPECT_EQ (names[19], "Step01Value");
    EXPECT_EQ (names[20], "Step01Curve");
    EXPECT_EQ (names[56], "SequencerDryWet");
    EXPECT_EQ (names[57], "Bypass");
    EXPECT_EQ (parameters[57], plugin.host.getInstance()->getBypassParameter());

    EXPECT_NE (plugin.host.findParameter ("TriggerDuration"), nullptr);
    EXPECT_EQ (plugin.host.findParameter ("TriggerDuration")->getCurrentValueAsText(), "2.0s");
    EXPECT_EQ (plugin.host.findParameter ("SequencerStepsPerBeat")->getCurrentValueAsText(), "1/16");
}

TEST (PluginHost, MonoAndStereoLoadOthersAreRefused)
{
    for (int channels : { 1, 2 })
    {
        LoadedPlugin plugin (channels);
        EXPECT_TRUE (plugin.error.isEmpty()) << channels << ": " << plugin.error;
        EXPECT_EQ (plugin.host.getInstance()->getTotalNumOutputChannels(), channels);
    }

    LoadedPlugin plugin;
    ASSERT_TRUE (plugin.error.isEmpty()) << plugin.error;
    auto* instance = plugin.host.getInstance();
    instance->releaseResources(); // a host may only ask an inactive plug-in

    juce::AudioProcessor::BusesLayout monoToStereo;
    monoToStereo.inputBuses.add (juce::AudioChannelSet::mono());
    monoToStereo.outputBuses.add (juce::AudioChannelSet::stereo());
    EXPECT_FALSE (instance->checkBusesLayoutSupported (monoToStereo));

    juce::AudioProcessor::BusesLayout surround;
    surround.inputBuses.add (juce::AudioChannelSet::create5point1());
    surround.outputBuses.add (juce::AudioChannelSet::create5point1());
    EXPECT_FALSE (instance->checkBusesLayoutSupported (surround));
    EXPECT_FALSE (instance->setBusesLayout (surround));
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);
}

TEST (PluginHost, AudioPassesWithTheTransportStopped)
{
    for (int blockSize : { 64, 512, 4096 })
    {
        LoadedPlugin plugin (2, 48000.0, blockSize);
        ASSERT_TRUE (plugin.error.isEmpty()) << plugin.error;

        const auto input = makeSineWave (2, 48000, 48000.0, 440.0);
        RenderHost::RenderSettings settings;
        settings.sampleRate = 48000.0;
        settings.blockSize = blockSize;
        settings.playing = false;

        const auto output = plugin.host.render (input, settings);
        EXPECT_LT (maxAbsDifference (input, output, 96), 1.0e-6f) << blockSize;
    }
}

TEST (PluginHost, ParametersCanBeSetFromTextInTheirOwnUnits)
{
    LoadedPlugin plugin;
    ASSERT_TRUE (plugin.error.isEmpty()) << plugin.error;

    ASSERT_TRUE (plugin.host.setParameter ("SlowDownFactor", "4"));
    EXPECT_EQ (plugin.host.findParameter ("SlowDownFactor")->getCurrentValueAsText(), "4");
    ASSERT_TRUE (plugin.host.setParameter ("SlowDownDryWet", "25"));
    EXPECT_EQ (plugin.host.findParameter ("SlowDownDryWet")->getCurrentValueAsText(), "25%");
    EXPECT_FALSE (plugin.host.setParameter ("NoSuchThing", "1"));
}
