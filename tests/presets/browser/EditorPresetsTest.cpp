#include "browser/BrowserTestSupport.h"

#include "presets/Preset.h"
#include "presets/PresetNames.h"

#include <functional>

// Saving, overwriting, deleting and loading presets as a user does it: the product's real editor
// with its header and browser, on a real processor, in a home of its own.

namespace
{
const juce::String factor ("SlowDownFactor");

/** The editor over user presets written before it opened, each with its own slow-down factor. */
class EditorPresets : public BrowserFixture
{
public:
    void openWith (const std::map<juce::String, double>& userPresets)
    {
        for (const auto& [name, value] : userPresets)
            writeTextFile (fileOf (name), presetFileText ({ { factor, value } }));

        ASSERT_NO_FATAL_FAILURE (openProductEditor());
    }

    /** The editor of a design with the pack view, over a processor whose factory presets are the
        pack folders below the shared folder (each written here, with the slow-down factor given). */
    void openWithPackFolders (const std::map<juce::String, double>& dustPresets, const juce::StringArray& dustListed = {})
    {
        const auto pack = sharedRoot().getChildFile ("VELMOR/VELMOR Tardivo/Presets/Dust");

        for (const auto& [name, value] : dustPresets)
            writeTextFile (pack.getChildFile (name + ".tsprs"), presetFileText ({ { factor, value } }));

        juce::String listed;

        for (const auto& name : dustListed)
            listed << "<string>" << name << "</string>";

        writeTextFile (pack.getChildFile ("packInfo.plist"),
                       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>PackName</key><string>Dust</string>"
                       "<key>IAPPresets</key><array>" + listed + "</array></dict></plist>");

        makeProcessorWithPackFolders (sharedRoot());
        ASSERT_NO_FATAL_FAILURE (open());
    }

    juce::File sharedRoot() const { return home.getFolder().getChildFile ("shared"); }
    juce::File packFile (const juce::String& name) const { return sharedRoot().getChildFile ("VELMOR/VELMOR Tardivo/Presets/Dust/" + name + ".tsprs"); }
    /** The user preset file of a name, joined as text (juce::File::getChildFile reads a leading "~" as the home folder). */
    juce::File fileOf (const juce::String& name) const { return juce::File (userPresets().getFullPathName() + "/" + name + ".tsprs"); }
    double valueIn (const juce::String& name) const { return presetFileValue (fileOf (name), factor); }
    float currentValue() { return hostValue (*processor, factor); }

    Preset* user (const juce::String& name) { return findPreset (manager(), name, "USER"); }
    /** The user entry read from a file, or null. */
    Preset* entryReadFrom (const juce::File& file)
    {
        for (auto* p : manager().getPresets())
            if (p->getSource() == PresetSource::user && juce::File (p->getPath()) == file)
                return p;

        return nullptr;
    }
    Preset* factory (const juce::String& name) { return findPreset (manager(), name, "FACTORY"); }

    ConfirmDialog& confirmDialog() { return browser->getConfirmDialog(); }
    SaveAsDialog& saveAsDialog() { return browser->getSaveAsDialog(); }
    /** The confirm dialog's text: its question, or its notice. */
    juce::String question() { return confirmDialog().getMessageLabel().getText(); }
    juce::String saveAsTitle() { return saveAsDialog().getTitleLabel().getText(); }

    /** SAVE AS..., a new name in the field, then return. */
    void saveAs (const juce::String& name)
    {
        click (browser->getButton (PresetBrowser::saveAsButton));
        ASSERT_TRUE (saveAsDialog().isVisible());
        replaceText (saveAsDialog().getNameField(), name);
        pressReturn (saveAsDialog().getNameField());
    }

    /** The user preset list, with the preset of a name loaded by a click on its row. */
    void chooseUserPreset (const juce::String& name)
    {
        clickDirectory (&manager().getUserDirectory());
        clickPreset (user (name));
        ASSERT_EQ (manager().getCurrentPresetName(), name);
    }

    /** The editor's tick, then the text of the header's preset-name button. */
    juce::String shownPresetName()
    {
        editor().timerCallback();
        return header().getPresetNameButton().getButtonText();
    }

    /** Every preset file below the documents folder. */
    juce::StringArray presetFiles() const
    {
        juce::StringArray found;

        for (const auto& path : filesBelow (documents()))
            if (path.endsWith (".tsprs"))
                found.add (path);

        return found;
    }
};

/** The editor, with a table of cases of one shape. */
template <typename Case>
class EditorPresetCases : public EditorPresets,
                          public testing::WithParamInterface<Case>
{
};

/** A case is named by its id, in the test's name and in its failures. */
struct CaseName
{
    template <typename Info>
    std::string operator() (const Info& info) const { return info.param.id; }
};

template <typename Case>
auto operator<< (std::ostream& os, const Case& c) -> decltype (c.id, os)
{
    return os << c.id;
}
} // namespace

//==============================================================================
// A question asked about one preset acts on that preset, with the values it was asked with,
// however the header's arrows move the current preset while it is open.
namespace
{
struct QuestionCase
{
    const char* id;
    std::map<juce::String, double> presets;
    std::function<void (EditorPresets&)> ask; // from the editor as it opened to an open question
    const char* named;                        // the preset the question names
    bool nextArrow;                           // the arrow pressed while it is open
    const char* currentAfterArrow;
    std::function<void (EditorPresets&)> check; // after the confirmation
};

using EditorPresetQuestion = EditorPresetCases<QuestionCase>;
} // namespace

TEST_P (EditorPresetQuestion, ActsOnThePresetAndValuesItAskedAboutWhateverTheArrowsChoseMeanwhile)
{
    const auto& c = GetParam();
    ASSERT_NO_FATAL_FAILURE (openWith (c.presets));
    ASSERT_NO_FATAL_FAILURE (c.ask (*this));

    ASSERT_TRUE (confirmDialog().isVisible());
    EXPECT_TRUE (question().contains ("\"" + juce::String (c.named) + "\"")) << question();

    click (c.nextArrow ? header().getNextArrow() : header().getPreviousArrow());
    ASSERT_EQ (manager().getCurrentPresetName(), c.currentAfterArrow);
    ASSERT_TRUE (confirmDialog().isVisible()) << "the question stays, still naming its preset";
    EXPECT_TRUE (question().contains ("\"" + juce::String (c.named) + "\"")) << question();

    click (confirmDialog().getConfirmButton());
    EXPECT_FALSE (confirmDialog().isVisible()) << question();
    c.check (*this);
}

INSTANTIATE_TEST_SUITE_P (
    EditorPresets, EditorPresetQuestion,
    testing::Values (
        QuestionCase { "DeleteOnAlphaNextArrowToBetaConfirm",
                       { { "Alpha", 1 }, { "Beta", 2 } },
                       [] (EditorPresets& fixture)
                       {
                           fixture.chooseUserPreset ("ALPHA");
                           fixture.click (fixture.browser->getButton (PresetBrowser::deleteButton));
                       },
                       "ALPHA", true, "BETA",
                       [] (EditorPresets& fixture)
                       {
                           EXPECT_FALSE (fixture.fileOf ("Alpha").exists());
                           EXPECT_TRUE (fixture.fileOf ("Beta").existsAsFile());
                           EXPECT_EQ (fixture.manager().getCurrentPresetName(), "BETA");
                           EXPECT_EQ (fixture.currentValue(), 2.0f);
                           EXPECT_EQ (fixture.listedNames(), juce::StringArray { "BETA" });
                       } },

        QuestionCase { "SaveOnAChangedUserPresetPreviousArrowToTheFactoryPresetOfTheSameStartConfirm",
                       { { "Glacier Mine", 1 } },
                       [] (EditorPresets& fixture)
                       {
                           fixture.clickPreset (fixture.user ("GLACIER MINE"));
                           setHostValue (*fixture.processor, factor, 4.0f);
                           fixture.click (fixture.browser->getButton (PresetBrowser::saveButton));
                       },
                       "GLACIER MINE", false, "GLACIER",
                       [] (EditorPresets& fixture)
                       {
                           EXPECT_EQ (fixture.valueIn ("Glacier Mine"), 4.0);
                           EXPECT_EQ (fixture.presetFiles(), juce::StringArray { "VELMOR/VELMOR Tardivo/Presets/Glacier Mine.tsprs" })
                               << "no user file shadows the factory preset";
                           EXPECT_EQ (fixture.manager().getCurrentPreset(), fixture.factory ("GLACIER"));
                           EXPECT_NE (fixture.currentValue(), 4.0f) << "GLACIER keeps its own values";
                       } },

        QuestionCase { "SaveAsAlphaWhichExistsFromBetaChangedNextArrowToGammaConfirm",
                       { { "Alpha", 1 }, { "Beta", 2 }, { "Gamma", 3 } },
                       [] (EditorPresets& fixture)
                       {
                           fixture.chooseUserPreset ("BETA");
                           setHostValue (*fixture.processor, factor, 5.0f);
                           fixture.saveAs ("alpha");
                           EXPECT_FALSE (fixture.saveAsDialog().isVisible());
                       },
                       "ALPHA", true, "GAMMA",
                       [] (EditorPresets& fixture)
                       {
                           EXPECT_EQ (fixture.valueIn ("Alpha"), 5.0) << "the values of the moment the name was confirmed";
                           EXPECT_EQ (fixture.valueIn ("Gamma"), 3.0);
                           EXPECT_EQ (fixture.manager().getCurrentPresetName(), "GAMMA");
                           EXPECT_EQ (fixture.currentValue(), 3.0f);
                           EXPECT_EQ (fixture.presetFiles().size(), 3);
                       } }),
    CaseName());

//==============================================================================
// An overwrite confirmed after the user went back to the preset (whose values the arrows loaded
// again) writes the values asked about: the preset is then marked changed, as its file no longer
// holds what the parameters hold.
namespace
{
enum class OverwriteAsked
{
    bySave,
    bySaveAsItsOwnName
};

void PrintTo (OverwriteAsked how, std::ostream* os) { *os << (how == OverwriteAsked::bySave ? "by SAVE" : "by SAVE AS"); }

using EditorPresetOverwrite = EditorPresetCases<OverwriteAsked>;
} // namespace

TEST_P (EditorPresetOverwrite, OfTheCurrentPresetWithValuesItNoLongerHoldsLeavesItMarkedChanged)
{
    ASSERT_NO_FATAL_FAILURE (openWith ({ { "Alpha", 1 }, { "Beta", 2 } }));
    ASSERT_NO_FATAL_FAILURE (chooseUserPreset ("ALPHA"));
    setHostValue (*processor, factor, 4.0f);

    if (GetParam() == OverwriteAsked::bySave)
    {
        click (browser->getButton (PresetBrowser::saveButton));
    }
    else
    {
        ASSERT_NO_FATAL_FAILURE (saveAs ("Alpha"));
    }

    ASSERT_TRUE (confirmDialog().isVisible());
    click (header().getNextArrow());
    click (header().getPreviousArrow());
    ASSERT_EQ (manager().getCurrentPresetName(), "ALPHA");
    ASSERT_EQ (currentValue(), 1.0f) << "ALPHA loaded again";
    ASSERT_EQ (shownPresetName(), "ALPHA");

    click (confirmDialog().getConfirmButton());

    EXPECT_EQ (valueIn ("Alpha"), 4.0);
    EXPECT_EQ (currentValue(), 1.0f);
    EXPECT_EQ (manager().getCurrentPresetName(), "ALPHA");
    EXPECT_EQ (shownPresetName(), "*ALPHA");

    juce::MemoryBlock state;
    processor->getStateInformation (state);
    const auto saved = PluginProcessor::readStateXml (state.getData(), (int) state.getSize());
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getStringAttribute ("PresetName"), "ALPHA");
    EXPECT_EQ (saved->getStringAttribute ("HasPresetBeenModified"), "1");
}

INSTANTIATE_TEST_SUITE_P (EditorPresets, EditorPresetOverwrite,
                          testing::Values (OverwriteAsked::bySave, OverwriteAsked::bySaveAsItsOwnName),
                          [] (const auto& testInfo) { return testInfo.param == OverwriteAsked::bySave ? "BySave" : "BySaveAsItsOwnName"; });

//==============================================================================
// SAVE AS takes the values of the moment the user confirms the name: whatever the dice, undo or
// redo did while the dialog was open is what is saved.
TEST_F (EditorPresets, SaveAsSavesTheValuesOfTheMomentTheNameIsConfirmed)
{
    ASSERT_NO_FATAL_FAILURE (openWith ({}));
    click (browser->getButton (PresetBrowser::saveAsButton));
    replaceText (saveAsDialog().getNameField(), "Dice Roll");

    const auto before = processor->copyState().createXml()->toString();
    click (header().getDiceButton());
    ASSERT_NE (processor->copyState().createXml()->toString(), before) << "the dice changed the values";
    pressReturn (saveAsDialog().getNameField());

    EXPECT_FALSE (saveAsDialog().isVisible()) << saveAsTitle();
    EXPECT_EQ (manager().getCurrentPresetName(), "DICE ROLL") << "the parameters hold what was saved";
    EXPECT_EQ (shownPresetName(), "DICE ROLL");
    EXPECT_NEAR (valueIn ("Dice Roll"), currentValue(), 1.0e-4);
}

//==============================================================================
// Whether a preset of the name exists is read from disk at the moment of saving, not from the
// list this editor read when it opened.
namespace
{
struct MadeSinceCase
{
    const char* id;
    std::function<void (EditorPresets&)> make;
};

using EditorPresetMadeSince = EditorPresetCases<MadeSinceCase>;
} // namespace

TEST_P (EditorPresetMadeSince, SaveAsAsksBeforeReplacingIt)
{
    ASSERT_NO_FATAL_FAILURE (openWith ({}));
    ASSERT_FALSE (listedNames().contains ("ALPHA"));
    ASSERT_NO_FATAL_FAILURE (GetParam().make (*this));

    setHostValue (*processor, factor, 4.0f);
    ASSERT_NO_FATAL_FAILURE (saveAs ("Alpha"));

    ASSERT_TRUE (confirmDialog().isVisible()) << "asked before anything is replaced";
    EXPECT_EQ (question(), "Are you sure you want to overwrite the preset \"ALPHA\"?");
    EXPECT_EQ (valueIn ("Alpha"), 2.0);
    EXPECT_TRUE (listedNames().contains ("ALPHA")) << "the list is read again";

    click (confirmDialog().getCancelButton());
    EXPECT_EQ (valueIn ("Alpha"), 2.0);

    ASSERT_NO_FATAL_FAILURE (saveAs ("Alpha"));
    click (confirmDialog().getConfirmButton());
    EXPECT_EQ (valueIn ("Alpha"), 4.0);
    EXPECT_EQ (manager().getCurrentPresetName(), "ALPHA");
}

INSTANTIATE_TEST_SUITE_P (
    EditorPresets, EditorPresetMadeSince,
    testing::Values (MadeSinceCase { "SavedByASecondInstance",
                                     [] (EditorPresets&)
                                     {
                                         TimeStretchProcessor second;
                                         setHostValue (second, factor, 2.0f);
                                         ASSERT_TRUE (succeeded (saveUnder (second.getPresetManager(), "Alpha")));
                                     } },
                     MadeSinceCase { "WrittenByHand",
                                     [] (EditorPresets& fixture) { writeTextFile (fixture.fileOf ("Alpha"), presetFileText ({ { factor, 2.0 } })); } }),
    CaseName());

// A new preset's name that another instance saves after it was checked and before the file is put
// in place: that preset is not replaced; the overwrite question names it, and confirming it
// replaces exactly that preset.
TEST_F (EditorPresets, ANameSavedByAnotherInstanceJustBeforeTheSaveIsAskedAboutAndNotReplaced)
{
    ASSERT_NO_FATAL_FAILURE (openWith ({}));
    manager().setNewFilePlacement ([] (const juce::File& from, const juce::File& to)
    {
        TimeStretchProcessor other;
        setHostValue (other, factor, 2.0f);
        EXPECT_TRUE (succeeded (saveUnder (other.getPresetManager(), "Alpha")));
        return PresetFileWriter::placeWithoutReplacing (from, to);
    });

    setHostValue (*processor, factor, 4.0f);
    ASSERT_NO_FATAL_FAILURE (saveAs ("Alpha"));

    EXPECT_FALSE (saveAsDialog().isVisible()) << saveAsTitle();
    ASSERT_TRUE (confirmDialog().isVisible()) << "asked before anything is replaced";
    EXPECT_EQ (confirmDialog().getMode(), ConfirmDialog::overwriteMode);
    EXPECT_EQ (question(), "Are you sure you want to overwrite the preset \"ALPHA\"?");
    EXPECT_EQ (valueIn ("Alpha"), 2.0);
    EXPECT_EQ (presetFiles(), juce::StringArray { "VELMOR/VELMOR Tardivo/Presets/Alpha.tsprs" });
    EXPECT_TRUE (listedNames().contains ("ALPHA")) << "the list is read again";
    EXPECT_EQ (shownPresetName(), "*DEFAULT");

    click (confirmDialog().getConfirmButton());
    EXPECT_FALSE (confirmDialog().isVisible()) << question();
    EXPECT_EQ (valueIn ("Alpha"), 4.0);
    EXPECT_EQ (shownPresetName(), "ALPHA");
}

//==============================================================================
// A name the dialog takes is written; a name or a save that fails keeps the dialog open with
// the reason, writes nothing and never closes as if it had saved.
namespace
{
struct FailedSaveCase
{
    const char* id;
    juce::String typed;
    std::function<void (EditorPresets&)> breakFolder;
    const char* reasonHolds;
};

using EditorPresetFailedSave = EditorPresetCases<FailedSaveCase>;
} // namespace

TEST_P (EditorPresetFailedSave, KeepsTheDialogOpenWithTheReasonAndWritesNothing)
{
    const auto& c = GetParam();
    ASSERT_NO_FATAL_FAILURE (openWith ({ { "Kept", 1 } }));

    if (c.breakFolder)
    {
        ASSERT_NO_FATAL_FAILURE (c.breakFolder (*this));
    }

    const auto filesBefore = presetFiles();
    ASSERT_NO_FATAL_FAILURE (saveAs (c.typed));

    EXPECT_TRUE (saveAsDialog().isVisible());
    EXPECT_TRUE (saveAsTitle().contains (c.reasonHolds)) << saveAsTitle();
    EXPECT_FALSE (confirmDialog().isVisible());
    EXPECT_EQ (presetFiles(), filesBefore);
    EXPECT_EQ (manager().getCurrentPresetName(), "DEFAULT");
    EXPECT_EQ (user (c.typed.toUpperCase()), nullptr);
}

INSTANTIATE_TEST_SUITE_P (
    EditorPresets, EditorPresetFailedSave,
    testing::Values (
        FailedSaveCase { "ATrailingDot", "Slow Mo.", {}, "cannot end with a dot: Windows would drop it" },
        FailedSaveCase { "ALeadingBlankBeforeAFactoryName", " Glacier", {}, "cannot start with a space" },
        FailedSaveCase { "ALeadingBlankBeforeAUserPresetsName", " Kept", {}, "cannot start with a space" },
        FailedSaveCase { "195Bytes", juce::String::repeatedString ("x", 195), {}, "at most 60 characters" },
        FailedSaveCase { "200Bytes", juce::String::repeatedString ("y", 200), {}, "at most 60 characters" },
        FailedSaveCase { "ACharacterWindowsRefuses", "Slow|Mo", {}, "cannot contain" },
        FailedSaveCase { "AReservedDeviceName", "aux", {}, "\"AUX\" is a name reserved by the system." },
        FailedSaveCase { "TheBuiltInName", "default", {}, "\"DEFAULT\" is the name of the built-in preset." },
        FailedSaveCase { "AFactoryPresetsName", "glacier", {}, "\"GLACIER\" is a preset of FACTORY: choose another name." },
        FailedSaveCase { "APresetFolderWhereNothingCanBeMade", "Slow Mo",
                         [] (EditorPresets& fixture)
                         {
                             fixture.userPresets().deleteRecursively();
                             ASSERT_TRUE (juce::File ("/proc/self").createSymbolicLink (fixture.userPresets(), true));
                         },
                         "\"SLOW MO\" was not saved: the preset folder" },
        FailedSaveCase { "NoPresetFolderAndNoneCanBeMade", "Slow Mo",
                         [] (EditorPresets& fixture)
                         {
                             fixture.documents().getChildFile ("VELMOR").deleteRecursively();
                             fixture.documents().getChildFile ("VELMOR").replaceWithText ("not a folder");
                         },
                         "\"SLOW MO\" was not saved: the preset folder cannot be found or made." }),
    CaseName());

// A name the rule takes is written under exactly that name in the preset folder and chosen: the
// longest, and those that juce::File would read as a path (a leading "~" names a home folder).
namespace
{
/** A case of a table whose cases differ only in a preset's name. */
struct NameCase
{
    const char* id;
    juce::String name;
};

using EditorPresetTakenName = EditorPresetCases<NameCase>;
} // namespace

TEST_P (EditorPresetTakenName, IsWrittenUnderExactlyThatNameAndChosen)
{
    const auto& typed = GetParam().name;
    ASSERT_NO_FATAL_FAILURE (openWith ({}));
    setHostValue (*processor, factor, 4.0f);
    ASSERT_NO_FATAL_FAILURE (saveAs (typed));

    EXPECT_FALSE (saveAsDialog().isVisible()) << saveAsTitle();
    EXPECT_EQ (presetFiles(), juce::StringArray ("VELMOR/VELMOR Tardivo/Presets/" + typed + ".tsprs"));
    EXPECT_EQ (valueIn (typed), 4.0);
    EXPECT_EQ (manager().getCurrentPresetName(), typed.toUpperCase());
    EXPECT_EQ (shownPresetName(), typed.toUpperCase());
    EXPECT_TRUE (listedNames().contains (typed.toUpperCase()));
}

INSTANTIATE_TEST_SUITE_P (
    EditorPresets, EditorPresetTakenName,
    testing::Values (
        // In letters of more than one byte.
        NameCase { "TheLongest", juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), PresetNames::maxPresetNameLength - 1) + "Z" },
        NameCase { "ALeadingTilde", "~Wobble" },
        NameCase { "ATildeAlone", "~" },
        NameCase { "ALeadingTildeBeforeAUsersName", "~root" },
        NameCase { "ALeadingDot", ".Wobble" }),
    CaseName());

//==============================================================================
// A write that the disk cuts short (a disk that fills up) is found out before the preset file is
// replaced: the old preset stays whole, and the user is told.
TEST_F (EditorPresets, AWriteCutShortLeavesTheOldPresetWholeAndIsSaid)
{
    ASSERT_NO_FATAL_FAILURE (openWith ({ { "Alpha", 1 } }));
    ASSERT_NO_FATAL_FAILURE (chooseUserPreset ("ALPHA"));
    const auto before = fileOf ("Alpha").loadFileAsString();
    setHostValue (*processor, factor, 4.0f);
    click (browser->getButton (PresetBrowser::saveButton));
    ASSERT_TRUE (confirmDialog().isVisible());

    {
        // Far less than a preset file of this plug-in (one value per parameter).
        ScopedFileSizeLimit nearlyFull (600);
        ASSERT_TRUE (nearlyFull.isEffective());
        click (confirmDialog().getConfirmButton());
    }

    ASSERT_TRUE (confirmDialog().isVisible());
    EXPECT_EQ (confirmDialog().getMode(), ConfirmDialog::noticeMode);
    EXPECT_EQ (question(), "\"ALPHA\" was not saved: the file could not be written whole: is the disk full?");
    EXPECT_EQ (fileOf ("Alpha").loadFileAsString(), before);
    EXPECT_EQ (filesBelow (userPresets()), juce::StringArray { "Alpha.tsprs" }) << "no half-written file is left";
    EXPECT_EQ (shownPresetName(), "*ALPHA");
}

//==============================================================================
// The last step of a save puts the new file in the preset's place in one rename. A file system
// that refuses it (some network and FUSE mounts do) leaves the old preset whole; one whose result
// does not read back as written is found out. Either way the user is told and the list is read again.
namespace
{
struct RenameCase
{
    const char* id;
    PresetFileWriter::Rename rename;
    const char* notice;
    bool oldPresetWhole;
};

using EditorPresetRename = EditorPresetCases<RenameCase>;
} // namespace

TEST_P (EditorPresetRename, OfTheLastStepOfASaveIsSaidAndTheListReadAgain)
{
    const auto& c = GetParam();
    ASSERT_NO_FATAL_FAILURE (openWith ({ { "Alpha", 1 } }));
    ASSERT_NO_FATAL_FAILURE (chooseUserPreset ("ALPHA"));
    const auto before = fileOf ("Alpha").loadFileAsString();
    setHostValue (*processor, factor, 4.0f);
    click (browser->getButton (PresetBrowser::saveButton));
    ASSERT_TRUE (confirmDialog().isVisible());

    writeTextFile (fileOf ("Beta"), presetFileText ({ { factor, 2.0 } })); // behind the editor's back
    manager().setFileRename (c.rename);
    click (confirmDialog().getConfirmButton());

    ASSERT_TRUE (confirmDialog().isVisible());
    EXPECT_EQ (confirmDialog().getMode(), ConfirmDialog::noticeMode);
    EXPECT_EQ (question(), c.notice);
    EXPECT_EQ (fileOf ("Alpha").loadFileAsString() == before, c.oldPresetWhole);
    EXPECT_EQ (filesBelow (userPresets()), (juce::StringArray { "Alpha.tsprs", "Beta.tsprs" })) << "no temporary file is left";
    EXPECT_EQ (listedNames(), (juce::StringArray { "ALPHA", "BETA" }));
    EXPECT_EQ (manager().getCurrentPresetName(), "ALPHA");
    EXPECT_EQ (shownPresetName(), "*ALPHA");
}

INSTANTIATE_TEST_SUITE_P (
    EditorPresets, EditorPresetRename,
    testing::Values (
        RenameCase { "RefusedByTheFileSystem",
                     [] (const juce::File&, const juce::File&) { return false; },
                     "\"ALPHA\" was not saved: the preset folder refused to put the new file in its place; the old preset is kept as it was.",
                     true },
        RenameCase { "DoneButTheFileReadsBackCutShort",
                     [] (const juce::File& from, const juce::File& to)
                     {
                         const auto done = PresetFileWriter::renameReplacing (from, to);
                         juce::FileOutputStream cut (to);
                         cut.setPosition (cut.getPosition() / 2);
                         cut.truncate();
                         return done;
                     },
                     "\"ALPHA\" was saved, but its file does not read back as written: the preset may be damaged.",
                     false }),
    CaseName());

// A disk that does not confirm a sync: when it is the new file's, nothing is put in place and the
// user is told the preset was not saved; when it is the folder's (after the file took its place),
// the preset is saved and chosen, and the user is told that a power cut now could undo it.
namespace
{
struct UnsyncedSaveCase
{
    const char* id;
    std::function<void (EditorPresets&)> save; // from ALPHA chosen, with changed values, to the save made
    bool folderOnly;                           // only the folder's sync fails, else only the new file's
    const char* notice;
    const char* written;
    double valueThere;
    const char* shownAfter;
};

using EditorPresetUnsyncedSave = EditorPresetCases<UnsyncedSaveCase>;
} // namespace

TEST_P (EditorPresetUnsyncedSave, IsSaidInANotice)
{
    const auto& c = GetParam();
    ASSERT_NO_FATAL_FAILURE (openWith ({ { "Alpha", 1 } }));
    ASSERT_NO_FATAL_FAILURE (chooseUserPreset ("ALPHA"));
    setHostValue (*processor, factor, 4.0f);
    const auto folder = userPresets();
    manager().setFileSync ([&c, folder] (const juce::File& f) { return (f == folder) != c.folderOnly; });

    ASSERT_NO_FATAL_FAILURE (c.save (*this));

    EXPECT_FALSE (saveAsDialog().isVisible()) << saveAsTitle();
    ASSERT_TRUE (confirmDialog().isVisible());
    EXPECT_EQ (confirmDialog().getMode(), ConfirmDialog::noticeMode);
    EXPECT_EQ (question(), c.notice);
    EXPECT_EQ (valueIn (c.written), c.valueThere);
    EXPECT_FALSE (presetFiles().joinIntoString ("|").contains (".saving")) << "no temporary file is left";
    EXPECT_EQ (shownPresetName(), c.shownAfter);
}

INSTANTIATE_TEST_SUITE_P (
    EditorPresets, EditorPresetUnsyncedSave,
    testing::Values (
        UnsyncedSaveCase { "SaveTheNewFile",
                           [] (EditorPresets& fixture)
                           {
                               fixture.click (fixture.browser->getButton (PresetBrowser::saveButton));
                               fixture.click (fixture.confirmDialog().getConfirmButton());
                           },
                           false, "\"ALPHA\" was not saved: the disk did not confirm that the new file reached it; the old preset is kept as it was.",
                           "Alpha", 1.0, "*ALPHA" },
        UnsyncedSaveCase { "SaveTheFolder",
                           [] (EditorPresets& fixture)
                           {
                               fixture.click (fixture.browser->getButton (PresetBrowser::saveButton));
                               fixture.click (fixture.confirmDialog().getConfirmButton());
                           },
                           true, "\"ALPHA\" was saved, but the disk did not confirm that the preset folder was updated: a power cut now could undo the save.",
                           "Alpha", 4.0, "ALPHA" },
        UnsyncedSaveCase { "SaveAsANewNameTheFolder", [] (EditorPresets& fixture) { fixture.saveAs ("Gamma"); },
                           true, "\"GAMMA\" was saved, but the disk did not confirm that the preset folder was updated: a power cut now could undo the save.",
                           "Gamma", 4.0, "GAMMA" }),
    CaseName());

//==============================================================================
// A load that cannot be made (the file cannot be read, is gone, or comes with a pack that is not
// downloaded) loads nothing, is said, and the list is read again; the header's arrows then move
// on past that preset instead of asking for it again.
namespace
{
struct RefusedLoadCase
{
    const char* id;
    std::function<void (EditorPresets&)> open;     // the editor, on the directory and the first preset
    std::function<void (EditorPresets&)> meanwhile; // what happens behind the editor's back
    bool nextArrow;
    const char* refused;
    const char* notice;
    juce::StringArray listedAfter;
    const char* reachedByTheSameArrow;
    float valueThere;
};

using EditorPresetRefusedLoad = EditorPresetCases<RefusedLoadCase>;
} // namespace

TEST_P (EditorPresetRefusedLoad, IsSaidAndTheArrowsMoveOnPastIt)
{
    const auto& c = GetParam();
    ASSERT_NO_FATAL_FAILURE (c.open (*this));
    const auto first = manager().getCurrentPresetName();
    const auto value = currentValue();

    if (c.meanwhile)
    {
        ASSERT_NO_FATAL_FAILURE (c.meanwhile (*this));
    }

    auto& arrow = c.nextArrow ? header().getNextArrow() : header().getPreviousArrow();
    click (arrow);

    EXPECT_EQ (manager().getCurrentPresetName(), first);
    EXPECT_EQ (currentValue(), value) << "nothing loaded under " << c.refused << "'s name";
    ASSERT_TRUE (confirmDialog().isVisible());
    EXPECT_EQ (confirmDialog().getMode(), ConfirmDialog::noticeMode);
    EXPECT_EQ (question(), c.notice);
    EXPECT_EQ (listedNames(), c.listedAfter);
    EXPECT_EQ (shownPresetName(), first);
    click (confirmDialog().getConfirmButton());

    click (arrow);
    EXPECT_FALSE (confirmDialog().isVisible()) << question();
    EXPECT_EQ (manager().getCurrentPresetName(), c.reachedByTheSameArrow);
    EXPECT_EQ (currentValue(), c.valueThere);
}

INSTANTIATE_TEST_SUITE_P (
    EditorPresets, EditorPresetRefusedLoad,
    testing::Values (
        RefusedLoadCase { "AUserPresetWhoseFileCannotBeRead",
                          [] (EditorPresets& fixture)
                          {
                              writeTextFile (fixture.fileOf ("Beta"), "<plist version=\"1.0\"><dict><key>SlowDown");
                              ASSERT_NO_FATAL_FAILURE (fixture.openWith ({ { "Alpha", 1 }, { "Gamma", 3 } }));
                              ASSERT_NO_FATAL_FAILURE (fixture.chooseUserPreset ("ALPHA"));
                          },
                          {}, true, "BETA", "\"BETA\" could not be loaded: its file cannot be read.",
                          { "ALPHA", "BETA", "GAMMA" }, "GAMMA", 3.0f },

        RefusedLoadCase { "APackPresetNotDownloaded",
                          [] (EditorPresets& fixture)
                          {
                              ASSERT_NO_FATAL_FAILURE (fixture.openWithPackFolders ({ { "Grit", 2 }, { "Sand", 3 } }, { "Ghost" }));
                              fixture.clickDirectory (fixture.manager().findDirectory ("DUST"));
                              fixture.clickPreset (findPreset (fixture.manager(), "SAND", "DUST"));
                          },
                          {}, true, "GHOST", "\"GHOST\" could not be loaded: it comes with the pack DUST, which is not downloaded.",
                          { "GHOST", "GRIT", "SAND" }, "GRIT", 2.0f },

        RefusedLoadCase { "APackPresetWhoseFileWentAway",
                          [] (EditorPresets& fixture)
                          {
                              ASSERT_NO_FATAL_FAILURE (fixture.openWithPackFolders ({ { "Dune", 4 }, { "Grit", 2 }, { "Sand", 3 } }));
                              fixture.clickDirectory (fixture.manager().findDirectory ("DUST"));
                              fixture.clickPreset (findPreset (fixture.manager(), "SAND", "DUST"));
                          },
                          [] (EditorPresets& fixture) { ASSERT_TRUE (fixture.packFile ("Grit").deleteFile()); },
                          false, "GRIT", "\"GRIT\" could not be loaded: its file is missing.",
                          { "DUNE", "SAND" }, "DUNE", 4.0f }),
    CaseName());

//==============================================================================
// A preset whose file went away behind the editor's back: nothing is loaded, deleted or written
// under its name, the user is told, and the list shows what is on disk.
TEST_F (EditorPresets, APresetWhoseFileIsGoneIsNeitherLoadedDeletedNorOverwritten)
{
    ASSERT_NO_FATAL_FAILURE (openWith ({ { "Alpha", 1 }, { "Beta", 2 }, { "Gamma", 3 } }));
    ASSERT_NO_FATAL_FAILURE (chooseUserPreset ("ALPHA"));

    // Loading with the header's arrow while the browser is closed: refused, and said in the browser.
    header().toggleBrowser();
    ASSERT_FALSE (browser->isVisible());
    ASSERT_TRUE (fileOf ("Beta").deleteFile());
    click (header().getNextArrow());

    EXPECT_EQ (manager().getCurrentPresetName(), "ALPHA");
    EXPECT_EQ (currentValue(), 1.0f) << "no DEFAULT values under BETA's name";
    EXPECT_TRUE (browser->isVisible());
    ASSERT_TRUE (confirmDialog().isVisible());
    EXPECT_EQ (confirmDialog().getMode(), ConfirmDialog::noticeMode);
    EXPECT_EQ (question(), "\"BETA\" could not be loaded: its file is missing.");
    EXPECT_EQ (listedNames(), (juce::StringArray { "ALPHA", "GAMMA" }));
    EXPECT_EQ (shownPresetName(), "ALPHA");
    click (confirmDialog().getConfirmButton());
    EXPECT_FALSE (confirmDialog().isVisible());

    // Overwriting or deleting one whose file went while the question was open: nothing done, said so.
    const struct { const char* preset; PresetBrowser::ButtonIndex button; const char* notice; juce::StringArray listedAfter; } asked[] = {
        { "Gamma", PresetBrowser::saveButton, "\"GAMMA\" is no longer there: nothing was saved.", { "ALPHA" } },
        { "Alpha", PresetBrowser::deleteButton, "\"ALPHA\" is no longer there: nothing was deleted.", {} },
    };

    for (const auto& a : asked)
    {
        SCOPED_TRACE (a.preset);
        clickPreset (user (juce::String (a.preset).toUpperCase()));
        click (browser->getButton (a.button));
        ASSERT_TRUE (fileOf (a.preset).deleteFile());
        click (confirmDialog().getConfirmButton());

        ASSERT_TRUE (confirmDialog().isVisible());
        EXPECT_EQ (question(), a.notice);
        EXPECT_FALSE (fileOf (a.preset).exists());
        EXPECT_EQ (listedNames(), a.listedAfter);
        click (confirmDialog().getConfirmButton());
    }

    EXPECT_TRUE (presetFiles().isEmpty());

    // The current preset went with its file: DEFAULT stands in, marked changed.
    EXPECT_EQ (manager().getCurrentPresetName(), "DEFAULT");
    EXPECT_EQ (shownPresetName(), "*DEFAULT");
}

// A preset whose own file was changed into something else (here a folder of its name) while the
// question was open: nothing is written or deleted, the user is told, and the list is read again.
namespace
{
struct ReplacedFileCase
{
    const char* id;
    PresetBrowser::ButtonIndex button;
    const char* notice;
};

using EditorPresetFileTurnedFolder = EditorPresetCases<ReplacedFileCase>;
} // namespace

TEST_P (EditorPresetFileTurnedFolder, IsNeitherWrittenNorDeletedAndIsSaid)
{
    const auto& c = GetParam();
    ASSERT_NO_FATAL_FAILURE (openWith ({ { "Alpha", 1 } }));
    ASSERT_NO_FATAL_FAILURE (chooseUserPreset ("ALPHA"));
    setHostValue (*processor, factor, 4.0f);
    click (browser->getButton (c.button));
    ASSERT_TRUE (confirmDialog().isVisible());

    ASSERT_TRUE (fileOf ("Alpha").deleteFile());
    ASSERT_TRUE (fileOf ("Alpha").createDirectory().wasOk());
    writeTextFile (fileOf ("Beta"), presetFileText ({ { factor, 2.0 } }));
    click (confirmDialog().getConfirmButton());

    ASSERT_TRUE (confirmDialog().isVisible());
    EXPECT_EQ (confirmDialog().getMode(), ConfirmDialog::noticeMode);
    EXPECT_EQ (question(), c.notice);
    EXPECT_TRUE (fileOf ("Alpha").isDirectory());
    EXPECT_TRUE (filesBelow (fileOf ("Alpha")).isEmpty());
    EXPECT_EQ (listedNames(), juce::StringArray { "BETA" });
    EXPECT_EQ (shownPresetName(), "*DEFAULT");
}

INSTANTIATE_TEST_SUITE_P (
    EditorPresets, EditorPresetFileTurnedFolder,
    testing::Values (ReplacedFileCase { "Save", PresetBrowser::saveButton,
                                        "\"ALPHA\" has been replaced by something that is not a file: nothing was saved." },
                     ReplacedFileCase { "Delete", PresetBrowser::deleteButton,
                                        "\"ALPHA\" has been replaced by something that is not a file: nothing was deleted." }),
    CaseName());

// A question is bound to its preset's file as it was when it was asked. Another entry put under the
// preset's name while it is open (the preset saved again by another instance, a link, a pipe) is
// neither written nor deleted when the user confirms, whichever button asked; the user is told,
// and the list is read again.
namespace
{
struct AskedCase
{
    const char* id;
    int mode;
    std::function<void (EditorPresets&)> ask; // from ALPHA chosen, with changed values, to the open question
    const char* nothingDone;
};

class EditorPresetTakenPlace : public EditorPresets,
                               public testing::WithParamInterface<std::tuple<TakenPlaceCase, AskedCase>>
{
};
} // namespace

TEST_P (EditorPresetTakenPlace, ConfirmingChangesNeitherFileAndSaysSo)
{
    const auto& [taken, asked] = GetParam();
    ASSERT_NO_FATAL_FAILURE (openWith ({ { "Alpha", 1 }, { "Beta", 2 } }));
    ASSERT_NO_FATAL_FAILURE (chooseUserPreset ("ALPHA"));
    setHostValue (*processor, factor, 4.0f);
    ASSERT_NO_FATAL_FAILURE (asked.ask (*this));
    ASSERT_TRUE (confirmDialog().isVisible());
    ASSERT_EQ (question(), ConfirmDialog::getQuestion (asked.mode, "ALPHA"));

    ASSERT_NO_FATAL_FAILURE (taken.takePlace (fileOf ("Alpha"), fileOf ("Beta")));
    writeTextFile (fileOf ("Gamma"), presetFileText ({ { factor, 3.0 } })); // behind the editor's back too
    const auto inAlphasPlace = entryOnDisk (fileOf ("Alpha"));
    const auto betaBefore = entryOnDisk (fileOf ("Beta"));
    click (confirmDialog().getConfirmButton());

    ASSERT_TRUE (confirmDialog().isVisible());
    EXPECT_EQ (confirmDialog().getMode(), ConfirmDialog::noticeMode);
    EXPECT_EQ (question(), "\"ALPHA\" " + juce::String (taken.said) + ": " + asked.nothingDone);
    EXPECT_EQ (entryOnDisk (fileOf ("Alpha")), inAlphasPlace);
    EXPECT_EQ (entryOnDisk (fileOf ("Beta")), betaBefore);
    EXPECT_EQ (valueIn ("Beta"), 2.0);
    EXPECT_EQ (filesBelow (userPresets()), (juce::StringArray { "Alpha.tsprs", "Beta.tsprs", "Gamma.tsprs" }));
    EXPECT_TRUE (listedNames().contains ("GAMMA")) << "the list is read again";
}

INSTANTIATE_TEST_SUITE_P (
    EditorPresets, EditorPresetTakenPlace,
    testing::Combine (testing::ValuesIn (takenPlaceCases()),
                      testing::Values (AskedCase { "AskedBySave", ConfirmDialog::overwriteMode,
                                                   [] (EditorPresets& fixture) { fixture.click (fixture.browser->getButton (PresetBrowser::saveButton)); },
                                                   "nothing was saved." },
                                       AskedCase { "AskedBySaveAsOfItsName", ConfirmDialog::overwriteMode,
                                                   [] (EditorPresets& fixture) { fixture.saveAs ("alpha"); },
                                                   "nothing was saved." },
                                       AskedCase { "AskedByDelete", ConfirmDialog::deleteMode,
                                                   [] (EditorPresets& fixture) { fixture.click (fixture.browser->getButton (PresetBrowser::deleteButton)); },
                                                   "nothing was deleted." })),
    [] (const auto& testInfo) { return std::string (std::get<0> (testInfo.param).id) + "_" + std::get<1> (testInfo.param).id; });

TEST_F (EditorPresets, ADeleteTheFileSystemRefusesIsSaidAndTheListStaysAsOnDisk)
{
    ASSERT_NO_FATAL_FAILURE (openWith ({ { "Alpha", 1 } }));
    ASSERT_NO_FATAL_FAILURE (chooseUserPreset ("ALPHA"));

    ScopedUnwritableFolder locked (userPresets());

    if (! locked.isEffective())
        GTEST_SKIP() << "no folder can be made unwritable here";

    click (browser->getButton (PresetBrowser::deleteButton));
    click (confirmDialog().getConfirmButton());

    ASSERT_TRUE (confirmDialog().isVisible());
    EXPECT_TRUE (question().startsWith ("\"ALPHA\" could not be deleted: ")) << question();
    EXPECT_TRUE (fileOf ("Alpha").existsAsFile());
    EXPECT_EQ (listedNames(), juce::StringArray { "ALPHA" });
    EXPECT_EQ (manager().getCurrentPresetName(), "ALPHA");

    // A save into it fails the same way, in the dialog.
    click (confirmDialog().getConfirmButton());
    ASSERT_NO_FATAL_FAILURE (saveAs ("Beta"));
    EXPECT_TRUE (saveAsDialog().isVisible());
    EXPECT_TRUE (saveAsTitle().startsWith ("\"BETA\" was not saved: ")) << saveAsTitle();
    EXPECT_FALSE (fileOf ("Beta").exists());
}

// A preset of the preset folder can hide an older copy of itself in the title folder. A delete says
// exactly what it removed and what is left, and never leaves the older copy listed in the preset's
// place unless it says so.
namespace
{
struct OlderCopyCase
{
    const char* id;
    std::function<juce::File (EditorPresets&)> lockedFolder; // a folder that refuses deletes, if any
    const char* notice;                                       // empty: done, nothing said
    juce::StringArray filesLeft;
    juce::StringArray listedAfter;
    const char* shownAfter;
};

using EditorPresetOlderCopy = EditorPresetCases<OlderCopyCase>;
} // namespace

TEST_P (EditorPresetOlderCopy, DeleteSaysWhatWasRemovedAndWhatIsLeft)
{
    const auto& c = GetParam();
    writeTextFile (titleFolder().getChildFile ("Alpha.tsprs"), presetFileText ({ { factor, 1.0 } }));
    ASSERT_NO_FATAL_FAILURE (openWith ({ { "Alpha", 4 }, { "Beta", 2 } }));
    ASSERT_NO_FATAL_FAILURE (chooseUserPreset ("ALPHA"));
    ASSERT_EQ (currentValue(), 4.0f);
    click (browser->getButton (PresetBrowser::deleteButton));

    std::unique_ptr<ScopedUnwritableFolder> locked;

    if (c.lockedFolder)
    {
        locked = std::make_unique<ScopedUnwritableFolder> (c.lockedFolder (*this));

        if (! locked->isEffective())
            GTEST_SKIP() << "no folder can be made unwritable here";
    }

    click (confirmDialog().getConfirmButton());
    locked.reset();

    EXPECT_EQ (confirmDialog().isVisible() ? question() : juce::String(), c.notice);
    EXPECT_EQ (presetFiles(), c.filesLeft);
    EXPECT_EQ (listedNames(), c.listedAfter);
    EXPECT_EQ (shownPresetName(), c.shownAfter);
    EXPECT_EQ (currentValue(), 4.0f) << "the parameters stay";
}

INSTANTIATE_TEST_SUITE_P (
    EditorPresets, EditorPresetOlderCopy,
    testing::Values (
        OlderCopyCase { "TheOlderCopyCannotBeRemoved",
                        [] (EditorPresets& fixture) { return fixture.titleFolder(); },
                        "\"ALPHA\" could not be deleted: its older copy in the folder \"VELMOR Tardivo\" cannot be removed, so nothing was deleted.",
                        { "VELMOR/VELMOR Tardivo/Alpha.tsprs", "VELMOR/VELMOR Tardivo/Presets/Alpha.tsprs", "VELMOR/VELMOR Tardivo/Presets/Beta.tsprs" },
                        { "ALPHA", "BETA" }, "ALPHA" },
        OlderCopyCase { "ThePresetCannotBeRemoved",
                        [] (EditorPresets& fixture) { return fixture.userPresets(); },
                        "\"ALPHA\" could not be deleted: the preset folder does not allow it. Only its older copy in the folder \"VELMOR Tardivo\" was deleted.",
                        { "VELMOR/VELMOR Tardivo/Presets/Alpha.tsprs", "VELMOR/VELMOR Tardivo/Presets/Beta.tsprs" },
                        { "ALPHA", "BETA" }, "ALPHA" },
        OlderCopyCase { "BothAreRemoved", {}, "",
                        { "VELMOR/VELMOR Tardivo/Presets/Beta.tsprs" },
                        { "BETA" }, "*DEFAULT" }),
    CaseName());

// When the current preset's file goes behind the editor's back while an older copy of it remains,
// the list read again shows that copy as a preset of its own: it does not become current unmarked,
// as if the parameters held its values.
TEST_F (EditorPresets, WhenTheCurrentPresetsFileGoesItsOlderCopyDoesNotTakeItsPlace)
{
    writeTextFile (titleFolder().getChildFile ("Alpha.tsprs"), presetFileText ({ { factor, 1.0 } }));
    writeTextFile (fileOf ("Broken"), "<plist version=\"1.0\"><dict>");
    ASSERT_NO_FATAL_FAILURE (openWith ({ { "Alpha", 4 } }));
    ASSERT_NO_FATAL_FAILURE (chooseUserPreset ("ALPHA"));

    ASSERT_TRUE (fileOf ("Alpha").deleteFile());
    clickPreset (user ("BROKEN")); // refused, and the list is read again

    ASSERT_TRUE (confirmDialog().isVisible());
    EXPECT_EQ (listedNames(), (juce::StringArray { "ALPHA", "BROKEN" }));
    EXPECT_EQ (manager().getCurrentPreset(), manager().getDefaultPreset());
    EXPECT_EQ (shownPresetName(), "*DEFAULT");
    EXPECT_EQ (currentValue(), 4.0f);
}

// On a disk that tells case apart two files can hold one preset name: deleting it deletes one,
// and the user is told that the preset is still there, from the other (which is not deleted
// unasked).
TEST_F (EditorPresets, ADeleteThatLeavesASecondFileOfTheNameSaysSo)
{
    writeTextFile (fileOf ("Alpha"), presetFileText ({ { factor, 1.0 } }));
    writeTextFile (fileOf ("ALPHA"), presetFileText ({ { factor, 2.0 } }));
    ASSERT_NO_FATAL_FAILURE (openProductEditor());
    clickDirectory (&manager().getUserDirectory());
    ASSERT_EQ (listedNames(), (juce::StringArray { "ALPHA", "ALPHA" }));
    clickRow (browser->getPresetListBox(), 0);

    click (browser->getButton (PresetBrowser::deleteButton));
    click (confirmDialog().getConfirmButton());

    ASSERT_EQ (presetFiles().size(), 1);
    const auto left = juce::File (documents().getChildFile (presetFiles()[0])).getFileName();
    ASSERT_TRUE (confirmDialog().isVisible());
    EXPECT_EQ (confirmDialog().getMode(), ConfirmDialog::noticeMode);
    EXPECT_EQ (question(), "One file of \"ALPHA\" was deleted, but another file of that name, \"" + left + "\", is still there.");
    EXPECT_EQ (listedNames(), juce::StringArray { "ALPHA" });
}

// On a disk that tells case apart, two files can hold one preset name. SAVE and DELETE act on the
// file the chosen row was read from, never on the other.
namespace
{
struct TwoFilesCase
{
    const char* id;
    const char* chosen;
    const char* other;
};

using EditorPresetTwoFilesOfOneName = EditorPresetCases<TwoFilesCase>;
} // namespace

TEST_P (EditorPresetTwoFilesOfOneName, SaveAndDeleteActOnTheFileTheChosenRowWasReadFrom)
{
    const auto& c = GetParam();
    writeTextFile (fileOf ("Alpha"), presetFileText ({ { factor, 1.0 } }));
    writeTextFile (fileOf ("ALPHA"), presetFileText ({ { factor, 2.0 } }));
    ASSERT_NO_FATAL_FAILURE (openProductEditor());
    clickDirectory (&manager().getUserDirectory());
    ASSERT_EQ (listedNames(), (juce::StringArray { "ALPHA", "ALPHA" }));
    clickPreset (entryReadFrom (fileOf (c.chosen)));
    const auto otherValue = valueIn (c.other);
    ASSERT_EQ (currentValue(), (float) valueIn (c.chosen));

    setHostValue (*processor, factor, 4.0f);
    click (browser->getButton (PresetBrowser::saveButton));
    click (confirmDialog().getConfirmButton());

    EXPECT_FALSE (confirmDialog().isVisible()) << question();
    EXPECT_EQ (valueIn (c.chosen), 4.0);
    EXPECT_EQ (valueIn (c.other), otherValue);
    EXPECT_EQ (manager().getCurrentPreset(), entryReadFrom (fileOf (c.chosen)));
    EXPECT_EQ (shownPresetName(), "ALPHA");

    click (browser->getButton (PresetBrowser::deleteButton));
    click (confirmDialog().getConfirmButton());

    EXPECT_FALSE (fileOf (c.chosen).exists());
    EXPECT_EQ (valueIn (c.other), otherValue);
    EXPECT_EQ (question(), "One file of \"ALPHA\" was deleted, but another file of that name, \"" + juce::String (c.other)
                               + ".tsprs\", is still there.");
    EXPECT_EQ (listedNames(), juce::StringArray { "ALPHA" });
}

INSTANTIATE_TEST_SUITE_P (EditorPresets, EditorPresetTwoFilesOfOneName,
                          testing::Values (TwoFilesCase { "TheMixedCaseFile", "Alpha", "ALPHA" },
                                           TwoFilesCase { "TheUpperCaseFile", "ALPHA", "Alpha" }),
                          CaseName());

// The overwrite question that SAVE AS asks is bound to the file that has the name: when that file
// goes before the answer, nothing is written, not even onto another file of the same name.
TEST_F (EditorPresets, TheOverwriteAnswerActsOnlyOnTheFileItAskedAbout)
{
    writeTextFile (fileOf ("Alpha"), presetFileText ({ { factor, 1.0 } }));
    writeTextFile (fileOf ("ALPHA"), presetFileText ({ { factor, 2.0 } }));
    ASSERT_NO_FATAL_FAILURE (openProductEditor());
    setHostValue (*processor, factor, 4.0f);
    ASSERT_NO_FATAL_FAILURE (saveAs ("Alpha"));
    ASSERT_TRUE (confirmDialog().isVisible());
    EXPECT_EQ (question(), ConfirmDialog::getQuestion (ConfirmDialog::overwriteMode, "ALPHA"));

    ASSERT_TRUE (fileOf ("Alpha").deleteFile());
    click (confirmDialog().getConfirmButton());

    ASSERT_TRUE (confirmDialog().isVisible());
    EXPECT_EQ (question(), "\"ALPHA\" is no longer there: nothing was saved.");
    EXPECT_EQ (presetFiles(), juce::StringArray { "VELMOR/VELMOR Tardivo/Presets/ALPHA.tsprs" });
    EXPECT_EQ (valueIn ("ALPHA"), 2.0);
}

// A preset made outside the plug-in (by hand, on another machine, or before the name rule) is
// listed, so it can be overwritten and deleted through its own file, whatever its name.
namespace
{
using EditorPresetMadeOutside = EditorPresetCases<NameCase>;
} // namespace

TEST_P (EditorPresetMadeOutside, IsOverwrittenAndDeletedThroughItsOwnFile)
{
    const auto& name = GetParam().name;
    ASSERT_NO_FATAL_FAILURE (openWith ({ { name, 1 }, { "Zeta", 3 } }));
    ASSERT_NO_FATAL_FAILURE (chooseUserPreset (name.toUpperCase()));

    setHostValue (*processor, factor, 4.0f);
    ASSERT_TRUE (browser->getButton (PresetBrowser::saveButton).isEnabled());
    click (browser->getButton (PresetBrowser::saveButton));
    ASSERT_TRUE (confirmDialog().isVisible());
    EXPECT_EQ (question(), ConfirmDialog::getQuestion (ConfirmDialog::overwriteMode, name.toUpperCase()));
    click (confirmDialog().getConfirmButton());

    EXPECT_FALSE (confirmDialog().isVisible()) << question();
    EXPECT_EQ (valueIn (name), 4.0);
    EXPECT_EQ (presetFiles().size(), 2);
    EXPECT_EQ (shownPresetName(), name.toUpperCase());

    click (browser->getButton (PresetBrowser::deleteButton));
    ASSERT_TRUE (confirmDialog().isVisible());
    EXPECT_EQ (question(), ConfirmDialog::getQuestion (ConfirmDialog::deleteMode, name.toUpperCase()));
    click (confirmDialog().getConfirmButton());

    EXPECT_FALSE (confirmDialog().isVisible()) << question();
    EXPECT_FALSE (fileOf (name).exists());
    EXPECT_EQ (listedNames(), juce::StringArray { "ZETA" });
    EXPECT_EQ (valueIn ("Zeta"), 3.0);
}

INSTANTIATE_TEST_SUITE_P (
    EditorPresets, EditorPresetMadeOutside,
    testing::Values (NameCase { "AReservedDeviceName", "Aux" },
                     NameCase { "AnotherReservedDeviceName", "Con" },
                     NameCase { "ABackslash", "Slow\\Mo" },
                     NameCase { "ACharacterWindowsRefuses", "What?" },
                     NameCase { "LongerThanTheRuleTakes", juce::String::repeatedString ("Long ", 14) + "End" },
                     NameCase { "AFactoryPresetsName", "drowned" }),
    CaseName());

//==============================================================================
TEST_F (EditorPresets, QuestionsAndNoticesAsTheUserSeesThem)
{
    const auto longName = juce::String ("The Longest Name A Preset Can Have Is Sixty Characters Long!");
    ASSERT_EQ (longName.length(), PresetNames::maxPresetNameLength);
    ASSERT_NO_FATAL_FAILURE (openWith ({ { longName, 1 } }));
    ASSERT_NO_FATAL_FAILURE (chooseUserPreset (longName.toUpperCase()));

    click (browser->getButton (PresetBrowser::deleteButton));
    saveSnapshot (snapshot(), "browser_confirm_delete_long_name");
    EXPECT_TRUE (matchesReference (snapshot(), "browser_confirm_delete_long_name"));

    browser->showNotice ("\"BETA\" could not be loaded: its file is missing.");
    saveSnapshot (snapshot(), "browser_notice");
    EXPECT_TRUE (matchesReference (snapshot(), "browser_notice"));

    click (confirmDialog().getConfirmButton());
    ASSERT_NO_FATAL_FAILURE (saveAs ("Slow Mo."));
    saveSnapshot (snapshot(), "browser_save_as_refused");
    EXPECT_TRUE (matchesReference (snapshot(), "browser_save_as_refused"));

    // A reason that names a long preset.
    click (saveAsDialog().getCancelButton());
    documents().getChildFile ("VELMOR").deleteRecursively();
    documents().getChildFile ("VELMOR").replaceWithText ("not a folder");
    ASSERT_NO_FATAL_FAILURE (saveAs (longName));
    ASSERT_TRUE (saveAsTitle().endsWith ("was not saved: the preset folder cannot be found or made.")) << saveAsTitle();
    saveSnapshot (snapshot(), "browser_save_as_refused_long_name");
    EXPECT_TRUE (matchesReference (snapshot(), "browser_save_as_refused_long_name"));
}

//==============================================================================
// A host's restore makes the preset it names current, with the modified mark it stored: the
// header and the browser show exactly that at the editor's next tick, also when the restored
// values are the ones the parameters already held.
namespace
{
struct RestoreCase
{
    const char* id;
    std::function<void (EditorPresets&)> stored;   // from the editor on ALPHA to the state the host stores
    std::function<void (EditorPresets&)> meanwhile; // then to what is current when the host restores it
    const char* shownBefore;
    const char* shownAfter;
};

using EditorPresetRestore = EditorPresetCases<RestoreCase>;

/** A value changed and set back: the preset is marked modified while it holds its own values. */
void touch (EditorPresets& fixture)
{
    setHostValue (*fixture.processor, factor, 4.0f);
    setHostValue (*fixture.processor, factor, 1.0f);
}
} // namespace

TEST_P (EditorPresetRestore, ShowsThePresetThatIsCurrentInTheHeaderAndTheBrowser)
{
    const auto& c = GetParam();
    ASSERT_NO_FATAL_FAILURE (openWith ({ { "Alpha", 1 }, { "Beta", 1 } }));
    ASSERT_NO_FATAL_FAILURE (chooseUserPreset ("ALPHA"));

    if (c.stored)
        c.stored (*this);

    juce::MemoryBlock state;
    processor->getStateInformation (state);
    c.meanwhile (*this);
    ASSERT_EQ (shownPresetName(), c.shownBefore);

    processor->setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_EQ (manager().getCurrentPresetName(), "ALPHA");
    EXPECT_EQ (currentValue(), 1.0f);
    EXPECT_EQ (shownPresetName(), c.shownAfter);
    EXPECT_EQ (browser->getPresetListBox().getSelectedRow(), browser->getPresetModel().indexOf (manager().getCurrentPreset()));

    click (browser->getButton (PresetBrowser::deleteButton));
    ASSERT_TRUE (confirmDialog().isVisible());
    EXPECT_EQ (question(), ConfirmDialog::getQuestion (ConfirmDialog::deleteMode, "ALPHA"));
}

INSTANTIATE_TEST_SUITE_P (
    EditorPresets, EditorPresetRestore,
    testing::Values (
        RestoreCase { "NamingAnotherPresetOfTheSameValues", {},
                      [] (EditorPresets& fixture) { fixture.clickPreset (fixture.user ("BETA")); },
                      "BETA", "ALPHA" },
        RestoreCase { "MarkedModifiedOverTheSamePresetUnmodified", touch,
                      [] (EditorPresets& fixture)
                      {
                          fixture.clickPreset (fixture.user ("BETA"));
                          fixture.clickPreset (fixture.user ("ALPHA"));
                      },
                      "ALPHA", "*ALPHA" },
        RestoreCase { "UnmodifiedOverTheSamePresetMarkedModified", {}, touch, "*ALPHA", "ALPHA" }),
    CaseName());
