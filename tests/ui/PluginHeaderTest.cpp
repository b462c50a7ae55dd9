/*
 * Checks the plug-in header against a real preset manager: version reading, the update, help and
 * maker buttons, the preset arrows, the overlay toggles, where browser and button commands go, the
 * modified star, the layout and the icon rendering. The fixture builds the processor, gives the
 * header its manager and delegate, puts header, browser and About overlay in a headless window,
 * and fills the preset list. EditorStandIn is the delegate, and it records every call it gets as a
 * short string. Most tests click through the window and then compare that record, the manager's
 * current preset or the visibility of components.
 */
#include "HeaderTestSupport.h"

#include "engine/TimeStretchProcessor.h"
#include "presets/PresetManager.h"
#include "presets/browser/PresetBrowser.h"
#include "ui/framework/Palette.h"
#include "ui/framework/PluginHeader.h"
#include "ui/framework/PluginHeaderDelegate.h"

#include "TestHelpers.h"

namespace
{
/** Saves the parameters of now as a new user preset, as the save-as dialog does; true when written. */
bool saveHeaderTestPreset (PresetManager& manager, const juce::String& name, const CategoryList& categories = {})
{
    // The request comes from the manager, so it already holds the current parameter values; only
    // the name and categories are set here.
    auto request = manager.makeRequest (PresetRequest::Action::saveNew);
    request.name = name;
    request.categories = categories;
    return manager.savePreset (request).succeeded();
}

/** Does what the editor does with the header's commands (the parts a header test needs), and
    writes down every call. */
struct EditorStandIn final : PluginHeaderDelegate
{
    // Keeps references, so the manager and header must outlive it; the fixture declares both
    // before it.
    EditorStandIn (PresetManager& m, PluginHeader& h) : manager (m), header (h) {}

    // Pushes the manager's filtered presets into the header, then shows the selected one in the
    // browser. Tests call this after changing the directory, the search text or the saved presets,
    // because nothing else refreshes the list.
    void refreshPresetList()
    {
        header.setPresetList (manager.getFilteredPresets());

        if (auto* selected = manager.getSelectedPreset())
            header.getBrowser().showPreset (selected);
    }

    void presetDirectorySelected (PresetDirectory* directory) override
    {
        // A null directory stands for all presets and is recorded as "ALL".
        calls.add ("directory " + (directory != nullptr ? directory->getName() : juce::String ("ALL")));
        manager.selectedDirectory = directory;
        refreshPresetList();
    }

    void presetSelected (Preset* preset) override
    {
        // The preset is dereferenced at once, so callers must pass a listed, non-null entry.
        calls.add ("select " + preset->getName());

        // The browser shows the preset only when loading succeeds and the manager then reports a
        // selection.
        if (manager.loadPreset (preset) && manager.getSelectedPreset() != nullptr)
            header.getBrowser().showPreset (manager.getSelectedPreset());
    }

    // Records the call and reports success without writing anything, so tests can check where a
    // request goes apart from what the manager does with it.
    PresetResult overwritePreset (const PresetRequest& request) override
    {
        calls.add ("overwrite " + request.name);
        return PresetResult::done();
    }

    PresetResult savePresetAs (const PresetRequest& request) override
    {
        juce::StringArray names;

        for (const auto& c : request.categories)
            names.add (c);

        // Categories are joined with commas, so { "bass", "drums" } records "save as Other
        // [bass,drums]".
        calls.add ("save as " + request.name + " [" + names.joinIntoString (",") + "]");
        return PresetResult::done();
    }

    PresetResult deletePreset (const PresetRequest& request) override
    {
        calls.add ("delete " + request.name);
        return PresetResult::done();
    }

    // Only the number of categories is recorded.
    void categoryFilterChanged (CategoryList categories) override { calls.add ("categories " + juce::String ((int) categories.size())); }
    void searchTextChanged (juce::String text) override { calls.add ("search " + text); }
    void favouritesChanged() override { calls.add ("favourites"); }
    void randomizeParameters() override { calls.add ("dice"); }
    void undo() override { calls.add ("undo"); }
    void redo() override { calls.add ("redo"); }
    void browserClosed() override { calls.add ("browser closed"); }

    PresetManager& manager;
    PluginHeader& header;
    juce::StringArray calls;
};

/** The product's processor with its real preset manager in a home of its own, and a header wired
    to it as the editor wires it, in a window of the product's initial size. */
class PluginHeaderTest : public ::testing::Test
{
protected:
    // The steps run in order: upkeep first so the current preset can be read, the delegate before
    // any click, and the preset list last once the directories are set.
    void SetUp() override
    {
        manager.performUpkeep();
        header.setPresetManager (&manager);
        // Falls back to "DEFAULT" when the manager has no current preset.
        header.setPresetName (manager.getCurrentPreset() != nullptr ? manager.getCurrentPreset()->getName() : "DEFAULT");
        header.setHeaderDelegate (&editor);

        // A 1000 × 330 window: a 32-pixel header on top, and browser and About overlay filling the
        // other 298 pixels (32 + 298 = 330).
        window.setBounds (0, 0, 1000, 330);
        window.addToDesktop (0);
        window.setVisible (true);
        window.addAndMakeVisible (header);
        // Browser and About overlay are added hidden, so only the header's toggles make them
        // visible.
        window.addChildComponent (header.getBrowser());
        window.addChildComponent (header.getOverlaysManager().getAboutOverlay());
        header.setBounds (0, 0, 1000, 32);
        header.getBrowser().setBounds (0, 32, 1000, 298);
        header.getOverlaysManager().getAboutOverlay().setBounds (0, 32, 1000, 298);

        PresetList directories;

        for (auto* d : manager.getDirectories())
            directories.push_back (d);

        header.getBrowser().setDirectories (directories);
        editor.refreshPresetList();
    }

    /** Clicks the middle of one of the header's children, through the window. */
    void click (juce::Component& child)
    {
        // Converts the child's bounds into window coordinates, so children nested inside the
        // header, such as the arrows in the preset box, are hit at their real centre.
        window.click (window.getLocalArea (&child, child.getLocalBounds()).getCentre().toFloat(),
                      juce::ModifierKeys::leftButtonModifier);
    }

    // Uses at(), which throws for a row past the end; the cast gives null for an entry that is not
    // a Preset.
    Preset* presetAt (int row) const { return dynamic_cast<Preset*> (header.getPresetList().at ((size_t) row)); }
    // Gives -1 when the selected preset is not in the shown list, for example after a directory
    // filter hides it.
    int rowOfSelected() const
    {
        const auto& list = header.getPresetList();
        const auto found = std::find (list.begin(), list.end(), manager.getSelectedPreset());
        return found == list.end() ? -1 : (int) (found - list.begin());
    }

    // Members are built in this order and destroyed in reverse: the home before the processor, the
    // logo before the header that takes its raw pointer, and header and manager before the
    // delegate that refers to them.
    TemporaryHome home;
    ScopedDesignUnits units { 330.0f, true };
    TimeStretchProcessor processor;
    PresetManager& manager = processor.getPresetManager();
    std::unique_ptr<juce::Drawable> logo = makeTestLogo();
    PluginHeader header { logo.get(), {}, {}, {}, false, "vlmrtardivo" };
    EditorStandIn editor { manager, header };
    HeadlessWindow window;
};

// Names of list entries in list order, for checks that use contains().
juce::StringArray namesOfList (const PresetList& list)
{
    juce::StringArray names;

    for (auto* entry : list)
        names.add (entry->getName());

    return names;
}

// A strong red: high red with low green and blue, used to count the update notice's pixels.
bool isUpdateRed (juce::Colour c) { return c.getRed() > 230 && c.getGreen() < 130 && c.getBlue() < 120; }
} // namespace

//==============================================================================
TEST (PluginHeaderVersion, ReadsThreeNumbersAndCountsWhatIsNotANumberAsZero)
{
    // As the table reads: a leading space is skipped, missing fields are zero, a field that is not
    // a number gives zero for itself and for every field after it ("1.x.3" gives 1,0,0), a dash
    // separates like a dot, trailing letters after the third number are dropped, and a minus sign
    // is kept.
    const struct { const char* text; std::array<int, 3> version; } cases[] = {
        { "1.2.0", { 1, 2, 0 } },   { "1.10.0", { 1, 10, 0 } }, { "2", { 2, 0, 0 } },
        { "1.3", { 1, 3, 0 } },     { " 1.2.3", { 1, 2, 3 } },  { "1.x.3", { 1, 0, 0 } },
        { "abc", { 0, 0, 0 } },     { "", { 0, 0, 0 } },        { "1-2-3", { 1, 2, 3 } },
        { "v1.2.3", { 0, 0, 0 } },  { "1.2.3beta", { 1, 2, 3 } }, { "1..3", { 1, 0, 0 } },
        { "1.-2.0", { 1, -2, 0 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PluginHeader::parseVersion (c.text), c.version) << '"' << c.text << '"';
}

TEST_F (PluginHeaderTest, TheUpdateNoticeAppearsOnlyForANewerVersion)
{
    // The cases put the running version at 1.2.0: "1.2" and "1.2.0" hide the notice, while
    // "1.10.0" shows it because fields compare as numbers (10 > 2), not as text.
    const struct { const char* latest; bool shown; } cases[] = {
        { "1.2.0", false }, { "1.2.1", true }, { "1.3", true },   { "2.0.0", true }, { "1.10.0", true },
        { "1.1.9", false }, { "0.9", false },  { "", false },     { "soon", false }, { "1.2", false },
    };

    for (const auto& c : cases)
    {
        // A new header for each case, because once shown the notice stays, as the next test shows.
        PluginHeader fresh (nullptr, {}, {}, {}, false, "vlmrtardivo");
        fresh.setPresetManager (&manager);
        fresh.setLatestVersion (c.latest);
        fresh.refresh();
        EXPECT_EQ (fresh.getUpdateButton().isVisible(), c.shown) << c.latest;
    }
}

TEST_F (PluginHeaderTest, OnceShownTheUpdateNoticeStaysAndOpensTheUpdatePageOfThisPlugIn)
{
    RecordedWebLinks links;
    header.refresh();
    EXPECT_FALSE (header.getUpdateButton().isVisible());

    // A newer version shows the notice; setting an older one afterwards leaves it visible.
    header.setLatestVersion ("1.3.0");
    header.refresh();
    ASSERT_TRUE (header.getUpdateButton().isVisible());
    EXPECT_EQ (header.getUpdateButton().getBounds(), header.getTitleButton().getBounds()) << "it covers the title";

    header.setLatestVersion ("1.0.0");
    header.refresh();
    EXPECT_TRUE (header.getUpdateButton().isVisible());

    click (header.getUpdateButton());
    ASSERT_EQ (links.opened.size(), 1);
    EXPECT_TRUE (links.opened[0].startsWith ("https://")) << links.opened[0];
    // The page address ends with the identifier the header was built with.
    EXPECT_TRUE (links.opened[0].endsWith ("vlmrtardivo")) << links.opened[0];
}

TEST_F (PluginHeaderTest, TheHelpButtonAppearsWithItsAddressStaysAndOpensOnlyWebPages)
{
    RecordedWebLinks links;
    header.refresh();
    EXPECT_FALSE (header.getHelpButton().isVisible());

    // The help button is hidden while no address is set and appears once one is.
    header.setHelpAddress ("https://velmor.audio/help/tardivo");
    header.refresh();
    ASSERT_TRUE (header.getHelpButton().isVisible());
    click (header.getHelpButton());
    EXPECT_EQ (links.opened, juce::StringArray ({ "https://velmor.audio/help/tardivo" }));

    // The address may change after the button appeared: it is read at each click.
    for (const auto* address : { "", "file:///etc/passwd", "javascript:alert(1)" })
    {
        header.setHelpAddress (address);
        header.refresh();
        EXPECT_TRUE (header.getHelpButton().isVisible()) << address;
        click (header.getHelpButton());
    }

    // Only the first, https, click added an address; the empty, file and script addresses opened
    // nothing.
    EXPECT_EQ (links.opened.size(), 1) << links.opened.joinIntoString (" ");
}

TEST_F (PluginHeaderTest, TheMakerButtonOpensTheMakersPage)
{
    RecordedWebLinks links;
    click (header.getMakerButton());
    ASSERT_EQ (links.opened.size(), 1);
    EXPECT_TRUE (links.opened[0].startsWith ("https://")) << links.opened[0];
}

//==============================================================================
TEST_F (PluginHeaderTest, TheArrowsStepThroughTheListAndWrapAround)
{
    const auto rows = (int) header.getPresetList().size();
    ASSERT_GT (rows, 3);

    // Cases include both wraps: next from the last row gives row 0, and previous from row 0 gives
    // the last row.
    const struct { int start; bool next; int expected; } cases[] = {
        { 0, true, 1 }, { 5, true, 6 }, { rows - 1, true, 0 },
        { 5, false, 4 }, { 1, false, 0 }, { 0, false, rows - 1 },
    };

    for (const auto& c : cases)
    {
        // The start row is selected through the delegate, as a click in the browser would select
        // it.
        editor.presetSelected (presetAt (c.start));
        ASSERT_EQ (rowOfSelected(), c.start);

        click (c.next ? header.getNextArrow() : header.getPreviousArrow());

        EXPECT_EQ (rowOfSelected(), c.expected) << "from row " << c.start << (c.next ? " next" : " previous");
        EXPECT_EQ (manager.getCurrentPreset(), presetAt (c.expected)) << "the preset is loaded";
        // The browser's list box follows the arrow too, not just the manager.
        EXPECT_EQ (header.getBrowser().getPresetListBox().getSelectedRow(), c.expected);
    }
}

// The three user presets come back with upper-case names, which is why the checks expect ALPHA and
// GAMMA.
TEST_F (PluginHeaderTest, WhenTheSelectedPresetIsNotListedNextTakesTheFirstRowAndPreviousTheLast)
{
    ASSERT_TRUE (saveHeaderTestPreset (manager, "Alpha"));
    ASSERT_TRUE (saveHeaderTestPreset (manager, "Beta"));
    ASSERT_TRUE (saveHeaderTestPreset (manager, "Gamma"));

    for (const bool next : { true, false })
    {
        editor.presetDirectorySelected (nullptr);
        // Row 5 of the full list is a preset that the user directory will not show.
        editor.presetSelected (presetAt (5));
        ASSERT_EQ (manager.getCurrentPreset(), presetAt (5));
        editor.presetDirectorySelected (&manager.getUserDirectory());
        // Only the three saved presets remain, and the selected one is not among them, so
        // rowOfSelected is -1.
        ASSERT_EQ (header.getPresetList().size(), 3u);
        ASSERT_EQ (rowOfSelected(), -1);

        click (next ? header.getNextArrow() : header.getPreviousArrow());
        ASSERT_NE (manager.getCurrentPreset(), nullptr);
        EXPECT_EQ (manager.getCurrentPreset()->getName(), next ? "ALPHA" : "GAMMA");
    }
}

TEST_F (PluginHeaderTest, WithAnEmptyListTheArrowsDoNothing)
{
    // A search that matches nothing empties the list.
    manager.searchText = "no preset is called like this";
    editor.refreshPresetList();
    ASSERT_TRUE (header.getPresetList().empty());
    // Clears the record so that any call from here on can only come from the arrows.
    editor.calls.clear();
    auto* before = manager.getCurrentPreset();

    click (header.getNextArrow());
    click (header.getPreviousArrow());

    EXPECT_TRUE (editor.calls.isEmpty()) << editor.calls.joinIntoString (" | ");
    EXPECT_EQ (manager.getCurrentPreset(), before);
}

//==============================================================================
TEST_F (PluginHeaderTest, TheTogglesShowOneOverlayAtATime)
{
    auto& about = header.getOverlaysManager().getAboutOverlay();
    auto& browser = header.getBrowser();

    // The title toggles the About overlay: the first click shows it, the second hides it.
    click (header.getTitleButton());
    EXPECT_TRUE (about.isVisible());
    click (header.getTitleButton());
    EXPECT_FALSE (about.isVisible());
    EXPECT_FALSE (browser.isVisible());

    click (header.getPresetNameButton());
    EXPECT_TRUE (browser.isVisible());
    EXPECT_FALSE (editor.calls.contains ("browser closed")) << "opening is not closing";

    // The logo while the browser is open: About shows, the browser goes, with no favourites re-read.
    click (header.getLogo());
    EXPECT_TRUE (about.isVisible());
    EXPECT_FALSE (browser.isVisible());
    EXPECT_FALSE (editor.calls.contains ("browser closed"));

    click (header.getPresetNameButton());
    EXPECT_TRUE (browser.isVisible());
    EXPECT_FALSE (about.isVisible());

    click (header.getPresetNameButton());
    EXPECT_FALSE (browser.isVisible());
    EXPECT_FALSE (about.isVisible());
    // indexOf finds the first match, so this proves "browser closed" was recorded once, as the
    // last call, by the name-button close and not by the logo's swap.
    EXPECT_EQ (editor.calls.indexOf ("browser closed"), editor.calls.size() - 1);
}

TEST_F (PluginHeaderTest, DiceUndoAndRedoGoToTheDelegateAndNowhereWithoutOne)
{
    // Undo and redo start disabled, so they are enabled here to let the clicks through.
    EXPECT_FALSE (header.getUndoButton().isEnabled()) << "the editor enables them";
    EXPECT_FALSE (header.getRedoButton().isEnabled());
    header.getUndoButton().setEnabled (true);
    header.getRedoButton().setEnabled (true);
    editor.calls.clear();

    click (header.getDiceButton());
    click (header.getUndoButton());
    click (header.getRedoButton());
    EXPECT_EQ (editor.calls.joinIntoString (" | "), "dice | undo | redo");

    // With no delegate, clicks do nothing, save and delete report failure, and the record stays at
    // the three calls made before.
    header.setHeaderDelegate (nullptr);
    click (header.getDiceButton());
    click (header.getUndoButton());
    click (header.getPresetNameButton());
    click (header.getPresetNameButton());
    auto request = header.makeRequest (PresetRequest::Action::saveNew);
    request.name = "Nowhere";
    EXPECT_FALSE (header.savePresetAs (request).succeeded()) << "nothing reports a save that did not happen";
    EXPECT_FALSE (header.deletePreset (request).succeeded());
    header.favouritesChanged();
    EXPECT_EQ (editor.calls.size(), 3);
}

TEST_F (PluginHeaderTest, AModifiedPresetShowsAStarUntilAPresetIsLoaded)
{
    editor.presetSelected (presetAt (3));
    header.refresh();
    const auto name = presetAt (3)->getName();
    EXPECT_EQ (header.getPresetNameButton().getButtonText(), name);

    auto* mix = processor.getParameterState().getParameter ("SlowDownDryWet");
    ASSERT_NE (mix, nullptr);
    // Moves the mix to the other side of 0.5 so the value surely changes, whatever the loaded
    // preset held.
    mix->setValueNotifyingHost (mix->getValue() > 0.5f ? 0.1f : 0.9f);
    ASSERT_TRUE (manager.modified.load());
    header.refresh();
    EXPECT_EQ (header.getPresetNameButton().getButtonText(), "*" + name);

    // Loading another preset clears the star.
    editor.presetSelected (presetAt (4));
    header.refresh();
    EXPECT_EQ (header.getPresetNameButton().getButtonText(), presetAt (4)->getName());
}

//==============================================================================
TEST_F (PluginHeaderTest, BrowserActionsReachTheDelegateBoundToWhatWasAskedAbout)
{
    ASSERT_TRUE (saveHeaderTestPreset (manager, "Mine", { "tape" }));
    editor.refreshPresetList();
    ASSERT_TRUE (manager.selectPresetByName ("MINE", true));
    editor.calls.clear();

    // Requests name the current user preset and carry the values of the moment they are made.
    const auto overwrite = header.makeRequest (PresetRequest::Action::overwrite);
    const auto remove = header.makeRequest (PresetRequest::Action::remove);
    auto saveAs = header.makeRequest (PresetRequest::Action::saveNew);
    EXPECT_EQ (overwrite.name, "MINE");
    EXPECT_EQ (overwrite.categories, CategoryList { "tape" });
    EXPECT_TRUE (overwrite.values.isValid());
    EXPECT_EQ (remove.name, "MINE");
    EXPECT_TRUE (saveAs.values.isValid());
    saveAs.name = "Other";
    saveAs.categories = { "bass", "drums" };

    // savePreset with an overwrite request reaches the delegate's overwritePreset, recorded as
    // "overwrite MINE".
    header.savePreset (overwrite);
    header.deletePreset (remove);
    header.savePresetAs (saveAs);
    header.categoryFilterChanged ({ "bass" });
    header.searchTextChanged ("PAD");
    header.favouritesChanged();

    EXPECT_EQ (editor.calls.joinIntoString (" | "), "overwrite MINE | delete MINE | save as Other [bass,drums]"
                                                     " | categories 1 | search PAD | favourites");

    // A factory preset can be neither overwritten nor deleted: there is nothing to ask about.
    ASSERT_TRUE (manager.selectPresetByName ("Glacier", true));
    EXPECT_FALSE (header.makeRequest (PresetRequest::Action::overwrite).isValid());
    EXPECT_FALSE (header.makeRequest (PresetRequest::Action::remove).isValid());
}

TEST_F (PluginHeaderTest, AfterTheCurrentPresetIsDeletedTheHeaderShowsDefault)
{
    ASSERT_TRUE (saveHeaderTestPreset (manager, "Doomed"));
    ASSERT_TRUE (manager.selectPresetByName ("DOOMED", true));
    editor.refreshPresetList();
    header.refresh();
    ASSERT_EQ (header.getPresetNameButton().getButtonText(), "DOOMED");

    // Deletes through the manager directly, then refreshes as the editor would.
    ASSERT_TRUE (manager.deletePreset (header.makeRequest (PresetRequest::Action::remove)).succeeded());
    editor.refreshPresetList();
    header.refresh();

    // Only the end of the text is checked, so a marker before DEFAULT still passes.
    EXPECT_TRUE (header.getPresetNameButton().getButtonText().endsWith ("DEFAULT"))
        << header.getPresetNameButton().getButtonText();
    EXPECT_FALSE (namesOfList (header.getPresetList()).contains ("DOOMED"));
    EXPECT_FALSE (manager.getUserPresetFile ("DOOMED").existsAsFile());

    // A SAVE now has nothing to overwrite: the deleted preset stays gone.
    EXPECT_FALSE (header.makeRequest (PresetRequest::Action::overwrite).isValid());
}

TEST_F (PluginHeaderTest, ChoosingADirectoryKeepsTheSelectedPresetShownWhenItIsListed)
{
    ASSERT_TRUE (saveHeaderTestPreset (manager, "Mine"));
    ASSERT_TRUE (manager.selectPresetByName ("MINE", true));
    editor.refreshPresetList();

    editor.calls.clear();
    // Selecting through the header forwards to the delegate; MINE is the only user preset, so it
    // shows at row 0.
    header.directorySelected (&manager.getUserDirectory());
    EXPECT_EQ (header.getBrowser().getPresetListBox().getSelectedRow(), 0);
    EXPECT_EQ (editor.calls[0], "directory USER");
}

TEST_F (PluginHeaderTest, AClickOnAPresetRowOfTheBrowserLoadsItThroughTheHeader)
{
    click (header.getPresetNameButton());
    ASSERT_TRUE (header.getBrowser().isVisible());

    auto& list = header.getBrowser().getPresetListBox();
    // The row's area comes relative to the list box and is converted to window coordinates before
    // clicking.
    const auto row = window.getLocalArea (&list, list.getRowPosition (2, true));
    window.click (row.getCentre().toFloat(), juce::ModifierKeys::leftButtonModifier);

    EXPECT_EQ (manager.getCurrentPreset(), presetAt (2));
    header.refresh();
    EXPECT_EQ (header.getPresetNameButton().getButtonText(), presetAt (2)->getName());

    // The browser's own About request (from the pack view) swaps the browser for the About overlay.
    header.getBrowser().action();
    EXPECT_TRUE (header.getOverlaysManager().getAboutOverlay().isVisible());
    EXPECT_FALSE (header.getBrowser().isVisible());
}

//==============================================================================
TEST_F (PluginHeaderTest, LayoutAtTheProductSize)
{
    // 1000 × 330 with two pages: a 32-pixel header, m ≈ 1.68, so mi = 1, t = 3, S = 26.
    EXPECT_EQ (header.getLogo().getBounds(), juce::Rectangle<int> (4, 3, 26, 26));
    // The title starts 4 pixels after the logo (4 + 26 + 4 = 34); the preset box starts 4 after
    // the title (34 + 337 + 4 = 375).
    EXPECT_EQ (header.getTitleButton().getBounds(), juce::Rectangle<int> (34, 3, 337, 26));
    EXPECT_EQ (header.getUpdateButton().getBounds(), header.getTitleButton().getBounds());
    EXPECT_EQ (header.getHelpButton().getBounds(), juce::Rectangle<int> (945, 9, 13, 13));
    EXPECT_EQ (header.getMakerButton().getBounds(), juce::Rectangle<int> (971, 3, 26, 26));
    EXPECT_EQ (header.getPresetBox().getBounds(), juce::Rectangle<int> (375, 3, 249, 26));
    // Arrow and name-button bounds are relative to the preset box: previous at 0, the name 2
    // pixels later at 17 and ending at 230, and next at 234 = 249 - 15, flush with the box's right
    // edge.
    EXPECT_EQ (header.getPreviousArrow().getBounds(), juce::Rectangle<int> (0, 8, 15, 15));
    EXPECT_EQ (header.getNextArrow().getBounds(), juce::Rectangle<int> (234, 8, 15, 15));
    EXPECT_EQ (header.getPresetNameButton().getBounds(), juce::Rectangle<int> (17, 0, 213, 26));
    EXPECT_EQ (header.getDiceButton().getBounds(), juce::Rectangle<int> (639, 3, 26, 26));
    // Undo and redo touch: 680 + 26 = 706.
    EXPECT_EQ (header.getUndoButton().getBounds(), juce::Rectangle<int> (680, 3, 26, 26));
    EXPECT_EQ (header.getRedoButton().getBounds(), juce::Rectangle<int> (706, 3, 26, 26));

    // Everything stays inside the header.
    for (auto* child : header.getChildren())
        EXPECT_TRUE (header.getLocalBounds().contains (child->getBounds())) << child->getName() << " " << child->getBounds().toString();
}

// With no drawable but an image, the logo becomes an ImageButton.
TEST_F (PluginHeaderTest, ALogoImageStandsInForAMissingLogoDrawable)
{
    juce::Image logoImage (juce::Image::ARGB, 40, 40, true);
    logoImage.clear (logoImage.getBounds(), juce::Colours::orange);

    PluginHeader plain (nullptr, logoImage, {}, {}, false, "vlmrtardivo");
    plain.setBounds (0, 0, 1000, 32);
    auto* imageButton = dynamic_cast<juce::ImageButton*> (&plain.getLogo());
    ASSERT_NE (imageButton, nullptr);
    EXPECT_TRUE (imageButton->isVisible());
    // The 40 × 40 image is fitted into the same 26 × 26 box a drawable logo gets.
    EXPECT_EQ (imageButton->getBounds(), juce::Rectangle<int> (4, 3, 26, 26)) << "not resized to the image";

    const auto image = paintOverBackground (plain);
    // (17, 16) is the logo's centre: 4 + 13 and 3 + 13.
    EXPECT_TRUE (coloursNear (image.getPixelAt (17, 16), juce::Colours::orange));
}

TEST (PluginHeaderIcons, AreWhiteOutlinesOfTheirPaths)
{
    juce::Path square;
    square.addRectangle (20.0f, 20.0f, 60.0f, 60.0f);

    // The last argument scales the stroke: the thick icon's stroke is 1.5 times the thin one's.
    const auto thin = PluginHeader::renderIcon (square, 100.0f, 1.0f);
    const auto thick = PluginHeader::renderIcon (square, 100.0f, 1.5f);
    ASSERT_EQ (thin.getBounds(), juce::Rectangle<int> (0, 0, 100, 100));

    // Sums alpha, so antialiased edge pixels count in part and the sum measures the inked area.
    auto inkArea = [] (const juce::Image& image)
    {
        double area = 0.0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                area += image.getPixelAt (x, y).getFloatAlpha();

        return area;
    };

    // (20, 50) lies on the square's left edge; (50, 50) is its empty middle.
    EXPECT_TRUE (coloursNear (thin.getPixelAt (20, 50), juce::Colours::white));
    EXPECT_EQ (thin.getPixelAt (50, 50).getAlpha(), 0) << "outlined, not filled";
    // A closed square outline w pixels wide covers (60 + w)² - (60 - w)² = 240 w pixels:
    // w = 100 / 30 for the dice and 1.5 times that for undo and redo.
    EXPECT_NEAR (inkArea (thin), 240.0 * 100.0 / 30.0, 5.0);
    // Traced: thin 240 × 100 / 30 = 800 pixels, thick 240 × 5 = 1200, each within 5.
    EXPECT_NEAR (inkArea (thick), 240.0 * 5.0, 5.0);
}

//==============================================================================
TEST_F (PluginHeaderTest, Snapshots)
{
    editor.presetSelected (presetAt (3));
    header.refresh();
    auto plain = paintOverBackground (header);
    // Saves the image before comparing, so a failed comparison still leaves the picture to
    // inspect.
    saveSnapshot (plain, "plugin_header");
    EXPECT_TRUE (matchesReference (plain, "plugin_header"));

    auto* mix = processor.getParameterState().getParameter ("SlowDownDryWet");
    mix->setValueNotifyingHost (mix->getValue() > 0.5f ? 0.1f : 0.9f);
    header.setHelpAddress ("https://velmor.audio/help");
    header.setLatestVersion ("1.3.0");
    header.getUndoButton().setEnabled (true);
    header.refresh();

    auto busy = paintOverBackground (header);
    saveSnapshot (busy, "plugin_header_modified_help_update");
    EXPECT_TRUE (matchesReference (busy, "plugin_header_modified_help_update"));
    // More than 100 strongly red pixels inside the update button's area show that the notice is
    // painted over the title.
    EXPECT_GT (countPixels (busy.getClippedImage (header.getUpdateButton().getBounds()), isUpdateRed), 100);
}
