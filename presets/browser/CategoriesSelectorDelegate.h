#pragma once

#include "presets/CategoryList.h"

//==============================================================================
/** Told when a click changes a CategoriesSelector's selection. Message thread only. */
class CategoriesSelectorDelegate
{
public:
    virtual ~CategoriesSelectorDelegate() = default;

    /** The new selection: lower-case names in the order they were selected (a copy). */
    virtual void categoriesChanged (const CategoryList& categories) = 0;
};
