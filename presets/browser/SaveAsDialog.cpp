/*
 * Asks for a new preset's name and categories and hands them to the delegate's saveAs, which
 * returns an empty string on success or a reason. An empty reason hides the dialog. A reason
 * replaces the title in coral and keeps the typed name for editing, and the next edit restores the
 * title. "SAVE" is enabled only while the name field holds text.
 */
#include "presets/browser/SaveAsDialog.h"

#include "presets/browser/SaveAsDialogDelegate.h"
#include "ui/framework/ColourHelpers.h"
#include "ui/framework/InterfaceTypeface.h"
#include "ui/framework/Palette.h"

SaveAsDialog::SaveAsDialog (SaveAsDialogDelegate* delegateToUse)
    : delegate (delegateToUse)
{
    categories.setLayout (CategoriesSelector::Layout::singleRow);

    addAndMakeVisible (title);
    addAndMakeVisible (nameField);
    addAndMakeVisible (categories);
    title.setLookAndFeel (&messageLookAndFeel);

    title.setText (getTitleText(), juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centred);
    title.setColour (juce::Label::textColourId, juce::Colour (Palette::white));
    cancelButton.setButtonText ("CANCEL");
    saveButton.setButtonText ("SAVE");

    for (auto* button : { &saveButton, &cancelButton })
    {
        addAndMakeVisible (*button);
        button->setLookAndFeel (&lookAndFeel);
        button->setColour (juce::TextButton::buttonColourId, brighterBy (juce::Colour (Palette::background), 0.04f));
        button->setColour (juce::TextButton::textColourOnId, juce::Colour (Palette::defaultAccent));
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (Palette::background));
    }

    saveButton.setColour (juce::TextButton::textColourOnId, juce::Colour (Palette::defaultAccent));
    cancelButton.setColour (juce::TextButton::textColourOnId, juce::Colour (Palette::grey));

    nameField.setColour (juce::TextEditor::backgroundColourId, brighterBy (juce::Colour (Palette::background), 0.04f));
    nameField.setColour (juce::TextEditor::outlineColourId, juce::Colour (Palette::white));
    nameField.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (Palette::defaultAccent));
    nameField.setColour (juce::TextEditor::textColourId, juce::Colour (Palette::white));
    nameField.setTextToShowWhenEmpty ("ENTER PRESET NAME...", juce::Colour (Palette::grey));
    // A name is one line: the return key saves instead of breaking it.
    nameField.setMultiLine (false);
    // Escape and return are consumed by the field rather than passed on to enclosing components.
    nameField.setEscapeAndReturnKeysConsumed (true);
    nameField.setSelectAllWhenFocused (true);

    // Cancelling only hides the dialog: nothing is saved, and the typed name and chosen categories
    // remain for the next opening.
    cancelButton.onClick = [this] { setVisible (false); };
    saveButton.onClick = [this] { save(); };
    nameField.onReturnKey = [this] { save(); };
    nameField.onTextChange = [this]
    {
        // Any edit clears a shown refusal, since that reason concerned the previous name.
        saveButton.setEnabled (nameField.getText().isNotEmpty());
        showRefusal ({});
    };

    saveButton.setEnabled (false);
}

SaveAsDialog::~SaveAsDialog()
{
    // The title and both buttons are detached from the dialog's look-and-feel objects, so none
    // refers to them while the members are destroyed.
    title.setLookAndFeel (nullptr);
    saveButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
}

juce::String SaveAsDialog::getTitleText()
{
    return "Save preset as...";
}

void SaveAsDialog::showRefusal (const juce::String& reason)
{
    title.setText (reason.isEmpty() ? getTitleText() : reason, juce::dontSendNotification);
    title.setColour (juce::Label::textColourId, juce::Colour (reason.isEmpty() ? Palette::white : Palette::coral));
    placeMessage (title, getTitleBounds());
}

juce::Rectangle<int> SaveAsDialog::getTitleBounds() const
{
    // The title takes the panel's top quarter, less a tenth, centred vertically. With a 240-high
    // panel, f = 60 and g = 6, so it starts 3 pixels below the panel's top and is 54 high.
    const auto f = panel.getHeight() / 4.0f;
    const auto g = 0.1f * f;
    return { (int) panel.getX(), (int) (panel.getY() + 0.5f * g), (int) panel.getWidth(), (int) (f - g) };
}

void SaveAsDialog::save()
{
    const auto name = nameField.getText();

    // This also covers the return key on an empty field, where the disabled button could not be
    // clicked.
    if (delegate == nullptr || name.isEmpty())
        return;

    // The preset library judges the name (one rule, in one place) and whether it can be saved.
    const auto reason = delegate->saveAs (name, CategoryList (categories.getSelectedCategories()));

    if (reason.isNotEmpty())
    {
        showRefusal (reason);
        return;
    }

    setVisible (false);
}

void SaveAsDialog::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // The panel is the middle half of the width and the middle 40 % of the height, split into four
    // rows f high. Example, 800 × 600: the panel is 400 × 240 at (200, 180), f = 60, the name
    // field sits at y 243 and is 54 high, "SAVE" spans x 200 to 397, and "CANCEL" starts at 403.
    panel = { 0.25f * w, 0.3f * h, w - 0.5f * w, h - 0.6f * h };

    const auto px = panel.getX(), py = panel.getY(), pw = panel.getWidth();
    const auto f = panel.getHeight() / 4.0f;
    const auto g = 0.1f * f;
    const auto hh = 0.5f * g;

    placeMessage (title, getTitleBounds());
    nameField.setBounds ((int) px, (int) (py + f + hh), (int) pw, (int) (f - g));
    categories.setBounds ((int) px, (int) (py + 2.0f * f + 1.5f * g), (int) pw, (int) (f - 3.0f * g));
    saveButton.setBounds ((int) px, (int) (py + 3.0f * f + hh), (int) (pw / 2.0f - hh), (int) (f - g));
    cancelButton.setBounds ((int) (px + pw / 2.0f + hh), (int) (py + 3.0f * f + hh), (int) (pw / 2.0f - hh), (int) (f - g));

    nameField.applyFontToAllText (InterfaceTypeface::light (0.75f * f));
}

void SaveAsDialog::visibilityChanged()
{
    if (! isVisible())
        return;

    // The name may have been filled while hidden, its change announcement still on its way.
    saveButton.setEnabled (nameField.getText().isNotEmpty());
    // Every opening starts with the plain title, dropping a refusal left over from an earlier
    // attempt.
    showRefusal ({});
    // The dialog and then its name field come to the front and take focus, so typing goes straight
    // into the name, whose text is selected on focus.
    toFront (true);
    nameField.toFront (true);
}
