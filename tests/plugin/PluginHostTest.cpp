/*
 * Loads the built VST3 bundle through RenderHost and checks what a host sees: the plug-in's
 * description, its parameter order ending in bypass, the bus layouts it takes, audio passing
 * through with the transport stopped, and values set from text. Further tests check the host's
 * state blob, whose IComponent child carries the plug-in's own state in base64, and make, restore,
 * save and delete instances back to back with many user presets. They also compare an effect
 * switched on with one playing all along. The render tool is run as a child process to check which
 * assignments and times it refuses.
 */
#include "SwitchOnCases.h"
#include "TestHelpers.h"
#include "engine/TimeStretchProcessor.h"
#include "presets/PresetManager.h"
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
    // Loading happens in the constructor. A failure is kept in error, which stays empty on
    // success, so each test asserts on it before using the instance. The defaults are stereo, 44.1
    // kHz and 512-sample blocks.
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
    // Zero latency and zero tail mean the host is asked to compensate no delay and to keep
    // processing nothing after the input ends.
    EXPECT_EQ (instance->getLatencySamples(), 0);
    EXPECT_EQ (instance->getTailLengthSeconds(), 0.0);
}

TEST (PluginHost, FiftySevenParametersInHostOrderThenBypass)
{
    LoadedPlugin plugin;
    ASSERT_TRUE (plugin.error.isEmpty()) << plugin.error;

    const auto& parameters = plugin.host.getInstance()->getParameters();
    // There are 57 plug-in parameters with the bypass parameter appended as the 58th, so index 57
    // is Bypass.
    ASSERT_EQ (parameters.size(), 58);

    // The VST3 host side knows parameters by number; the name carries the identifier.
    juce::StringArray names;

    // The host side knows parameters only by number, so their names, cut to at most 64 characters,
    // stand in for the identifiers.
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
    // Default values are read as text: TriggerDuration starts at its top value, and
    // SequencerStepsPerBeat at "1/16", which is choice index 5.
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
    // Mono-to-stereo and 5.1 are both refused. After the refused setBusesLayout, the instance
    // keeps its two output channels.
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
        // Across block sizes from 64 to 4096 samples, a stopped transport must leave the audio
        // unchanged to within 1e-6, so cutting the input into blocks alters nothing.
        EXPECT_LT (maxAbsDifference (input, output, 96), 1.0e-6f) << blockSize;
    }
}

TEST (PluginHost, ParametersCanBeSetFromTextInTheirOwnUnits)
{
    LoadedPlugin plugin;
    ASSERT_TRUE (plugin.error.isEmpty()) << plugin.error;

    // setParameter takes text in the parameter's units and reads it back in display form, so "25"
    // shows as "25%". It returns false for an identifier that does not exist.
    ASSERT_TRUE (plugin.host.setParameter ("SlowDownFactor", "4"));
    EXPECT_EQ (plugin.host.findParameter ("SlowDownFactor")->getCurrentValueAsText(), "4");
    ASSERT_TRUE (plugin.host.setParameter ("SlowDownDryWet", "25"));
    EXPECT_EQ (plugin.host.findParameter ("SlowDownDryWet")->getCurrentValueAsText(), "25%");
    EXPECT_FALSE (plugin.host.setParameter ("NoSuchThing", "1"));
}

//==============================================================================
namespace
{
/** The plug-in's own state blob inside the VST3 host's state: the component's base64 record. */
juce::MemoryBlock componentStateOf (const juce::MemoryBlock& hostState)
{
    // The result is empty when the host state is not XML or has no IComponent child, and the
    // callers check its size before reading it.
    juce::MemoryBlock component;

    if (const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* child = xml->getChildByName ("IComponent"))
            component.fromBase64Encoding (child->getAllSubText());

    return component;
}

/** The VST3 host's state of an instance with `component` as the plug-in's own state (empty when
    the instance's state cannot be read). */
juce::MemoryBlock hostStateWithComponent (juce::AudioPluginInstance& instance, const juce::MemoryBlock& component)
{
    juce::MemoryBlock hostState, replaced;
    instance.getStateInformation (hostState);
    auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());

    if (xml == nullptr || xml->getChildByName ("IComponent") == nullptr)
        return {};

    // The IEditController record is dropped, so the rebuilt state carries only the replaced
    // component record.
    xml->deleteAllChildElementsWithTagName ("IEditController");
    // The old base64 text is removed first, so the child holds the new record alone.
    xml->getChildByName ("IComponent")->deleteAllTextElements();
    xml->getChildByName ("IComponent")->addTextElement (component.toBase64Encoding());
    juce::AudioProcessor::copyXmlToBinary (*xml, replaced);
    return replaced;
}

/** The preset name that a VST3 host's state of this plug-in carries. */
juce::String presetNameIn (const juce::MemoryBlock& hostState)
{
    const auto component = componentStateOf (hostState);
    const auto xml = PluginProcessor::readStateXml (component.getData(), (int) component.getSize());
    // "(no state)" makes a failed read visible in the assertion message instead of showing as an
    // empty name.
    return xml != nullptr ? xml->getStringAttribute ("PresetName") : juce::String ("(no state)");
}
} // namespace

TEST (PluginHost, StateSurvivesSaveAndRestoreThroughTheHost)
{
    TemporaryHome home;
    juce::MemoryBlock saved;

    {
        LoadedPlugin plugin;
        ASSERT_TRUE (plugin.error.isEmpty()) << plugin.error;
        ASSERT_TRUE (plugin.host.setParameter ("SlowDownFactor", "5"));
        ASSERT_TRUE (plugin.host.setParameter ("SlowDownDryWet", "40"));
        plugin.host.getInstance()->getStateInformation (saved);
    }

    // The component record is this plug-in's own form, with the VST3 client's record behind it.
    const auto component = componentStateOf (saved);
    // The record must hold the four-byte marker, a little-endian text length, that much text and
    // at least one byte more.
    ASSERT_GT (component.getSize(), 9u);
    EXPECT_EQ (juce::String ((const char*) component.getData(), 4), "VC2!");
    const auto textLength = juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (component.getData(), 4));
    EXPECT_GE (component.getSize(), textLength + 9);

    const auto xml = PluginProcessor::readStateXml (component.getData(), (int) component.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("PresetName"), "DEFAULT");
    // The state still names DEFAULT but is flagged as modified, because two parameters were
    // changed after loading.
    EXPECT_EQ (xml->getStringAttribute ("HasPresetBeenModified"), "1");

    // A fresh instance is used, made after the first one is destroyed, so its values can come only
    // from the saved blob.
    LoadedPlugin restored;
    ASSERT_TRUE (restored.error.isEmpty()) << restored.error;
    restored.host.getInstance()->setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (restored.host.findParameter ("SlowDownFactor")->getCurrentValueAsText(), "5");
    EXPECT_EQ (restored.host.findParameter ("SlowDownDryWet")->getCurrentValueAsText(), "40%");
}

TEST (PluginHost, ABlobOfThisPluginsOwnFormRestoresThroughTheHost)
{
    TemporaryHome home;
    LoadedPlugin plugin;
    ASSERT_TRUE (plugin.error.isEmpty()) << plugin.error;

    // A state made in this process by the product's own processor ...
    juce::MemoryBlock own;
    {
        // This processor is made directly in this process, not through the host, so its state blob
        // is the plug-in's own form with no host wrapping.
        TimeStretchProcessor processor;
        ASSERT_TRUE (processor.getPresetManager().selectPresetByName ("Glacier", true));
        processor.getStateInformation (own);
    }

    // ... handed to the hosted instance as its component state.
    const auto replaced = hostStateWithComponent (*plugin.host.getInstance(), own);
    ASSERT_FALSE (replaced.isEmpty());
    plugin.host.getInstance()->setStateInformation (replaced.getData(), (int) replaced.getSize());

    EXPECT_EQ (plugin.host.findParameter ("SlowDownLoopSize")->getCurrentValueAsText(), "9");
    EXPECT_EQ (plugin.host.findParameter ("SlowDownDryWet")->getCurrentValueAsText(), "70%");

    juce::MemoryBlock again;
    plugin.host.getInstance()->getStateInformation (again);
    const auto component = componentStateOf (again);
    const auto restored = PluginProcessor::readStateXml (component.getData(), (int) component.getSize());
    ASSERT_NE (restored, nullptr);
    EXPECT_EQ (restored->getStringAttribute ("PresetName"), "GLACIER");
    // The preset name comes back in upper case and unmodified, so restoring a preset's state
    // through the host does not count as an edit.
    EXPECT_EQ (restored->getStringAttribute ("HasPresetBeenModified"), "0");
}

// A host opening a project: instances made, restored, saved and deleted one after the other on the
// host's thread, while the plug-in's own message thread runs their timers beside it. Enough user
// presets that making an instance takes longer than its timer's first tick.
TEST (PluginHost, InstancesAreMadeRestoredSavedAndDeletedBackToBack)
{
    TemporaryHome home;
    // 300 user presets make construction slow enough that each instance's timer can tick before it
    // has finished being made.
    ASSERT_TRUE (writeNumberedUserPresets (300));

    juce::MemoryBlock own;
    {
        TimeStretchProcessor processor;
        ASSERT_TRUE (processor.getPresetManager().selectPresetByName ("Take 0007", true));
        processor.getStateInformation (own);
    }

    LoadedPlugin first;
    ASSERT_TRUE (first.error.isEmpty()) << first.error;
    const auto restoredState = hostStateWithComponent (*first.host.getInstance(), own);
    ASSERT_FALSE (restoredState.isEmpty());
    const auto description = first.host.getDescription();

    juce::AudioPluginFormatManager formats;
    formats.addDefaultFormats();

    // In each round an instance is created, restored, prepared, saved, released and deleted at the
    // end of the loop body. Every round's saved state must still name the restored preset.
    for (int round = 0; round < 61; ++round)
    {
        juce::String error;
        auto instance = formats.createPluginInstance (description, 44100.0, 512, error);
        ASSERT_NE (instance, nullptr) << round << ": " << error;

        instance->setStateInformation (restoredState.getData(), (int) restoredState.getSize());
        instance->prepareToPlay (44100.0, 512);

        juce::MemoryBlock saved;
        instance->getStateInformation (saved);
        EXPECT_EQ (presetNameIn (saved), "TAKE 0007") << round;

        instance->releaseResources();
    }
}

TEST (PluginHost, AnEffectSwitchedOnSoundsAsIfItHadPlayedAllAlong)
{
    // Each case is rendered twice, each time in a fresh instance at that case's block size.
    // runs[0] holds the effect on all along and runs[1] the effect switched on. An empty
    // difference means they agree, and any other text describes the mismatch in the failure.
    for (const auto& c : switchOnCases())
    {
        juce::AudioBuffer<float> runs[2];

        for (auto run : { SwitchOnRun::onAllAlong, SwitchOnRun::switchedOn })
        {
            LoadedPlugin plugin (2, 44100.0, c.blockSize);
            ASSERT_TRUE (plugin.error.isEmpty()) << plugin.error;
            runs[run == SwitchOnRun::switchedOn ? 1 : 0] = renderSwitchOnCase (*plugin.host.getInstance(), c, run);
        }

        EXPECT_EQ (switchOnDifference (c, runs[0], runs[1]), "");
    }
}

//==============================================================================
namespace
{
struct ToolRun
{
    // The exit code stays at -1 when the tool could not be started.
    int exitCode = -1;
    juce::String output;
};

/** Runs the render tool on the built bundle with `arguments`, printing information only. */
ToolRun runRenderTool (juce::StringArray arguments)
{
    // The command becomes the tool, "--plugin", the bundle's path and "--info", followed by the
    // caller's arguments.
    arguments.insert (0, TARDIVO_RENDER_TOOL_PATH);
    arguments.insert (1, "--plugin");
    arguments.insert (2, builtBundle().getFullPathName());
    arguments.insert (3, "--info");

    juce::ChildProcess tool;
    ToolRun run;

    if (tool.start (arguments, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
    {
        run.output = tool.readAllProcessOutput();
        tool.waitForProcessToFinish (-1); // its output has ended; ctest bounds the whole test
        run.exitCode = (int) tool.getExitCode();
    }

    return run;
}
} // namespace

TEST (RenderTool, RefusesAValueItsParameterCannotReadOrOneOutsideItsRange)
{
    struct Case { const char* assignment; const char* saying; };
    const Case cases[] = {
        { "SlowDownDryWet=abc", "SlowDownDryWet=abc: not a value SlowDownDryWet can read" },
        { "SlowDownFactor=99", "SlowDownFactor=99: outside the range of SlowDownFactor; it takes a whole number from 0 to 5" },
        { "NoSuchThing=1", "no parameter NoSuchThing" },
        { "Bypass=perhaps", "Bypass=perhaps: not a value of Bypass; it takes On or Off" },
    };

    for (const auto& c : cases)
    {
        const auto run = runRenderTool ({ "--set", c.assignment });
        // A refusal exits with 2 and prints no "parameters:" listing, so the tool stopped before
        // reporting any state.
        EXPECT_EQ (run.exitCode, 2) << c.assignment << "\n" << run.output;
        EXPECT_TRUE (run.output.contains (c.saying)) << run.output;
        EXPECT_FALSE (run.output.contains ("parameters:")) << c.assignment;
    }

    // The "--at 1" option sets TriggerOnOff at one second. Mixing timed and plain assignments is
    // accepted, and the run exits with 0.
    const auto good = runRenderTool ({ "--set", "SlowDownFactor=4", "--at", "1", "TriggerOnOff=On", "--set", "Bypass=Off" });
    EXPECT_EQ (good.exitCode, 0) << good.output;
    EXPECT_TRUE (good.output.contains ("parameters:")) << good.output;
}

TEST (RenderTool, RefusesAnAtTimeThatIsNotANumberOfSecondsFromZeroUp)
{
    // Words, nan, inf, negative times and numbers with trailing text are all refused.
    for (const char* time : { "abc", "nan", "inf", "-1", "1.5x" })
    {
        const auto run = runRenderTool ({ "--at", time, "TriggerOnOff=On" });
        EXPECT_EQ (run.exitCode, 2) << time << "\n" << run.output;
        EXPECT_TRUE (run.output.contains ("--at " + juce::String (time) + ": not a time; it takes a number of seconds from 0 up"))
            << run.output;
        EXPECT_FALSE (run.output.contains ("parameters:")) << time;
    }

    // Zero is a valid time, and timed assignments need not come in order.
    const auto good = runRenderTool ({ "--at", "0.25", "TriggerOnOff=On", "--at", "0", "TriggerHold=On" });
    EXPECT_EQ (good.exitCode, 0) << good.output;
}
