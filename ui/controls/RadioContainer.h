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
    A control for a stepped parameter: one toggle button per choice, exactly
    one of them on (the "Loop Size", "Speed" and "Mode" groups).

    With option labels there is one button per label, for the values 0, 1, 2
    and so on. Without, a parameter with a text function gets one button per
    whole value from its minimum to its maximum, labelled by that function, and
    any other parameter gets none. The buttons are stacked, or side by side in
    one row.

    A click on a button writes its value to the parameter as one undo step.
    Values arriving from the parameter, on whatever thread changes it, are only
    turned into a button index and stored with a pending flag; refresh lights
    that button on the message thread, so an idle group repaints nothing. A
    value outside the buttons lights none. Message thread only, except
    parameterChanged.
*/
class RadioContainer : public UIContainer, public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** A group for a parameter (not owned; may be null) with its caption and option labels. Allocates. */
    RadioContainer (Parameter* parameter, std::string label, std::vector<std::string> optionLabels);
    ~RadioContainer() override;

    //==============================================================================
    /** Lays the buttons out below the caption, stacked or in one row, half a line apart. */
    void resized() override;

    /** Listens to the parameter and takes its current value. Allocates. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Stores the colour here and in the look-and-feel; no repaint. */
    void setAccentColour (juce::Colour colour) override;
    /** Greys the caption and buttons out, or restores them, and repaints. */
    void setGreyedOut (bool shouldBeGreyedOut) override;
    /** Lights the button of a pending value, without notification; nothing when none is pending. */
    void refresh() override;

    //==============================================================================
    /** Stores the button index of a value and marks it pending. Any thread; lock-free, no allocation. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** The index of the button for a parameter value, or -1 when no button has it. */
    int indexForValue (float value) const noexcept;

    //==============================================================================
    /** All choices side by side instead of stacked. Lays out again. */
    void setOneRow (bool shouldBeOneRow);
    /** Stacked buttons no wider than the height below the caption. Lays out again. */
    void setKeepSquare (bool shouldKeepSquare);
    /** The parameter holds index / (count - 1) instead of the value. */
    void setNormalised (bool shouldBeNormalised) noexcept { normalised = shouldBeNormalised; }

    int getNumButtons() const noexcept { return (int) buttons.size(); }
    juce::ToggleButton& getButton (int index) { return *buttons.at ((size_t) index); }
    /** The parameter value a button stands for. */
    float getButtonValue (int index) const { return (float) (firstValue + index); }
    ButtonLookAndFeel& getButtonLookAndFeel() noexcept { return lookAndFeel; }
    /** The host parameter the group writes, or null when not attached or the state has none. */
    juce::RangedAudioParameter* getHostParameter() const noexcept { return hostParameter; }

private:
    void addButton (const juce::String& text);
    void buttonClicked (juce::ToggleButton& button, int value);
    /** Lights the button of an index alone, or none for an invalid index. No notification. */
    void showIndex (int index);

    bool normalised = false;
    std::vector<std::unique_ptr<CustomToggleButton>> buttons;
    ButtonLookAndFeel lookAndFeel;
    bool keepSquare = false;
    bool oneRow = false;
    std::atomic<int> pendingIndex { -1 };
    std::atomic<bool> pending { false };
    std::unique_ptr<StateListenerBinding> binding;
    juce::RangedAudioParameter* hostParameter = nullptr;

    /** The value of the first button: 0 with option labels, else the parameter's whole minimum. */
    int firstValue = 0;
    /** The index lit last on the message thread, or -1. */
    int shownIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RadioContainer)
};
