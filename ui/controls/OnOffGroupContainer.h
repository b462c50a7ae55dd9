#pragma once

#include "ui/controls/OnOffGroupContainerBase.h"

#include <string>
#include <vector>

class ParameterBase;

//==============================================================================
/**
    One on/off switch per parameter, in a grid under one caption. Switch i
    shows option label i when there is one, else "ON" and "OFF". Entries that
    are not host parameters get no switch; without any the group is an empty
    frame. Message thread only, except the switches' parameterChanged.
*/
class OnOffGroupContainer final : public OnOffGroupContainerBase
{
public:
    /** The builder passes the described parameter followed by the extra ones (none owned). Allocates. */
    OnOffGroupContainer (std::vector<ParameterBase*> parameters, std::string label, std::vector<std::string> optionLabels);
    ~OnOffGroupContainer() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnOffGroupContainer)
};
