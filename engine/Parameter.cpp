/*
 * Turns a parameter's values into display text and converts between its units and 0..1.
 * valueToText uses the first source that applies: value labels, then the text function, then
 * discrete values, then formatting by the range's kind. The number helpers use std::to_chars, so
 * the text never depends on the locale.
 */
#include "engine/Parameter.h"

#include "engine/RoundedIndex.h"

#include <juce_core/juce_core.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace
{
/** Fixed notation with `decimals` decimals, rounded as printf does; never locale-dependent. */
std::string formatFixed (double value, int decimals)
{
    char text[64];
    // to_chars writes no terminator, so the string is built from the written span; an error such
    // as too little room gives an empty string.
    const auto result = std::to_chars (text, text + sizeof (text), value, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? std::string (text, result.ptr) : std::string();
}

/** A discrete value with as many decimals as it needs (at most six). */
std::string formatShortest (double value)
{
    const auto sixDecimals = formatFixed (value, 6);
    const auto point = sixDecimals.find ('.');

    if (point == std::string::npos)
        return sixDecimals;

    // Example: 0.25 gives "0.250000" and its last non-zero digit is two places after the point, so
    // it is printed again as "0.25". For 3.0 the last non-zero character is the point itself, so
    // it is printed with 0 decimals as "3".
    auto last = sixDecimals.find_last_not_of ('0');
    return formatFixed (value, last > point ? (int) (last - point) : 0);
}

/** Removes the zero in front of the decimal point: "0.50" -> ".50", "-0.25" -> "-.25". */
std::string withoutLeadingZero (std::string text)
{
    const auto negative = ! text.empty() && text[0] == '-';
    const auto zeroAt = negative ? 1u : 0u;

    if (text.size() > zeroAt + 1 && text[zeroAt] == '0' && text[zeroAt + 1] == '.')
        text.erase (zeroAt, 1);

    return text;
}

/** The nearest whole number, for looking up a label: far outside any table, it stays outside it. */
int labelIndex (float value) noexcept
{
    return roundedIndex (value, -(1 << 30), 1 << 30);
}
} // namespace

// Host parameters publish no display values, hence the 0. The ramp holder gets two flags: whether
// the range is not stepped, and whether it is an integer kind with no discrete values.
Parameter::Parameter (int indexToUse, std::string identifierToUse, const ParameterRange& rangeToUse, float defaultToUse)
    : ParameterBase (indexToUse, std::move (identifierToUse), 0),
      range (rangeToUse),
      defaultValue (defaultToUse),
      rampHolder ((rangeToUse.flags & RangeFlags::stepped) == 0,
                  rangeToUse.kind == RangeKind::integer && rangeToUse.discreteValues.empty())
{
}

Parameter::~Parameter() = default;

std::string Parameter::valueToText (float value) const
{
    // Labels win over a text function or discrete values set alongside them. An index outside the
    // table asserts in debug builds and otherwise gives an empty string.
    if (! range.valueLabels.empty())
    {
        const auto i = labelIndex (value);
        jassert (i >= 0 && i < (int) range.valueLabels.size());
        return juce::isPositiveAndBelow (i, (int) range.valueLabels.size()) ? range.valueLabels[(size_t) i] : std::string();
    }

    if (range.textFunction != nullptr)
        return range.textFunction (labelIndex (value));

    if (! range.discreteValues.empty())
    {
        const auto i = labelIndex (value);
        jassert (i >= 0 && i < (int) range.discreteValues.size());
        return juce::isPositiveAndBelow (i, (int) range.discreteValues.size()) ? formatShortest (range.discreteValues[(size_t) i])
                                                                               : std::string();
    }

    // When both bounds lie strictly inside -1..1, each kind's own decimals are ignored: every
    // number gets two decimals and no leading zero, so 0.5 shows as ".50".
    const auto smallRange = std::abs (range.minimum) < 1.0f && std::abs (range.maximum) < 1.0f;
    const auto number = [smallRange] (double v, int decimals)
    {
        return smallRange ? withoutLeadingZero (formatFixed (v, 2)) : formatFixed (v, decimals);
    };

    switch (range.kind)
    {
        case RangeKind::number:       return number (value, 1);
        case RangeKind::integer:      return number (value, 0);
        case RangeKind::onOff:        return std::round (value) == 1.0f ? "On" : "Off";
        case RangeKind::percent:      return number (value, 0) + "%";
        case RangeKind::seconds:      return number (value, 1) + "s";
        case RangeKind::milliseconds: return value < 1000.0f ? number (value, 0) + "ms" : number (value / 1000.0f, 1) + "s";
        case RangeKind::degrees:      return number (value, 0) + "\xc2\xb0";
        case RangeKind::frequency:    return number (value, std::abs (value) >= 10.0f ? 0 : 1) + "Hz";
        case RangeKind::decibels:     return number (value, 0) + "dB";

        case RangeKind::rate:
        {
            if ((range.flags & RangeFlags::rateInHertz) != 0)
                return number (value, 2) + "Hz";

            // Without the flag the value is shown as its period: 4 gives 250 ms, shown as "250ms",
            // and 0.5 gives 2000 ms, shown as "2.0s".
            const auto periodMs = 1000.0 / (double) value;
            return periodMs < 1000.0 ? number (periodMs, 0) + "ms" : number (periodMs / 1000.0, 1) + "s";
        }
    }

    return number (value, 1);
}

float Parameter::nearestValueIndex (float value, float hint) const
{
    const auto& values = range.discreteValues;
    // The hint is truncated to an index and tried first, so an exact match at the previous
    // selection needs no scan.
    const auto hintIndex = hint >= 0.0f && hint < (float) values.size() ? (int) hint : -1;

    if (juce::isPositiveAndBelow (hintIndex, (int) values.size()) && values[(size_t) hintIndex] == value)
        return (float) hintIndex;

    int best = 0;
    auto bestDistance = std::numeric_limits<float>::max();

    for (int i = 0; i < (int) values.size(); ++i)
    {
        if (values[(size_t) i] == value)
            return (float) i;

        const auto distance = std::abs (values[(size_t) i] - value);

        // The scan stops as soon as the distance stops shrinking, so it finds the nearest value
        // only when the values are ordered. An empty list gives 0.
        if (distance >= bestDistance)
            break;

        best = i;
        bestDistance = distance;
    }

    return (float) best;
}

float Parameter::convertFromNormalised (float normalised) const noexcept
{
    if (range.fromNormalised != nullptr)
    {
        // The converter works in place on a one-element array, so the result is read back from the
        // argument; nothing is clamped here.
        range.fromNormalised (range.minimum, range.maximum, &normalised, 1);
        return normalised;
    }

    // Example: with a range of 20..200, an input of 0.5 gives 110; inputs outside 0..1 are clamped
    // first.
    return range.minimum + (range.maximum - range.minimum) * juce::jlimit (0.0f, 1.0f, normalised);
}

float Parameter::convertToNormalised (float value) const noexcept
{
    if (range.toNormalised != nullptr)
    {
        range.toNormalised (range.minimum, range.maximum, &value, 1);
        return value;
    }

    const auto span = range.maximum - range.minimum;
    return span != 0.0f ? juce::jlimit (0.0f, 1.0f, (value - range.minimum) / span) : 0.0f;
}
