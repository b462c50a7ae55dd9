#pragma once

#include "ControlTestProcessor.h"
#include "UITestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <utility>
#include <vector>

//==============================================================================
/** A window for the pad tests: the shared headless window, shown at the screen's origin,
    holding one control at the window's size. */
class PadWindow : public HeadlessWindow
{
public:
    PadWindow (juce::Component& content, int width, int height);
};

//==============================================================================
/** Records the parameter changes of chosen identifiers in order, as the state's listeners see them. */
class ChangeRecorder final : public juce::AudioProcessorValueTreeState::Listener
{
public:
    ChangeRecorder (juce::AudioProcessorValueTreeState& state, std::vector<juce::String> identifiers);
    ~ChangeRecorder() override;

    void parameterChanged (const juce::String& identifier, float value) override;

    /** The identifiers changed so far, in order. Message thread. */
    std::vector<juce::String> identifiers() const;

    std::vector<std::pair<juce::String, float>> changes;

private:
    juce::AudioProcessorValueTreeState& state;
    std::vector<juce::String> watched;
};

/** The edit-request recorder under the name these tests use. */
using RecordingDelegate = RecordingEditDelegate;
