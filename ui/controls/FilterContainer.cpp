/*
 * Builds the filter pad by passing both parameters and the caption to the XY pad container.
 */
#include "ui/controls/FilterContainer.h"

FilterContainer::FilterContainer (Parameter* frequencyParameter, Parameter* secondParameter, std::string label)
    : XYControlContainer<FilterView> (frequencyParameter, secondParameter, std::move (label))
{
}
