#pragma once

#include "ControlTestProcessor.h"
#include "UITestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <mutex>
#include <string>
#include <thread>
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

/** Records on which threads chosen parameters changed. */
class ThreadRecorder final : public juce::AudioProcessorValueTreeState::Listener
{
public:
    ThreadRecorder (juce::AudioProcessorValueTreeState& s, juce::StringArray ids) : state (s), watched (std::move (ids))
    {
        for (const auto& id : watched)
            state.addParameterListener (id, this);
    }

    ~ThreadRecorder() override
    {
        for (const auto& id : watched)
            state.removeParameterListener (id, this);
    }

    void parameterChanged (const juce::String&, float) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        threads.push_back (std::this_thread::get_id());
    }

    std::vector<std::thread::id> take()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return std::exchange (threads, {});
    }

private:
    juce::AudioProcessorValueTreeState& state;
    juce::StringArray watched;
    std::mutex mutex;
    std::vector<std::thread::id> threads;
};

/** The edit-request recorder under the name these tests use. */
using RecordingDelegate = RecordingEditDelegate;
