#include "browser/BrowserTestSupport.h"

#include "presets/Preset.h"

#include <functional>

// What the editor shows and what the plug-in saves after a host restores a state: the preset the
// state names, found by where it was listed; or, where that preset is not listed here, nobody's
// row under the restored name. As a user meets it: the product's editor on a real processor, in a
// home of its own, loads and deletes made by clicks.

namespace
{
const juce::String slowDownFactor ("SlowDownFactor");

class EditorRestore : public BrowserFixture
{
public:
    /** User preset files (names exactly as on disk) with their slow-down factors, then the editor. */
    void openWith (const std::map<juce::String, double>& files)
    {
        for (const auto& [fileName, value] : files)
            writeTextFile (userPresets().getChildFile (fileName), presetFileText ({ { slowDownFactor, value } }));

        ASSERT_NO_FATAL_FAILURE (openProductEditor());
    }

    /** A new instance, with its editor, in place of this one (a project opened again). */
    void openFreshInstance()
    {
        closeEditor();
        window.reset();
        processor.reset();
        ASSERT_NO_FATAL_FAILURE (openProductEditor());
    }

    /** The user entry read from a file of the user folder, or null. */
    Preset* userEntry (const juce::String& fileName)
    {
        for (auto* p : manager().getPresets())
            if (p->getSource() == PresetSource::user && juce::File (p->getPath()) == userPresets().getChildFile (fileName))
                return p;

        return nullptr;
    }

    Preset* factoryEntry (const juce::String& name) { return findPreset (manager(), name, "FACTORY"); }

    /** A click on the entry's row of the ALL list. */
    void choose (Preset* entry)
    {
        ASSERT_NE (entry, nullptr);
        clickDirectory (manager().findDirectory ("ALL"));
        clickPreset (entry);
        ASSERT_EQ (manager().getCurrentPreset(), entry);
    }

    /** DELETE, then the question confirmed. */
    void deleteCurrent()
    {
        click (browser->getButton (PresetBrowser::deleteButton));
        ASSERT_TRUE (browser->getConfirmDialog().isVisible());
        click (browser->getConfirmDialog().getConfirmButton());
    }

    juce::MemoryBlock hostKeepsState()
    {
        juce::MemoryBlock state;
        processor->getStateInformation (state);
        return state;
    }

    std::unique_ptr<juce::XmlElement> savedState()
    {
        const auto state = hostKeepsState();
        return PluginProcessor::readStateXml (state.getData(), (int) state.getSize());
    }

    /** The editor's tick, then the text of the header's preset-name button. */
    juce::String shownPresetName()
    {
        editor().timerCallback();
        return header().getPresetNameButton().getButtonText();
    }

    /** The current entry as "directory/file" (the name for the archive and DEFAULT), or "none". */
    juce::String currentEntry()
    {
        const auto* current = manager().getCurrentPreset();

        if (current == nullptr)
            return "none";

        return current->getOwner().getName() + "/"
               + (current->getPath().isNotEmpty() ? juce::File (current->getPath()).getFileName() : current->getName());
    }

    double valueIn (const juce::String& fileName) { return presetFileValue (userPresets().getChildFile (fileName), slowDownFactor); }
};

/** The state without what this version adds: as an older version saved it, by name only. */
juce::MemoryBlock asAnOlderVersionSavedIt (const juce::MemoryBlock& state)
{
    auto xml = PluginProcessor::readStateXml (state.getData(), (int) state.getSize());

    for (const auto* attribute : { "PresetSource", "PresetPack", "PresetFile" })
        xml->removeAttribute (attribute);

    juce::MemoryBlock older;
    juce::AudioProcessor::copyXmlToBinary (*xml, older);
    return older;
}

struct StateRestoreCase
{
    const char* id;
    std::map<juce::String, double> files;
    std::function<void (EditorRestore&)> kept;      // what the user did before the host kept its state
    std::function<void (EditorRestore&)> meanwhile; // what happened until the host restores it
    bool olderVersion;                              // the state as an older version saved it
    const char* shown;                              // the header's text after the restore
    const char* current;                            // the current entry then
    const char* namedName;                          // what the next saved state names
    const char* namedSource;
    const char* namedFile;
    std::map<juce::String, double> afterSave;       // the files after SAVE with the slow-down slowDownFactor at 4
};

void deleteGammaThenChooseAlpha (EditorRestore& f)
{
    f.deleteCurrent();
    f.choose (f.userEntry ("Alpha.tsprs"));
}

class EditorStateRestoreCases : public EditorRestore,
                           public testing::WithParamInterface<StateRestoreCase>
{
};

std::ostream& operator<< (std::ostream& os, const StateRestoreCase& c) { return os << c.id; }
} // namespace

TEST_P (EditorStateRestoreCases, ShowsSavesAndNamesThePresetTheStateNamesAndNoOther)
{
    const auto& c = GetParam();
    ASSERT_NO_FATAL_FAILURE (openWith (c.files));
    ASSERT_NO_FATAL_FAILURE (c.kept (*this));
    auto state = hostKeepsState();

    if (c.olderVersion)
        state = asAnOlderVersionSavedIt (state);

    ASSERT_NO_FATAL_FAILURE (c.meanwhile (*this));
    processor->setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_EQ (shownPresetName(), c.shown);
    EXPECT_EQ (currentEntry(), c.current);

    const auto named = savedState();
    EXPECT_EQ (named->getStringAttribute ("PresetName"), c.namedName);
    EXPECT_EQ (named->getStringAttribute ("PresetSource"), c.namedSource);
    EXPECT_EQ (named->getStringAttribute ("PresetFile"), c.namedFile);

    // SAVE writes the current user preset's own file, and nothing where no user preset is current.
    setHostValue (*processor, slowDownFactor, 4.0f);
    const auto saveEnabled = browser->getButton (PresetBrowser::saveButton).isEnabled();
    EXPECT_EQ (saveEnabled, manager().getCurrentPreset() != nullptr && manager().getCurrentPreset()->getSource() == PresetSource::user);
    EXPECT_EQ (browser->getButton (PresetBrowser::deleteButton).isEnabled(), saveEnabled);

    if (saveEnabled)
    {
        click (browser->getButton (PresetBrowser::saveButton));
        ASSERT_TRUE (browser->getConfirmDialog().isVisible());
        click (browser->getConfirmDialog().getConfirmButton());
    }

    for (const auto& [fileName, value] : c.afterSave)
        EXPECT_EQ (valueIn (fileName), value) << fileName;
}

INSTANTIATE_TEST_SUITE_P (
    EditorPresets, EditorStateRestoreCases,
    testing::Values (
        // Deleted since the host kept the state, on the same instance: not ALPHA, which is current.
        StateRestoreCase { "AnUnlistedPresetOnTheSameInstance", { { "Alpha.tsprs", 1 }, { "Gamma.tsprs", 3 } },
                      [] (EditorRestore& f) { f.choose (f.userEntry ("Gamma.tsprs")); },
                      deleteGammaThenChooseAlpha, false,
                      "GAMMA", "none", "GAMMA", "user", "Gamma.tsprs", { { "Alpha.tsprs", 1 } } },
        // A project opened where its preset is missing: not DEFAULT either.
        StateRestoreCase { "AnUnlistedPresetOnAFreshInstance", { { "Alpha.tsprs", 1 }, { "Gamma.tsprs", 3 } },
                      [] (EditorRestore& f) { f.choose (f.userEntry ("Gamma.tsprs")); },
                      [] (EditorRestore& f)
                      {
                          f.deleteCurrent();
                          f.openFreshInstance();
                      },
                      false, "GAMMA", "none", "GAMMA", "user", "Gamma.tsprs", { { "Alpha.tsprs", 1 } } },
        // Two files listed under one name: the one the state was saved from, and SAVE writes it.
        StateRestoreCase { "TwinFilesOfOneName", { { "Alpha.tsprs", 1 }, { "ALPHA.tsprs", 2 } },
                      [] (EditorRestore& f) { f.choose (f.userEntry ("ALPHA.tsprs")); },
                      [] (EditorRestore& f) { f.choose (f.userEntry ("Alpha.tsprs")); }, false,
                      "ALPHA", "USER/ALPHA.tsprs", "ALPHA", "user", "ALPHA.tsprs", { { "Alpha.tsprs", 1 }, { "ALPHA.tsprs", 4 } } },
        // A hand-made user file named like a factory preset does not take the factory preset's place.
        StateRestoreCase { "AFactoryPresetBesideAUserFileOfItsName", { { "Glacier.tsprs", 1 } },
                      [] (EditorRestore& f) { f.choose (f.factoryEntry ("GLACIER")); },
                      [] (EditorRestore& f) { f.choose (f.userEntry ("Glacier.tsprs")); }, false,
                      "GLACIER", "FACTORY/GLACIER", "GLACIER", "factory", "Glacier.tsprs", { { "Glacier.tsprs", 1 } } },
        StateRestoreCase { "AnOlderStateNamingAFactoryPresetBesideAUserFileOfItsName", { { "Glacier.tsprs", 1 } },
                      [] (EditorRestore& f) { f.choose (f.factoryEntry ("GLACIER")); },
                      [] (EditorRestore& f) { f.choose (f.userEntry ("Glacier.tsprs")); }, true,
                      "GLACIER", "FACTORY/GLACIER", "GLACIER", "factory", "Glacier.tsprs", { { "Glacier.tsprs", 1 } } },
        StateRestoreCase { "AnOlderStateNamingAUserPreset", { { "Alpha.tsprs", 1 }, { "Beta.tsprs", 2 } },
                      [] (EditorRestore& f) { f.choose (f.userEntry ("Alpha.tsprs")); },
                      [] (EditorRestore& f) { f.choose (f.userEntry ("Beta.tsprs")); }, true,
                      "ALPHA", "USER/Alpha.tsprs", "ALPHA", "user", "Alpha.tsprs", { { "Alpha.tsprs", 4 }, { "Beta.tsprs", 2 } } },
        // Saved again, an older state's missing preset is named as it was: by its name alone.
        StateRestoreCase { "AnOlderStateNamingAnUnlistedPreset", { { "Alpha.tsprs", 1 }, { "Gamma.tsprs", 3 } },
                      [] (EditorRestore& f) { f.choose (f.userEntry ("Gamma.tsprs")); },
                      deleteGammaThenChooseAlpha, true,
                      "GAMMA", "none", "GAMMA", "", "", { { "Alpha.tsprs", 1 } } }),
    [] (const auto& testCase) { return std::string (testCase.param.id); });

//==============================================================================
// A restored preset that is not listed here keeps its name in every state saved, changed or not,
// until the user makes another preset current; SAVE AS offers its name, and saved under it, it has
// a row of its own again.
TEST_F (EditorRestore, AnUnlistedPresetIsNamedUntilSavedAgainUnderItsNameWithSaveAs)
{
    ASSERT_NO_FATAL_FAILURE (openWith ({ { "Alpha.tsprs", 1 }, { "Gamma.tsprs", 3 } }));
    ASSERT_NO_FATAL_FAILURE (choose (userEntry ("Gamma.tsprs")));
    const auto state = hostKeepsState();
    ASSERT_NO_FATAL_FAILURE (deleteGammaThenChooseAlpha (*this));
    processor->setStateInformation (state.getData(), (int) state.getSize());

    ASSERT_EQ (shownPresetName(), "GAMMA");
    EXPECT_EQ (browser->getPresetListBox().getSelectedRow(), -1);
    EXPECT_EQ (browser->getSaveAsDialog().getNameField().getText(), "Gamma");

    // The header names GAMMA over a browser where no row is chosen and SAVE and DELETE are off.
    const auto picture = editor().createComponentSnapshot (editor().getLocalBounds());
    saveSnapshot (picture, "editor_restored_unlisted_preset");
    EXPECT_TRUE (matchesReference (picture, "editor_restored_unlisted_preset"));

    setHostValue (*processor, slowDownFactor, 4.0f);
    EXPECT_EQ (shownPresetName(), "*GAMMA");
    EXPECT_EQ (savedState()->getStringAttribute ("PresetName"), "GAMMA");
    EXPECT_EQ (savedState()->getStringAttribute ("HasPresetBeenModified"), "1");

    click (browser->getButton (PresetBrowser::saveAsButton));
    ASSERT_TRUE (browser->getSaveAsDialog().isVisible());
    EXPECT_EQ (browser->getSaveAsDialog().getNameField().getText(), "Gamma");
    pressReturn (browser->getSaveAsDialog().getNameField());

    EXPECT_FALSE (browser->getConfirmDialog().isVisible());
    EXPECT_EQ (valueIn ("Gamma.tsprs"), 4.0);
    EXPECT_EQ (currentEntry(), "USER/Gamma.tsprs");
    EXPECT_EQ (shownPresetName(), "GAMMA");
    EXPECT_EQ (savedState()->getStringAttribute ("PresetFile"), "Gamma.tsprs");
    EXPECT_EQ (savedState()->getStringAttribute ("HasPresetBeenModified"), "0");
    EXPECT_EQ (valueIn ("Alpha.tsprs"), 1.0);
}

// A pack's preset is found in its pack by its file; one that the pack's download would bring, and
// that has no file here yet, by its name in that pack, and saved again it names that preset still.
TEST_F (EditorRestore, APackPresetIsFoundInItsPackAndOneNotDownloadedYetByItsName)
{
    const auto sharedRoot = home.getFolder().getChildFile ("shared");
    const auto dust = sharedRoot.getChildFile ("VELMOR/VELMOR Tardivo/Presets/Dust");
    writeTextFile (dust.getChildFile ("Grit.tsprs"), presetFileText ({ { slowDownFactor, 2.0 } }));
    writeTextFile (dust.getChildFile ("Sand.tsprs"), presetFileText ({ { slowDownFactor, 3.0 } }));
    writeTextFile (dust.getChildFile ("packInfo.plist"),
                   "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>PackName</key><string>Dust</string>"
                   "<key>IAPPresets</key><array><string>Banshee</string><string>Ghost</string></array></dict></plist>");
    makeProcessorWithPackFolders (sharedRoot);
    ASSERT_NO_FATAL_FAILURE (open());

    ASSERT_NO_FATAL_FAILURE (choose (findPreset (manager(), "GRIT", "DUST")));
    const auto grit = hostKeepsState();
    auto named = savedState();
    EXPECT_EQ (named->getStringAttribute ("PresetSource"), "pack");
    EXPECT_EQ (named->getStringAttribute ("PresetPack"), "DUST");
    EXPECT_EQ (named->getStringAttribute ("PresetFile"), "Grit.tsprs");

    ASSERT_NO_FATAL_FAILURE (choose (findPreset (manager(), "SAND", "DUST")));
    processor->setStateInformation (grit.getData(), (int) grit.getSize());
    EXPECT_EQ (shownPresetName(), "GRIT");
    EXPECT_EQ (currentEntry(), "DUST/Grit.tsprs");

    // Saved where the pack was downloaded, its file named as that machine has it.
    named->setAttribute ("PresetName", "GHOST");
    named->setAttribute ("PresetFile", "Ghost.tsprs");
    juce::MemoryBlock ghost;
    juce::AudioProcessor::copyXmlToBinary (*named, ghost);

    for (int round = 0; round < 2; ++round)
    {
        processor->setStateInformation (ghost.getData(), (int) ghost.getSize());
        EXPECT_EQ (shownPresetName(), "GHOST") << round;
        EXPECT_EQ (manager().getCurrentPreset(), findPreset (manager(), "GHOST", "DUST")) << round;
        EXPECT_FALSE (browser->getButton (PresetBrowser::saveButton).isEnabled());

        // Saved here and restored again, it is the same preset, not the pack's first one without a file.
        ghost = hostKeepsState();
        ASSERT_NO_FATAL_FAILURE (choose (findPreset (manager(), "SAND", "DUST")));
    }
}
