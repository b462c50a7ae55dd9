/*
 * Builds a Parameter for each Description and then a JUCE parameter state. The state's layout
 * holds the host parameter PluginProcessor creates for each Parameter, and the state has the undo
 * manager attached. Tests reach a parameter by identifier, either as the Parameter object or
 * through the state helpers.
 */
#pragma once

#include "BareAudioProcessor.h"
#include "StateParameters.h"

#include "engine/Parameter.h"
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <string>
#include <vector>

//==============================================================================
/**
    A bare processor whose state holds the host parameters of a few parameters
    a test describes itself (a range the gallery does not have, say), with an
    undo manager. Parameters are indexed in the order given.
*/
class ParameterSetProcessor final : public BareAudioProcessor
{
public:
    // The defaults describe a number range from 0 to 1 with default 0, no flags and no text
    // function.
    struct Description
    {
        std::string identifier;
        float minimum = 0.0f;
        float maximum = 1.0f;
        RangeKind kind = RangeKind::number;
        float defaultValue = 0.0f;
        uint32_t flags = noRangeFlags;
        ParameterTextFunction textFunction = nullptr;
    };

    // The state is built from parameters and from the undo manager's address. Both are declared
    // before state, so they are initialised first.
    explicit ParameterSetProcessor (const std::vector<Description>& descriptions)
        : BareAudioProcessor ("ParameterSet")
        , parameters (makeParameters (descriptions))
        , state (*this, &undo, "ParameterSet", makeLayout (parameters))
    {
    }

    /** The parameter of an identifier (a test error when there is none). */
    Parameter* parameter (const std::string& identifier)
    {
        // This is a linear search, so with a repeated identifier the first match wins. A miss
        // records a non-fatal failure and returns nullptr, so the caller must check the result
        // before using it.
        for (auto& p : parameters)
            if (p->getIdentifier() == identifier)
                return p.get();

        ADD_FAILURE() << "no parameter " << identifier;
        return nullptr;
    }

    juce::RangedAudioParameter& host (const std::string& identifier) { return hostParameterOf (state, identifier); }
    float value (const std::string& identifier) { return plainValueOf (state, identifier); }
    void setValue (const std::string& identifier, float plainValue) { setPlainValue (state, identifier, plainValue); }

    std::vector<std::unique_ptr<Parameter>> parameters;
    juce::UndoManager undo;
    juce::AudioProcessorValueTreeState state;

private:
    static std::vector<std::unique_ptr<Parameter>> makeParameters (const std::vector<Description>& descriptions)
    {
        std::vector<std::unique_ptr<Parameter>> made;

        for (const auto& d : descriptions)
        {
            ParameterRange range;
            range.minimum = d.minimum;
            range.maximum = d.maximum;
            range.kind = d.kind;
            range.flags = d.flags;
            range.textFunction = d.textFunction;
            // Each parameter's index is its position in the list: three descriptions get 0, 1 and
            // 2.
            made.push_back (std::make_unique<Parameter> ((int) made.size(), d.identifier, range, d.defaultValue));
        }

        return made;
    }

    static juce::AudioProcessorValueTreeState::ParameterLayout makeLayout (const std::vector<std::unique_ptr<Parameter>>& made)
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;

        for (const auto& p : made)
            layout.add (PluginProcessor::createHostParameter (*p));

        return layout;
    }
};
