#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>

//==============================================================================
/**
    Listens to every parameter of a processor as a host does (the plug-in's own
    processor, or an instance the host loaded), and counts for each parameter
    the change gestures it saw begin and end and the values set inside and
    outside a gesture. Listener calls may come on any thread.
*/
class HostGestureRecorder final : private juce::AudioProcessorParameter::Listener
{
public:
    struct Counts
    {
        int begins = 0, ends = 0;
        int valuesInGesture = 0, valuesOutside = 0;
        bool beganTwice = false; ///< a second begin before the end
        bool endedUnbegun = false; ///< an end without a begin

        /** Exactly `pairs` gestures, each begun once and ended once, no value outside them. */
        bool isPairs (int pairs) const noexcept
        {
            return begins == pairs && ends == pairs && valuesOutside == 0 && ! beganTwice && ! endedUnbegun;
        }
    };

    explicit HostGestureRecorder (juce::AudioProcessor& processor);
    ~HostGestureRecorder() override;

    /** What a parameter saw since the last clear. */
    Counts get (const juce::AudioProcessorParameter& parameter) const;
    /** The parameters that saw a gesture or a value since the last clear, by index. */
    std::map<int, Counts> all() const;
    /** Whether any gesture is open now. */
    bool anyOpen() const;
    void clear();

private:
    void parameterValueChanged (int index, float newValue) override;
    void parameterGestureChanged (int index, bool starting) override;

    juce::AudioProcessor& processor;
    juce::CriticalSection lock;
    std::map<int, Counts> counts;
    std::map<int, bool> open;
};

/** A description of a parameter's counts for a failure message, e.g. "2 begins, 2 ends, 5 values (0 outside)". */
juce::String describe (const HostGestureRecorder::Counts& counts);
