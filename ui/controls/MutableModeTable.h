#pragma once

#include "ui/framework/ControlEditorEntry.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

//==============================================================================
/**
    What a row of the mutable control means in one mode: the range and unit its
    0..1 parameter value is shown in, the mapping between the two, and the row it
    greys out while its value is 0. Supplied by the control's owner.
*/
struct MutableValueMapping
{
    float overrideValue = 0.0f;     ///< the default the control-value editor restores, as the parameter's own value
    float minimum = 0.0f;           ///< the shown value at parameter value 0 (without a mapping function)
    float maximum = 1.0f;           ///< the shown value at parameter value 1 (without a mapping function)
    juce::String unitSuffix;        ///< drawn after the shown value, and as the editor's unit
    int64_t data = 0;               ///< kept for the mapping function's owner
    /** Maps a parameter value in place to the shown value (flag 1); null maps linearly over minimum..maximum. */
    ControlEditorEntry::OverrideMapping mapping = nullptr;
    int32_t greysOutRow = -1;       ///< the row greyed out while this row's value is 0; outside the rows for none
};

/** One row of a mode: its display name (the control-value editor's title) and its value mapping. */
struct MutableRowDescription
{
    std::string displayName;
    MutableValueMapping mapping;
};

/** The mutable control's modes: by mode name, one row description per row, in row order. */
using MutableModeTable = std::map<std::string, std::vector<MutableRowDescription>>;
