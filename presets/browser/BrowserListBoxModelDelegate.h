#pragma once

class BrowserListBoxModel;
class PresetObject;

//==============================================================================
/** What the browser's list models report to the browser. Message thread only. */
class BrowserListBoxModelDelegate
{
public:
    virtual ~BrowserListBoxModelDelegate() = default;

    /** A row of `model` became selected; `item` is that row's entry or directory. */
    virtual void itemClicked (BrowserListBoxModel& model, PresetObject* item, int row) = 0;

    /** A preset's favourite star was toggled (its mark is already changed). */
    virtual void favouriteToggled (PresetObject* item) = 0;
};
