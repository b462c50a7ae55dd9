#pragma once

#include "presets/browser/Dialog.h"

class ConfirmDialogDelegate;

//==============================================================================
/**
    Asks whether to delete (mode 0) or overwrite (mode 1) a preset. Confirm
    tells the delegate and hides the dialog; cancel only hides it.
    Message thread only.
*/
class ConfirmDialog : public Dialog
{
public:
    /** What is being confirmed. */
    enum Mode
    {
        deleteMode    = 0,
        overwriteMode = 1
    };

    explicit ConfirmDialog (ConfirmDialogDelegate* delegate);
    ~ConfirmDialog() override;

    /** 0 delete, 1 overwrite: sets the message and the confirm button's text and colour. */
    void setMode (int newMode);
    int getMode() const noexcept { return mode; }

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
