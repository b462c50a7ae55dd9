#pragma once

#include "ui/framework/Palette.h"
#include "ui/framework/ParameterWrite.h"
#include "ui/framework/StateListenerBinding.h"
#include "ui/framework/UIContainer.h"

#include <atomic>
#include <memory>

class Parameter;

//==============================================================================
/**
    One bar of the step sequencer, bound to one host parameter: the bar rises
    from the bottom to the parameter's value. Dragging vertically sets the
    value from the pointer's height; a click without a drag sets the range's
    minimum when the value was above it, else the maximum. Each press is one
    undo step. A right click asks to edit the step's parameter, named by its
    upper-cased identifier.

    An optional white flash (startFlash) fades out over the following
    refreshes. Listener binding: parameterChanged may run on any thread and
    only marks the step for a repaint, which refresh does on the message thread;
    an idle step repaints nothing.
*/
class StepSequencerStep final : public UIContainer, public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** A step for a parameter (not owned); its name is the identifier. Allocates. */
    explicit StepSequencerStep (Parameter& parameter);
    ~StepSequencerStep() override;

    //==============================================================================
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    /** The bar in the step colour at alpha 0x66, the outline, then the flash. */
    void paint (juce::Graphics& g) override;

    /** Listens to the identifier and keeps the host parameter (null when the state lacks it). Allocates. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Repaints when a change arrived, and moves a running flash on by one tick. */
    void refresh() override;

    /** Marks the step for a repaint. Any thread; lock-free, no allocation. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    //==============================================================================
    /** Starts the white flash: 0.8 opacity, falling to 0 over the flash length. Message thread. */
    void startFlash() noexcept;
    /** Ticks a flash lasts (10 by default); a length that is not positive and finite makes a
        flash end at its first tick, showing nothing. */
    void setFlashLength (float ticks) noexcept;
    float getFlashLevel() const noexcept { return flashLevel; }
    bool isFlashActive() const noexcept { return flashActive; }

    /** The parameter's current value, snapped and as 0..1 of its range; 0 without a host parameter. */
    float getProportion() const;
    juce::RangedAudioParameter* getHostParameter() const noexcept { return hostParameter; }

    static constexpr juce::uint32 stepColour = Palette::defaultAccent;

private:
    std::unique_ptr<StateListenerBinding> binding;
    juce::RangedAudioParameter* hostParameter = nullptr;
    ParameterWrite write;
    juce::Colour colour { stepColour };
    bool dragged = false;
    bool wasAboveMinimum = false;
    bool pressed = false;
    bool flashActive = false;
    int flashTick = 0;
    float flashLevel = 0.0f;
    float flashLength = 10.0f;
    std::atomic<bool> repaintPending { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepSequencerStep)
};
