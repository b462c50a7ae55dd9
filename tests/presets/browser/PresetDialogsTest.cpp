/*
 * Tests the preset browser's confirm and save-as dialogs by showing each one in a headless window
 * and driving it with simulated clicks and key presses. DialogInWindow holds the design-unit
 * scope, the window, a recording delegate and the dialog in that declaration order, so the dialog
 * is destroyed first and the scope last. The recording delegate keeps every mode passed to
 * confirmed and every name and category list passed to saveAs. Its refusal string is what saveAs
 * hands back, which lets a test make the dialog's owner turn a name down. The layout test compares
 * child bounds with rectangles worked out for a 1000 by 600 window.
 */
#include "browser/BrowserTestSupport.h"

#include "presets/browser/ConfirmDialog.h"
#include "presets/browser/ConfirmDialogDelegate.h"
#include "presets/browser/SaveAsDialog.h"
#include "presets/browser/SaveAsDialogDelegate.h"

namespace
{
// Implements both delegate interfaces, so one object can serve either dialog type.
struct RecordingDialogDelegate final : ConfirmDialogDelegate, SaveAsDialogDelegate
{
    void confirmed (int mode) override { confirmations.push_back (mode); }

    // Records the call and returns refusal, which a test sets to the reason the dialog should show
    // when the name is rejected.
    juce::String saveAs (const juce::String& name, const CategoryList& categories) override
    {
        names.add (name);
        // This is overwritten on each call, so only the categories of the most recent save can be
        // checked.
        lastCategories = categories;
        return refusal;
    }

    std::vector<int> confirmations;
    juce::StringArray names;
    CategoryList lastCategories;
    juce::String refusal;
};

/** A dialog in a headless window, shown. */
template <typename DialogType>
struct DialogInWindow
{
    // The dialog receives the delegate's address on construction. The window is put on the desktop
    // and made visible before the dialog is added.
    DialogInWindow() : dialog (&delegate)
    {
        window.setBounds (0, 0, 1000, 600);
        window.addToDesktop (0);
        window.setVisible (true);
        // addChildComponent leaves the dialog's own visibility unchanged, so tests that check
        // hiding call setVisible (true) first.
        window.addChildComponent (dialog);
        dialog.setBounds (window.getLocalBounds());
    }

    void click (juce::Component& c)
    {
        // Clicks the centre of c after converting it to window coordinates, so the click goes
        // through the window's hit testing rather than straight to the control.
        window.click (window.getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat(), juce::ModifierKeys::leftButtonModifier);
    }

    // Declared first, so it is constructed before the window and dialog and destroyed after them.
    ScopedDesignUnits units { 330.0f, true };
    HeadlessWindow window;
    RecordingDialogDelegate delegate;
    DialogType dialog;
};

void type (juce::TextEditor& editor, const juce::String& text) { typeKeys (editor, text); }
void backspace (juce::TextEditor& editor) { pressKey (editor, juce::KeyPress (juce::KeyPress::backspaceKey)); }
void pressReturn (juce::TextEditor& editor) { pressKey (editor, juce::KeyPress (juce::KeyPress::returnKey)); }
} // namespace

//==============================================================================
TEST (ConfirmDialog, EveryQuestionNamesItsPresetAndANoticeHasOnlyOK)
{
    DialogInWindow<ConfirmDialog> d;
    auto& confirm = d.dialog.getConfirmButton();
    auto& cancel = d.dialog.getCancelButton();

    // Mode 1 asks about overwriting, 0 about deleting, and each quotes the name inside a fixed
    // sentence. Mode 2 is a notice whose text is shown exactly as given.
    d.dialog.setMode (1, "NIGHT DRIVE");
    EXPECT_EQ (confirm.getButtonText(), "SAVE");
    EXPECT_EQ (confirm.findColour (juce::TextButton::textColourOnId), juce::Colour (0xff00b8f8));
    EXPECT_EQ (d.dialog.getMessageLabel().getText(), "Are you sure you want to overwrite the preset \"NIGHT DRIVE\"?");
    EXPECT_TRUE (cancel.isVisible());

    d.dialog.setMode (2, "\"ALPHA\" could not be deleted: the preset folder is read-only.");
    EXPECT_EQ (confirm.getButtonText(), "OK");
    EXPECT_EQ (d.dialog.getMessageLabel().getText(), "\"ALPHA\" could not be deleted: the preset folder is read-only.");
    EXPECT_FALSE (cancel.isVisible());
    // The panel is 400 wide and centred in the 1000-pixel window, so it spans 300 to 700 and a
    // lone OK centred in it has centre x 500.
    EXPECT_NEAR (confirm.getBounds().getCentreX(), 500, 1) << "OK sits in the middle of the 400-pixel panel at 300";

    d.dialog.setMode (0, "ALPHA");
    EXPECT_EQ (confirm.getButtonText(), "DELETE");
    EXPECT_EQ (confirm.findColour (juce::TextButton::textColourOnId), juce::Colour (0xffff6759));
    EXPECT_EQ (d.dialog.getMessageLabel().getText(), "Are you sure you want to delete the preset \"ALPHA\"?");
    EXPECT_TRUE (cancel.isVisible());
    // Back in a two-button mode, the confirm button returns to the panel's left edge.
    EXPECT_EQ (confirm.getX(), 300);
    EXPECT_EQ (cancel.findColour (juce::TextButton::textColourOnId), juce::Colour (0xff808080));
}

TEST (ConfirmDialog, ConfirmReportsTheModeAndHidesCancelAndOKOnlyHide)
{
    DialogInWindow<ConfirmDialog> d;
    d.dialog.setMode (1, "MINE");
    d.dialog.setVisible (true);
    // Cancel hides the dialog without calling the delegate.
    d.click (d.dialog.getCancelButton());
    EXPECT_FALSE (d.dialog.isVisible());
    EXPECT_TRUE (d.delegate.confirmations.empty());

    d.dialog.setVisible (true);
    d.click (d.dialog.getConfirmButton());
    EXPECT_FALSE (d.dialog.isVisible());
    EXPECT_EQ (d.delegate.confirmations, std::vector<int> { 1 });

    // In notice mode OK only hides the dialog, so confirmations still holds the single 1 from the
    // earlier overwrite.
    d.dialog.setMode (2, "Something happened.");
    d.dialog.setVisible (true);
    d.click (d.dialog.getConfirmButton());
    EXPECT_FALSE (d.dialog.isVisible());
    EXPECT_EQ (d.delegate.confirmations, std::vector<int> { 1 });
}

// Panels are centred in the 1000 by 600 window. A 400 by 120 panel sits at (300, 240), and the
// drawn panel is 1.2 times larger around the same centre: 480 by 144 at (260, 228). Each pair of
// buttons splits the panel width with a 6-pixel gap, e.g. 197 + 6 + 197 = 400.
TEST (PresetDialogs, PanelsAndControlsArePlacedByTheirShares)
{
    DialogInWindow<ConfirmDialog> confirm;
    DialogInWindow<SaveAsDialog> saveAs;

    struct Case { const char* name; juce::Rectangle<int> actual, expected; };
    const Case cases[] = {
        { "confirm panel", confirm.dialog.getPanel().toNearestInt(), { 300, 240, 400, 120 } },
        { "confirm drawn panel", confirm.dialog.getDrawnPanel().toNearestInt(), { 260, 228, 480, 144 } },
        { "confirm message", confirm.dialog.getMessageLabel().getBounds(), { 300, 240, 400, 57 } },
        { "confirm button", confirm.dialog.getConfirmButton().getBounds(), { 300, 306, 197, 54 } },
        { "cancel button", confirm.dialog.getCancelButton().getBounds(), { 503, 306, 197, 54 } },
        { "save-as panel", saveAs.dialog.getPanel().toNearestInt(), { 250, 180, 500, 240 } },
        { "save-as title", saveAs.dialog.getTitleLabel().getBounds(), { 250, 183, 500, 54 } },
        { "save-as name field", saveAs.dialog.getNameField().getBounds(), { 250, 243, 500, 54 } },
        { "save-as categories", saveAs.dialog.getCategoriesSelector().getBounds(), { 250, 309, 500, 42 } },
        { "save-as save button", saveAs.dialog.getSaveButton().getBounds(), { 250, 363, 247, 54 } },
        { "save-as cancel button", saveAs.dialog.getCancelButton().getBounds(), { 503, 363, 247, 54 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected) << c.name;

    EXPECT_EQ (saveAs.dialog.getCategoriesSelector().getLayout(), CategoriesSelector::Layout::singleRow);
}

//==============================================================================
TEST (SaveAsDialog, SaveIsEnabledOnlyWhileTheNameFieldHoldsText)
{
    DialogInWindow<SaveAsDialog> d;
    d.dialog.setVisible (true);
    auto& field = d.dialog.getNameField();

    // With the field empty, Save is disabled.
    EXPECT_FALSE (d.dialog.getSaveButton().isEnabled());
    type (field, "x");
    EXPECT_TRUE (d.dialog.getSaveButton().isEnabled());
    backspace (field);
    EXPECT_FALSE (d.dialog.getSaveButton().isEnabled());

    // Return on an empty name neither hides the dialog nor reaches the delegate.
    pressReturn (field);
    EXPECT_TRUE (d.dialog.isVisible());
    EXPECT_TRUE (d.delegate.names.isEmpty());
}

TEST (SaveAsDialog, ReturnSavesTheNameAsTypedWithTheCategoriesInTheirOrder)
{
    DialogInWindow<SaveAsDialog> d;
    d.dialog.getCategoriesSelector().setCategories ({ "Stop", "Slow", "Tape" });
    d.dialog.setVisible (true);

    // Categories are clicked in the order 2 then 0, and the delegate receives them in click order
    // and lower-cased, while the name keeps its typed case.
    d.click (d.dialog.getCategoriesSelector().getButton (2));
    d.click (d.dialog.getCategoriesSelector().getButton (0));
    type (d.dialog.getNameField(), "my Pad");
    pressReturn (d.dialog.getNameField());

    EXPECT_EQ (d.delegate.names, juce::StringArray { "my Pad" });
    EXPECT_EQ (d.delegate.lastCategories, (CategoryList { "tape", "stop" }));
    EXPECT_FALSE (d.dialog.isVisible());
}

TEST (SaveAsDialog, ARefusalKeepsTheDialogOpenWithTheReasonUntilTheNameChanges)
{
    DialogInWindow<SaveAsDialog> d;
    d.dialog.setVisible (true);
    auto& field = d.dialog.getNameField();

    // The owner (the preset library) judges the name.
    d.delegate.refusal = "\"GLACIER\" is a preset of FACTORY: choose another name.";
    // A non-empty refusal keeps the dialog open and puts the reason in the title label.
    replaceText (field, "Glacier");
    d.click (d.dialog.getSaveButton());
    EXPECT_TRUE (d.dialog.isVisible());
    EXPECT_EQ (d.delegate.names, juce::StringArray { "Glacier" });
    EXPECT_EQ (d.dialog.getTitleLabel().getText(), d.delegate.refusal);

    // Any edit to the name restores the normal title.
    type (field, "2");
    EXPECT_EQ (d.dialog.getTitleLabel().getText(), SaveAsDialog::getTitleText());
}

TEST (SaveAsDialog, WithoutADelegateSavingDoesNothing)
{
    HeadlessWindow window;
    // The dialog is built with a null delegate and save is called directly; it must stay visible.
    SaveAsDialog dialog (nullptr);
    dialog.setBounds (0, 0, 400, 300);
    dialog.setVisible (true);
    replaceText (dialog.getNameField(), "Name");
    dialog.save();
    EXPECT_TRUE (dialog.isVisible());
}
