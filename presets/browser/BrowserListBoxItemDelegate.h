#pragma once

class PresetObject;

//==============================================================================
/** What a browser row reports to its list model. Message thread only. */
class BrowserListBoxItemDelegate
{
public:
    virtual ~BrowserListBoxItemDelegate() = default;

    /** The row's favourite star was toggled (the entry's mark is already changed). */
    virtual void favouriteToggled (PresetObject* item) = 0;
};
