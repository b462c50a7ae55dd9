#pragma once

#include "ui/framework/ContainerType.h"
#include "ui/framework/UIContainer.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class Parameter;
class ParameterBase;
class ParameterUI;

//==============================================================================
/**
    Turns one control description into one live control: the container class
    named by the type code, given its parameters in the form that class needs.

    A description that cannot be built (an unknown code, too few extra
    parameters, a missing decoration word or zone colours) builds nothing and
    yields null, as does a type whose container class the kit does not hold.
    build keeps nothing: everything it makes belongs to the returned control,
    which belongs to the caller. Message thread only.
*/
class ContainerBuilder
{
public:
    ContainerBuilder() = default;
    virtual ~ContainerBuilder() = default;

    /** A new control for a described parameter, its label, type code, extra parameters in
        listed order, option labels and values; null when none is built. Allocates. */
    virtual std::unique_ptr<UIContainer> build (ParameterBase* parameter, std::string label, int typeCode,
                                                std::vector<ParameterBase*> parameters, std::vector<std::string> options,
                                                std::vector<float> values);

    //==============================================================================
    /** One filter's parameters of the double filter view. */
    struct FilterParameterSet
    {
        Parameter* frequency = nullptr;
        Parameter* resonance = nullptr;
        Parameter* gain = nullptr;
        Parameter* onOff = nullptr;
    };

    /** Sorts the described parameter and the extra ones into the double filter view's two sets by
        range kind: on/off, frequency, decibels with "Res" in the identifier (resonance) and other
        decibels (gain). The first of a kind goes to the first set, later ones to the second (a third
        overwrites it); other kinds and display-only entries are skipped. */
    static std::array<FilterParameterSet, 2> sortFilterParameters (ParameterBase* parameter,
                                                                   const std::vector<ParameterBase*>& parameters);

    /** The entry as a host parameter, or null when it is display-only. */
    static Parameter* asParameter (ParameterBase* entry) noexcept;
    /** The entry as a display-only entry, or null when it is a host parameter. */
    static ParameterUI* asDisplayEntry (ParameterBase* entry) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContainerBuilder)
};
