#pragma once

#include "ui/controls/CustomToggleButton.h"
#include "ui/framework/ButtonLookAndFeel.h"
#include "ui/framework/StateListenerBinding.h"
#include "ui/framework/UIContainer.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class Parameter;

//==============================================================================
/**
    A control for an on/off parameter: one toggle button (the "Quant.",
    "State", "Hold" and "Grid Snap" switches and the filter switch).

    A click writes the opposite of the last value received to the parameter,
    as one undo step. Values arriving from the parameter, on whatever thread
    changes it, are only stored with a pending flag; refresh shows them on the
    message thread, so an idle switch repaints nothing.

    With one option label the button shows it in both states; with two, the
    first while on and the second while off; otherwise the look-and-feel's
    "ON" and "OFF". Message thread only, except parameterChanged.
*/
class OnOffContainer : public UIContainer, public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** A switch for a parameter (not owned; may be null) with its caption and option labels. Allocates. */
    OnOffContainer (Parameter* parameter, std::string label, std::vector<std::string> optionLabels);
    ~OnOffContainer() override;

    //==============================================================================
    /** Lays the button out below the caption, inside the margins (a centred square a third of
        the width wide when compact). */
    void resized() override;

    /** Listens to the parameter and takes its current value. Allocates. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Stores the colour here and in the look-and-feel; no repaint. */
    void setAccentColour (juce::Colour colour) override;
    /** Greys the caption and button out, or restores them, and repaints. */
    void setGreyedOut (bool shouldBeGreyedOut) override;
    /** Shows a pending value on the button, without notification; nothing when none is pending. */
    void refresh() override;

    /** The button's click: a new undo step, then the opposite of the last value received
        written to the parameter. Nothing but the button's own state changes when the control
        has no host parameter. */
    virtual void toggle();

    //==============================================================================
    /** Stores the value as on or off and marks it pending. Any thread; lock-free, no allocation. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    //==============================================================================
    /** Draws the button in the centred square a third of the width wide. Lays out again. */
    void setCompact (bool shouldBeCompact);

    juce::ToggleButton& getButton() noexcept { return *button; }
    ButtonLookAndFeel& getButtonLookAndFeel() noexcept { return lookAndFeel; }
    /** The host parameter the switch writes, or null when not attached or the state has none. */
    juce::RangedAudioParameter* getHostParameter() const noexcept { return hostParameter; }

protected:
    std::unique_ptr<CustomToggleButton> button;
    std::unique_ptr<StateListenerBinding> binding;
    juce::RangedAudioParameter* hostParameter = nullptr;
    std::atomic<bool> pending { false };
    bool compact = false;
    std::atomic<bool> state { false };
    ButtonLookAndFeel lookAndFeel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnOffContainer)
};
