/*
 * Support code for the pad tests. PadWindow gives one control a headless window at the origin,
 * sized to it, on the desktop and visible so that simulated mouse events reach it. ChangeRecorder
 * listens to each watched identifier from construction to destruction and appends every change as
 * an identifier and value pair.
 */
#include "PadTestSupport.h"

PadWindow::PadWindow (juce::Component& content, int width, int height)
{
    addAndMakeVisible (content);
    content.setBounds (0, 0, width, height);
    setBounds (0, 0, width, height);
    addToDesktop (0);
    setVisible (true);
}

//==============================================================================
ChangeRecorder::ChangeRecorder (juce::AudioProcessorValueTreeState& s, std::vector<juce::String> ids)
    : state (s), watched (std::move (ids))
{
    // The destructor removes the same list, so the recorder must be destroyed before the state it
    // watches.
    for (const auto& id : watched)
        state.addParameterListener (id, this);
}

ChangeRecorder::~ChangeRecorder()
{
    for (const auto& id : watched)
        state.removeParameterListener (id, this);
}

void ChangeRecorder::parameterChanged (const juce::String& identifier, float value)
{
    // Duplicates are kept in arrival order, so a drag that writes x twice is recorded twice.
    changes.emplace_back (identifier, value);
}

std::vector<juce::String> ChangeRecorder::identifiers() const
{
    std::vector<juce::String> result;

    for (const auto& change : changes)
        result.push_back (change.first);

    return result;
}

