/*
 * Maps between a parameter's real values and 0..1 positions, linearly over the range copied at
 * construction.
 */
#include "ui/framework/ParameterRef.h"

#include "engine/Parameter.h"

ParameterRef::ParameterRef (const Parameter& parameter)
    : minimum (parameter.getMinimum())
    , maximum (parameter.getMaximum())
    , id (parameter.getIdentifier())
{
}

float ParameterRef::toPosition (float value) const noexcept
{
    const auto span = maximum - minimum;
    return span != 0.0f ? (value - minimum) / span : 0.0f;
}

float ParameterRef::fromPosition (float position) const noexcept
{
    // Not clamped: position 1.5 on a 0..10 range gives 15.
    return minimum + position * (maximum - minimum);
}
