#include "browser/BrowserTestSupport.h"

#include "presets/Preset.h"
#include "presets/PresetNames.h"

#include <functional>

// Saving, overwriting and deleting presets as a user does it: the product's real editor with its
// header and browser, on a real processor, in a home of its own.

namespace
{
const juce::String factor ("SlowDownFactor");

/** The editor over user presets written before it opened, each with its own slow-down factor. */
class EditorPresets : public BrowserFixture
{
protected:
    void openWith (const std::map<juce::String, double>& userPresets)
    {
        for (const auto& [name, value] : userPresets)
            writeTextFile (userPresetsFolder().getChildFile (name + ".tsprs"), presetFileText ({ { factor, value } }));

        ASSERT_NO_FATAL_FAILURE (openProductEditor());
    }

    juce::File userPresetsFolder() const { return userPresets(); }
    juce::File fileOf (const juce::String& name) const { return userPresets().getChildFile (name + ".tsprs"); }
    double valueIn (const juce::String& name) const { return presetFileValue (fileOf (name), factor); }
    float currentValue() { return hostValue (*processor, factor); }

    Preset* user (const juce::String& name) { return findPreset (manager(), name, "USER"); }
    Preset* factory (const juce::String& name) { return findPreset (manager(), name, "FACTORY"); }

    ConfirmDialog& confirmDialog() { return browser->getConfirmDialog(); }
    SaveAsDialog& saveAsDialog() { return browser->getSaveAsDialog(); }
    juce::String question() { return confirmDialog().getMessageLabel().getText(); }

    /** SAVE AS..., a new name in the field, then return. */
    void saveAs (const juce::String& name)
    {
        click (browser->getButton (PresetBrowser::saveAsButton));
        ASSERT_TRUE (saveAsDialog().isVisible());
        replaceText (saveAsDialog().getNameField(), name);
        pressReturn (saveAsDialog().getNameField());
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
} // namespace

//==============================================================================
// A question asked about one preset acts on that preset, with the values it was asked with,
// however the header's arrows move the current preset while it is open.
TEST_F (EditorPresets, AQuestionActsOnThePresetAndValuesItAskedAboutWhateverTheArrowsChoseMeanwhile)
{
    struct Case
    {
        const char* name;
        std::map<juce::String, double> presets;
        std::function<void()> ask;    // from the editor as it opened to an open question
        const char* named;                           // the preset the question names
        bool nextArrow;                              // the arrow pressed while it is open
        const char* currentAfterArrow;
        std::function<void()> check;  // after the confirmation
    };

    const Case cases[] = {
        { "DELETE on ALPHA, next arrow to BETA, confirm",
          { { "Alpha", 1 }, { "Beta", 2 } },
          [this]
          {
              clickDirectory (&manager().getUserDirectory());
              clickPreset (user ("ALPHA"));
              click (browser->getButton (PresetBrowser::deleteButton));
          },
          "ALPHA", true, "BETA",
          [this]
          {
              EXPECT_FALSE (fileOf ("Alpha").exists());
              EXPECT_TRUE (fileOf ("Beta").existsAsFile());
              EXPECT_EQ (manager().getCurrentPresetName(), "BETA");
              EXPECT_EQ (currentValue(), 2.0f);
              EXPECT_EQ (listedNames(), juce::StringArray { "BETA" });
          } },

        { "SAVE on GLACIER MINE (changed), previous arrow to the factory's GLACIER, confirm",
          { { "Glacier Mine", 1 } },
          [this]
          {
              clickPreset (user ("GLACIER MINE"));
              setHostValue (*processor, factor, 4.0f);
              click (browser->getButton (PresetBrowser::saveButton));
          },
          "GLACIER MINE", false, "GLACIER",
          [this]
          {
              EXPECT_EQ (valueIn ("Glacier Mine"), 4.0);
              EXPECT_EQ (presetFiles(), juce::StringArray { "VELMOR/VELMOR Tardivo/Presets/Glacier Mine.tsprs" })
                  << "no user file shadows the factory preset";
              EXPECT_EQ (manager().getCurrentPreset(), factory ("GLACIER"));
              EXPECT_NE (currentValue(), 4.0f) << "GLACIER keeps its own values";
          } },

        { "SAVE AS ALPHA (it exists) from BETA changed to 5, next arrow to GAMMA, confirm",
          { { "Alpha", 1 }, { "Beta", 2 }, { "Gamma", 3 } },
          [this]
          {
              clickDirectory (&manager().getUserDirectory());
              clickPreset (user ("BETA"));
              setHostValue (*processor, factor, 5.0f);
              saveAs ("alpha");
              EXPECT_FALSE (saveAsDialog().isVisible());
          },
          "ALPHA", true, "GAMMA",
          [this]
          {
              EXPECT_EQ (valueIn ("Alpha"), 5.0) << "the values of the moment SAVE AS was asked";
              EXPECT_EQ (valueIn ("Gamma"), 3.0);
              EXPECT_EQ (manager().getCurrentPresetName(), "GAMMA");
              EXPECT_EQ (currentValue(), 3.0f);
              EXPECT_EQ (presetFiles().size(), 3);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_NO_FATAL_FAILURE (openWith (c.presets));
        c.ask();

        ASSERT_TRUE (confirmDialog().isVisible());
        EXPECT_TRUE (question().contains ("\"" + juce::String (c.named) + "\"")) << question();

        click (c.nextArrow ? header().getNextArrow() : header().getPreviousArrow());
        ASSERT_EQ (manager().getCurrentPresetName(), c.currentAfterArrow);
        ASSERT_TRUE (confirmDialog().isVisible()) << "the question stays, still naming its preset";
        EXPECT_TRUE (question().contains ("\"" + juce::String (c.named) + "\"")) << question();

        click (confirmDialog().getConfirmButton());
        EXPECT_FALSE (confirmDialog().isVisible()) << question();
        c.check();

        TearDown();
        home.getFolder().getChildFile ("Documents").deleteRecursively();
        home.getFolder().getChildFile ("Documents").createDirectory();
        SetUp();
    }
}

//==============================================================================
// Whether a preset of the name exists is read from disk at the moment of saving, not from the
// list this editor read when it opened.
TEST_F (EditorPresets, SaveAsAsksBeforeReplacingAPresetMadeSinceTheListWasRead)
{
    const std::pair<const char*, std::function<void()>> makers[] = {
        { "saved by a second instance",
          []
          {
              TimeStretchProcessor second;
              setHostValue (second, factor, 2.0f);
              ASSERT_TRUE (second.getPresetManager().savePreset ("Alpha", {}));
          } },
        { "written by hand",
          [this] { writeTextFile (fileOf ("Alpha"), presetFileText ({ { factor, 2.0 } })); } },
    };

    for (const auto& [how, make] : makers)
    {
        SCOPED_TRACE (how);
        ASSERT_NO_FATAL_FAILURE (openWith ({}));
        ASSERT_FALSE (listedNames().contains ("ALPHA"));
        make();

        setHostValue (*processor, factor, 4.0f);
        ASSERT_NO_FATAL_FAILURE (saveAs ("Alpha"));

        ASSERT_TRUE (confirmDialog().isVisible()) << "asked before anything is replaced";
        EXPECT_EQ (question(), "Are your sure you want to overwrite the preset \"ALPHA\"?");
        EXPECT_EQ (valueIn ("Alpha"), 2.0);
        EXPECT_TRUE (listedNames().contains ("ALPHA")) << "the list is read again";

        click (confirmDialog().getCancelButton());
        EXPECT_EQ (valueIn ("Alpha"), 2.0);

        ASSERT_NO_FATAL_FAILURE (saveAs ("Alpha"));
        click (confirmDialog().getConfirmButton());
        EXPECT_EQ (valueIn ("Alpha"), 4.0);
        EXPECT_EQ (manager().getCurrentPresetName(), "ALPHA");

        TearDown();
        userPresets().deleteRecursively();
        SetUp();
    }
}

//==============================================================================
// A name the dialog takes is written; a name or a save that fails keeps the dialog open with
// the reason, writes nothing and never closes as if it had saved.
TEST_F (EditorPresets, ASaveThatFailsKeepsTheDialogOpenWithTheReason)
{
    struct Case
    {
        const char* name;
        juce::String typed;
        std::function<void()> breakFolder;
        const char* reasonHolds;
    };

    const Case cases[] = {
        { "a trailing dot", "Slow Mo.", {}, "cannot end with a dot or a space" },
        { "195 bytes", juce::String::repeatedString ("x", 195), {}, "at most 60 characters" },
        { "200 bytes", juce::String::repeatedString ("y", 200), {}, "at most 60 characters" },
        { "a character Windows refuses", "Slow|Mo", {}, "cannot contain" },
        { "a reserved device name", "aux", {}, "\"AUX\" is a name reserved by the system." },
        { "a factory preset's name", "glacier", {}, "\"GLACIER\" is a preset of FACTORY: choose another name." },
        { "a preset folder where nothing can be made", "Slow Mo",
          [this]
          {
              userPresets().deleteRecursively();
              ASSERT_TRUE (juce::File ("/proc/self").createSymbolicLink (userPresets(), true));
          },
          "\"SLOW MO\" was not saved: the preset folder" },
        { "no preset folder, and none can be made", "Slow Mo",
          [this]
          {
              documents().getChildFile ("VELMOR").deleteRecursively();
              documents().getChildFile ("VELMOR").replaceWithText ("not a folder");
          },
          "\"SLOW MO\" was not saved: the preset folder cannot be found or made." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_NO_FATAL_FAILURE (openWith ({ { "Kept", 1 } }));

        if (c.breakFolder)
            c.breakFolder();

        ASSERT_NO_FATAL_FAILURE (saveAs (c.typed));

        EXPECT_TRUE (saveAsDialog().isVisible());
        EXPECT_TRUE (saveAsDialog().getTitleLabel().getText().contains (c.reasonHolds)) << saveAsDialog().getTitleLabel().getText();
        EXPECT_FALSE (confirmDialog().isVisible());
        EXPECT_FALSE (presetFiles().joinIntoString ("|").containsIgnoreCase ("slow"));
        EXPECT_EQ (manager().getCurrentPresetName(), "DEFAULT");
        EXPECT_EQ (user (c.typed.toUpperCase()), nullptr);

        TearDown();
        documents().deleteRecursively();
        documents().createDirectory();
        SetUp();
    }

    // The longest name the rule takes, in letters of more than one byte, is written and chosen.
    const auto longest = juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), PresetNames::maxPresetNameLength - 1) + "Z";
    ASSERT_NO_FATAL_FAILURE (openWith ({}));
    ASSERT_NO_FATAL_FAILURE (saveAs (longest));
    EXPECT_FALSE (saveAsDialog().isVisible()) << saveAsDialog().getTitleLabel().getText();
    EXPECT_TRUE (fileOf (longest).existsAsFile());
    EXPECT_EQ (manager().getCurrentPresetName(), longest.toUpperCase());
}

//==============================================================================
// A preset whose file went away behind the editor's back: nothing is loaded, deleted or written
// under its name, the user is told, and the list shows what is on disk.
TEST_F (EditorPresets, APresetWhoseFileIsGoneIsNeitherLoadedDeletedNorOverwritten)
{
    ASSERT_NO_FATAL_FAILURE (openWith ({ { "Alpha", 1 }, { "Beta", 2 }, { "Gamma", 3 } }));
    clickDirectory (&manager().getUserDirectory());
    clickPreset (user ("ALPHA"));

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
    editor().timerCallback();
    EXPECT_EQ (header().getPresetNameButton().getButtonText(), "ALPHA");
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
    editor().timerCallback();
    EXPECT_EQ (header().getPresetNameButton().getButtonText(), "*DEFAULT");
}

TEST_F (EditorPresets, ADeleteTheFileSystemRefusesIsSaidAndTheListStaysAsOnDisk)
{
    ASSERT_NO_FATAL_FAILURE (openWith ({ { "Alpha", 1 } }));
    clickDirectory (&manager().getUserDirectory());
    clickPreset (user ("ALPHA"));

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
    EXPECT_TRUE (saveAsDialog().getTitleLabel().getText().startsWith ("\"BETA\" was not saved: ")) << saveAsDialog().getTitleLabel().getText();
    EXPECT_FALSE (fileOf ("Beta").exists());
}

//==============================================================================
TEST_F (EditorPresets, QuestionsAndNoticesAsTheUserSeesThem)
{
    const auto longName = juce::String ("The Longest Name A Preset Can Have Is Sixty Characters Long!");
    ASSERT_EQ (longName.length(), PresetNames::maxPresetNameLength);
    ASSERT_NO_FATAL_FAILURE (openWith ({ { longName, 1 } }));
    clickDirectory (&manager().getUserDirectory());
    clickPreset (user (longName.toUpperCase()));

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
}
