#pragma once

#include "BareAudioProcessor.h"
#include "PadTestSupport.h"
#include "SampleViewTestLoader.h"

#include "engine/Parameter.h"
#include "engine/ParameterUI.h"
#include "ui/controls/SampleViewContainer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

//==============================================================================
/**
    A bare processor with the sample view's parameters: a display-only main
    entry and the eight extra parameters (reverse, gain in dB, start, end and
    loop cursors in percent, loop mode 0..2, loop switch, fade in percent),
    plus one parameter the state does not hold.
*/
class SampleTestProcessor final : public BareAudioProcessor
{
public:
    SampleTestProcessor();
    ~SampleTestProcessor() override;

    /** The eight extra parameters in role order. */
    std::vector<Parameter*> extras();

    /** A parameter's value in its own units. */
    float value (Parameter& p);
    /** Sets a parameter in its own units with host notification, as automation does. */
    void setValue (Parameter& p, float plainValue);
    juce::RangedAudioParameter& host (Parameter& p);

    ParameterUI display { 0, "SampleDisplay", 0 };
    Parameter reverse;
    Parameter gain;
    Parameter start;
    Parameter end;
    Parameter loop;
    Parameter loopMode;
    Parameter loopSwitch;
    Parameter fade;
    /** Not in the state. */
    Parameter stranger;

    juce::UndoManager undo;
    juce::AudioProcessorValueTreeState state;

private:
    juce::AudioProcessorValueTreeState::ParameterLayout makeLayout();
};

//==============================================================================
/** Gives the view the normal pointer instead of its dragging hand. The stand-in windows of the
    tests have no native window, and on a real display X refuses a pointer shape for a window
    that does not exist. */
void keepNormalPointer (SampleViewContainer& container);

//==============================================================================
/** A sample view container on the test processor, attached, in a window that routes the mouse. */
struct SampleViewFixture
{
    static constexpr int width = 600;
    static constexpr int height = 240;

    SampleViewFixture();
    ~SampleViewFixture();

    SampleView& view() { return container->getView(); }
    SampleControlView& controls() { return view().getControlView(); }
    SampleWaveform& row (size_t index) { return *view().getRow (index); }

    /** A point of the view given as fractions of its size, in window coordinates. */
    juce::Point<float> at (float fx, float fy);
    /** The middle of cursor `index`, in window coordinates. */
    juce::Point<float> cursorCentre (size_t index);

    ScopedDesignUnits units { 2.0f, 4.0f, 14.0f };
    SampleTestProcessor processor;
    std::unique_ptr<SampleViewContainer> container;
    std::unique_ptr<PadWindow> window;
};
