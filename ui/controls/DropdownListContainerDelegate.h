#pragma once

#include <string>

class DropdownListContainer;

//==============================================================================
/** Told of the selections of a drop-down list that has no parameter. Message thread. */
class DropdownListContainerDelegate
{
public:
    virtual ~DropdownListContainerDelegate() = default;

    /** An item was picked from the menu or with an arrow; the index counts from 0. */
    virtual void itemSelected (DropdownListContainer* list, unsigned int index, std::string text) = 0;
};
