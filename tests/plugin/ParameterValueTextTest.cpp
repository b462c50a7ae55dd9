/*
 * Checks how ParameterValueText::read turns text typed in a parameter's own units into the plain
 * text handed to the plug-in, and how it refuses text the plug-in would misread or clamp. One test
 * covers accepted input and the exact text handed over; the other covers refused input and the
 * error it carries. Both look parameters up in one shared TimeStretchParameterList, so every case
 * is judged against the plug-in's real ranges and choice names.
 */
#include "engine/TimeStretchParameterList.h"
#include "tools/ParameterValueText.h"

#include <gtest/gtest.h>

namespace
{
// The table is built on the first call and shared by both tests. An unknown identifier throws with
// that identifier as the message, so a misspelled case fails loudly instead of being read against
// the wrong parameter.
const Parameter& parameterNamed (const char* identifier)
{
    static const TimeStretchParameterList table;
    auto* parameter = table.findParameter (identifier);

    if (parameter == nullptr)
        throw std::runtime_error (identifier);

    return *parameter;
}
} // namespace

TEST (ParameterValueText, ValuesInTheParametersOwnUnitsBecomeThePlainNumberThePluginReads)
{
    // The handed-over text drops units and percent signs and trims spaces, so " 12.5 % " gives
    // "12.5". It keeps the number's own spelling, such as "2e4" or "+.5". On and Off become "1"
    // and "0", and a choice name becomes its index, so "1 BAR" gives "0".
    struct Case { const char* identifier; const char* text; const char* handedOver; };
    const Case cases[] = {
        { "SlowDownFactor", "4", "4" },
        { "SlowDownFactor", "0", "0" },
        { "SlowDownDryWet", "25", "25" },
        { "SlowDownDryWet", "25%", "25" },
        { "SlowDownDryWet", " 12.5 % ", "12.5" },
        { "TriggerDuration", "0.05", "0.05" },          // the lowest value, exactly
        { "TriggerDuration", "2s", "2" },
        { "SlowDownFadeSize", "250ms", "250" },
        { "SlowDownLowFrequency", "200Hz", "200" },
        { "SlowDownHighFrequency", "2e4", "2e4" },
        { "TriggerCurve", "-1", "-1" },
        { "TriggerCurve", "+.5", "+.5" },
        { "TriggerOnOff", "On", "1" },
        { "TriggerOnOff", "off", "0" },
        { "TriggerOnOff", "1", "1" },
        { "SequencerStepsPerBeat", "1/16", "5" },       // a value the parameter names stands for its index
        { "SequencerStepsPerBeat", "1 BAR", "0" },
        { "SequencerStepsPerBeat", "7", "7" },
    };

    for (const auto& c : cases)
    {
        const auto read = ParameterValueText::read (parameterNamed (c.identifier), c.text);
        // The error is streamed so that a wrongly refused case shows the reason the reader gave.
        EXPECT_TRUE (read.isValid()) << c.identifier << "=" << c.text << ": " << read.error;
        EXPECT_EQ (read.valueText, c.handedOver) << c.identifier << "=" << c.text;
    }
}

TEST (ParameterValueText, ValuesThePluginWouldMisreadOrClampAreRefusedSayingWhatItTakes)
{
    // The saying need only appear somewhere in the error. For example, "outside the range" also
    // matches the longer message that names the whole-number range.
    struct Case { const char* identifier; const char* text; const char* saying; };
    const Case cases[] = {
        { "SlowDownFactor", "99", "outside the range of SlowDownFactor; it takes a whole number from 0 to 5" },
        { "SlowDownFactor", "-1", "outside the range" },
        { "SlowDownFactor", "2.5", "not a whole number" },
        { "SlowDownFactor", "abc", "not a value SlowDownFactor can read; it takes a whole number from 0 to 5" },
        { "SlowDownDryWet", "abc", "not a value SlowDownDryWet can read; it takes a number from 0 to 100 (%)" },
        { "SlowDownDryWet", "", "not a value" },
        { "SlowDownDryWet", "100.5", "outside the range" },
        { "SlowDownDryWet", "12abc", "not a value" },
        { "SlowDownDryWet", "nan", "not a value" },
        { "SlowDownDryWet", "inf", "not a value" },
        { "SlowDownDryWet", "1e99", "outside the range" },
        { "TriggerDuration", "0.01", "it takes a number from 0.05 to 2 (s)" },
        { "SlowDownFadeSize", "1.0s", "not a value" },   // the plug-in would read 1 ms
        { "SlowDownLowFrequency", "2kHz", "not a value" }, // ... and 2 Hz here
        { "TriggerOnOff", "maybe", "it takes On or Off" },
        { "TriggerOnOff", "2", "it takes On or Off" },
        { "SequencerStepsPerBeat", "1/64", "it takes one of 0 = 1 bar, 1 = 1/2" },
        { "SequencerStepsPerBeat", "8", "outside the range" },
    };

    for (const auto& c : cases)
    {
        const auto read = ParameterValueText::read (parameterNamed (c.identifier), c.text);
        EXPECT_FALSE (read.isValid()) << c.identifier << "=" << c.text;
        // Every error begins with the assignment as written and ": ", as in "SlowDownFactor=99: ",
        // so a user can tell which of several settings was refused.
        EXPECT_TRUE (read.error.startsWith (juce::String (c.identifier) + "=" + c.text + ": ")) << read.error;
        EXPECT_TRUE (read.error.contains (c.saying)) << read.error;
        // A refused read hands over nothing, so its text can never be passed to the plug-in by
        // mistake.
        EXPECT_TRUE (read.valueText.isEmpty()) << c.identifier << "=" << c.text;
    }
}
