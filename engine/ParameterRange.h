#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Parameter;

//==============================================================================
/** How a parameter's value is shown, and which host parameter class it gets. */
enum class RangeKind : int32_t
{
    number       = 0,  ///< one decimal
    integer      = 1,  ///< no decimals; an integer host parameter
    onOff        = 2,  ///< "On" / "Off"; a boolean host parameter
    percent      = 3,  ///< no decimals, "%"
    seconds      = 4,  ///< one decimal, "s"
    milliseconds = 5,  ///< "ms" below 1000, else seconds with one decimal
    degrees      = 6,  ///< no decimals, degree sign
    rate         = 7,  ///< a period in ms or s, or hertz with RangeFlags::rateInHertz
    frequency    = 8,  ///< "Hz", one decimal below 10 Hz
    decibels     = 10  ///< no decimals, "dB"
};

//==============================================================================
/** Bits of a parameter's behaviour. */
enum RangeFlags : uint32_t
{
    noRangeFlags    = 0,
    stepped         = 0x02, ///< set at once: no smoothing and no ramp buffer
    linearFrequency = 0x04, ///< a frequency smoothed in hertz rather than in semitones
    rateInHertz     = 0x10, ///< a rate shown in hertz rather than as a period
    storedAsText    = 0x20, ///< preset files store the value as its text
    generalRange    = 0x80  ///< marks two of the kit's general ranges; nothing tests it
};

//==============================================================================
/** Converts `count` values in place between a parameter's units and 0..1. */
using ParameterConverter = void (*) (float minimum, float maximum, float* values, int count);

/** The text of an integer value, for parameters whose values are names. */
using ParameterTextFunction = std::string (*) (int value);

/** A reference from one parameter to another by identifier; resolved by the kernel. */
struct ParameterLink
{
    std::string identifier;
    Parameter* target = nullptr;
};

//==============================================================================
/**
    Everything a Parameter is built from except its default: range, unit,
    stepping, the kernel's scale and the optional tables and conversions.
*/
struct ParameterRange
{
    float minimum = 0.0f;
    float maximum = 1.0f;
    RangeKind kind = RangeKind::number;
    uint32_t flags = noRangeFlags;
    /** Factor from the parameter's units to the kernel's (1, or 0.01 for 0..1 percentages). */
    float kernelScale = 1.0f;
    /** When not empty, the value is an index into these. */
    std::vector<float> discreteValues;
    /** When not empty, the value is an index into these for display. */
    std::vector<std::string> valueLabels;
    /** Links to other parameters, or null. */
    std::shared_ptr<std::vector<ParameterLink>> links;
    ParameterConverter fromNormalised = nullptr;
    ParameterConverter toNormalised = nullptr;
    ParameterTextFunction textFunction = nullptr;
};
