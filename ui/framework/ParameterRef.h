#pragma once

#include <string>

class Parameter;

//==============================================================================
/**
    A view's copy of what it needs of one parameter: the range, for mapping
    between a real value and a 0..1 position, and the identifier, for
    parameter-state lookups and edit-request names.
*/
struct ParameterRef
{
    /** Copies the parameter's minimum, maximum and identifier. Allocates. */
    explicit ParameterRef (const Parameter& parameter);

    /** The 0..1 position of a real value, linearly over the range (0 for an empty range). */
    float toPosition (float value) const noexcept;

    /** The real value at a 0..1 position, linearly over the range. */
    float fromPosition (float position) const noexcept;

    float minimum = 0.0f; ///< range minimum, in the parameter's units
    float maximum = 1.0f; ///< range maximum, in the parameter's units
    std::string id;       ///< the host parameter's identifier
};
