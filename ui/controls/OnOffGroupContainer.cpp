/*
 * Makes one caption-less switch per host parameter and hands each to the base's grid.
 */
#include "ui/controls/OnOffGroupContainer.h"

#include "engine/Parameter.h"
#include "ui/controls/OnOffContainer.h"

OnOffGroupContainer::OnOffGroupContainer (std::vector<ParameterBase*> parameters, std::string label,
                                          std::vector<std::string> optionLabels)
    : OnOffGroupContainerBase (parameters.empty() ? nullptr : parameters.front(), std::move (label))
{
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        auto* entry = dynamic_cast<Parameter*> (parameters[i]);

        if (entry == nullptr)
            continue;

        std::vector<std::string> texts;

        // Labels follow the parameter's position, so a skipped entry does not shift them; a label
        // shows in both states of its switch.
        if (i < optionLabels.size())
            texts.push_back (optionLabels[i]);

        addSwitch (std::make_unique<OnOffContainer> (entry, std::string(), std::move (texts)));
    }
}

OnOffGroupContainer::~OnOffGroupContainer() = default;
