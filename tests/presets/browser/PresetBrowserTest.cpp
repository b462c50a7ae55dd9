/*
 * Tests the preset browser by driving it with clicks and typing, then checking the preset manager,
 * the files in the user presets folder and the processor's host values. The tests cover layout at
 * several sizes, the starting state, row and directory clicks, the buttons and save-as fields a
 * shown preset sets, and save, save-as, overwrite and delete through the confirm dialog. They also
 * cover favourites, search and category filtering, hiding, the about overlay and reference
 * snapshots. BrowserDownload builds its own manager over a shared folder of downloadable packs,
 * with downloads pointed at a local HTTP server. It follows a download to completion and checks
 * that downloads are broken off when their browser, editor or processor goes away. After presets
 * are saved through the manager, editor().refreshPresetList() must run before the browser lists
 * them.
 */
#include "browser/BrowserTestSupport.h"

#include "LocalHttpServer.h"
#include "presets/Preset.h"
#include "presets/PresetParser.h"

#include <cstdlib>

namespace
{
using Browser = BrowserFixture;

// Bounds are relative to each component's parent, so the expected rectangles below are in that
// parent's coordinates.
juce::Rectangle<int> boundsOf (juce::Component& c) { return c.getBounds(); }
} // namespace

//==============================================================================
TEST_F (Browser, LayoutFollowsThePackViewAndTheCategoryNames)
{
    // One layout case: the browser size, whether category names and the pack view are present, and
    // the expected bounds; selector stays empty when there are no categories and is only compared
    // when categories is true.
    struct Case
    {
        const char* name;
        int width, height;
        bool categories, packInfo;
        juce::Rectangle<int> search, directories, presets, selector, firstButton, lastButton;
        // The same row height is expected for both the preset list and the directory list.
        int rowHeight;
    };

    // Worked numbers: with the pack view the search box starts at x 304 and is 691 wide, and
    // without it at 4 and 991 wide, so its right edge is at 995 both times. The last button ends
    // at 829 + 171 = 1000 or 754 + 246 = 1000. Without categories the directory list grows from
    // 146 to 231, matching the preset list. At 200 pixels high everything shrinks and rows drop
    // from 26 to 17.
    const Case cases[] = {
        { "pack view and categories", 1000, 298, true, true,
          { 304, 4, 691, 24 }, { 304, 33, 236, 146 }, { 549, 33, 446, 231 }, { 304, 184, 236, 80 },
          { 304, 269, 171, 23 }, { 829, 269, 171, 23 }, 26 },
        { "no category names: the directories run down to the buttons", 1000, 298, false, true,
          { 304, 4, 691, 24 }, { 304, 33, 236, 231 }, { 549, 33, 446, 231 }, {},
          { 304, 269, 171, 23 }, { 829, 269, 171, 23 }, 26 },
        { "no pack view: the full width", 1000, 298, true, false,
          { 4, 4, 991, 24 }, { 4, 33, 341, 146 }, { 354, 33, 641, 231 }, { 4, 184, 341, 80 },
          { 4, 269, 246, 23 }, { 754, 269, 246, 23 }, 26 },
        { "200 pixels high: rows of 17", 800, 200, true, true,
          { 243, 3, 554, 16 }, { 243, 22, 190, 98 }, { 439, 22, 358, 155 }, { 243, 124, 190, 53 },
          { 243, 181, 136, 16 }, { 663, 181, 136, 16 }, 17 },
    };

    for (const auto& c : cases)
    {
        // Each case reopens the browser at its own size; an empty CategoryList is what hides the
        // category selector.
        openAlone (c.width, c.height, c.categories ? categoryNames() : CategoryList(), c.packInfo);

        EXPECT_EQ (boundsOf (browser->getSearchBox()), c.search) << c.name;
        EXPECT_EQ (boundsOf (browser->getDirectoryListBox()), c.directories) << c.name;
        EXPECT_EQ (boundsOf (browser->getPresetListBox()), c.presets) << c.name;
        EXPECT_EQ (boundsOf (browser->getButton (PresetBrowser::saveButton)), c.firstButton) << c.name;
        EXPECT_EQ (boundsOf (browser->getButton (PresetBrowser::doneButton)), c.lastButton) << c.name;
        EXPECT_EQ (browser->getPresetListBox().getRowHeight(), c.rowHeight) << c.name;
        EXPECT_EQ (browser->getDirectoryListBox().getRowHeight(), c.rowHeight) << c.name;
        EXPECT_EQ (browser->getCategoriesSelector().isVisible(), c.categories) << c.name;
        EXPECT_EQ (browser->getPackInfoView().isVisible(), c.packInfo) << c.name;
        // At every size the confirm dialog covers the whole browser.
        EXPECT_EQ (browser->getConfirmDialog().getBounds(), browser->getLocalBounds()) << c.name;

        // The selector's bounds are only meaningful when it is visible, so they are checked just
        // then.
        if (c.categories)
        {
            EXPECT_EQ (boundsOf (browser->getCategoriesSelector()), c.selector) << c.name;
        }
    }
}

TEST_F (Browser, StartsWithTheFactoryListAndSaveAndDeleteDisabled)
{
    // ASSERT_NO_FATAL_FAILURE ends the test if open() itself failed an assertion, so later lines
    // never touch a browser that did not open.
    ASSERT_NO_FATAL_FAILURE (open());
    // The directory list shows every directory the manager has, and the factory list has 41
    // entries with DEFAULT first and selected.
    EXPECT_EQ (browser->getDirectoryModel().getItems().size(), manager().getDirectories().size());
    EXPECT_EQ (listedNames().size(), 41);
    EXPECT_EQ (listedNames()[0], "DEFAULT");
    EXPECT_EQ (browser->getPresetListBox().getSelectedRow(), 0);
    // DEFAULT is the current preset at start, and showing it disables SAVE and DELETE while SAVE
    // AS stays enabled.
    EXPECT_FALSE (browser->getButton (PresetBrowser::saveButton).isEnabled());
    EXPECT_FALSE (browser->getButton (PresetBrowser::deleteButton).isEnabled());
    EXPECT_TRUE (browser->getButton (PresetBrowser::saveAsButton).isEnabled());
    EXPECT_FALSE (browser->getConfirmDialog().isVisible());
    EXPECT_FALSE (browser->getSaveAsDialog().isVisible());
}

//==============================================================================
TEST_F (Browser, ClickingARowLoadsItsPreset)
{
    ASSERT_NO_FATAL_FAILURE (open());
    clickRow (browser->getPresetListBox(), 3);
    EXPECT_EQ (manager().getCurrentPreset(), rowPreset (3));
    EXPECT_EQ (browser->getPresetListBox().getSelectedRow(), 3);

    // The header's preset name is only refreshed by the editor's timer, so the tick is run by hand
    // before its text is checked.
    editor().timerCallback();
    EXPECT_EQ (header().getPresetNameButton().getButtonText(), rowPreset (3)->getName());
}

TEST_F (Browser, ClickingADirectoryOrItsIconClearsTheSelectionAndListsItsPresets)
{
    ASSERT_NO_FATAL_FAILURE (open());
    // saveUnder writes a user preset through the manager; the browser lists it only after
    // refreshPresetList.
    ASSERT_TRUE (succeeded (saveUnder (manager(), "Mine")));
    editor().refreshPresetList();

    // The same steps run twice, once clicking the directory row and once its icon, and both must
    // behave alike.
    for (const auto onIcon : { false, true })
    {
        clickRow (browser->getPresetListBox(), 5);
        ASSERT_EQ (browser->getPresetListBox().getSelectedRow(), 5);

        // indexOf gives -1 for a directory that is not listed, which ASSERT_GE rejects before it
        // is used as a row.
        const auto userRow = browser->getDirectoryModel().indexOf (&manager().getUserDirectory());
        ASSERT_GE (userRow, 0);

        if (onIcon)
            clickRowIcon (browser->getDirectoryListBox(), userRow);
        else
            clickRow (browser->getDirectoryListBox(), userRow);

        // Choosing the directory clears the preset selection, lists only the one user preset and
        // shows the user directory in the pack view.
        EXPECT_EQ (browser->getPresetListBox().getSelectedRow(), -1) << onIcon;
        EXPECT_EQ (listedNames(), juce::StringArray { "MINE" }) << onIcon;
        EXPECT_EQ (browser->getPackInfoView().getShownDirectory(), &manager().getUserDirectory()) << onIcon;

        // Back to ALL for the next round.
        clickRow (browser->getDirectoryListBox(), browser->getDirectoryModel().indexOf (manager().getDirectories().front()));
    }
}

TEST_F (Browser, ShowingAPresetSetsTheButtonsAndTheSaveAsFields)
{
    ASSERT_NO_FATAL_FAILURE (open());
    ASSERT_TRUE (succeeded (saveUnder (manager(), "Mine", { "tape", "stop" })));
    editor().refreshPresetList();
    auto* mine = findPreset (manager(), "MINE", "USER");
    auto* factory = findPreset (manager(), "GLACIER", "FACTORY");
    auto& save = browser->getButton (PresetBrowser::saveButton);
    auto& del = browser->getButton (PresetBrowser::deleteButton);
    auto& dialog = browser->getSaveAsDialog();

    // A user preset enables SAVE and DELETE and fills the save-as dialog with its name and
    // categories.
    browser->showPreset (mine);
    EXPECT_TRUE (save.isEnabled());
    EXPECT_TRUE (del.isEnabled());
    EXPECT_EQ (dialog.getNameField().getText(), "MINE");
    EXPECT_EQ (dialog.getCategoriesSelector().getSelectedCategories(), (CategoryList { "tape", "stop" }));

    // The preset's categories are outlined in the filter.
    auto& selector = browser->getCategoriesSelector();

    // Category buttons show upper-case names; only the shown preset's categories get an opaque
    // white off-state text colour, and the rest get transparent.
    for (int i = 0; i < selector.getNumButtons(); ++i)
    {
        const auto text = selector.getButton (i).getButtonText();
        EXPECT_EQ (selector.getButton (i).findColour (juce::TextButton::textColourOffId),
                   text == "TAPE" || text == "STOP" ? juce::Colour (0xffffffff) : juce::Colour (0x00000000)) << text;
    }

    // A factory preset disables SAVE and DELETE but still puts its name in the save-as field.
    browser->showPreset (factory);
    EXPECT_FALSE (save.isEnabled());
    EXPECT_FALSE (del.isEnabled());
    EXPECT_EQ (dialog.getNameField().getText(), "GLACIER");

    // The default preset leaves the name field at the previous GLACIER and clears the dialog's
    // categories.
    browser->showPreset (manager().getDefaultPreset());
    EXPECT_FALSE (save.isEnabled());
    EXPECT_FALSE (del.isEnabled());
    EXPECT_EQ (dialog.getNameField().getText(), "GLACIER");
    EXPECT_TRUE (dialog.getCategoriesSelector().getSelectedCategories().empty());

    // An entry that is not listed clears the selection.
    manager().searchText = "glacier";
    // With the search at "glacier", MINE is not among the listed rows, so showing it leaves no row
    // selected (-1).
    editor().refreshPresetList();
    browser->showPreset (mine);
    EXPECT_EQ (browser->getPresetListBox().getSelectedRow(), -1);
}

//==============================================================================
TEST_F (Browser, SaveAsWritesTheFileAndSelectsTheNewPreset)
{
    ASSERT_NO_FATAL_FAILURE (open());
    // Glacier is loaded first so the save-as below starts from a factory preset.
    ASSERT_TRUE (manager().selectPresetByName ("Glacier", true));
    // This value must come back when the saved preset is loaded later.
    setHostValue (*processor, "SlowDownFactor", 3.0f);

    click (browser->getButton (PresetBrowser::saveAsButton));
    auto& dialog = browser->getSaveAsDialog();
    ASSERT_TRUE (dialog.isVisible());

    // Per the checks below, category button 3 is "texture", which the saved file and preset must
    // carry.
    click (dialog.getCategoriesSelector().getButton (3));
    // Selecting all first makes the typed name replace the prefilled one instead of being
    // appended.
    dialog.getNameField().selectAll();
    type (dialog.getNameField(), "Night Drive");
    click (dialog.getSaveButton());

    EXPECT_FALSE (dialog.isVisible());
    // The file keeps the typed case and gets the .tsprs extension, while the listed preset's name
    // is upper case ("NIGHT DRIVE").
    const auto file = userPresets().getChildFile ("Night Drive.tsprs");
    ASSERT_TRUE (file.existsAsFile());

    const auto document = PresetParser::parseFile (file);
    ASSERT_NE (document, nullptr);
    // Categories are written into the plist text as string entries.
    EXPECT_TRUE (file.loadFileAsString().contains ("<string>texture</string>"));

    auto* saved = findPreset (manager(), "NIGHT DRIVE", "USER");
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getCategories(), CategoryList { "texture" });
    // Saving makes the new preset current, selects its row and enables SAVE because it is a user
    // preset.
    EXPECT_EQ (manager().getCurrentPreset(), saved);
    EXPECT_EQ (rowPreset (browser->getPresetListBox().getSelectedRow()), saved);
    EXPECT_TRUE (browser->getButton (PresetBrowser::saveButton).isEnabled());

    // Loading it again brings back the saved value.
    ASSERT_TRUE (manager().selectPresetByName ("Glacier", true));
    ASSERT_TRUE (manager().loadPreset (saved));
    EXPECT_EQ (hostValue (*processor, "SlowDownFactor"), 3.0f);
}

TEST_F (Browser, SaveOverwritesTheCurrentUserPresetOnlyAfterConfirmation)
{
    ASSERT_NO_FATAL_FAILURE (open());
    setHostValue (*processor, "SlowDownFactor", 2.0f);
    ASSERT_TRUE (succeeded (saveUnder (manager(), "Mine")));
    editor().refreshPresetList();
    // The row is found through the preset model so the test does not depend on where MINE sorts.
    clickRow (browser->getPresetListBox(), browser->getPresetModel().indexOf (findPreset (manager(), "MINE", "USER")));
    ASSERT_EQ (manager().getCurrentPresetName(), "MINE");

    setHostValue (*processor, "SlowDownFactor", 5.0f);
    click (browser->getButton (PresetBrowser::saveButton));
    auto& confirm = browser->getConfirmDialog();
    ASSERT_TRUE (confirm.isVisible());
    // Mode 1 is the overwrite question; the delete test expects mode 0.
    EXPECT_EQ (confirm.getMode(), 1);
    EXPECT_EQ (confirm.getMessageLabel().getText(), "Are you sure you want to overwrite the preset \"MINE\"?");

    // Cancelling must write nothing: going away and back reloads the file, which still holds 2.
    click (confirm.getCancelButton());
    EXPECT_FALSE (confirm.isVisible());
    ASSERT_TRUE (manager().selectPresetByName ("Glacier", true));
    ASSERT_TRUE (manager().selectPresetByName ("Mine", true));
    EXPECT_EQ (hostValue (*processor, "SlowDownFactor"), 2.0f) << "cancel wrote nothing";

    setHostValue (*processor, "SlowDownFactor", 5.0f);
    click (browser->getButton (PresetBrowser::saveButton));
    click (confirm.getConfirmButton());
    EXPECT_FALSE (confirm.isVisible());
    // A confirmed save clears the manager's modified flag and rewrites the same file, leaving a
    // single file in the folder.
    EXPECT_FALSE (manager().modified);
    ASSERT_TRUE (manager().selectPresetByName ("Glacier", true));
    ASSERT_TRUE (manager().selectPresetByName ("Mine", true));
    EXPECT_EQ (hostValue (*processor, "SlowDownFactor"), 5.0f);
    EXPECT_EQ (filesBelow (userPresets()), juce::StringArray { "Mine.tsprs" });
}

TEST_F (Browser, SaveAsOntoAUserPresetAsksFirstAndAFactoryNameIsRefused)
{
    ASSERT_NO_FATAL_FAILURE (open());
    setHostValue (*processor, "SlowDownFactor", 2.0f);
    ASSERT_TRUE (succeeded (saveUnder (manager(), "Mine")));
    editor().refreshPresetList();
    const auto before = userPresets().getChildFile ("Mine.tsprs").loadFileAsString();

    setHostValue (*processor, "SlowDownFactor", 4.0f);
    click (browser->getButton (PresetBrowser::saveAsButton));
    auto& dialog = browser->getSaveAsDialog();
    auto& confirm = browser->getConfirmDialog();

    // A factory preset's name: refused in the dialog, nothing written, nothing asked.
    replaceText (dialog.getNameField(), {});
    // Typed in lower case, the name still matches the factory GLACIER, so the dialog stays open
    // with GLACIER in its title and no file or question follows.
    type (dialog.getNameField(), "glacier");
    pressReturn (dialog.getNameField());
    EXPECT_TRUE (dialog.isVisible());
    EXPECT_TRUE (dialog.getTitleLabel().getText().contains ("GLACIER"));
    EXPECT_FALSE (confirm.isVisible());
    EXPECT_FALSE (userPresets().getChildFile ("glacier.tsprs").exists());

    // The name of a user preset: the overwrite question first; cancelling it writes nothing.
    replaceText (dialog.getNameField(), {});
    // "mine" matches the user preset MINE, so the save-as dialog closes and the overwrite question
    // (mode 1) appears in its place.
    type (dialog.getNameField(), "mine");
    pressReturn (dialog.getNameField());
    EXPECT_FALSE (dialog.isVisible());
    ASSERT_TRUE (confirm.isVisible());
    EXPECT_EQ (confirm.getMode(), 1);
    EXPECT_TRUE (confirm.getMessageLabel().getText().contains ("\"MINE\""));
    click (confirm.getCancelButton());
    // After cancelling, the file is byte for byte what it was before.
    EXPECT_EQ (userPresets().getChildFile ("Mine.tsprs").loadFileAsString(), before);

    // Asked again and confirmed: the file is replaced, not doubled.
    click (browser->getButton (PresetBrowser::saveAsButton));
    // The name field still holds "mine" from the last attempt, so pressing return alone submits it
    // again.
    pressReturn (dialog.getNameField());
    ASSERT_TRUE (confirm.isVisible());
    click (confirm.getConfirmButton());
    EXPECT_FALSE (confirm.isVisible());
    // The confirmed overwrite replaces Mine.tsprs instead of adding a second file, and the reload
    // below shows the new value 4.
    EXPECT_EQ (filesBelow (userPresets()), juce::StringArray { "Mine.tsprs" });
    EXPECT_NE (userPresets().getChildFile ("Mine.tsprs").loadFileAsString(), before);
    EXPECT_EQ (manager().getCurrentPresetName(), "MINE");
    ASSERT_TRUE (manager().selectPresetByName ("Glacier", true));
    ASSERT_TRUE (manager().selectPresetByName ("Mine", true));
    EXPECT_EQ (hostValue (*processor, "SlowDownFactor"), 4.0f);
}

TEST_F (Browser, DeleteAfterConfirmationRemovesTheFileAndLeavesDefault)
{
    ASSERT_NO_FATAL_FAILURE (open());
    // Two user presets are saved so there is something left in the list after one is deleted.
    ASSERT_TRUE (succeeded (saveUnder (manager(), "Doomed")));
    ASSERT_TRUE (succeeded (saveUnder (manager(), "Keeper")));
    editor().refreshPresetList();
    clickRow (browser->getPresetListBox(), browser->getPresetModel().indexOf (findPreset (manager(), "DOOMED", "USER")));
    ASSERT_EQ (manager().getCurrentPresetName(), "DOOMED");
    ASSERT_TRUE (browser->getButton (PresetBrowser::deleteButton).isEnabled());

    click (browser->getButton (PresetBrowser::deleteButton));
    auto& confirm = browser->getConfirmDialog();
    ASSERT_TRUE (confirm.isVisible());
    // Mode 0 is the delete question, with its confirm button labelled DELETE.
    EXPECT_EQ (confirm.getMode(), 0);
    EXPECT_EQ (confirm.getConfirmButton().getButtonText(), "DELETE");
    EXPECT_EQ (confirm.getMessageLabel().getText(), "Are you sure you want to delete the preset \"DOOMED\"?");

    // Cancelling keeps the file on disk.
    click (confirm.getCancelButton());
    EXPECT_TRUE (userPresets().getChildFile ("Doomed.tsprs").existsAsFile());

    click (browser->getButton (PresetBrowser::deleteButton));
    click (confirm.getConfirmButton());

    EXPECT_FALSE (userPresets().getChildFile ("Doomed.tsprs").exists());
    EXPECT_FALSE (listedNames().contains ("DOOMED"));
    EXPECT_TRUE (listedNames().contains ("KEEPER"));

    // Nothing is left to save onto: DEFAULT is current and shown, and SAVE and DELETE are off.
    EXPECT_EQ (manager().getCurrentPresetName(), "DEFAULT");
    EXPECT_EQ (browser->getPresetListBox().getSelectedRow(), 0);
    EXPECT_FALSE (browser->getButton (PresetBrowser::saveButton).isEnabled());
    EXPECT_FALSE (browser->getButton (PresetBrowser::deleteButton).isEnabled());
    EXPECT_FALSE (confirm.isVisible());
    EXPECT_EQ (filesBelow (userPresets()), juce::StringArray { "Keeper.tsprs" });

    // After the timer tick the header shows DEFAULT with a leading asterisk.
    editor().timerCallback();
    EXPECT_EQ (header().getPresetNameButton().getButtonText(), "*DEFAULT");
}

TEST_F (Browser, AStarTogglesOnlyTheFavouriteWhichSurvivesANewManager)
{
    ASSERT_NO_FATAL_FAILURE (open());
    const auto row = browser->getPresetModel().indexOf (findPreset (manager(), "SYRUP", "FACTORY"));
    // Row 0 is DEFAULT, so a row above 0 also proves SYRUP was found (indexOf gives -1 when not).
    ASSERT_GT (row, 0);
    auto* current = manager().getCurrentPreset();

    // Clicking the star icon only toggles the favourite: the current preset stays loaded and the
    // row is not selected.
    clickRowIcon (browser->getPresetListBox(), row);
    EXPECT_TRUE (findPreset (manager(), "SYRUP", "FACTORY")->isFavourite());
    EXPECT_EQ (manager().getCurrentPreset(), current) << "the preset is not loaded";
    EXPECT_NE (browser->getPresetListBox().getSelectedRow(), row) << "the row is not selected";
    // Favourites are stored under a directory/name key.
    EXPECT_TRUE (processor->readFavourites().contains ("FACTORY/SYRUP")) << "the favourites are stored";

    // The FAVOURITES directory lists it.
    clickRow (browser->getDirectoryListBox(), browser->getDirectoryModel().indexOf (manager().findDirectory ("FAVOURITES")));
    EXPECT_EQ (listedNames(), juce::StringArray { "SYRUP" });

    // A new instance reads the mark from the settings file.
    closeEditor();
    processor.reset();
    TimeStretchProcessor fresh;
    EXPECT_TRUE (findPreset (fresh.getPresetManager(), "SYRUP", "FACTORY")->isFavourite());
    // GLACIER stays unmarked, showing the mark belongs to SYRUP alone.
    EXPECT_FALSE (findPreset (fresh.getPresetManager(), "GLACIER", "FACTORY")->isFavourite());
}

TEST_F (Browser, SearchAndCategoryFilterGoToTheManager)
{
    ASSERT_NO_FATAL_FAILURE (open());
    ASSERT_TRUE (succeeded (saveUnder (manager(), "Taped", { "tape" })));
    ASSERT_TRUE (succeeded (saveUnder (manager(), "Plain")));
    editor().refreshPresetList();

    // Per the checks, category button 5 is "tape"; the filter is passed to the manager's
    // selectedCategories and lists only TAPED.
    click (browser->getCategoriesSelector().getButton (5));
    EXPECT_EQ (manager().selectedCategories, CategoryList { "tape" });
    EXPECT_EQ (listedNames(), juce::StringArray { "TAPED" });
    // A second click on the same button turns the filter off, so the search below runs over every
    // preset.
    click (browser->getCategoriesSelector().getButton (5));

    // Typed search text is passed to the manager's searchText, and the list keeps only presets
    // whose names contain it.
    type (browser->getSearchBox(), "stop");
    EXPECT_EQ (manager().searchText, "stop");
    EXPECT_EQ (listedNames(), (juce::StringArray { "FILTERED SLOW STOP", "HARD STOP", "TAPE STOP" }));
}

TEST_F (Browser, DoneHidesAndReopeningFocusesThePresetList)
{
    ASSERT_NO_FATAL_FAILURE (open());
    // DONE hides the browser.
    click (browser->getButton (PresetBrowser::doneButton));
    EXPECT_FALSE (browser->isVisible());

    // Showing it again puts keyboard focus on the preset list, and the save-as dialog is the last
    // child, in front of the others.
    browser->setVisible (true);
    EXPECT_TRUE (browser->getPresetListBox().hasKeyboardFocus (true));
    EXPECT_EQ (browser->getIndexOfChildComponent (&browser->getSaveAsDialog()), browser->getNumChildComponents() - 1);
}

TEST_F (Browser, ThePackViewsPictureAsksForTheAboutOverlay)
{
    ASSERT_NO_FATAL_FAILURE (open());
    // The user directory's pack view shows a picture, which must be on screen before it can be
    // clicked.
    ASSERT_NO_FATAL_FAILURE (clickDirectory (&manager().getUserDirectory()));
    auto& picture = browser->getPackInfoView().getImage();
    ASSERT_TRUE (picture.isShowing()) << "the user presets' picture";

    // Clicking the picture opens the header's about overlay and hides the browser.
    click (picture);
    EXPECT_TRUE (header().getOverlaysManager().getAboutOverlay().isVisible());
    EXPECT_FALSE (browser->isVisible());
}

//==============================================================================
TEST_F (Browser, Snapshots)
{
    // Each snapshot is written out and then compared with its stored reference image.
    ASSERT_NO_FATAL_FAILURE (open());
    saveSnapshot (snapshot(), "browser_factory_list");
    EXPECT_TRUE (matchesReference (snapshot(), "browser_factory_list"));

    ASSERT_TRUE (succeeded (saveUnder (manager(), "Night Drive", { "texture", "slow" })));
    ASSERT_TRUE (succeeded (saveUnder (manager(), "Morning")));
    editor().refreshPresetList();
    // The favourite is set directly so the star appears in the user-preset image.
    findPreset (manager(), "MORNING", "USER")->setFavourite (true);
    clickRow (browser->getDirectoryListBox(), browser->getDirectoryModel().indexOf (&manager().getUserDirectory()));
    clickRow (browser->getPresetListBox(), browser->getPresetModel().indexOf (findPreset (manager(), "NIGHT DRIVE", "USER")));
    ASSERT_EQ (manager().getCurrentPresetName(), "NIGHT DRIVE");
    saveSnapshot (snapshot(), "browser_user_preset");
    EXPECT_TRUE (matchesReference (snapshot(), "browser_user_preset"));

    click (browser->getButton (PresetBrowser::saveAsButton));
    saveSnapshot (snapshot(), "browser_save_as");
    EXPECT_TRUE (matchesReference (snapshot(), "browser_save_as"));

    // The save-as dialog is cancelled first so the delete snapshot shows only the confirm dialog.
    click (browser->getSaveAsDialog().getCancelButton());
    click (browser->getButton (PresetBrowser::deleteButton));
    saveSnapshot (snapshot(), "browser_confirm_delete");
    EXPECT_TRUE (matchesReference (snapshot(), "browser_confirm_delete"));
}

//==============================================================================
namespace
{
// Builds a zip in memory holding one small preset per name, each setting SlowDownFactor to 2, and
// compressed at level 9.
juce::MemoryBlock packageOf (const juce::StringArray& names)
{
    // Every entry gets the same fixed time, and the filler comes from a fixed seed, so the archive
    // is the same on every run.
    juce::ZipFile::Builder builder;

    for (const auto& name : names)
    {
        const juce::String text ("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>SlowDownFactor</key><real>2</real></dict></plist>");
        builder.addEntry (new juce::MemoryInputStream (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()), true),
                          9, name + ".tsprs", juce::Time (2024, 4, 1, 12, 0));
    }

    // Enough bytes that the progress is reported on the way (it comes chunk by chunk).
    juce::MemoryBlock filler (400000);
    // 400000 random bytes barely compress, and level 0 stores them as they are, keeping the
    // package large.
    juce::Random (3).fillBitsRandomly (filler.getData(), filler.getSize());
    builder.addEntry (new juce::MemoryInputStream (filler, true), 0, "filler.bin", juce::Time (2024, 4, 1, 12, 0));

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}
} // namespace

/** A browser of its own over a manager with a downloadable pack "Dust" (more on demand) and a
    local server for them. (The product's own factory packs have no package to download.) */
class BrowserDownload : public BrowserFixture
{
protected:
    // Proxy variables are cleared and no_proxy is set to "*" so requests go straight to the local
    // server; the Dust pack is then written for every test.
    void SetUp() override
    {
        BrowserFixture::SetUp();

        for (const auto* name : { "http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY" })
            unsetenv (name);

        setenv ("no_proxy", "*", 1);

        writePack ("Dust");
    }

    /** A pack in the shared folder whose package is served at /store.velmor.audio/packs/<name>.zip. */
    void writePack (const juce::String& pack)
    {
        // The pack's info file lists Grit and Sand as its presets, which is why they are listed
        // before the package is downloaded. The package URL uses the pack's name in lower case,
        // matching the paths served in the tests.
        writeTextFile (shared().getChildFile ("VELMOR/VELMOR Tardivo/Presets/" + pack + "/packInfo.plist"),
                       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                       "<key>PackName</key><string>" + pack + "</string>"
                       "<key>PackDescription</key><string>Grainy stops.</string>"
                       "<key>PackageURL</key><string>https://store.velmor.audio/packs/" + pack.toLowerCase() + ".zip</string>"
                       "<key>IAPPresets</key><array><string>Grit</string><string>Sand</string></array>"
                       "</dict></plist>");
    }

    // The processor, recording delegate and own manager are built in this order because initialise
    // needs the delegate, the kernel and the processor's state.
    void openWithPack()
    {
        processor = std::make_unique<TimeStretchProcessor>();
        own = std::make_unique<PresetManager> ("tsprs", nullptr, 0, "Default");
        // Factory presets come from the shared folder, and downloads go to the local server; the
        // paths served below are the package URL without its scheme.
        own->setFactorySource (PresetManager::FactorySource::folder, shared());
        own->setDownloadAddressPrefix (server.getAddress());
        recording = std::make_unique<RecordingDelegate> (*processor->getKernel().getParameterList());
        own->initialise (*recording, processor->getKernel(), processor->copyState());

        // The browser is opened alone, and its lists come from the own manager rather than the
        // fixture's.
        openAlone (1000, 298);
        const auto directories = own->getDirectories();
        browser->setDirectories (PresetList (directories.begin(), directories.end()));
        browser->setPresets (own->getFilteredPresets());
    }

    /** Clicks a pack's directory row (the pack view shows it) and lists the pack's presets. */
    void showPack (PresetDirectory* pack)
    {
        // After the click shows the pack, the own manager's selected directory is set and its
        // filtered list pushed to the browser by hand.
        clickDirectory (pack);
        own->selectedDirectory = pack;
        browser->setPresets (own->getFilteredPresets());
    }

    // The base fixture is torn down first, then the own manager and the delegate it was
    // initialised with are released.
    void TearDown() override
    {
        BrowserFixture::TearDown();
        own.reset();
        recording.reset();
    }

    juce::File shared() const { return home.getFolder().getChildFile ("shared"); }

    // Tests register responses with serve() before any download starts.
    LocalHttpServer server;
    std::unique_ptr<RecordingDelegate> recording;
    std::unique_ptr<PresetManager> own;
};

TEST_F (BrowserDownload, APackDownloadIsFollowedTo100PercentAndListed)
{
    LocalHttpServer::Response response;
    response.body = packageOf ({ "Grit", "Sand" });
    // The gate stops the body midway until signal() is called, so progress strictly between 0 and
    // 1 can be seen.
    response.halfway = LocalHttpServer::makeGate(); // the body stops halfway until the bar has shown it
    server.serve ("/store.velmor.audio/packs/dust.zip", response);
    ASSERT_NO_FATAL_FAILURE (openWithPack());

    auto* dust = own->findDirectory ("DUST");
    // Before the download, the pack lists the presets named in its info file.
    showPack (dust);
    EXPECT_EQ (listedNames(), (juce::StringArray { "GRIT", "SAND" }));

    auto& view = browser->getPackInfoView();
    ASSERT_EQ (view.getShownDirectory(), dust);
    ASSERT_TRUE (view.getStatusButton().isVisible());
    // An idle pack shows the download button; clicking it swaps the button for the progress bar.
    EXPECT_EQ (view.getStatusButton().getButtonText(), PresetPackInfoView::getDownloadLabel());

    click (view.getStatusButton());
    EXPECT_TRUE (view.getStatusBar().isVisible());
    EXPECT_FALSE (view.getStatusButton().isVisible());

    // The editor's tick: the view follows the progress; the upkeep takes the pack over.
    std::vector<float> seen;

    // Plays the editor's tick: it updates the view and records each new progress value while the
    // bar is visible.
    const auto tick = [&]
    {
        view.updateDownloadProgress();

        if (view.getStatusBar().isVisible() && (seen.empty() || seen.back() != view.getStatusBar().getProgress()))
            seen.push_back (view.getStatusBar().getProgress());
    };

    // True once some recorded value lies strictly between 0 and 1.
    const auto partway = [&seen] { return std::any_of (seen.begin(), seen.end(), [] (float p) { return p > 0.0f && p < 1.0f; }); };

    // The gate is opened only after a partway value has been seen, so the bar is known to have
    // moved while the body was held.
    EXPECT_TRUE (waitUntil ([&] { tick(); return partway(); })) << "the bar moved while the body was held back";
    response.halfway->signal();

    // Polls until the download ends; the pack must then be installed.
    ASSERT_TRUE (waitUntil ([&] { tick(); return ! dust->isDownloading(); }));
    ASSERT_EQ (dust->getPackInfo().status.load(), PackInfo::installed);
    // An installed pack reports progress 1, shown as 100%, but neither the bar nor the button
    // stays visible.
    view.updateDownloadProgress();
    EXPECT_EQ (view.getStatusBar().getProgress(), 1.0f);
    EXPECT_EQ (StatusBar::getProgressText (view.getStatusBar().getProgress()), "DOWNLOADING ... 100%");
    EXPECT_FALSE (view.getStatusBar().isVisible()) << "an installed pack shows no bar";
    EXPECT_FALSE (view.getStatusButton().isVisible());

    // Upkeep takes over the installed pack and sets listChanged; the refreshed list must still be
    // GRIT and SAND.
    own->performUpkeep();
    ASSERT_TRUE (own->listChanged);
    browser->setPresets (own->getFilteredPresets());
    EXPECT_EQ (listedNames(), (juce::StringArray { "GRIT", "SAND" }));
    // Row 1 is SAND, and loading it reads a real file under the packs folder's DUST directory.
    ASSERT_TRUE (own->loadPreset (rowPreset (1)));
    EXPECT_EQ (own->getCurrentPresetName(), "SAND");
    EXPECT_EQ (juce::File (own->getCurrentPreset()->getPath()), packsFolder().getChildFile ("DUST/SAND.tsprs"));
    EXPECT_TRUE (juce::File (own->getCurrentPreset()->getPath()).existsAsFile());
}

/** What goes away while downloads of packs run. */
enum class DownloadsOwner
{
    // The browser cases use BrowserDownload's own manager, and the other two use the fixture's
    // processor.
    browserClosed,    // a browser of its own, hidden by "DONE"
    browserDestroyed, // a browser of its own, destroyed
    editorClosed,     // the editor with its browser, closed
    instanceGone      // the processor, with no editor open
};

// The names are indexed by the enum's value, so their order must match the enum.
const char* downloadsOwnerName (DownloadsOwner owner)
{
    const char* const names[] = { "BrowserClosed", "BrowserDestroyed", "EditorClosed", "InstanceGone" };
    return names[(int) owner];
}

// Lets googletest print the parameter by name in failure messages.
void PrintTo (DownloadsOwner owner, std::ostream* os) { *os << downloadsOwnerName (owner); }

class DownloadsStop : public BrowserDownload,
                      public testing::WithParamInterface<DownloadsOwner>
{
};

TEST_P (DownloadsStop, EveryDownloadStartedIsBrokenOffWhenItsOwnerGoes)
{
    // Silent responses hold each connection open without sending, so both downloads stay running
    // until something stops them.
    LocalHttpServer::Response response;
    response.behaviour = LocalHttpServer::Behaviour::silent;
    server.serve ("/store.velmor.audio/packs/dust.zip", response);
    server.serve ("/store.velmor.audio/packs/rust.zip", response);
    writePack ("Rust");

    const auto owner = GetParam();
    // The two browser cases use the own manager, while the editor and instance cases use the
    // processor's manager over the same shared folder.
    const auto inOwnBrowser = owner == DownloadsOwner::browserClosed || owner == DownloadsOwner::browserDestroyed;
    PresetManager* packsManager = nullptr;

    if (inOwnBrowser)
    {
        ASSERT_NO_FATAL_FAILURE (openWithPack());
        packsManager = own.get();
    }
    else
    {
        makeProcessorWithPackFolders (shared());
        manager().setDownloadAddressPrefix (server.getAddress());
        packsManager = &manager();

        // Only the editorClosed case opens an editor; in instanceGone no editor exists.
        if (owner == DownloadsOwner::editorClosed)
        {
            ASSERT_NO_FATAL_FAILURE (open());
        }
    }

    const std::vector<PresetDirectory*> packs { packsManager->findDirectory ("DUST"), packsManager->findDirectory ("RUST") };

    // One pack after the other, each from its own row of the browser (as the pack view starts
    // them when no editor is open).
    for (auto* pack : packs)
    {
        ASSERT_NE (pack, nullptr);

        // With no editor, the download is started on the pack directly, with no browser involved.
        if (owner == DownloadsOwner::instanceGone)
        {
            pack->startPackDownload();
        }
        else
        {
            if (inOwnBrowser)
            {
                showPack (pack);
            }
            else
            {
                ASSERT_NO_FATAL_FAILURE (clickDirectory (pack));
            }

            // Each download starts from the pack view's status button once that view shows the
            // pack.
            ASSERT_EQ (browser->getPackInfoView().getShownDirectory(), pack);
            click (browser->getPackInfoView().getStatusButton());
        }

        ASSERT_TRUE (pack->isDownloading()) << pack->getName();
    }

    // Waiting for two held connections makes sure both requests reached the server before the
    // owner goes.
    ASSERT_TRUE (waitUntil ([this] { return server.getHeldConnectionCount() == 2; }));

    switch (owner)
    {
        case DownloadsOwner::browserClosed:    click (browser->getButton (PresetBrowser::doneButton)); break;
        // browser is cleared with aloneBrowser so nothing later uses the destroyed component.
        case DownloadsOwner::browserDestroyed: aloneBrowser.reset(); browser = nullptr; break;
        case DownloadsOwner::editorClosed:     closeEditor(); break;
        case DownloadsOwner::instanceGone:     processor.reset(); break;
    }

    // In instanceGone the packs belong to the destroyed processor's manager, so they are not read;
    // the server and the files are checked instead.
    if (owner != DownloadsOwner::instanceGone)
    {
        for (auto* pack : packs)
        {
            EXPECT_FALSE (pack->isDownloading()) << pack->getName();
            EXPECT_EQ (pack->getPackInfo().status.load(), PackInfo::idle) << pack->getName();
        }
    }

    // Every held connection must close, and no leftover ".download" file may remain in the packs
    // folder.
    EXPECT_TRUE (waitUntil ([this] { return server.getHeldConnectionCount() == 0; }));
    EXPECT_FALSE (filesBelow (packsFolder()).joinIntoString ("|").contains (".download"));
}

// The name generator makes each instance carry the owner's name instead of a number.
INSTANTIATE_TEST_SUITE_P (Browser, DownloadsStop,
                          testing::Values (DownloadsOwner::browserClosed, DownloadsOwner::browserDestroyed,
                                           DownloadsOwner::editorClosed, DownloadsOwner::instanceGone),
                          [] (const auto& testInfo) { return std::string (downloadsOwnerName (testInfo.param)); });

TEST_F (BrowserDownload, SnapshotOfTheBrowserWithADownloadingPack)
{
    ASSERT_NO_FATAL_FAILURE (openWithPack());
    auto* dust = own->findDirectory ("DUST");
    showPack (dust);
    // Status and progress are set by hand, and showPack makes the view redraw with them for the
    // image.
    dust->getPackInfo().status = PackInfo::downloading;
    dust->getPackInfo().downloadProgress = 0.426f;
    browser->getPackInfoView().showPack (dust);

    saveSnapshot (snapshot(), "browser_pack_downloading");
    EXPECT_TRUE (matchesReference (snapshot(), "browser_pack_downloading"));
    // The pack is set back to idle so it is not left marked as downloading when the fixture tears
    // down.
    dust->getPackInfo().status = PackInfo::idle;
}
