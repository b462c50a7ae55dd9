#pragma once

class Parameter;

/** A parameter and a value drawn for it by the dice command. */
struct ParameterValuePair
{
    Parameter* parameter = nullptr; ///< not owned
    float value = 0.0f;             ///< in the parameter's own units
};
