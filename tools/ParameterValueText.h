#pragma once

#include "engine/Parameter.h"

#include <juce_core/juce_core.h>

//==============================================================================
/**
    Reads a parameter value given on the command line ("SlowDownDryWet=25",
    "TriggerDuration=0.5s", "TriggerOnOff=On", "SequencerStepsPerBeat=1/16") the
    way the parameter's own text reads, and refuses what it cannot read or what
    lies outside its range, with a message that says what it takes.

    The plug-in reads only a leading number from a text (so "abc" reads as 0 and
    "1.0s" for a value in ms as 1 ms) and clamps it to the range without a
    word: the render tool checks every value here before handing it over.
*/
class ParameterValueText
{
public:
    /** What reading a value text gave: the text to hand to the plug-in, or an error. */
    struct Result
    {
        juce::String valueText; ///< the value as the plug-in reads it (a plain number), when readable
        juce::String error;     ///< empty when the value was read and lies in range

        bool isValid() const noexcept { return error.isEmpty(); }
    };

    /** Reads `text` as a value of `parameter`. Any thread; allocates. */
    static Result read (const Parameter& parameter, const juce::String& text);

    /** Reads `text` as an on/off value ("On", "Off", "yes", "no", "true", "false", "1", "0"). */
    static Result readOnOff (const juce::String& identifier, const juce::String& text);
};
