#pragma once

#include "ui/controls/CurveSequencerStepFooter.h"
#include "ui/framework/Palette.h"
#include "ui/framework/ParameterRef.h"
#include "ui/framework/StateListenerBinding.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

class CurveSequencerStepDelegate;
class Parameter;

//==============================================================================
/**
    One step of the curve sequencer: its value (0 at the bottom, 1 at the top)
    drawn as a filled curve in the upper part, and its curve kind drawn in the
    footer strip below.

    The curve runs across the step as the engine plays it: kind 0 holds the
    value, kinds 1 and 4 run to the end value (where the next step begins; 4
    with a sine easing), kind 2 rises to 1 and kind 3 falls from 1.

    Listener binding: parameterChanged may run on any thread (the audio thread
    under automation) and only stores the value or kind and a pending flag;
    the container's refresh applies them on the message thread. The step takes
    no mouse input: the grid above the steps edits them. Everything else runs
    on the message thread.
*/
class CurveSequencerStep final : public juce::Component,
                                 public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** Step `stepIndex` (0..15) of a value parameter and, when not null, a curve parameter
        (neither owned). Allocates. */
    CurveSequencerStep (int stepIndex, Parameter& valueParameter, Parameter* curveParameter);
    ~CurveSequencerStep() override;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Stores the new value (as 0..1 over the value range) or curve kind and sets the
        pending flag. Any thread; no allocation, no lock. */
    void parameterChanged (const juce::String& identifier, float newValue) override;

    //==============================================================================
    /** Listens to the value and curve identifiers and takes their current values; a missing
        host parameter is skipped. Message thread; allocates. */
    void attachToState (juce::AudioProcessorValueTreeState& state);

    /** When a value or kind arrived since the last call: shows it and returns true (the caller
        repaints). Message thread. */
    bool applyPendingChange();

    /** Starts the active-step flash, lasting `lengthInTicks` editor ticks. Message thread. */
    void startFlash (float lengthInTicks);

    /** One editor tick of a running flash: the level falls from 0.8 to 0 over the flash length.
        Returns whether the step must repaint (a flash was running). Message thread. */
    bool advanceFlash();

    //==============================================================================
    /** The share of the height given to the value (the rest is the curve-kind strip); relayouts. */
    void setStepHeightFactor (float factor);
    float getStepHeightFactor() const noexcept { return stepHeightFactor; }

    void setDelegate (CurveSequencerStepDelegate* newDelegate) noexcept { delegate = newDelegate; }

    /** The shown value, 0..1 (the grid sets it at once while dragging). */
    void setValue (float newValue);
    float getValue() const noexcept { return value; }

    /** Where curve kinds 1 and 4 end, 0..1 (the next step's value, or 1 before a kind-3 step). */
    void setEndValue (float newEndValue);
    float getEndValue() const noexcept { return endValue; }

    /** The shown curve kind, also into the footer. */
    void setCurveKind (int kind);
    int getCurveKind() const noexcept { return curveKind; }

    /** The height of the randomness bar as a share of the value area, 0..1. */
    void setRandomness (float newRandomness);
    float getRandomness() const noexcept { return randomness; }

    /** The group colour, also into the footer. */
    void setColour (juce::Colour newColour);
    juce::Colour getColour() const noexcept { return colour; }

    void setGreyedOut (bool shouldBeGreyedOut);
    bool isGreyedOut() const noexcept { return greyedOut; }

    int getStepIndex() const noexcept { return stepIndex; }
    bool isFlashOn() const noexcept { return flashOn; }
    float getFlashLevel() const noexcept { return flashLevel; }
    float getFlashLength() const noexcept { return flashLength; }

    /** The real value of the value parameter at a 0..1 position (linear over its range). */
    float valueFromPosition (float position) const noexcept { return valueRef->fromPosition (position); }

    Parameter& getValueParameter() const noexcept { return valueParameter; }
    /** The curve parameter, or null when the step has none. */
    Parameter* getCurveParameter() const noexcept { return curveParameter; }

    const ParameterRef& getValueRef() const noexcept { return *valueRef; }
    /** The curve parameter's reference, or null when the step has no curve parameter. */
    const ParameterRef* getCurveRef() const noexcept { return curveRef.get(); }

    /** The host parameters found when attaching (null before, or when the state has none). */
    juce::RangedAudioParameter* getValueHostParameter() const noexcept { return valueHostParameter; }
    juce::RangedAudioParameter* getCurveHostParameter() const noexcept { return curveHostParameter; }

    CurveSequencerStepFooter& getFooter() noexcept { return *footer; }
    const CurveSequencerStepFooter& getFooter() const noexcept { return *footer; }

    //==============================================================================
    /** Where a step's curve starts and ends, 0..1. */
    struct CurveEnds
    {
        float start, end;
    };

    /** The ends of the curve of a kind: 1 and 4 from the value to the end value, 2 from the value
        to 1, 3 from 1 to the value, any other kind flat at the value. */
    static CurveEnds curveEnds (int kind, float value, float endValue) noexcept;

    /** The curve's height (0..1) at a 0..1 position across the step: linear between the ends,
        sine-eased (0.5 sin (pi x - pi / 2) + 0.5) for kind 4, as the engine plays it. */
    static float curveValueAt (int kind, CurveEnds ends, float x) noexcept;

    /** The outline of the curve in a value area of the given size (pixels), from the left to the
        right edge; kind 4 passes through 21 eased points. */
    static juce::Path makeCurvePath (int kind, CurveEnds ends, float width, float height);

private:
    float stepHeightFactor = 0.88f;
    CurveSequencerStepDelegate* delegate = nullptr;
    std::unique_ptr<ParameterRef> valueRef, curveRef;
    juce::String valueIdentifier, curveIdentifier;
    juce::RangedAudioParameter* valueHostParameter = nullptr;
    juce::RangedAudioParameter* curveHostParameter = nullptr;
    std::unique_ptr<CurveSequencerStepFooter> footer;
    float value = 0.5f, randomness = 0.0f, endValue = 0.5f;
    float valueMinimum = 0.0f, valueMaximum = 1.0f;
    int curveKind = 0;
    Parameter& valueParameter;
    Parameter* curveParameter = nullptr;
    int stepIndex = 0;
    bool greyedOut = false;
    juce::Colour colour { Palette::defaultAccent };
    bool flashOn = false;
    juce::Rectangle<float> valueArea;
    int flashCounter = 0;
    float flashLevel = 0.0f, flashLength = 0.0f;

    // Written by parameterChanged on any thread, taken up by applyPendingChange.
    std::atomic<float> pendingValue { 0.5f };
    std::atomic<int> pendingKind { 0 };
    std::atomic<bool> changed { false };

    // Declared last, so that the listeners go first when the step is destroyed.
    StateListenerBinding binding { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CurveSequencerStep)
};
