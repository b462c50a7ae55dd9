/*
 * Counts gesture begins, ends and values for each parameter index, all under one lock because
 * listener calls may come on any thread. The open map records whether each parameter's gesture is
 * open now. Both the value counting and the begun-twice and ended-unbegun flags read it, and clear
 * leaves it untouched.
 */
#include "HostGestureRecorder.h"

HostGestureRecorder::HostGestureRecorder (juce::AudioProcessor& processorToWatch) : processor (processorToWatch)
{
    for (auto* parameter : processor.getParameters())
        parameter->addListener (this);
}

HostGestureRecorder::~HostGestureRecorder()
{
    // Unregisters from the same parameter list, so the parameters no longer call into a destroyed
    // recorder.
    for (auto* parameter : processor.getParameters())
        parameter->removeListener (this);
}

HostGestureRecorder::Counts HostGestureRecorder::get (const juce::AudioProcessorParameter& parameter) const
{
    const juce::ScopedLock sl (lock);
    const auto found = counts.find (parameter.getParameterIndex());
    // A parameter that saw nothing since the last clear gives all-zero counts.
    return found != counts.end() ? found->second : Counts {};
}

std::map<int, HostGestureRecorder::Counts> HostGestureRecorder::all() const
{
    const juce::ScopedLock sl (lock);
    return counts;
}

bool HostGestureRecorder::anyOpen() const
{
    const juce::ScopedLock sl (lock);

    for (const auto& [index, isOpen] : open)
        if (isOpen)
            return true;

    return false;
}

void HostGestureRecorder::clear()
{
    const juce::ScopedLock sl (lock);
    // Open states survive a clear, so a gesture begun before it and ended after it is not flagged
    // as ended unbegun.
    counts.clear();
}

void HostGestureRecorder::parameterValueChanged (int index, float)
{
    const juce::ScopedLock sl (lock);
    auto& c = counts[index];
    ++(open[index] ? c.valuesInGesture : c.valuesOutside);
}

void HostGestureRecorder::parameterGestureChanged (int index, bool starting)
{
    const juce::ScopedLock sl (lock);
    auto& c = counts[index];
    auto& isOpen = open[index];

    if (starting)
    {
        // The flags stay set until clear; after two begins, a single end closes the gesture.
        c.beganTwice = c.beganTwice || isOpen;
        ++c.begins;
    }
    else
    {
        c.endedUnbegun = c.endedUnbegun || ! isOpen;
        ++c.ends;
    }

    isOpen = starting;
}

juce::String describe (const HostGestureRecorder::Counts& c)
{
    return juce::String (c.begins) + " begins, " + juce::String (c.ends) + " ends, "
           + juce::String (c.valuesInGesture + c.valuesOutside) + " values (" + juce::String (c.valuesOutside) + " outside)"
           + (c.beganTwice ? ", begun twice" : "") + (c.endedUnbegun ? ", ended unbegun" : "");
}
