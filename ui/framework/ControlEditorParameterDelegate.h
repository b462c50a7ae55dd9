#pragma once

//==============================================================================
/** Told by a control-value editor row that its edit is over. Message thread. */
class ControlEditorParameterDelegate
{
public:
    virtual ~ControlEditorParameterDelegate() = default;

    /** A value or the default was committed. */
    virtual void editFinished() = 0;
};
