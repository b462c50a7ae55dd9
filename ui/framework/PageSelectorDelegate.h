#pragma once

//==============================================================================
/**
    Told by the page selector which page the user picked. The editor implements
    it. Message thread.
*/
class PageSelectorDelegate
{
public:
    virtual ~PageSelectorDelegate() = default;

    /** A page button was clicked; the position counts from 0 in page order. */
    virtual void pageSelected (int pagePosition) = 0;
};
