#pragma once

#include "ControlTestProcessor.h"
#include "UITestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <utility>
#include <vector>

//==============================================================================
/**
    A window for the pad tests: a stand-in peer with no native window, so that
    mouse gestures go through the framework's own routing with no display, and
    that counts the repaints reaching it (an idle control must cause none).
*/
class PadWindow : public juce::Component
{
public:
    /** A window of the given size at the screen's origin, shown, holding one control. */
    PadWindow (juce::Component& content, int width, int height);
    ~PadWindow() override;

    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindow) override;

    /** Left button down at a point of the window (after moving there). */
    void press (juce::Point<float> position);
    /** The pointer moved with the left button down. */
    void drag (juce::Point<float> position);
    /** Left button up at a point. */
    void release (juce::Point<float> position);
    /** A whole left click: press and release at one point. */
    void click (juce::Point<float> position);
    /** A whole right click. */
    void rightClick (juce::Point<float> position);
    /** Two left clicks at one point in quick succession. */
    void doubleClick (juce::Point<float> position);
    /** The pointer moved with no button down. */
    void move (juce::Point<float> position);

    /** Repaint requests that reached the window since the last reset. */
    int getRepaintCount() const noexcept { return repaints; }
    void resetRepaintCount() noexcept { repaints = 0; }

    /** Called by the peer. */
    void countRepaint() noexcept { ++repaints; }

private:
    void send (juce::Point<float> position, juce::ModifierKeys buttons);

    juce::int64 clock = 1000;
    int repaints = 0;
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

/** Paints a component with its children into a transparent image of its size. */
juce::Image paintComponent (juce::Component& component);
