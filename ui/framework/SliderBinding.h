#pragma once

#include "ui/framework/ParameterWrite.h"
#include "ui/framework/StateListenerBinding.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

//==============================================================================
/**
    Binds a slider to one host parameter of the parameter state, both ways.

    From the parameter: the listener binding. A change on any thread (the audio
    thread under automation) only stores the value in an atomic and raises a
    pending flag; refresh() on the message thread moves it into the slider,
    whose own listeners hear it while this binding does not write it back.
    Nothing is posted, locked or allocated on the changing thread.

    From the slider: every drag, typed text or wheel turn is one gesture
    (ParameterWrite): one host gesture from the press to the release and one
    step of the undo history. A double click (back to the parameter's default)
    is one step too: what its first press moved (a linear slider jumps to the
    pointer) and the return to the default undo together, though the host sees
    each press as a gesture of its own. A second press that drags is no double
    click: it is a step of its own, after the first press's. The slider's range, stepping and texts
    are the host parameter's.

    Message thread, except parameterChanged.
*/
class SliderBinding final : private juce::AudioProcessorValueTreeState::Listener,
                            private juce::Slider::Listener,
                            private juce::MouseListener
{
public:
    /** The slider (not owned) must outlive the binding. */
    explicit SliderBinding (juce::Slider& slider);
    ~SliderBinding() override;

    /** Binds the slider to the host parameter of an identifier and shows its current value; false
        (and nothing bound) when the state has no such parameter. Once only. Allocates. */
    bool attach (juce::AudioProcessorValueTreeState& state, const std::string& identifier);

    /** Moves a value received since the last call into the slider (its other listeners hear it; the
        slider redraws itself only when the value differs from the one it shows); returns whether
        there was one. Allocates nothing of its own (a slider with a text box sets its text). */
    bool refresh();

    bool isAttached() const noexcept { return hostParameter != nullptr; }
    juce::RangedAudioParameter* getHostParameter() const noexcept { return hostParameter; }

private:
    /** Any thread: stores the value and raises the pending flag. */
    void parameterChanged (const juce::String& identifier, float newValue) override;

    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    /** The slider's own handlers run first: these only follow the presses of a double click up to
        its return to the default. */
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;

    juce::Slider& slider;
    std::unique_ptr<StateListenerBinding> binding;
    juce::RangedAudioParameter* hostParameter = nullptr;
    ParameterWrite write;
    std::atomic<float> pendingValue { 0.0f };
    std::atomic<bool> pending { false };
    bool showingParameterValue = false;
    bool awaitingReturn = false;  ///< from a double click's second press until its return to the default
    bool pressesRecorded = false; ///< whether that double click's presses made an undo step
    std::optional<juce::MouseInputSource> secondPress; ///< the pointer of that second press, up to its release

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderBinding)
};
