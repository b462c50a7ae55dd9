/*
 * Turns command-line value text into the plain number a parameter's own text reading expects, or
 * into an error that says what the parameter takes. read tries three forms in order: on/off words
 * for switch parameters, then the names an indexed parameter gives its values, then a decimal
 * number with an optional unit that must match the one unitOf gives the parameter's kind. A number
 * is then checked for finiteness, for wholeness on integer kinds and against the range.
 * whatItTakes builds each error's tail from the same namedValues and unitOf that the reading uses,
 * so the message matches what would be accepted.
 */
#include "tools/ParameterValueText.h"

#include <cmath>

namespace
{
/** The unit a value may carry after its number, as the parameter shows it ("" for none). */
juce::String unitOf (const Parameter& parameter)
{
    switch (parameter.getKind())
    {
        case RangeKind::percent:      return "%";
        case RangeKind::seconds:      return "s";
        case RangeKind::milliseconds: return "ms";
        case RangeKind::degrees:      return juce::String::fromUTF8 ("\xc2\xb0");
        case RangeKind::frequency:    return "Hz";
        case RangeKind::decibels:     return "dB";
        case RangeKind::rate:         return "Hz";
        case RangeKind::number:
        case RangeKind::integer:
        case RangeKind::onOff:        break;
    }

    // Kinds without a unit accept only a bare number in read.
    return {};
}

/** The length of the decimal number at the start of `text` ([+-] digits [. digits] [e[+-]digits]), or 0. */
int numberLength (const juce::String& text)
{
    // At least one digit is needed before or after the point, so "-", "." and "e5" give 0. An
    // exponent counts only when digits follow it: "2e3s" gives 3, while "1e" gives 1 and leaves
    // "e" as the unit.
    auto p = text.getCharPointer();
    int length = 0, digits = 0;

    const auto take = [&] { ++p; ++length; };

    if (*p == '+' || *p == '-')
        take();

    for (; juce::CharacterFunctions::isDigit (*p); ++digits)
        take();

    if (*p == '.')
    {
        take();

        for (; juce::CharacterFunctions::isDigit (*p); ++digits)
            take();
    }

    if (digits == 0)
        return 0;

    if (*p == 'e' || *p == 'E')
    {
        auto q = p + 1;
        auto extra = 1;

        if (*q == '+' || *q == '-')
        {
            ++q;
            ++extra;
        }

        if (juce::CharacterFunctions::isDigit (*q))
        {
            while (juce::CharacterFunctions::isDigit (*q))
            {
                ++q;
                ++extra;
            }

            length += extra;
        }
    }

    return length;
}

/** A number as short as it can be written ("0.05", "2", "20000"). */
juce::String shortNumber (double value)
{
    // Six decimals, then trailing zeros and a bare point are trimmed: 0.05 gives "0.050000" and
    // then "0.05", and 2 gives "2". The check for a point keeps "20000" from losing its zeros.
    auto text = juce::String (value, 6);

    if (text.containsChar ('.'))
        text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");

    return text;
}

/** The values an integer parameter names ("0 = 1 bar, 1 = 1/2, ..."), or an empty text. */
juce::String namedValues (const Parameter& parameter)
{
    const auto& range = parameter.getRange();

    if (range.textFunction == nullptr && range.valueLabels.empty())
        return {};

    juce::StringArray names;

    // Every integer from the minimum to the maximum, so a range of 0 to 3 lists four names.
    for (auto i = (int) parameter.getMinimum(); i <= (int) parameter.getMaximum(); ++i)
        names.add (juce::String (i) + " = " + juce::String (parameter.valueToText ((float) i)));

    return names.joinIntoString (", ");
}

juce::String whatItTakes (const Parameter& parameter)
{
    const auto low = shortNumber (parameter.getMinimum());
    const auto high = shortNumber (parameter.getMaximum());
    const auto unit = unitOf (parameter);

    // Named values take precedence over the integer and unit forms.
    if (const auto names = namedValues (parameter); names.isNotEmpty())
        return "one of " + names;

    if (parameter.getKind() == RangeKind::integer)
        return "a whole number from " + low + " to " + high;

    return "a number from " + low + " to " + high + (unit.isNotEmpty() ? " (" + unit + ")" : juce::String());
}
} // namespace

ParameterValueText::Result ParameterValueText::readOnOff (const juce::String& identifier, const juce::String& text)
{
    const auto word = text.trim().toLowerCase();

    // Compared after trimming and lowering the case; the error quotes the text as it was given.
    if (word == "on" || word == "yes" || word == "true" || word == "1")
        return { "1", {} };

    if (word == "off" || word == "no" || word == "false" || word == "0")
        return { "0", {} };

    return { {}, identifier + "=" + text + ": not a value of " + identifier + "; it takes On or Off" };
}

ParameterValueText::Result ParameterValueText::read (const Parameter& parameter, const juce::String& text)
{
    const juce::String identifier (parameter.getIdentifier());

    // Switch parameters take only words and get no unit or range check.
    if (parameter.getKind() == RangeKind::onOff)
        return readOnOff (identifier, text);

    const auto trimmed = text.trim();
    const auto given = identifier + "=" + text + ": ";

    // A value that the parameter names ("1/16") stands for its index.
    if (namedValues (parameter).isNotEmpty())
        for (auto i = (int) parameter.getMinimum(); i <= (int) parameter.getMaximum(); ++i)
            if (trimmed.equalsIgnoreCase (juce::String (parameter.valueToText ((float) i))))
                return { juce::String (i), {} };

    const auto length = numberLength (trimmed);
    // Whatever follows the number, compared to the kind's unit with case ignored: "0.5 s" gives
    // length 3 and unit "s", while "250ms" on a seconds parameter is refused because "ms" differs
    // from "s".
    const auto unit = trimmed.substring (length).trim();

    if (length == 0 || (unit.isNotEmpty() && ! unit.equalsIgnoreCase (unitOf (parameter))))
        return { {}, given + "not a value " + identifier + " can read; it takes " + whatItTakes (parameter) };

    const auto number = trimmed.substring (0, length);
    const auto value = number.getDoubleValue();

    // Catches exponents that overflow, such as "1e999".
    if (! std::isfinite (value))
        return { {}, given + "not a value " + identifier + " can read; it takes " + whatItTakes (parameter) };

    if (parameter.getKind() == RangeKind::integer && value != std::floor (value))
        return { {}, given + "not a whole number; " + identifier + " takes " + whatItTakes (parameter) };

    if (! ((float) value >= parameter.getMinimum() && (float) value <= parameter.getMaximum()))
        return { {}, given + "outside the range of " + identifier + "; it takes " + whatItTakes (parameter) };

    // The unit is dropped, so only the number reaches the plug-in.
    return { number, {} };
}
