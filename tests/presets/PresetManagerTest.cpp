/*
 * Exercises PresetManager through TimeStretchProcessor instances in a fresh home folder: listing
 * of the built-in default, the embedded factory archive, user, older title-folder and pack
 * presets; loading, filtering, favourites and the background category scan; and saving and
 * deleting through PresetRequest objects made by makeRequest and carried out by savePreset or
 * deletePreset. A result with status exists carries file and fileIdentity, which a test copies
 * into an overwrite request to confirm. Several tests use a second instance or a hook on the last
 * write step to check that the manager decides from the disk as it is at save time and writes only
 * plain preset files directly in the user folders.
 */
#include "PresetTestHelpers.h"

#include "engine/SettingsFile.h"
#include "engine/TimeStretchParameterList.h"
#include "presets/PresetNames.h"

#include <FactoryPresetData.h>

#include <set>

namespace
{
using Manager = PresetManager;

// Wraps a dict body in a complete XML plist; an empty body gives a preset with no keys at all.
juce::String presetText (const juce::String& dict)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + dict + "</dict></plist>\n";
}
} // namespace

using PresetManagerTest = FreshHome;

// 41 entries on a fresh install: DEFAULT plus the 40 presets of the embedded factory archive.
TEST_F (PresetManagerTest, AFreshInstallListsDefaultAndFortyFactoryPresets)
{
    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();

    // Constructing the processor alone creates the user preset folder.
    EXPECT_TRUE (userPresets().isDirectory());

    const auto presets = manager.getPresets();
    ASSERT_EQ (presets.size(), 41u);
    EXPECT_EQ (presets[0]->getName(), "DEFAULT");
    EXPECT_EQ (presets[0]->getSource(), PresetSource::builtIn);
    EXPECT_EQ (presets[0]->getGroups(), juce::StringArray { "ALL" });

    juce::StringArray directoryNames;

    for (auto* d : manager.getDirectories())
        directoryNames.add (d->getName());

    // Directories come in this fixed order, with ALL first.
    EXPECT_EQ (directoryNames, (juce::StringArray { "ALL", "USER", "FAVOURITES", "FACTORY" }));

    auto* factory = manager.findDirectory ("FACTORY");
    ASSERT_NE (factory, nullptr);
    EXPECT_EQ (factory->getMembers().size(), 40u);

    // Sorted by name after DEFAULT; the archive's ".DS_Store" entries give nothing.
    for (size_t i = 1; i < presets.size(); ++i)
    {
        EXPECT_EQ (presets[i]->getSource(), PresetSource::archive);
        EXPECT_EQ (presets[i]->getGroups(), (juce::StringArray { "ALL", "FACTORY" }));
        // Indices below 4 belong to the archive's folder and ".DS_Store" entries, which the
        // archive test checks are its first four.
        EXPECT_GE (presets[i]->getArchiveIndex(), 4);
        EXPECT_FALSE (presets[i]->getName().containsIgnoreCase ("DS_STORE"));

        // Starting from the second archive entry, each name must sort strictly after the one
        // before, which also rules out duplicate names.
        if (i > 1)
        {
            EXPECT_LT (presets[i - 1]->getName().compare (presets[i]->getName()), 0);
        }
    }

    EXPECT_NE (findPreset (manager, "DROWNED", "FACTORY"), nullptr);
    // The name is built with fromUTF8 so the lookup compares decoded text rather than raw bytes.
    EXPECT_NE (findPreset (manager, juce::String::fromUTF8 ("NOBODY\xe2\x80\x99S HOME"), "FACTORY"), nullptr);

    // The default preset starts current and unmodified, with presetChanged already raised for the
    // editor.
    EXPECT_EQ (manager.getCurrentPreset(), presets[0]);
    EXPECT_FALSE (manager.modified);
    EXPECT_TRUE (manager.presetChanged);

    EXPECT_EQ (manager.getUserDirectory().getPackInfo().packName, "User Presets");
    EXPECT_EQ (manager.getUserDirectory().getPackInfo().description, "Your own amazing presets!");
    EXPECT_EQ (manager.getUserDirectory().getImage().getWidth(), 480);

    // The first timer tick re-sorts and tells the editor.
    EXPECT_FALSE (manager.listChanged);
    // Nothing is marked changed until performUpkeep runs; that call re-sorts, raises listChanged
    // and clears resortPending.
    manager.performUpkeep();
    EXPECT_TRUE (manager.listChanged);
    EXPECT_FALSE (manager.resortPending);
}

// Every archive preset must load, switch on at least one effect, and differ from every other in
// some host value.
TEST_F (PresetManagerTest, EveryFactoryPresetLoadsUsableValues)
{
    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();
    const auto& list = *processor.getKernel().getParameterList();
    std::set<juce::String> distinct;

    for (auto* preset : manager.getPresets())
    {
        if (preset->getSource() != PresetSource::archive)
            continue;

        // loadPreset returns true only when it actually loads an entry other than the current one.
        ASSERT_TRUE (manager.loadPreset (preset)) << preset->getName();
        EXPECT_EQ (manager.getCurrentPreset(), preset);
        EXPECT_FALSE (manager.modified);

        // The trigger is never stored on: a preset never starts in the middle of a stop.
        EXPECT_EQ (hostValue (processor, "TriggerOnOff"), 0.0f) << preset->getName();

        // The three effect switches are summed as host values, so at least one of them must be on.
        const auto anyEffect = hostValue (processor, "SlowDownOnOff") + hostValue (processor, "TimeStopOnOff")
                               + hostValue (processor, "SequencerOnOff");
        EXPECT_GE (anyEffect, 1.0f) << preset->getName();

        // (Loaded values are always in range: the reader and the host parameters clamp. The files'
        // own values are checked by EveryFactoryFileNamesEveryHostParameterOnceWithinItsRange.)
        juce::String fingerprint;

        // The fingerprint is every host parameter in list order, rounded to three decimals; two
        // presets differing only below that would count as one.
        for (auto* parameter : list.getOrderedParameters())
            fingerprint << juce::String (hostValue (processor, parameter->getIdentifier()), 3) << ";";

        distinct.insert (fingerprint);
    }

    // 40 distinct fingerprints for 40 presets: no two factory presets set the same values.
    EXPECT_EQ (distinct.size(), 40u);

    // "Drowned": quarter speed over a bar, only the band below 1.2 kHz slowed.
    ASSERT_TRUE (manager.selectPresetByName ("Drowned", true));
    EXPECT_EQ (hostValue (processor, "SlowDownFactor"), 5.0f);
    EXPECT_EQ (hostValue (processor, "SlowDownLoopSize"), 5.0f);
    EXPECT_EQ (hostValue (processor, "SlowDownFilterOnOff"), 1.0f);
    EXPECT_NEAR (hostValue (processor, "SlowDownHighFrequency"), 1200.0f, 15.0f);
}

TEST (FactoryArchive, EveryFactoryFileNamesEveryHostParameterOnceWithinItsRange)
{
    // A key misspelt or left out would load silently as the default value: read the files themselves.
    juce::MemoryInputStream archiveStream (FactoryPresetData::FactoryPresets_zip, (size_t) FactoryPresetData::FactoryPresets_zipSize, false);
    juce::ZipFile archive (archiveStream);
    // 44 entries: the four folder and ".DS_Store" entries listed below, then the 40 presets.
    ASSERT_EQ (archive.getNumEntries(), 44);

    const juce::StringArray folders { "Presets/", "Presets/.DS_Store", "Presets/Factory/", "Presets/Factory/.DS_Store" };

    // Those four must come first and in this order, since the loop below starts right after them.
    for (int i = 0; i < folders.size(); ++i)
        EXPECT_EQ (archive.getEntry (i)->filename, folders[i]);

    const TimeStretchParameterList parameters;
    juce::StringArray identifiers;

    for (auto* p : parameters.getOrderedParameters())
        identifiers.add (p->getIdentifier());

    // Sorted case-sensitively, which is the key order each file is required to follow.
    identifiers.sort (false);
    // 57 host parameters; every factory file must name each of them exactly once.
    ASSERT_EQ (identifiers.size(), 57);

    for (int i = folders.size(); i < archive.getNumEntries(); ++i)
    {
        const auto name = archive.getEntry (i)->filename;
        ASSERT_TRUE (name.startsWith ("Presets/Factory/") && name.endsWith (".tsprs")) << name;

        // The unique_ptr owns the entry stream, so it is released at the end of each pass.
        const std::unique_ptr<juce::InputStream> in (archive.createStreamForEntry (i));
        ASSERT_NE (in, nullptr) << name;
        const auto text = in->readEntireStreamAsString();
        EXPECT_TRUE (text.contains ("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\"")) << name;

        const auto document = PresetParser::parseText (text);
        ASSERT_NE (document, nullptr) << name;
        auto* dict = document->getFirstChildElement();
        ASSERT_NE (dict, nullptr) << name;

        // "Categories" and its array first, then one real per host parameter in identifier order.
        juce::StringArray keys;
        juce::String key;

        // Each non-key element is checked against the key that preceded it, the usual plist
        // pairing of key and value.
        for (auto* child : dict->getChildIterator())
        {
            if (child->hasTagName ("key"))
            {
                key = child->getAllSubText();
                keys.add (key);
                continue;
            }

            // The Categories value must be an array and is not range-checked.
            if (key == "Categories")
            {
                EXPECT_TRUE (child->hasTagName ("array")) << name;
                continue;
            }

            EXPECT_TRUE (child->hasTagName ("real")) << name << " " << key;
            const auto value = PresetParser::parseNumber (child->getAllSubText());
            // Looked up by the key text; an unknown key gives nullptr.
            auto* parameter = parameters.findParameter (key.toStdString());

            // A value that does not parse or a key that names no parameter is reported as a
            // failure with the raw text.
            if (value.has_value() && parameter != nullptr)
            {
                EXPECT_GE ((float) *value, parameter->getMinimum()) << name << " " << key;
                EXPECT_LE ((float) *value, parameter->getMaximum()) << name << " " << key;
            }
            else
            {
                ADD_FAILURE() << name << ": " << key << " = " << child->getAllSubText().quoted();
            }
        }

        // Removing Categories and comparing the rest with the sorted identifiers proves no key is
        // missing, doubled, misspelt or out of order.
        ASSERT_FALSE (keys.isEmpty()) << name;
        EXPECT_EQ (keys[0], "Categories") << name;
        keys.remove (0);
        EXPECT_EQ (keys, identifiers) << name;
    }
}

// loadPreset refuses the current entry even after its values were changed, and selectPresetByName
// without loading changes only which entry is current.
TEST_F (PresetManagerTest, SelectingByNameLoadsOnceAndUnknownNamesChangeNothing)
{
    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();
    auto* drowned = findPreset (manager, "DROWNED", "FACTORY");

    // The built-in preset is reached by name in any case.
    EXPECT_TRUE (manager.selectPresetByName ("Default", true));
    EXPECT_EQ (manager.getCurrentPresetName(), "DEFAULT");

    // An unknown name returns false and leaves the current preset in place.
    EXPECT_FALSE (manager.selectPresetByName ("No Such Preset", true));
    EXPECT_EQ (manager.getCurrentPresetName(), "DEFAULT");

    ASSERT_TRUE (manager.loadPreset (drowned));
    EXPECT_FALSE (manager.loadPreset (drowned)); // the current entry again: no reload

    // Changing a host value marks the preset modified; loading the current entry still returns
    // false and does not restore the preset's value.
    setHostValue (processor, "SlowDownFactor", 1.0f);
    EXPECT_TRUE (manager.modified);
    EXPECT_FALSE (manager.loadPreset (drowned));
    EXPECT_EQ (hostValue (processor, "SlowDownFactor"), 1.0f);

    // After switching to another preset, Drowned is no longer current and loads again, bringing
    // back its factor of 5.
    EXPECT_TRUE (manager.selectPresetByName ("half time bar", true));
    EXPECT_TRUE (manager.loadPreset (drowned));
    EXPECT_EQ (hostValue (processor, "SlowDownFactor"), 5.0f);
    EXPECT_FALSE (manager.loadPreset (nullptr));

    // Without loading, the entry only becomes current and selected.
    manager.presetChanged = false;
    // With false, Glacier becomes current and selected but no values load (the factor stays at
    // Drowned's 5) and presetChanged stays false.
    EXPECT_TRUE (manager.selectPresetByName ("Glacier", false));
    EXPECT_EQ (manager.getCurrentPresetName(), "GLACIER");
    EXPECT_EQ (manager.getSelectedPreset(), manager.getCurrentPreset());
    EXPECT_EQ (hostValue (processor, "SlowDownFactor"), 5.0f);
    EXPECT_FALSE (manager.presetChanged);
}

TEST_F (PresetManagerTest, FiltersByDirectoryCategoriesAndSearch)
{
    // Two user presets with categories written lower-case in the files; Wide Bass has two.
    writeTextFile (userPresets().getChildFile ("Wide Bass.tsprs"),
                   presetText ("<key>Categories</key><array><string>bass</string><string>pad</string></array>"));
    writeTextFile (userPresets().getChildFile ("Thin Pad.tsprs"),
                   presetText ("<key>Categories</key><array><string>pad</string></array>"));

    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();

    // 43 with no filter: the 41 of a fresh install plus the two user presets.
    EXPECT_EQ (manager.getFilteredPresets().size(), 43u);

    // The selected directory is a plain pointer into the manager's own directories.
    manager.selectedDirectory = &manager.getUserDirectory();
    EXPECT_EQ (namesOf (manager.getFilteredPresets()), (juce::StringArray { "THIN PAD", "WIDE BASS" }));

    // With several categories selected, an entry matches when it has any of them: both presets
    // have "pad".
    manager.selectedCategories = { "bass", "pad" };
    EXPECT_EQ (namesOf (manager.getFilteredPresets()), (juce::StringArray { "THIN PAD", "WIDE BASS" }));
    manager.selectedCategories = { "bass" };
    EXPECT_EQ (namesOf (manager.getFilteredPresets()), (juce::StringArray { "WIDE BASS" }));

    manager.selectedCategories.clear();
    manager.selectedDirectory = manager.findDirectory ("FACTORY");

    // Search is a case-insensitive substring match on the name, so "rowne" finds DROWNED too.
    for (const auto* search : { "drown", "DROWN", "rowne" })
    {
        manager.searchText = search;
        EXPECT_EQ (namesOf (manager.getFilteredPresets()), (juce::StringArray { "DROWNED" })) << search;
    }

    manager.searchText.clear();
    // Clearing the search shows all 40 factory presets again.
    EXPECT_EQ (manager.getFilteredPresets().size(), 40u);

    manager.selectedDirectory = manager.findDirectory ("FAVOURITES");
    // A fresh home has no favourites.
    EXPECT_TRUE (manager.getFilteredPresets().empty());
}

TEST_F (PresetManagerTest, SavingUnderAMixedCaseNameListsItUpperCased)
{
    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();
    setHostValue (processor, "SlowDownFactor", 4.0f);

    // The file keeps the typed case; only the listed entry's name is upper-cased.
    ASSERT_TRUE (succeeded (saveUnder (manager, "My Pad", { "Pad" })));
    EXPECT_TRUE (userPresets().getChildFile ("My Pad.tsprs").existsAsFile());
    EXPECT_EQ (filesBelow (userPresets()), juce::StringArray { "My Pad.tsprs" });

    auto* saved = findPreset (manager, "MY PAD", "USER");
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getSource(), PresetSource::user);
    // The category typed as "Pad" is stored as "pad".
    EXPECT_EQ (saved->getCategories(), CategoryList { "pad" });
    EXPECT_EQ (saved->getGroups(), (juce::StringArray { "ALL", "USER" }));

    // Loading the default first and then the saved preset proves the factor comes back from the
    // file, not from the current values.
    ASSERT_TRUE (manager.selectPresetByName ("Default", true));
    ASSERT_NE (hostValue (processor, "SlowDownFactor"), 4.0f);
    ASSERT_TRUE (manager.selectPresetByName ("My Pad", true));
    EXPECT_EQ (hostValue (processor, "SlowDownFactor"), 4.0f);
    EXPECT_EQ (manager.getCurrentPreset(), saved);
}

TEST_F (PresetManagerTest, OverwritingReachesTheFileWhateverTheCaseOfItsName)
{
    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();

    setHostValue (processor, "SlowDownFactor", 4.0f);
    ASSERT_TRUE (succeeded (saveUnder (manager, "My Pad")));
    ASSERT_TRUE (manager.selectPresetByName ("My Pad", true));

    // Overwrite passes the entry's own upper-case name.
    setHostValue (processor, "SlowDownFactor", 2.0f);
    // The overwrite request is bound to the current entry named "MY PAD", yet it must reach the
    // existing "My Pad.tsprs" rather than create a second file.
    ASSERT_TRUE (succeeded (manager.savePreset (manager.makeRequest (PresetRequest::Action::overwrite))));

    EXPECT_EQ (filesBelow (userPresets()), juce::StringArray { "My Pad.tsprs" });
    // 42: the 41 of a fresh install and one entry for My Pad, so the overwrite added no duplicate.
    EXPECT_EQ (manager.getFilteredPresets().size(), 42u);

    // Setting 0 then loading two presets in turn shows the file now holds 2.
    setHostValue (processor, "SlowDownFactor", 0.0f);
    ASSERT_TRUE (manager.selectPresetByName ("DEFAULT", true));
    ASSERT_TRUE (manager.selectPresetByName ("MY PAD", true));
    EXPECT_EQ (hostValue (processor, "SlowDownFactor"), 2.0f);

    // Deleting the upper-case entry deletes the mixed-case file.
    ASSERT_TRUE (manager.deletePreset (manager.getCurrentPreset()));
    EXPECT_TRUE (filesBelow (userPresets()).isEmpty());
}

TEST_F (PresetManagerTest, OverwritingTheCurrentPresetLeavesItUnmodified)
{
    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();
    ASSERT_TRUE (succeeded (saveUnder (manager, "My Pad")));
    ASSERT_TRUE (manager.selectPresetByName ("My Pad", true));

    setHostValue (processor, "SlowDownFactor", 2.0f);
    ASSERT_TRUE (manager.modified);
    // Cleared so the check below sees only the overwrite's own notification.
    manager.presetChanged = false;

    // The editor's overwrite: a request bound to the current entry, confirmed.
    ASSERT_TRUE (succeeded (manager.savePreset (manager.makeRequest (PresetRequest::Action::overwrite))));

    EXPECT_EQ (manager.getCurrentPresetName(), "MY PAD");
    EXPECT_FALSE (manager.modified);
    EXPECT_TRUE (manager.presetChanged);
    EXPECT_EQ (hostValue (processor, "SlowDownFactor"), 2.0f);

    // The saved state must also record the preset as unmodified, as "0" in its
    // HasPresetBeenModified attribute.
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    EXPECT_EQ (PluginProcessor::readStateXml (state.getData(), (int) state.getSize())->getStringAttribute ("HasPresetBeenModified"), "0");
}

TEST_F (PresetManagerTest, UnsafeNamesNeverCreateOrReplaceAFile)
{
    // Decoy files, one in the older title folder and one in the documents folder, that a name read
    // as a relative path could reach.
    writeTextFile (titleFolder().getChildFile ("victim.tsprs"), presetText ("<key>SlowDownFactor</key><real>1</real>"));
    writeTextFile (documents().getChildFile ("victim.tsprs"), "keep me");

    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();
    const auto before = filesBelow (home.getFolder());
    const auto entriesBefore = manager.getPresets().size();

    // Empty and dot-only names, both kinds of path separator, absolute paths, control characters
    // and device names, including one with an extension.
    const char* const names[] = { "", ".", "..", "...", "../victim", "../../victim", "..\\victim", "a/b", "/tmp/victim",
                                  "sub\\victim", "tab\tname", "line\nbreak", "CON", "nul", "LPT1", "COM3.x" };

    for (const auto* name : names)
    {
        for (const auto action : { PresetRequest::Action::saveNew, PresetRequest::Action::overwrite })
        {
            // Both a new save and an overwrite must fail for each name.
            EXPECT_FALSE (saveUnder (manager, name, {}, action).succeeded()) << juce::String (name).quoted();
        }

        // getUserPresetFile maps each of these names to a default-constructed File.
        EXPECT_EQ (manager.getUserPresetFile (name), juce::File()) << juce::String (name).quoted();
    }

    // The whole home tree, the preset list and the decoy's text are all unchanged.
    EXPECT_EQ (filesBelow (home.getFolder()), before);
    EXPECT_EQ (manager.getPresets().size(), entriesBefore);
    EXPECT_EQ (documents().getChildFile ("victim.tsprs").loadFileAsString(), "keep me");
}

// A preset listed from the older title folder is replaced where it is, its own file; a folder that
// refuses the write keeps it whole.
TEST_F (PresetManagerTest, AnOlderPresetIsOverwrittenInItsOwnFileOrKeptWhole)
{
    const auto older = titleFolder().getChildFile ("Old Pad.tsprs");
    writeTextFile (older, presetText ("<key>SlowDownFactor</key><real>1</real>"));

    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();
    ASSERT_TRUE (manager.selectPresetByName ("Old Pad", true));
    setHostValue (processor, "SlowDownFactor", 4.0f);
    const auto overwrite = manager.makeRequest (PresetRequest::Action::overwrite);
    // The overwrite request is bound to the older file itself, not to a new one in the user preset
    // folder.
    ASSERT_EQ (overwrite.file, older);

    bool refusalTried = false;

    {
        // isEffective reports whether the lock really stops writes here; when it does not, the
        // refused branch is skipped and the test ends with a skip after still checking the
        // successful overwrite.
        ScopedUnwritableFolder locked (titleFolder());
        refusalTried = locked.isEffective();

        if (refusalTried)
        {
            EXPECT_EQ (manager.savePreset (overwrite).status, PresetResult::Status::failed);
            EXPECT_EQ (presetFileValue (older, "SlowDownFactor"), 1.0);
            // A refused write keeps the file's old value and the entry listed.
            EXPECT_NE (findPreset (manager, "OLD PAD", "USER"), nullptr);
        }
    }

    // The lock is gone once its scope ends, so the same request now succeeds.
    ASSERT_TRUE (succeeded (manager.savePreset (overwrite)));
    EXPECT_EQ (presetFileValue (older, "SlowDownFactor"), 4.0);
    // The older file is replaced where it is; nothing appears in the user preset folder.
    EXPECT_TRUE (filesBelow (userPresets()).isEmpty());
    // Title-folder presets are listed under USER, and the overwritten one becomes current and
    // unmodified.
    EXPECT_EQ (manager.getCurrentPreset(), findPreset (manager, "OLD PAD", "USER"));
    EXPECT_FALSE (manager.modified);

    if (! refusalTried)
        GTEST_SKIP() << "the refused write was not tried: no folder can be made unwritable here";
}

// A question carries its preset's own file; whatever file a request names, the manager writes and
// deletes only preset files directly in the user folders, and says so.
TEST_F (PresetManagerTest, ARequestForAFileOutsideTheUserFoldersWritesAndDeletesNothing)
{
    writeTextFile (userPresets().getChildFile ("Alpha.tsprs"), presetText ("<key>SlowDownFactor</key><real>1</real>"));
    const auto outside = home.getFolder().getChildFile ("Alpha.tsprs");
    const auto inPack = packsFolder().getChildFile ("Dust").getChildFile ("Alpha.tsprs");
    const auto notAPreset = userPresets().getChildFile ("Alpha.txt");
    const auto nested = userPresets().getChildFile ("Sub").getChildFile ("Alpha.tsprs");

    // Decoys holding the same value, outside the user folders, in a pack, with another extension
    // and one folder down.
    for (const auto& file : { outside, inPack, notAPreset, nested })
        writeTextFile (file, presetText ("<key>SlowDownFactor</key><real>1</real>"));

    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();
    ASSERT_TRUE (manager.selectPresetByName ("Alpha", true));
    setHostValue (processor, "SlowDownFactor", 4.0f);

    // The last target climbs out of the user folder with "..", so a check on the path text alone
    // would not catch it.
    const juce::File aimedAt[] = { outside, inPack, notAPreset, nested,
                                   juce::File (userPresets().getFullPathName() + "/../../../../Alpha.tsprs") };

    for (const auto action : { PresetRequest::Action::overwrite, PresetRequest::Action::remove })
    {
        for (const auto& file : aimedAt)
        {
            auto request = manager.makeRequest (action);
            // The request starts bound to the real file; only its file field is then pointed
            // elsewhere.
            ASSERT_EQ (request.file, userPresets().getChildFile ("Alpha.tsprs"));
            request.file = file;
            const auto result = action == PresetRequest::Action::remove ? manager.deletePreset (request) : manager.savePreset (request);

            // Both overwrite and delete are refused with a message naming the preset and what was
            // not done.
            EXPECT_EQ (result.status, PresetResult::Status::refused) << file.getFullPathName();
            EXPECT_EQ (result.message, "\"ALPHA\" is not one of your presets: nothing was "
                                           + juce::String (action == PresetRequest::Action::remove ? "deleted." : "saved."));
        }
    }

    // Every decoy and the real preset still hold 1.
    for (const auto& file : { outside, inPack, notAPreset, nested, userPresets().getChildFile ("Alpha.tsprs") })
        EXPECT_EQ (presetFileValue (file, "SlowDownFactor"), 1.0) << file.getFullPathName();
}

TEST_F (PresetManagerTest, SavingWhenTheFolderCannotBeMadeFailsAndChangesNothing)
{
    // A file where the maker's folder should be.
    documents().getChildFile ("VELMOR").replaceWithText ("not a folder");

    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();
    const auto count = manager.getPresets().size();

    // Factory and built-in presets are still listed without a user folder.
    EXPECT_EQ (count, 41u);
    EXPECT_EQ (saveUnder (manager, "Anything").status, PresetResult::Status::failed);
    EXPECT_EQ (manager.getPresets().size(), count);
    // The front entry is DEFAULT, which can never be deleted.
    EXPECT_FALSE (manager.deletePreset (manager.getPresets().front()));
}

TEST_F (PresetManagerTest, AnOverwriteLeavesNoTemporaryFileAndReplacesTheLegacyCopy)
{
    // Shared exists in both folders with different values; Legacy Only only in the older title
    // folder.
    writeTextFile (titleFolder().getChildFile ("Shared.tsprs"), presetText ("<key>SlowDownFactor</key><real>1</real>"));
    writeTextFile (userPresets().getChildFile ("Shared.tsprs"), presetText ("<key>SlowDownFactor</key><real>2</real>"));
    writeTextFile (titleFolder().getChildFile ("Legacy Only.tsprs"), presetText ("<key>SlowDownFactor</key><real>5</real>"));

    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();

    // The same name in both places is listed once, from "Presets".
    const auto names = namesOf (manager.getPresets());
    EXPECT_EQ (std::count (names.begin(), names.end(), juce::String ("SHARED")), 1);
    ASSERT_TRUE (manager.selectPresetByName ("Shared", true));
    // The copy in the user preset folder wins: its value is 2.
    EXPECT_EQ (hostValue (processor, "SlowDownFactor"), 2.0f);
    ASSERT_TRUE (manager.selectPresetByName ("Legacy Only", true));
    EXPECT_EQ (hostValue (processor, "SlowDownFactor"), 5.0f);

    setHostValue (processor, "SlowDownFactor", 3.0f);
    // Overwriting Shared writes into the user preset folder and removes the older title folder's
    // copy, leaving one file.
    ASSERT_TRUE (succeeded (saveUnder (manager, "Shared", {}, PresetRequest::Action::overwrite)));
    EXPECT_FALSE (titleFolder().getChildFile ("Shared.tsprs").exists());
    EXPECT_EQ (filesBelow (userPresets()), juce::StringArray { "Shared.tsprs" });
    EXPECT_TRUE (userPresets().getChildFile ("Shared.tsprs").loadFileAsString().contains ("<real>3</real>"));
}

TEST_F (PresetManagerTest, OddUserFilesAreListedAndUnreadableOnesAreNotLoaded)
{
    // Only the final extension is dropped, so the dot inside the name stays.
    writeTextFile (userPresets().getChildFile ("Pad v1.2.tsprs"), presetText ("<key>SlowDownFactor</key><real>1</real>"));
    writeTextFile (userPresets().getChildFile ("Not Xml.tsprs"), "this is not XML <<<");
    writeTextFile (userPresets().getChildFile ("Not A List.tsprs"), "<?xml version=\"1.0\"?><settings><dict/></settings>");
    ASSERT_TRUE (userPresets().getChildFile ("Empty.tsprs").create());

    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();
    ASSERT_NE (findPreset (manager, "PAD V1.2", "USER"), nullptr);
    // A loadable preset is made current first, so each failed load below is checked against it.
    ASSERT_TRUE (manager.selectPresetByName ("Pad v1.2", true));

    // Listed (the user sees what is in the folder), but nothing is loaded under their names.
    for (const auto* name : { "NOT XML", "NOT A LIST", "EMPTY" })
    {
        auto* unreadable = findPreset (manager, name, "USER");
        ASSERT_NE (unreadable, nullptr) << name;
        // An unreadable file is listed with no categories.
        EXPECT_TRUE (unreadable->getCategories().empty());

        EXPECT_FALSE (manager.loadPreset (unreadable)) << name;
        // takeLoadProblem gives the reason once; the name appears as listed, upper-cased.
        EXPECT_EQ (manager.takeLoadProblem(), "\"" + juce::String (name) + "\" could not be loaded: its file cannot be read.");
        EXPECT_EQ (hostValue (processor, "SlowDownFactor"), 1.0f) << name;
        EXPECT_EQ (manager.getCurrentPresetName(), "PAD V1.2") << name;
        EXPECT_FALSE (manager.modified) << name;
        // exchange(false) reads and clears the flag, so each pass checks its own reread of the
        // list.
        EXPECT_TRUE (manager.listChanged.exchange (false)) << name << ": the list is read again";
        EXPECT_NE (findPreset (manager, name, "USER"), nullptr) << name;
    }
}

TEST_F (PresetManagerTest, DeleteActsOnlyOnUserPresetsAndTheirOwnFile)
{
    writeTextFile (userPresets().getChildFile ("Mine.tsprs"), presetText ("<key>SlowDownFactor</key><real>1</real>"));
    writeTextFile (documents().getChildFile ("outside.tsprs"), "keep me");

    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();

    // Factory presets, the built-in default and null are all refused.
    EXPECT_FALSE (manager.deletePreset (findPreset (manager, "DROWNED", "FACTORY")));
    EXPECT_FALSE (manager.deletePreset (manager.getPresets().front()));
    EXPECT_FALSE (manager.deletePreset (nullptr));

    // An entry whose path was pointed elsewhere is refused.
    auto* mine = findPreset (manager, "MINE", "USER");
    ASSERT_NE (mine, nullptr);
    const auto ownPath = mine->getPath();
    // The entry's path is pointed at a file outside the user folders; the delete must be refused
    // and the file kept.
    mine->setPath (documents().getChildFile ("outside.tsprs").getFullPathName());
    EXPECT_FALSE (manager.deletePreset (mine));
    EXPECT_EQ (documents().getChildFile ("outside.tsprs").loadFileAsString(), "keep me");
    mine->setPath (ownPath);

    ASSERT_TRUE (manager.loadPreset (mine));
    // Marked as a favourite and saved, so the delete must also remove the mark from the stored
    // favourites.
    mine->setFavourite (true);
    manager.saveFavourites();

    ASSERT_TRUE (manager.deletePreset (mine));
    EXPECT_FALSE (userPresets().getChildFile ("Mine.tsprs").exists());
    EXPECT_EQ (findPreset (manager, "MINE", "USER"), nullptr);
    // After deleting the current preset both current and selected fall back to the default.
    EXPECT_EQ (manager.getCurrentPreset(), manager.getDefaultPreset());
    EXPECT_EQ (manager.getSelectedPreset(), manager.getDefaultPreset());
    EXPECT_FALSE (processor.readFavourites().contains ("MINE"));
    EXPECT_EQ (documents().getChildFile ("outside.tsprs").loadFileAsString(), "keep me");
}

TEST_F (PresetManagerTest, DeletingTheCurrentPresetLeavesDefaultCurrentSoNothingSavesOntoIt)
{
    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();
    ASSERT_TRUE (succeeded (saveUnder (manager, "Doomed")));
    ASSERT_TRUE (manager.selectPresetByName ("Doomed", true));
    // Cleared so the check after the delete sees its own notification.
    manager.presetChanged = false;

    ASSERT_TRUE (manager.deletePreset (manager.getCurrentPreset()));
    EXPECT_EQ (manager.getCurrentPresetName(), "DEFAULT");
    EXPECT_EQ (manager.getCurrentPreset()->getSource(), PresetSource::builtIn);
    EXPECT_TRUE (manager.presetChanged);
    // Modified is raised, since the values no longer match the default now current.
    EXPECT_TRUE (manager.modified);

    // A SAVE right after the delete has nothing to overwrite.
    EXPECT_FALSE (manager.makeRequest (PresetRequest::Action::overwrite).isValid());
    EXPECT_TRUE (filesBelow (userPresets()).isEmpty());
}

TEST_F (PresetManagerTest, DeletingAnotherPresetKeepsTheCurrentOne)
{
    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();
    ASSERT_TRUE (succeeded (saveUnder (manager, "Keep")));
    ASSERT_TRUE (succeeded (saveUnder (manager, "Drop")));
    ASSERT_TRUE (manager.selectPresetByName ("Keep", true));

    ASSERT_TRUE (manager.deletePreset (findPreset (manager, "DROP", "USER")));
    EXPECT_EQ (manager.getCurrentPreset(), findPreset (manager, "KEEP", "USER"));
    EXPECT_FALSE (manager.modified);
}

TEST_F (PresetManagerTest, LoadingRefusesAnEntryTheManagerDoesNotOwn)
{
    // Two processors: the entry is taken from the second one's manager, which the first does not
    // own.
    TimeStretchProcessor processor, other;
    auto& manager = processor.getPresetManager();
    ASSERT_TRUE (succeeded (saveUnder (manager, "Mine")));
    ASSERT_TRUE (manager.selectPresetByName ("Glacier", true));
    const auto factor = hostValue (processor, "SlowDownFactor");

    auto* foreign = findPreset (other.getPresetManager(), "DROWNED", "FACTORY");
    ASSERT_NE (foreign, nullptr);
    // A foreign entry is refused and nothing changes: current name, selection and values.
    EXPECT_FALSE (manager.loadPreset (foreign));
    EXPECT_EQ (manager.getCurrentPresetName(), "GLACIER");
    EXPECT_NE (manager.getSelectedPreset(), foreign);
    EXPECT_EQ (hostValue (processor, "SlowDownFactor"), factor);

    // A list held across a save: its user entries were destroyed and made again.
    const auto held = manager.getFilteredPresets();
    ASSERT_TRUE (succeeded (saveUnder (manager, "Another")));
    const auto now = manager.getPresets();

    for (auto* entry : held)
    {
        const auto stillOwned = std::find (now.begin(), now.end(), entry) != now.end();

        if (! stillOwned)
        {
            // Each such pointer must be refused by loadPreset.
            EXPECT_FALSE (manager.loadPreset (static_cast<Preset*> (entry)));
        }
    }

    const auto current = manager.getCurrentPreset();
    // The current preset is still one of the entries the manager now holds.
    EXPECT_NE (std::find (now.begin(), now.end(), current), now.end());
}

TEST_F (PresetManagerTest, AUserPresetNamedLikeAFactoryOneAlwaysWins)
{
    // A lower-case user file with the same name as a factory preset.
    writeTextFile (userPresets().getChildFile ("drowned.tsprs"), presetText ("<key>SlowDownFactor</key><real>1</real>"));

    // Three fresh processors, each re-sorted by performUpkeep, show the order does not vary from
    // one start to the next.
    for (int round = 0; round < 3; ++round)
    {
        TimeStretchProcessor processor;
        auto& manager = processor.getPresetManager();
        processor.getPresetManager().performUpkeep();

        // The name picks the user preset, whose value is 1.
        ASSERT_TRUE (manager.selectPresetByName ("Drowned", true));
        EXPECT_EQ (manager.getCurrentPreset()->getSource(), PresetSource::user);
        EXPECT_EQ (hostValue (processor, "SlowDownFactor"), 1.0f);

        const auto names = namesOf (manager.getPresets());
        const auto first = names.indexOf ("DROWNED");
        // The first DROWNED in the list is the user's, and the factory one directly follows it.
        EXPECT_EQ (manager.getPresets()[(size_t) first]->getOwner().getName(), "USER");
        EXPECT_EQ (manager.getPresets()[(size_t) first + 1]->getOwner().getName(), "FACTORY");
    }
}

TEST_F (PresetManagerTest, FavouritesTextMarksExactlyTheListedEntries)
{
    writeTextFile (userPresets().getChildFile ("Mine.tsprs"), presetText (""));
    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();

    // Lines of "DIRECTORY/NAME": an extra slash, an empty line, an unknown name and a bare
    // directory each mark nothing.
    const juce::String text = "USER/MINE\nFACTORY/DROWNED\nFACTORY/A/B\n\nFACTORY/NO SUCH\nFACTORY\n";

    // Applied twice to show that applying the same text again marks the same entries rather than
    // toggling them.
    for (int pass = 0; pass < 2; ++pass)
    {
        manager.applyFavourites (text);
        manager.selectedDirectory = manager.findDirectory ("FAVOURITES");
        EXPECT_EQ (namesOf (manager.getFilteredPresets()), (juce::StringArray { "DROWNED", "MINE" }));
        EXPECT_EQ (findPreset (manager, "DROWNED", "FACTORY")->getGroups(), (juce::StringArray { "ALL", "FACTORY", "FAVOURITES" }));
    }

    // Empty text clears every mark.
    manager.applyFavourites ("");
    EXPECT_TRUE (manager.getFilteredPresets().empty());
}

TEST_F (PresetManagerTest, AFavouriteMarkedInOneInstanceIsSeenByAnother)
{
    auto first = std::make_unique<TimeStretchProcessor>();
    auto second = std::make_unique<TimeStretchProcessor>();

    findPreset (first->getPresetManager(), "DROWNED", "FACTORY")->setFavourite (true);
    first->getPresetManager().saveFavourites();

    findPreset (second->getPresetManager(), "GLACIER", "FACTORY")->setFavourite (true);
    second->getPresetManager().saveFavourites();

    // Opening the browser reloads the file.
    second->restoreFavourites();
    EXPECT_TRUE (findPreset (second->getPresetManager(), "DROWNED", "FACTORY")->isFavourite());
    EXPECT_TRUE (findPreset (second->getPresetManager(), "GLACIER", "FACTORY")->isFavourite());

    // Closing in either order, and an instance made and dropped at once (a host's scan), lose nothing.
    first.reset();
    // An instance made and dropped at once must not overwrite the marks.
    std::make_unique<TimeStretchProcessor>().reset();
    second.reset();

    TimeStretchProcessor third;
    // A new instance after all are gone reads both marks.
    third.getPresetManager().performUpkeep();
    EXPECT_TRUE (findPreset (third.getPresetManager(), "DROWNED", "FACTORY")->isFavourite());
    EXPECT_TRUE (findPreset (third.getPresetManager(), "GLACIER", "FACTORY")->isFavourite());

    // Removing a mark in one instance removes only that mark.
    findPreset (third.getPresetManager(), "GLACIER", "FACTORY")->setFavourite (false);
    third.getPresetManager().saveFavourites();
    // Only the removed mark is gone from the stored text.
    EXPECT_EQ (third.readFavourites(), "FACTORY/DROWNED\n");
}

TEST_F (PresetManagerTest, TheSettingsFileHoldsTheProductKeyFromTheFirstStart)
{
    TimeStretchProcessor processor;
    // Options from SettingsFile locate the file the processor writes.
    const auto file = juce::PropertiesFile (SettingsFile::getOptions()).getFile();
    EXPECT_TRUE (file.existsAsFile());
    // Under the test's own home folder, not the real one.
    EXPECT_TRUE (file.isAChildOf (home.getFolder()));
    EXPECT_TRUE (processor.readFavourites().isEmpty());

    juce::PropertiesFile reader (SettingsFile::getOptions());
    // The settings file holds exactly one property, the product key, and no favourites yet.
    EXPECT_EQ (reader.getAllProperties().size(), 1);
    EXPECT_EQ (reader.getAllProperties().getAllValues()[0], "VELMOR Tardivo");
}

TEST_F (PresetManagerTest, TheCategoryScanFillsFolderPresetsOnTheMessageThread)
{
    // A "shared" folder used as the factory source; a pack folder "Dust" below it becomes a
    // directory named DUST.
    const auto shared = home.getFolder().getChildFile ("shared");
    const auto pack = shared.getChildFile ("VELMOR/VELMOR Tardivo/Presets/Dust");
    writeTextFile (pack.getChildFile ("Grit.tsprs"), presetText ("<key>Categories</key><array><string>drums</string></array>"));
    writeTextFile (pack.getChildFile ("Sand.tsprs"), presetText (""));

    TimeStretchProcessor processor; // for a kernel and a state
    RecordingDelegate delegate (*processor.getKernel().getParameterList());
    // A second manager besides the processor's own, taking its presets from the folder source set
    // next, before initialise.
    Manager manager ("tsprs", nullptr, 0, "Default");
    manager.setFactorySource (Manager::FactorySource::folder, shared);

    // The processor's own manager scans too, and prints the same line when done: only the test's
    // manager may print into what is captured, however late a loaded machine runs either scan.
    ASSERT_TRUE (waitUntil ([&processor] { return processor.getPresetManager().isCategoryScanFinished(); }));
    testing::internal::CaptureStdout();
    manager.initialise (delegate, processor.getKernel(), processor.copyState());

    auto* grit = findPreset (manager, "GRIT", "DUST");
    ASSERT_NE (grit, nullptr);
    EXPECT_EQ (grit->getSource(), PresetSource::folder);
    // Right after initialise the folder preset has no categories yet.
    EXPECT_TRUE (grit->getCategories().empty()); // filled by the scan

    ASSERT_TRUE (waitUntil ([&manager] { return manager.isCategoryScanFinished(); }));
    // A finished scan alone changes nothing in the entries; the results are applied only by
    // performUpkeep.
    EXPECT_TRUE (grit->getCategories().empty()); // still untouched until the message thread takes over
    manager.performUpkeep();
    EXPECT_EQ (grit->getCategories(), CategoryList { "drums" });

    const auto output = testing::internal::GetCapturedStdout();
    // Exactly one line was printed, the test manager's, because the processor's scan was waited
    // for before capturing.
    EXPECT_EQ (output, "finished checking categories\n");
}

TEST_F (PresetManagerTest, DestroyingTheProcessorStopsTheScanWhichReportsOnce)
{
    // The walk's pauses alone over these presets take 8 s, however fast or loaded the machine (a
    // pause never ends early): far longer than building the processor and destroying it again on any
    // machine, so a destruction that waits for the walk is told apart from one that stops it.
    const int userPresetCount = 2000;

    for (int i = 0; i < userPresetCount; ++i)
        writeTextFile (userPresets().getChildFile ("User " + juce::String (i) + ".tsprs"), presetText (""));

    testing::internal::CaptureStdout();
    auto processor = std::make_unique<TimeStretchProcessor>();
    // Right after construction the scan is still running over the 2000 presets.
    ASSERT_FALSE (processor->getPresetManager().isCategoryScanFinished());

    const auto start = juce::Time::getMillisecondCounterHiRes();
    processor.reset();
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;
    const auto output = testing::internal::GetCapturedStdout();

    EXPECT_EQ (output, "finished checking categories\n");
    // The limit is the least time the pauses of a full walk take, userPresetCount times
    // CategoryScanner::pauseMs.
    EXPECT_LT (elapsed, userPresetCount * CategoryScanner::pauseMs) << "the destruction waited for the whole walk";
}

TEST (CategoryScan, StoppingEndsTheWalkBeforeItsEndAndReportsOnce)
{
    // Entries without a file still count as visited: one (empty) result each.
    const size_t count = 1000;
    testing::internal::CaptureStdout();
    CategoryScanner scanner;
    // Default-constructed jobs name no file but are still visited, each giving an empty result.
    scanner.start (std::vector<CategoryScanner::Job> (count));
    // Stopping straight after starting leaves the scanner finished, with fewer results than jobs,
    // and the report line printed once.
    scanner.stop();
    const auto output = testing::internal::GetCapturedStdout();

    EXPECT_TRUE (scanner.isFinished());
    EXPECT_LT (scanner.takeResults().size(), count);
    EXPECT_EQ (output, "finished checking categories\n");
}

//==============================================================================
// The manager decides what may be written, by the one name rule and from the disk as it is now.

TEST_F (PresetManagerTest, EveryNameTheRuleTakesIsWrittenAndListedAndTheOthersWriteNothing)
{
    writeTextFile (userPresets().getChildFile ("Mine.tsprs"), presetText (""));
    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();

    // Also the names that juce::File reads as paths when it makes a child of a folder: a leading
    // "~" (the home folder, or another user's), leading dots (steps up when a separator follows).
    const char* const accepted[] = { "My Pad", "a..b", "..Lead", "Nobody\xe2\x80\x99s Home 2", "COM10",
                                     "CONSOLE", "Caf\xc3\xa9 #1 (v2) [A&B] 100%", "\xe6\x99\x82\xe9\x96\x93",
                                     "~Wobble", "~", "~root", ".Wobble", ".~" };
    // A snapshot of the home tree, so anything written outside the preset folder would show as an
    // extra file.
    const auto homeBefore = filesBelow (home.getFolder());
    juce::StringArray writtenHere;

    for (const auto* text : accepted)
    {
        const auto name = juce::String::fromUTF8 (text);
        EXPECT_TRUE (succeeded (saveUnder (manager, name))) << name;
        // The expected path is relative to the home folder, the form filesBelow gives.
        writtenHere.add ("Documents/VELMOR/VELMOR Tardivo/Presets/" + name + ".tsprs");

        // Listed, and read back from its own file.
        auto* entry = findPreset (manager, name.toUpperCase(), "USER");
        ASSERT_NE (entry, nullptr) << name;
        EXPECT_EQ (juce::File (entry->getPath()).getFileName(), name + ".tsprs");
        // Switching to the default first, since a save makes its preset current and loadPreset
        // refuses the current entry.
        ASSERT_TRUE (manager.selectPresetByName ("Default", true));
        EXPECT_TRUE (manager.loadPreset (entry)) << name;
    }

    // Each exactly under its own name in the preset folder, and nothing anywhere else.
    auto expected = homeBefore;
    expected.addArray (writtenHere);
    expected.sort (false);
    // Only the accepted names' files are new, so no "~" or leading-dot name was resolved as a path
    // elsewhere.
    EXPECT_EQ (filesBelow (home.getFolder()), expected);

    // Each refused by the rule with its reason (the rule's own table has them all), also where a
    // blank would make a second preset that looks like one of the list.
    const auto written = filesBelow (userPresets());
    const char* const refused[] = { "", "Default", "a:b", "tab\there", "Slow Mo.", "Pad ", " Glacier", " Mine", "CON",
                                    "conout$" };
    // The first refused name is one character over PresetNames::maxPresetNameLength.
    auto refusals = juce::StringArray (juce::String::repeatedString ("x", PresetNames::maxPresetNameLength + 1));

    for (const auto* text : refused)
        refusals.add (juce::String::fromUTF8 (text));

    for (const auto& name : refusals)
    {
        for (const auto action : { PresetRequest::Action::saveNew, PresetRequest::Action::overwrite })
        {
            const auto result = saveUnder (manager, name, {}, action);
            // Each refused name gives status refused with a message, for a new save and an
            // overwrite alike.
            EXPECT_EQ (result.status, PresetResult::Status::refused) << name.quoted();
            EXPECT_TRUE (result.message.isNotEmpty()) << name.quoted();
        }
    }

    EXPECT_EQ (filesBelow (userPresets()), written);
    EXPECT_EQ (saveUnder (manager, " Glacier").message, "A preset name cannot start with a space.");
    EXPECT_EQ (saveUnder (manager, "Slow Mo.").message, "A preset name cannot end with a dot: Windows would drop it from the file name.");
}

TEST_F (PresetManagerTest, FactoryAndBuiltInNamesAreRefusedByTheManagerItself)
{
    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();

    // Each case pairs a name typed in any case with the message naming the preset upper-cased and
    // the directory that owns it.
    const struct { const char* name; const char* message; } cases[] = {
        { "glacier", "\"GLACIER\" is a preset of FACTORY: choose another name." },
        { "GLACIER", "\"GLACIER\" is a preset of FACTORY: choose another name." },
        { "nobody\xe2\x80\x99s home", "\"NOBODY\xe2\x80\x99S HOME\" is a preset of FACTORY: choose another name." },
        { "default", "\"DEFAULT\" is the name of the built-in preset." },
    };

    for (const auto& c : cases)
    {
        const auto name = juce::String::fromUTF8 (c.name);
        const auto result = saveUnder (manager, name);
        EXPECT_EQ (result.status, PresetResult::Status::refused) << name;
        EXPECT_EQ (result.message, juce::String::fromUTF8 (c.message)) << name;
    }

    // No preset file was written anywhere under the documents folder.
    EXPECT_TRUE (filesBelow (documents()).joinIntoString ("|").indexOf (".tsprs") < 0);
}

TEST_F (PresetManagerTest, APackPresetsNameIsRefusedByTheManagerItself)
{
    const auto shared = home.getFolder().getChildFile ("shared");
    writeTextFile (shared.getChildFile ("VELMOR/VELMOR Tardivo/Presets/Dust/Grit.tsprs"), presetText (""));
    TimeStretchProcessor processor;
    Manager manager ("tsprs", nullptr, 0, "Default");
    manager.setFactorySource (Manager::FactorySource::folder, shared);
    RecordingDelegate recording (*processor.getKernel().getParameterList());
    manager.initialise (recording, processor.getKernel(), processor.copyState());

    // A new-name request on a manager that lists the pack DUST; "grit" matches its preset GRIT in
    // any case.
    auto request = manager.makeRequest (PresetRequest::Action::saveNew);
    request.name = "grit";
    const auto result = manager.savePreset (request);
    EXPECT_EQ (result.status, PresetResult::Status::refused);
    EXPECT_EQ (result.message, "\"GRIT\" is a preset of DUST: choose another name.");
    EXPECT_FALSE (userPresets().getChildFile ("grit.tsprs").exists());
}

TEST_F (PresetManagerTest, WhetherAPresetExistsIsReadFromDiskWhenSaving)
{
    TimeStretchProcessor first, second;
    auto& manager = first.getPresetManager();
    setHostValue (first, "SlowDownFactor", 4.0f);
    // The request is made before the other instance saves; it keeps the factor of 4 set here.
    auto request = manager.makeRequest (PresetRequest::Action::saveNew);
    request.name = "alpha";

    // Saved by the other instance after this one read its list: not replaced without a question.
    setHostValue (second, "SlowDownFactor", 2.0f);
    ASSERT_TRUE (succeeded (saveUnder (second.getPresetManager(), "Alpha")));
    // This manager's list does not yet contain ALPHA, so only a check of the disk can find it.
    ASSERT_EQ (findPreset (manager, "ALPHA", "USER"), nullptr);

    auto result = manager.savePreset (request);
    // The existing file is kept with the other instance's value 2, and the list is read again.
    EXPECT_EQ (result.status, PresetResult::Status::exists);
    EXPECT_EQ (presetFileValue (userPresets().getChildFile ("Alpha.tsprs"), "SlowDownFactor"), 2.0);
    EXPECT_NE (findPreset (manager, "ALPHA", "USER"), nullptr) << "the list is read again";

    // Confirmed: the same request, bound to the file found, replaces it under the file's own name.
    EXPECT_EQ (result.file, userPresets().getChildFile ("Alpha.tsprs"));
    // Confirming: the same request switched to overwrite and bound to the file and identity that
    // came back.
    request.action = PresetRequest::Action::overwrite;
    request.file = result.file;
    request.fileIdentity = result.fileIdentity;
    result = manager.savePreset (request);
    ASSERT_TRUE (result.succeeded()) << result.message;
    EXPECT_EQ (filesBelow (userPresets()), juce::StringArray { "Alpha.tsprs" });
    // The value written is the 4 the request was made with.
    EXPECT_EQ (presetFileValue (userPresets().getChildFile ("Alpha.tsprs"), "SlowDownFactor"), 4.0);
    EXPECT_EQ (manager.getCurrentPresetName(), "ALPHA");
    EXPECT_FALSE (manager.modified);

    // A copy in the older title folder counts as existing too.
    writeTextFile (titleFolder().getChildFile ("Beta.tsprs"), presetText ("<key>SlowDownFactor</key><real>1</real>"));
    request.action = PresetRequest::Action::saveNew;
    request.name = "Beta";
    EXPECT_EQ (manager.savePreset (request).status, PresetResult::Status::exists);
    EXPECT_TRUE (titleFolder().getChildFile ("Beta.tsprs").existsAsFile());
}

// A new preset's name held by something that is not a preset file (a folder, a pipe) is neither
// asked about nor replaced: the save is refused, and that entry stays as it is.
TEST_F (PresetManagerTest, ANewNameHeldByAFolderOrAPipeIsNotSavedOver)
{
    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();
    const auto alpha = userPresets().getChildFile ("Alpha.tsprs");

    const struct { const char* held; std::function<void()> make; } holders[] = {
        { "a folder", [&] { ASSERT_TRUE (alpha.createDirectory().wasOk()); } },
        { "a pipe", [&] { ASSERT_EQ (::mkfifo (alpha.getFullPathName().toRawUTF8(), 0644), 0); } },
    };

    for (const auto& h : holders)
    {
        SCOPED_TRACE (h.held);
        ASSERT_NO_FATAL_FAILURE (h.make());
        // Compared after the save to show the folder or pipe was left as it was.
        const auto before = entryOnDisk (alpha);

        const auto result = saveUnder (manager, "Alpha");
        EXPECT_EQ (result.status, PresetResult::Status::failed);
        EXPECT_EQ (result.message, "\"ALPHA\" was not saved: its place in the preset folder is taken.");
        EXPECT_EQ (entryOnDisk (alpha), before);
        EXPECT_EQ (filesBelow (userPresets()), juce::StringArray { "Alpha.tsprs" }) << "no file is left behind";
        // The holder is removed so the next case starts with the name free.
        ASSERT_TRUE (alpha.deleteRecursively());
    }
}

// The name of a new preset is checked, then the file is put in place: when another instance saves
// that name in between, its preset is not replaced; the answer is the one for any name that exists,
// bound to that preset's file, and confirming it replaces exactly that file.
TEST_F (PresetManagerTest, ANameSavedByAnotherInstanceJustBeforeTheLastStepIsNotReplacedButAskedAbout)
{
    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();
    const auto alpha = userPresets().getChildFile ("Alpha.tsprs");
    int lastSteps = 0;

    // The hook runs the last step of a new-name save; before placing, it saves Alpha from another
    // instance, which is destroyed when the hook returns.
    manager.setNewFilePlacement ([&] (const juce::File& from, const juce::File& to)
    {
        ++lastSteps;
        TimeStretchProcessor other;
        setHostValue (other, "SlowDownFactor", 2.0f);
        EXPECT_TRUE (succeeded (saveUnder (other.getPresetManager(), "Alpha")));
        // The real placement then finds the name taken and must not replace it.
        return PresetFileWriter::placeWithoutReplacing (from, to);
    });

    setHostValue (processor, "SlowDownFactor", 4.0f);
    auto request = manager.makeRequest (PresetRequest::Action::saveNew);
    request.name = "Alpha";
    const auto result = manager.savePreset (request);

    // The hook ran exactly once, and the result is the same exists answer as for a name found
    // earlier.
    ASSERT_EQ (lastSteps, 1);
    EXPECT_EQ (result.status, PresetResult::Status::exists);
    EXPECT_EQ (result.message, "\"ALPHA\" exists already.");
    EXPECT_EQ (result.file, alpha);
    EXPECT_EQ (presetFileValue (alpha, "SlowDownFactor"), 2.0);
    EXPECT_EQ (filesBelow (userPresets()), juce::StringArray { "Alpha.tsprs" }) << "no temporary file is left";
    EXPECT_NE (findPreset (manager, "ALPHA", "USER"), nullptr) << "the list is read again";
    // The current preset stays the default, since nothing was saved.
    EXPECT_EQ (manager.getCurrentPresetName(), "DEFAULT");

    request.action = PresetRequest::Action::overwrite;
    request.file = result.file;
    request.fileIdentity = result.fileIdentity;
    ASSERT_TRUE (succeeded (manager.savePreset (request)));
    // An overwrite replaces the file and does not go through the new-file placement hook, so the
    // count stays 1.
    EXPECT_EQ (lastSteps, 1) << "an overwrite replaces";
    EXPECT_EQ (presetFileValue (alpha, "SlowDownFactor"), 4.0);
    EXPECT_EQ (manager.getCurrentPresetName(), "ALPHA");
}

TEST_F (PresetManagerTest, ASavedPresetBecomesCurrentOnlyWhileTheParametersHoldWhatWasWritten)
{
    TimeStretchProcessor processor;
    auto& manager = processor.getPresetManager();
    ASSERT_TRUE (manager.selectPresetByName ("Glacier", true));
    const auto glacier = manager.getCurrentPreset();

    setHostValue (processor, "SlowDownFactor", 5.0f);
    // The request is made while the factor is 5; its values are the ones written.
    auto request = manager.makeRequest (PresetRequest::Action::saveNew);
    request.name = "Later";

    // The user moved on before the save was carried out: the values asked with are written, and
    // the current preset stays (still marked changed).
    setHostValue (processor, "SlowDownFactor", 1.0f);
    ASSERT_TRUE (manager.savePreset (request).succeeded());
    EXPECT_EQ (presetFileValue (userPresets().getChildFile ("Later.tsprs"), "SlowDownFactor"), 5.0);
    EXPECT_EQ (manager.getCurrentPreset(), glacier);
    EXPECT_TRUE (manager.modified);
    EXPECT_EQ (hostValue (processor, "SlowDownFactor"), 1.0f);

    // Saved with the values of now: it becomes current, unchanged.
    request = manager.makeRequest (PresetRequest::Action::saveNew);
    request.name = "Now";
    ASSERT_TRUE (manager.savePreset (request).succeeded());
    EXPECT_EQ (manager.getCurrentPresetName(), "NOW");
    EXPECT_EQ (manager.getSelectedPreset(), manager.getCurrentPreset());
    EXPECT_FALSE (manager.modified);
}

namespace
{
/** A processor in a fresh home whose current preset is the user preset "Alpha" (slow-down factor
    1), beside "Beta" (2), with an overwrite and a remove request bound to "Alpha". */
class AlphaIsCurrent : public FreshHome
{
protected:
    // Alpha holds 1 and Beta 2; Alpha is loaded and both requests are bound to it before each
    // test.
    void SetUp() override
    {
        writeTextFile (alphaFile(), presetText ("<key>SlowDownFactor</key><real>1</real>"));
        writeTextFile (userPresets().getChildFile ("Beta.tsprs"), presetText ("<key>SlowDownFactor</key><real>2</real>"));
        processor = std::make_unique<TimeStretchProcessor>();
        ASSERT_TRUE (manager().selectPresetByName ("Alpha", true));
        overwrite = manager().makeRequest (PresetRequest::Action::overwrite);
        remove = manager().makeRequest (PresetRequest::Action::remove);
        ASSERT_TRUE (overwrite.isValid() && remove.isValid());
        // Cleared so each test sees only the rereads of the list it causes.
        manager().listChanged = false;
    }

    PresetManager& manager() { return processor->getPresetManager(); }
    juce::File alphaFile() const { return userPresets().getChildFile ("Alpha.tsprs"); }

    std::unique_ptr<TimeStretchProcessor> processor;
    PresetRequest overwrite, remove;
};
} // namespace

TEST_F (AlphaIsCurrent, OverwritingOrDeletingAPresetThatIsGoneDoesNothingAndSaysSo)
{
    // The file is removed behind the manager's back, after the requests were made.
    ASSERT_TRUE (alphaFile().deleteFile());

    auto result = manager().savePreset (overwrite);
    // Status gone: nothing is written, Alpha's entry drops from the list, and the current preset
    // falls back to the default, now marked modified.
    EXPECT_EQ (result.status, PresetResult::Status::gone);
    EXPECT_EQ (result.message, "\"ALPHA\" is no longer there: nothing was saved.");
    EXPECT_EQ (filesBelow (userPresets()), juce::StringArray { "Beta.tsprs" });
    EXPECT_EQ (findPreset (manager(), "ALPHA", "USER"), nullptr) << "the list is read again";
    EXPECT_TRUE (manager().listChanged);
    EXPECT_EQ (manager().getCurrentPreset(), manager().getDefaultPreset()) << "nothing can be saved onto it now";
    EXPECT_TRUE (manager().modified);

    // The delete request bound to the same vanished file is also gone and removes nothing.
    result = manager().deletePreset (remove);
    EXPECT_EQ (result.status, PresetResult::Status::gone);
    EXPECT_EQ (result.message, "\"ALPHA\" is no longer there: nothing was deleted.");
    EXPECT_EQ (filesBelow (userPresets()), juce::StringArray { "Beta.tsprs" });
}

// A question is bound to its preset's file as it was when asked: another entry put under the
// preset's name while the question is open is neither written nor deleted, whichever question it
// was (SAVE, the overwrite question of a SAVE AS, DELETE); the user is told, and the list is read again.
namespace
{
class AlphaTakenWhileAsked : public AlphaIsCurrent,
                             public testing::WithParamInterface<TakenPlaceCase>
{
};
} // namespace

TEST_P (AlphaTakenWhileAsked, ConfirmingChangesNeitherFileAndSaysSo)
{
    const auto beta = userPresets().getChildFile ("Beta.tsprs");

    // The overwrite question a SAVE AS of the name asks is bound to the file the manager found.
    setHostValue (*processor, "SlowDownFactor", 4.0f);
    // A new-name save of "alpha" returns exists bound to Alpha's file; the confirmation is then
    // built from that result.
    auto saveAs = manager().makeRequest (PresetRequest::Action::saveNew);
    saveAs.name = "alpha";
    const auto found = manager().savePreset (saveAs);
    ASSERT_EQ (found.status, PresetResult::Status::exists);
    ASSERT_EQ (found.file, alphaFile());
    saveAs.action = PresetRequest::Action::overwrite;
    saveAs.file = found.file;
    saveAs.fileIdentity = found.fileIdentity;

    // Something else takes Alpha's place after all three questions were bound; the case decides
    // what and how the message says it.
    ASSERT_NO_FATAL_FAILURE (GetParam().takePlace (alphaFile(), beta));
    const auto inAlphasPlace = entryOnDisk (alphaFile());
    const auto betaBefore = entryOnDisk (beta);

    // The three questions: an overwrite of the current preset, the confirmation of a new-name
    // save, and a delete.
    const struct { const char* asked; PresetRequest request; const char* nothingDone; } questions[] = {
        { "SAVE", overwrite, "nothing was saved." },
        { "SAVE AS", saveAs, "nothing was saved." },
        { "DELETE", remove, "nothing was deleted." },
    };

    for (const auto& q : questions)
    {
        SCOPED_TRACE (q.asked);
        manager().listChanged = false;
        const auto result = q.request.action == PresetRequest::Action::remove ? manager().deletePreset (q.request)
                                                                              : manager().savePreset (q.request);

        // Each answer is gone, with a message from the case, and neither Alpha's new entry nor
        // Beta is touched.
        EXPECT_EQ (result.status, PresetResult::Status::gone);
        EXPECT_EQ (result.message, "\"ALPHA\" " + juce::String (GetParam().said) + ": " + q.nothingDone);
        EXPECT_EQ (entryOnDisk (alphaFile()), inAlphasPlace);
        EXPECT_EQ (entryOnDisk (beta), betaBefore);
        EXPECT_EQ (presetFileValue (beta, "SlowDownFactor"), 2.0);
        EXPECT_EQ (filesBelow (userPresets()), (juce::StringArray { "Alpha.tsprs", "Beta.tsprs" })) << "no file is left behind";
        EXPECT_TRUE (manager().listChanged) << "the list is read again";
    }
}

INSTANTIATE_TEST_SUITE_P (PresetManager, AlphaTakenWhileAsked, testing::ValuesIn (takenPlaceCases()),
                          [] (const auto& testInfo) { return std::string (testInfo.param.id); });

// A save on a disk that does not confirm a sync: of the new file, nothing is put in place and the
// save is reported as not made; of the folder, the preset is saved (and chosen), and the user is
// told that a power cut now could undo it.
namespace
{
struct UnsyncedCase
{
    const char* id;
    PresetRequest::Action action;
    bool folderOnly; // only the folder's sync fails, else only the new file's
    const char* file;
    PresetResult::Status status;
    const char* message;
    double valueAfter; // NaN: no file
    const char* currentAfter;
};

class AlphaSavedOnAnUnsyncedDisk : public AlphaIsCurrent,
                                   public testing::WithParamInterface<UnsyncedCase>
{
};

void PrintTo (const UnsyncedCase& c, std::ostream* os) { *os << c.id; }
} // namespace

TEST_P (AlphaSavedOnAnUnsyncedDisk, IsToldAndTheListIsReadAgain)
{
    const auto& c = GetParam();
    const auto folder = userPresets();
    // The sync hook fails exactly one kind: with folderOnly, folder sync gives (true != true)
    // false and file sync succeeds; without it, file sync gives (false != false) false and folder
    // sync succeeds.
    manager().setFileSync ([&c, folder] (const juce::File& f) { return (f == folder) != c.folderOnly; });

    setHostValue (*processor, "SlowDownFactor", 4.0f);
    auto request = manager().makeRequest (c.action);
    // The overwrite request keeps its bound name; a new-name request comes with none, so it is
    // named Gamma.
    request.name = request.name.isEmpty() ? juce::String ("Gamma") : request.name;
    const auto result = manager().savePreset (request);

    EXPECT_EQ (result.status, c.status);
    EXPECT_EQ (result.message, c.message);
    const auto value = presetFileValue (userPresets().getChildFile (c.file), "SlowDownFactor");
    // NaN never equals itself, so a missing file is matched by both values being NaN.
    EXPECT_TRUE (value == c.valueAfter || (std::isnan (value) && std::isnan (c.valueAfter))) << value;
    EXPECT_EQ (manager().getCurrentPresetName(), c.currentAfter);
    EXPECT_TRUE (manager().listChanged) << "the list is read again";
    // No ".saving" file is left in the preset folder whichever sync failed.
    EXPECT_FALSE (filesBelow (userPresets()).joinIntoString ("|").contains (".saving")) << "no temporary file is left";
}

// A failed file sync keeps the old preset, or leaves no file for a new name; a failed folder sync
// still saves and makes the preset current, with a warning.
INSTANTIATE_TEST_SUITE_P (
    PresetManager, AlphaSavedOnAnUnsyncedDisk,
    testing::Values (
        UnsyncedCase { "OverwriteTheNewFile", PresetRequest::Action::overwrite, false, "Alpha.tsprs", PresetResult::Status::failed,
                       "\"ALPHA\" was not saved: the disk did not confirm that the new file reached it; the old preset is kept as it was.",
                       1.0, "ALPHA" },
        UnsyncedCase { "NewNameTheNewFile", PresetRequest::Action::saveNew, false, "Gamma.tsprs", PresetResult::Status::failed,
                       "\"GAMMA\" was not saved: the disk did not confirm that the new file reached it.", std::nan (""), "ALPHA" },
        UnsyncedCase { "OverwriteTheFolder", PresetRequest::Action::overwrite, true, "Alpha.tsprs", PresetResult::Status::done,
                       "\"ALPHA\" was saved, but the disk did not confirm that the preset folder was updated: a power cut now could undo the save.",
                       4.0, "ALPHA" },
        UnsyncedCase { "NewNameTheFolder", PresetRequest::Action::saveNew, true, "Gamma.tsprs", PresetResult::Status::done,
                       "\"GAMMA\" was saved, but the disk did not confirm that the preset folder was updated: a power cut now could undo the save.",
                       4.0, "GAMMA" }),
    [] (const auto& testInfo) { return std::string (testInfo.param.id); });

TEST_F (AlphaIsCurrent, FailedWritesAndDeletesAreReportedAndTheListIsReadAgain)
{
    {
        // The lock lasts to the end of this block; if it cannot take effect, the test is skipped.
        ScopedUnwritableFolder locked (userPresets());

        if (! locked.isEffective())
            GTEST_SKIP() << "no folder can be made unwritable here";

        auto request = manager().makeRequest (PresetRequest::Action::saveNew);
        request.name = "Gamma";
        auto result = manager().savePreset (request);
        EXPECT_EQ (result.status, PresetResult::Status::failed);
        // Only the start of the message is fixed; a reason in parentheses follows.
        EXPECT_TRUE (result.message.startsWith ("\"GAMMA\" was not saved: the preset folder cannot be written to (")) << result.message;

        result = manager().savePreset (overwrite);
        EXPECT_EQ (result.status, PresetResult::Status::failed);
        EXPECT_TRUE (result.message.startsWith ("\"ALPHA\" was not saved: ")) << result.message;
        // A failed overwrite keeps Alpha's old value of 1.
        EXPECT_EQ (presetFileValue (alphaFile(), "SlowDownFactor"), 1.0);

        manager().listChanged = false;
        result = manager().deletePreset (remove);
        EXPECT_EQ (result.status, PresetResult::Status::failed);
        EXPECT_EQ (result.message, "\"ALPHA\" could not be deleted: the preset folder does not allow it.");
        // Even a failed delete reads the list again.
        EXPECT_TRUE (manager().listChanged);
    }

    // Once the lock is lifted, both files are still there and Alpha is still current and listed.
    EXPECT_EQ (filesBelow (userPresets()), (juce::StringArray { "Alpha.tsprs", "Beta.tsprs" }));
    EXPECT_EQ (manager().getCurrentPresetName(), "ALPHA");
    EXPECT_NE (findPreset (manager(), "ALPHA", "USER"), nullptr);
}

TEST_F (AlphaIsCurrent, APresetWhoseFileVanishedIsNotLoadedAndTheListIsReadAgain)
{
    auto* beta = findPreset (manager(), "BETA", "USER");
    // Beta's file goes away after the list was read, so its entry still points at it.
    ASSERT_TRUE (userPresets().getChildFile ("Beta.tsprs").deleteFile());

    EXPECT_FALSE (manager().loadPreset (beta));
    EXPECT_EQ (manager().takeLoadProblem(), "\"BETA\" could not be loaded: its file is missing.");
    // takeLoadProblem returns the message once and then nothing.
    EXPECT_TRUE (manager().takeLoadProblem().isEmpty()) << "said once";
    EXPECT_EQ (manager().getCurrentPresetName(), "ALPHA");
    EXPECT_EQ (manager().getSelectedPreset(), manager().getCurrentPreset());
    EXPECT_EQ (hostValue (*processor, "SlowDownFactor"), 1.0f);
    EXPECT_FALSE (manager().modified);
    // After the failed load Beta's entry is gone from the list and Alpha stays current and
    // unmodified.
    EXPECT_EQ (findPreset (manager(), "BETA", "USER"), nullptr);
    EXPECT_TRUE (manager().listChanged);
}

TEST_F (AlphaIsCurrent, AnOverwriteKeepsTheFilesPermissions)
{
    // Permissions unlike the usual defaults, so a rewrite that made a new file with default mode
    // would show.
    ASSERT_EQ (::chmod (alphaFile().getFullPathName().toRawUTF8(), 0640), 0);

    setHostValue (*processor, "SlowDownFactor", 4.0f);
    ASSERT_TRUE (succeeded (manager().savePreset (manager().makeRequest (PresetRequest::Action::overwrite))));

    struct stat info {};
    ASSERT_EQ (::stat (alphaFile().getFullPathName().toRawUTF8(), &info), 0);
    // The 07777 mask includes the special bits, so they must also match.
    EXPECT_EQ (info.st_mode & 07777, 0640u);
    EXPECT_EQ (presetFileValue (alphaFile(), "SlowDownFactor"), 4.0);
}

TEST_F (PresetManagerTest, ReadingThePresetFolderRemovesWhatABrokenOffSaveLeftBehind)
{
    // A save writes ".<id>.saving" beside its preset, then moves it over the preset: in the preset
    // folder, or in the older title folder for a preset listed from there. One that a crash broke
    // off leaves it; one younger than a minute may be a save of another instance.
    std::vector<juce::File> stale, running;

    for (const auto& folder : { userPresets(), titleFolder() })
    {
        stale.push_back (folder.getChildFile (".6a1f0c7e-stale.saving"));
        running.push_back (folder.getChildFile (".9b2e1d8f-running.saving"));
        writeTextFile (stale.back(), "<?xml version=\"1.0\"?><plist version=\"1.0\"><di");
        writeTextFile (running.back(), "<?xml version=\"1.0\"?>");
        // Two hours old, so the stale files are past the one-minute age and are removed; the
        // running ones, just written, are kept.
        ASSERT_TRUE (stale.back().setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (2)));
    }

    TimeStretchProcessor processor;

    for (const auto& file : stale)
        EXPECT_FALSE (file.exists()) << file.getFullPathName();

    for (const auto& file : running)
        EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();

    // Still the 41 of a fresh install: no ".saving" file is listed as a preset.
    EXPECT_EQ (processor.getPresetManager().getPresets().size(), 41u);
}
