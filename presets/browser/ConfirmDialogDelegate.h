#pragma once

//==============================================================================
/** Receives the answer of a ConfirmDialog. Message thread only. */
class ConfirmDialogDelegate
{
public:
    virtual ~ConfirmDialogDelegate() = default;

    /** The confirm button was clicked; mode 0 = delete, 1 = overwrite (ConfirmDialog::setMode). */
    virtual void confirmed (int mode) = 0;
};
