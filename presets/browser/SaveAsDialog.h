#pragma once

#include "presets/browser/CategoriesSelector.h"
#include "presets/browser/Dialog.h"

class SaveAsDialogDelegate;

//==============================================================================
/**
    Asks for the name and categories of a new user preset. "SAVE" (or the
    return key in the name field) hands the name to the delegate, which has the
    preset library judge it; a refused name or a save that failed keeps the
    dialog open with the reason in place of the title (on two lines when one
    cannot hold it). "SAVE" is enabled only while the name field holds text.
    Message thread only.
*/
class SaveAsDialog : public Dialog
{
public:
    explicit SaveAsDialog (SaveAsDialogDelegate* delegate);
    ~SaveAsDialog() override;

    /** Hands the name to the delegate; hides the dialog when it was taken over, shows the reason
        otherwise. Does nothing without a delegate or with an empty name field. */
    void save();

    /** Shows a reason a name was refused in place of the title (empty: the title again). */
    void showRefusal (const juce::String& reason);

    /** The title's own text. */
    static juce::String getTitleText();

    CategoriesSelector& getCategoriesSelector() noexcept { return categories; }
    juce::Label& getTitleLabel() noexcept { return title; }
    juce::TextEditor& getNameField() noexcept { return nameField; }
    juce::TextButton& getSaveButton() noexcept { return saveButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }

    void resized() override;
    void visibilityChanged() override;

private:
    /** The title's place on one line: the first of the panel's four rows. */
    juce::Rectangle<int> getTitleBounds() const;

    CategoriesSelector categories;
    SaveAsDialogDelegate* delegate;
    juce::Label title;
    juce::TextEditor nameField;
    juce::TextButton saveButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SaveAsDialog)
};
