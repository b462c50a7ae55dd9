#include "ui/framework/ContainerBuilder.h"

#include "engine/Parameter.h"
#include "engine/ParameterUI.h"
#include "ui/controls/DropdownListContainer.h"

std::unique_ptr<UIContainer> ContainerBuilder::build (ParameterBase* parameter, std::string label, int typeCode,
                                                      std::vector<ParameterBase*> parameters,
                                                      std::vector<std::string> options, std::vector<float> values)
{
    juce::ignoreUnused (parameter, label);

    if (! ContainerType::acceptsDescription (typeCode, parameters.size(), options.size(), values.size()))
        return nullptr;

    switch (typeCode)
    {
        // Each container family adds its case here, in code order; a type without one builds nothing.
        case ContainerType::dropdownList:
            return std::make_unique<DropdownListContainer> (parameter, std::move (label), std::move (options), std::move (values));

        default:
            return nullptr;
    }
}

std::array<ContainerBuilder::FilterParameterSet, 2> ContainerBuilder::sortFilterParameters (
    ParameterBase* parameter, const std::vector<ParameterBase*>& parameters)
{
    std::array<FilterParameterSet, 2> sets {};
    int seenFrequency = 0, seenResonance = 0, seenGain = 0, seenOnOff = 0;

    auto place = [&sets] (int& seen, Parameter* FilterParameterSet::*slot, Parameter* p)
    {
        sets[seen == 0 ? 0u : 1u].*slot = p;
        ++seen;
    };

    auto sort = [&] (ParameterBase* entry)
    {
        auto* p = asParameter (entry);

        if (p == nullptr)
            return;

        switch (p->getKind())
        {
            case RangeKind::onOff:
                place (seenOnOff, &FilterParameterSet::onOff, p);
                break;
            case RangeKind::frequency:
                place (seenFrequency, &FilterParameterSet::frequency, p);
                break;
            case RangeKind::decibels:
                if (p->getIdentifier().find ("Res") != std::string::npos)
                    place (seenResonance, &FilterParameterSet::resonance, p);
                else
                    place (seenGain, &FilterParameterSet::gain, p);
                break;
            default:
                break;
        }
    };

    sort (parameter);

    for (auto* entry : parameters)
        sort (entry);

    return sets;
}

Parameter* ContainerBuilder::asParameter (ParameterBase* entry) noexcept
{
    return dynamic_cast<Parameter*> (entry);
}

ParameterUI* ContainerBuilder::asDisplayEntry (ParameterBase* entry) noexcept
{
    return dynamic_cast<ParameterUI*> (entry);
}
