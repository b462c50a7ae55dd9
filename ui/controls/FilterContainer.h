#pragma once

#include "ui/controls/FilterView.h"
#include "ui/controls/XYControlContainer.h"

//==============================================================================
/**
    The filter pad control: a FilterView in an XY pad container, x the
    filter's frequency and y its second value. Threads as XYControlContainer.
*/
class FilterContainer : public XYControlContainer<FilterView>
{
public:
    /** The pad for a frequency and a second parameter (not owned). Allocates. */
    FilterContainer (Parameter* frequencyParameter, Parameter* secondParameter, std::string label);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterContainer)
};
