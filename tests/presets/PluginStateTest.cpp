/*
 * Tests the processor's saved state blob and how it is restored. The blob is a four-byte magic, a
 * little-endian length, the XML text and a trailing zero byte. The tests cover its layout, bad
 * data that must change nothing, a length that must be clipped to the data, and parameter values
 * that must be dropped or clamped. They also cover how the preset reference (name, source, pack
 * and file) finds its entry on restore, including states written by older or other versions. Each
 * test starts from FreshHome and builds TimeStretchProcessors, reading their states through the
 * helpers below.
 */
#include "PresetTestHelpers.h"

namespace
{
juce::MemoryBlock stateOf (PluginProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

/** The XML of the state the processor saves now. */
std::unique_ptr<juce::XmlElement> stateXmlOf (PluginProcessor& processor)
{
    const auto block = stateOf (processor);
    return PluginProcessor::readStateXml (block.getData(), (int) block.getSize());
}

/** Everything a restore could change: parameter values, the preset name and the flag. */
juce::String snapshot (TimeStretchProcessor& processor)
{
    auto& manager = processor.getPresetManager();
    return processor.copyState().toXmlString() + "|" + manager.getCurrentPresetName() + "|"
           + (manager.getSelectedPreset() != nullptr ? manager.getSelectedPreset()->getName() : juce::String()) + "|"
           + juce::String ((int) manager.modified.load());
}

// Writes the magic, then the text's byte length plus lengthAdjust, then the text and a zero byte.
// writeInt writes little-endian. A 20-byte text, for example, gives a length field of 20 and a
// 29-byte blob.
juce::MemoryBlock blobWithText (const juce::String& xml, int lengthAdjust = 0)
{
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    out.writeInt ((int) xml.getNumBytesAsUTF8() + lengthAdjust);
    out.write (xml.toRawUTF8(), xml.getNumBytesAsUTF8());
    out.writeByte (0);
    return out.getMemoryBlock();
}
} // namespace

using PluginState = FreshHome;

TEST_F (PluginState, TheBlobIsMagicLengthTextAndAZeroByte)
{
    TimeStretchProcessor processor;
    ASSERT_TRUE (processor.getPresetManager().selectPresetByName ("Drowned", true));
    const auto block = stateOf (processor);

    // Eight header bytes plus the trailing zero are 9 bytes. A 1000-byte blob must therefore
    // declare a length of 991.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::String ((const char*) block.getData(), 4), "VC2!");
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (block.getData(), 4)), (juce::uint32) block.getSize() - 9);
    EXPECT_EQ (static_cast<const char*> (block.getData())[block.getSize() - 1], 0);

    // The text starts right after the 8-byte header and runs up to the zero byte.
    const auto xml = juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9));
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("Parameters"));
    EXPECT_EQ (xml->getStringAttribute ("PresetName"), "DROWNED");
    EXPECT_EQ (xml->getStringAttribute ("HasPresetBeenModified"), "0");
    EXPECT_EQ (xml->getNumChildElements(), 57);
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("id"), "SequencerAmount");
    // The XML is written on a single line, with no newline anywhere in the text.
    EXPECT_FALSE (juce::String ((const char*) block.getData() + 8, block.getSize() - 9).containsChar ('\n'));

    // A change from the host after the preset load sets the modified flag in the next saved state.
    setHostValue (processor, "SlowDownFactor", 1.0f);
    EXPECT_EQ (PluginProcessor::readStateXml (stateOf (processor).getData(), (int) block.getSize())
                   ->getStringAttribute ("HasPresetBeenModified"), "1");
}

TEST_F (PluginState, AfterDeletingTheCurrentPresetTheStateNamesDefaultAsModified)
{
    writeTextFile (userPresets().getChildFile ("Gone.tsprs"), "<plist><dict/></plist>");
    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();
    ASSERT_TRUE (manager.selectPresetByName ("Gone", true));
    // Deleting the current preset must leave the state naming Default, marked as modified.
    ASSERT_TRUE (manager.deletePreset (manager.getCurrentPreset()));

    const auto block = stateOf (processor);
    const auto xml = PluginProcessor::readStateXml (block.getData(), (int) block.getSize());
    EXPECT_TRUE (xml->getStringAttribute ("PresetName").equalsIgnoreCase ("Default"));
    EXPECT_EQ (xml->getStringAttribute ("HasPresetBeenModified"), "1");
}

TEST_F (PluginState, ARestoreBringsBackValuesNameAndFlagWithoutReloadingThePreset)
{
    juce::MemoryBlock saved;
    {
        TimeStretchProcessor processor;
        ASSERT_TRUE (processor.getPresetManager().selectPresetByName ("Glacier", true));
        // Values changed away from Glacier's, so the restored state must come back marked as
        // modified.
        setHostValue (processor, "SlowDownDryWet", 33.0f);
        setHostValue (processor, "SequencerLength", 7.0f);
        saved = stateOf (processor);
    }

    TimeStretchProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());
    auto& manager = restored.getPresetManager();

    EXPECT_EQ (hostValue (restored, "SlowDownDryWet"), 33.0f);
    EXPECT_EQ (hostValue (restored, "SequencerLength"), 7.0f);
    // A value the test never touched comes back as Glacier's own, carried in the state and not
    // re-read from the preset.
    EXPECT_EQ (hostValue (restored, "SlowDownLoopSize"), 9.0f); // Glacier's own
    EXPECT_EQ (manager.getCurrentPresetName(), "GLACIER");
    EXPECT_EQ (manager.getSelectedPreset(), manager.getCurrentPreset());
    EXPECT_EQ (manager.restoredName, "GLACIER");
    EXPECT_TRUE (manager.modified);

    // A state saved right after a load restores as unmodified.
    ASSERT_TRUE (manager.selectPresetByName ("Drowned", true));
    // Saved right after a load, so its flag is 0. The change that follows is undone by the
    // restore, which brings back the value in this state.
    const auto clean = stateOf (restored);
    setHostValue (restored, "SlowDownDryWet", 10.0f);
    restored.setStateInformation (clean.getData(), (int) clean.getSize());
    EXPECT_FALSE (manager.modified);
    EXPECT_EQ (hostValue (restored, "SlowDownDryWet"), 85.0f);
}

TEST_F (PluginState, InvalidDataLeavesEverythingAsItWas)
{
    TimeStretchProcessor processor;
    ASSERT_TRUE (processor.getPresetManager().selectPresetByName ("Drowned", true));
    setHostValue (processor, "SlowDownDryWet", 20.0f);

    const auto good = stateOf (processor);
    const auto before = snapshot (processor);

    auto wrongMagic = good;
    static_cast<char*> (wrongMagic.getData())[0] = 'X';
    auto zeroLength = good;
    // The length field is four bytes at offset 4. Zero bytes give a length of 0, and 0xff bytes
    // give all bits set.
    std::memset (juce::addBytesToPointer (zeroLength.getData(), 4), 0, 4);
    auto negativeLength = good;
    std::memset (juce::addBytesToPointer (negativeLength.getData(), 4), 0xff, 4);

    struct Case { const char* name; juce::MemoryBlock data; };
    const Case cases[] = {
        { "empty", {} },
        { "eight bytes", juce::MemoryBlock (good.getData(), 8) },
        { "wrong magic", wrongMagic },
        { "zero length", zeroLength },
        { "negative length", negativeLength },
        { "other root", blobWithText ("<?xml version=\"1.0\"?><Other PresetName=\"GLACIER\"/>") },
        { "not XML", blobWithText ("Parameters, but not XML at all <<<") },
        { "truncated XML", juce::MemoryBlock (good.getData(), good.getSize() / 2) },
        { "deep nesting", blobWithText (juce::String::repeatedString ("<Parameters>", 5000)) },
    };

    // Values that settle a second restore: the state itself, set again from the same values.
    for (const auto& c : cases)
    {
        processor.setStateInformation (c.data.getData(), (int) c.data.getSize());
        EXPECT_EQ (snapshot (processor), before) << c.name;
    }

    // A null pointer with a non-zero size must be ignored as well.
    processor.setStateInformation (nullptr, 100);
    EXPECT_EQ (snapshot (processor), before);
}

TEST_F (PluginState, OnlyTheDeclaredTextIsReadAndTheLengthIsClippedToTheData)
{
    TimeStretchProcessor source;
    setHostValue (source, "SlowDownDryWet", 42.0f);
    const auto good = stateOf (source);

    // The VST3 client appends a record of its own behind the blob.
    auto withTrailer = good;
    // A record appended after the zero byte must not be read as part of the XML.
    const juce::String trailer ("JUCEPrivateData<garbage that is not XML>");
    withTrailer.append (trailer.toRawUTF8(), trailer.getNumBytesAsUTF8());

    // A length field past the end reads only the bytes that are there.
    auto longLength = good;
    // The length is read from the good blob and written back 5000 larger in little-endian order.
    // Only the bytes that are actually there may be read.
    const auto declared = juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (good.getData(), 4));
    *static_cast<juce::uint32*> (juce::addBytesToPointer (longLength.getData(), 4)) = juce::ByteOrder::swapIfBigEndian (declared + 5000);

    for (const auto* data : { &withTrailer, &longLength })
    {
        TimeStretchProcessor target;
        target.setStateInformation (data->getData(), (int) data->getSize());
        EXPECT_EQ (hostValue (target, "SlowDownDryWet"), 42.0f);
    }
}

TEST_F (PluginState, ValuesThatAreNotFiniteAreDroppedAndOthersClamped)
{
    TimeStretchProcessor processor;
    setHostValue (processor, "SlowDownDryWet", 20.0f);

    auto state = processor.copyState();
    state.getChildWithProperty ("id", "SlowDownDryWet").setProperty ("value", "nan", nullptr);
    state.getChildWithProperty ("id", "SequencerLength").setProperty ("value", "inf", nullptr);
    state.getChildWithProperty ("id", "SlowDownLoopSize").setProperty ("value", 1000.0, nullptr);
    state.getChildWithProperty ("id", "TriggerCurve").setProperty ("value", -7.0, nullptr);

    juce::MemoryBlock block;
    // This uses the JUCE binary XML format instead of the processor's own blob, and the restore
    // must still apply it.
    juce::AudioProcessor::copyXmlToBinary (*state.createXml(), block);
    processor.setStateInformation (block.getData(), (int) block.getSize());

    // "nan" and "inf" are dropped, so each takes its default. 1000 and -7 are outside their ranges
    // and are clamped to 9 and -1.
    EXPECT_EQ (hostValue (processor, "SlowDownDryWet"), 100.0f); // dropped: the default
    EXPECT_EQ (hostValue (processor, "SequencerLength"), 16.0f);
    EXPECT_EQ (hostValue (processor, "SlowDownLoopSize"), 9.0f);
    EXPECT_EQ (hostValue (processor, "TriggerCurve"), -1.0f);

    // Every parameter must end up finite, including those the state never named.
    for (auto* p : processor.getParameters())
        EXPECT_TRUE (std::isfinite (p->getValue()));
}

TEST_F (PluginState, AStateNamingAMissingPresetKeepsItsValuesAndItsNameWithNoEntryCurrent)
{
    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();
    ASSERT_TRUE (manager.selectPresetByName ("Drowned", true));

    auto state = processor.copyState();
    state.getChildWithProperty ("id", "SlowDownDryWet").setProperty ("value", 12.0, nullptr);
    // A name no entry has, marked as unmodified.
    state.setProperty ("PresetName", "Somebody Else's Preset", nullptr);
    state.setProperty ("HasPresetBeenModified", false, nullptr);

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*state.createXml(), block);
    processor.setStateInformation (block.getData(), (int) block.getSize());

    // Its values, and no other preset's row: nothing can be saved onto DROWNED as if it were it.
    EXPECT_EQ (hostValue (processor, "SlowDownDryWet"), 12.0f);
    EXPECT_EQ (manager.getCurrentPreset(), nullptr);
    EXPECT_EQ (manager.getSelectedPreset(), nullptr);
    EXPECT_EQ (manager.restoredName, "Somebody Else's Preset");
    EXPECT_EQ (manager.getShownPresetName(), "SOMEBODY ELSE'S PRESET");
    EXPECT_FALSE (manager.modified);
    // With no entry current, there is no preset that overwriting or removing could act on.
    EXPECT_FALSE (manager.makeRequest (PresetRequest::Action::overwrite).isValid());
    EXPECT_FALSE (manager.makeRequest (PresetRequest::Action::remove).isValid());

    // The project goes on naming its own preset, changed or not, until another is loaded.
    setHostValue (processor, "SlowDownDryWet", 20.0f);
    auto again = stateXmlOf (processor);
    EXPECT_EQ (again->getStringAttribute ("PresetName"), "Somebody Else's Preset");
    EXPECT_EQ (again->getStringAttribute ("HasPresetBeenModified"), "1");

    ASSERT_TRUE (manager.selectPresetByName ("Glacier", true));
    again = stateXmlOf (processor);
    EXPECT_EQ (again->getStringAttribute ("PresetName"), "GLACIER");
    EXPECT_EQ (manager.getShownPresetName(), "GLACIER");
}

//==============================================================================
// The state names its preset by where it was listed: the name (which hosts and older versions
// read), the kind of list, the pack and the file. A restore finds exactly that entry.
TEST_F (PluginState, TheStateNamesWhereItsPresetWasListedAndARestoreFindsExactlyThatEntry)
{
    // A user file named like the factory Glacier preset. The cases check that each one is restored
    // to the list it came from.
    writeTextFile (userPresets().getChildFile ("Mine.tsprs"), presetFileText ({ { "SlowDownDryWet", 10.0 } }));
    // A user file named like a factory preset, and one named like DEFAULT, made by hand.
    writeTextFile (userPresets().getChildFile ("Glacier.tsprs"), presetFileText ({ { "SlowDownDryWet", 20.0 } }));

    struct Case { const char* name; const char* directory; const char* source; const char* pack; const char* file; };
    // The expected name, list, source, pack and file for each entry. Only the factory entry
    // carries a pack, and DEFAULT carries neither pack nor file.
    const Case cases[] = {
        { "DEFAULT", "ALL", "default", "", "" },
        { "GLACIER", "FACTORY", "factory", "FACTORY", "Glacier.tsprs" },
        { "GLACIER", "USER", "user", "", "Glacier.tsprs" },
        { "MINE", "USER", "user", "", "Mine.tsprs" },
    };

    for (const auto& c : cases)
    {
        juce::MemoryBlock saved;
        {
            TimeStretchProcessor processor;
            auto& manager = processor.getPresetManager();
            auto* entry = c.directory == juce::String ("ALL") ? manager.getDefaultPreset() : findPreset (manager, c.name, c.directory);
            ASSERT_NE (entry, nullptr) << c.name << " in " << c.directory;
            manager.loadPreset (entry);
            ASSERT_EQ (manager.getCurrentPreset(), entry);
            saved = stateOf (processor);
        }

        const auto xml = PluginProcessor::readStateXml (saved.getData(), (int) saved.getSize());
        EXPECT_EQ (xml->getStringAttribute ("PresetName"), c.name) << c.directory;
        EXPECT_EQ (xml->getStringAttribute ("PresetSource"), c.source) << c.name;
        EXPECT_EQ (xml->getStringAttribute ("PresetPack"), c.pack) << c.name;
        EXPECT_EQ (xml->getStringAttribute ("PresetFile"), c.file) << c.name;
        // PresetPack is left out of the state entirely when there is no pack, not written as an
        // empty value.
        EXPECT_EQ (xml->hasAttribute ("PresetPack"), juce::String (c.pack).isNotEmpty()) << c.name;

        // Restored on an instance where another entry is current, with the entries in their order.
        TimeStretchProcessor restored;
        auto& manager = restored.getPresetManager();
        // Drowned is made current first, so a restore that found nothing would visibly leave the
        // wrong entry current.
        ASSERT_TRUE (manager.selectPresetByName ("Drowned", true));
        restored.setStateInformation (saved.getData(), (int) saved.getSize());

        ASSERT_NE (manager.getCurrentPreset(), nullptr) << c.name << " in " << c.directory;
        EXPECT_EQ (manager.getCurrentPreset()->getName(), c.name);
        EXPECT_EQ (manager.getCurrentPreset()->getOwner().getName(), c.directory) << c.name;
        EXPECT_EQ (manager.getSelectedPreset(), manager.getCurrentPreset()) << c.name;
    }
}

// A state of an older version names its preset only. A name that a factory, pack or built-in entry
// has is that entry's (the name rule never let a user preset take it); other names find the user
// preset; a name that nothing has names nobody's row.
TEST_F (PluginState, AnOlderStateFindsItsPresetByName)
{
    writeTextFile (userPresets().getChildFile ("Glacier.tsprs"), presetFileText ({ { "SlowDownDryWet", 20.0 } }));
    writeTextFile (userPresets().getChildFile ("Mine.tsprs"), presetFileText ({ { "SlowDownDryWet", 10.0 } }));

    // named is the only reference in the state; an empty one leaves PresetName unset. An empty
    // current means no entry is expected.
    struct Case { const char* named; const char* current; const char* directory; };
    const Case cases[] = {
        { "GLACIER", "GLACIER", "FACTORY" },
        { "Default", "DEFAULT", "ALL" },
        { "", "DEFAULT", "ALL" },
        { "MINE", "MINE", "USER" },
        { "Mine", "MINE", "USER" },
        { "GONE", "", "" },
    };

    for (const auto& c : cases)
    {
        TimeStretchProcessor processor;
        auto& manager = processor.getPresetManager();
        ASSERT_TRUE (manager.selectPresetByName ("Drowned", true));

        auto state = processor.copyState();

        // With no PresetName set, the case expects DEFAULT to become current.
        if (juce::String (c.named).isNotEmpty())
            state.setProperty ("PresetName", c.named, nullptr);

        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*state.createXml(), block);
        processor.setStateInformation (block.getData(), (int) block.getSize());

        if (juce::String (c.current).isEmpty())
        {
            EXPECT_EQ (manager.getCurrentPreset(), nullptr) << c.named;
            // The name nothing matches is still shown, upper-cased.
            EXPECT_EQ (manager.getShownPresetName(), juce::String (c.named).toUpperCase());

            // Saved again, it names the same preset, by name only: nothing more is known of it.
            const auto xml = stateXmlOf (processor);
            EXPECT_EQ (xml->getStringAttribute ("PresetName"), c.named);
            EXPECT_FALSE (xml->hasAttribute ("PresetSource"));
            continue;
        }

        ASSERT_NE (manager.getCurrentPreset(), nullptr) << c.named;
        EXPECT_EQ (manager.getCurrentPreset()->getName(), c.current) << c.named;
        EXPECT_EQ (manager.getCurrentPreset()->getOwner().getName(), c.directory) << c.named;
    }
}

// What other versions may write: a factory preset whose archive names its pack or file otherwise is
// still the factory preset of its name; a state that names no preset is DEFAULT's; a kind of list
// this version does not know reads as a name.
TEST_F (PluginState, ReferencesOfOtherVersionsFindTheirPreset)
{
    // The same user files as before, so the factory name GLACIER could be claimed by two entries.
    writeTextFile (userPresets().getChildFile ("Glacier.tsprs"), presetFileText ({ { "SlowDownDryWet", 20.0 } }));
    writeTextFile (userPresets().getChildFile ("Mine.tsprs"), presetFileText ({ { "SlowDownDryWet", 10.0 } }));

    struct Case { const char* name; const char* source; const char* pack; const char* file; const char* current; const char* directory; };
    // A factory reference with another pack and file still finds factory Glacier. Source user with
    // an empty name finds DEFAULT. The unknown source "cloud" falls back to the name and finds
    // MINE among user presets.
    const Case cases[] = {
        { "GLACIER", "factory", "CLASSICS", "Glacier v1.tsprs", "GLACIER", "FACTORY" },
        { "", "user", "", "", "DEFAULT", "ALL" },
        { "Default", "default", "", "", "DEFAULT", "ALL" },
        { "MINE", "cloud", "SOMEWHERE", "mine.bin", "MINE", "USER" },
    };

    for (const auto& c : cases)
    {
        TimeStretchProcessor processor;
        auto& manager = processor.getPresetManager();
        ASSERT_TRUE (manager.selectPresetByName ("Drowned", true));

        auto xml = stateXmlOf (processor);
        // Every reference attribute is overwritten, including ones set to empty values.
        xml->setAttribute ("PresetName", c.name);
        xml->setAttribute ("PresetSource", c.source);
        xml->setAttribute ("PresetPack", c.pack);
        xml->setAttribute ("PresetFile", c.file);
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
        processor.setStateInformation (block.getData(), (int) block.getSize());

        ASSERT_NE (manager.getCurrentPreset(), nullptr) << c.name << " " << c.source;
        EXPECT_EQ (manager.getCurrentPreset()->getName(), c.current) << c.source;
        EXPECT_EQ (manager.getCurrentPreset()->getOwner().getName(), c.directory) << c.name << " " << c.source;
        EXPECT_EQ (manager.getShownPresetName(), c.current) << c.source;
    }
}
