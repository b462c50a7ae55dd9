#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

//==============================================================================
/**
    A minimal host for one VST3 plug-in: loads the bundle through JUCE's own
    VST3 hosting classes, reports its class information and parameters, and
    renders audio through it offline with a steady tempo and transport.
*/
class RenderHost
{
public:
    /** One parameter change at a time in seconds (0 for the start). */
    struct ParameterChange
    {
        double seconds = 0.0;
        juce::String identifier;
        juce::String valueText; ///< in the parameter's own units, as the plug-in reads text
    };

    struct RenderSettings
    {
        double sampleRate = 44100.0;
        int blockSize = 512;
        double tempo = 120.0;
        bool playing = true;
        std::vector<ParameterChange> changes;
    };

    RenderHost();
    ~RenderHost();

    /** Loads a bundle; returns an error text, empty on success. */
    juce::String load (const juce::File& bundle, double sampleRate, int blockSize, int numChannels);

    /** The loaded instance (null before load). */
    juce::AudioPluginInstance* getInstance() const noexcept { return instance.get(); }
    const juce::PluginDescription& getDescription() const noexcept { return description; }

    /** Class information and the parameter list, as text. */
    juce::String describe() const;

    /** Finds a parameter by identifier. */
    juce::HostedAudioProcessorParameter* findParameter (const juce::String& identifier) const;

    /** Sets a parameter from text in its own units ("3", "On", "250ms"); returns false when unknown. */
    bool setParameter (const juce::String& identifier, const juce::String& valueText);

    /** Processes `input` (channels x samples) and returns the output of the same size. */
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, const RenderSettings& settings);

private:
    class SteadyPlayHead;

    juce::AudioPluginFormatManager formats;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};
