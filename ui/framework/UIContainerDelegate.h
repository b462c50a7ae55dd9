#pragma once

#include "ui/framework/ControlEditorEntry.h"

#include <vector>

//==============================================================================
/** What a control calls on its owner (the editor). Message thread. */
class UIContainerDelegate
{
public:
    virtual ~UIContainerDelegate() = default;

    /** A control asks that the listed parameters be edited in the control-value editor. */
    virtual void editRequested (std::vector<ControlEditorEntry> entries) = 0;
};
