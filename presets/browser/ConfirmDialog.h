#pragma once

#include "presets/browser/Dialog.h"

class ConfirmDialogDelegate;

//==============================================================================
/**
    Asks whether to delete (mode 0) or overwrite (mode 1) a preset, naming the
    preset in the question, or tells the user something (mode 2, a notice with
    a single "OK"). Confirm hides the dialog and then tells the delegate (so
    that the delegate may show the dialog again with a notice); cancel and "OK"
    only hide it. Message thread only.
*/
class ConfirmDialog : public Dialog
{
public:
    /** What is being confirmed. */
    enum Mode
    {
        deleteMode    = 0,
        overwriteMode = 1,
        noticeMode    = 2
    };

    explicit ConfirmDialog (ConfirmDialogDelegate* delegate);
    ~ConfirmDialog() override;

    /** 0 delete, 1 overwrite: the question about the preset named `subject`; 2 notice: `subject`
        is the text itself. Sets the message and the confirm button's text and colour; the cancel
        button shows for questions only. */
    void setMode (int newMode, const juce::String& subject);
    int getMode() const noexcept { return mode; }

    /** The question of a mode about a preset's name (empty for the notice mode). */
    static juce::String getQuestion (int mode, const juce::String& presetName);

    juce::Label& getMessageLabel() noexcept { return message; }
    juce::TextButton& getConfirmButton() noexcept { return confirmButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }

    void resized() override;
    void visibilityChanged() override;

private:
    ConfirmDialogDelegate* delegate;
    juce::Label message;
    juce::TextButton confirmButton, cancelButton;
    int mode = deleteMode;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfirmDialog)
};
