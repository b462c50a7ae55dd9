#pragma once

#include "ui/controls/CustomSlider.h"
#include "ui/framework/DisplayBinding.h"
#include "ui/framework/SliderBinding.h"
#include "ui/framework/SliderLookAndFeel.h"
#include "ui/framework/UIContainer.h"

#include <memory>
#include <string>
#include <vector>

class Parameter;

//==============================================================================
/**
    A control for one continuous parameter drawn as a vertical slider (the
    "Dry/Wet" and "Speed" controls), and the base of the knobs.

    The slider is bound to the parameter's host parameter by a SliderBinding:
    a change on any thread only stores the value for the next refresh, and
    every press and drag, double click (back to the default), typed value or
    wheel turn is one host gesture and one undo step. The control can also
    show the engine's live value of the parameter, read from the kernel's
    display values on every refresh.

    A right click leaves the value alone and asks for the control-value
    editor. Message thread only.
*/
class SliderContainer : public UIContainer
{
public:
    /** A vertical slider for a parameter (not owned; may be null) with its caption and, when
        not empty, the value texts by index. Allocates. */
    SliderContainer (Parameter* parameter, std::string label, std::vector<std::string> optionLabels);
    ~SliderContainer() override;

    //==============================================================================
    /** Lays the slider out below the caption: inside the margins for a linear slider,
        the whole width for a rotary one. */
    void resized() override;

    /** Stores the parameter and gives the look-and-feel its host-parameter form for value texts. */
    void setParameter (ParameterBase* newParameter) override;
    /** Binds the slider to the parameter's host parameter (none when the state has no such
        parameter) and finds the kernel's display values; a bound control asks to be refreshed
        every tick. Allocates. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Stores the colour here and in the look-and-feel and repaints. */
    void setAccentColour (juce::Colour colour) override;
    /** Greys the caption, slider and value text out, or restores them, and repaints. */
    void setGreyedOut (bool shouldBeGreyedOut) override;
    /** Moves a parameter value received since the last tick into the slider, and shows a changed
        live value (a NaN always counts as changed); repaints only on a change. Never allocates. */
    void refresh() override;

    //==============================================================================
    /** Narrows the slider by the caption height less 6 pixels. Lays out again. */
    void setCompact (bool shouldBeCompact);

    CustomSlider& getSlider() noexcept { return *slider; }
    SliderLookAndFeel& getSliderLookAndFeel() noexcept { return lookAndFeel; }
    /** Whether the slider is bound to a host parameter. */
    bool isAttached() const noexcept { return binding != nullptr && binding->isAttached(); }

protected:
    /** The kernel's display value and flag of the parameter, read again on each tick (null when
        the control is not attached, has no parameter or the index has no display values). */
    std::atomic<float>* findDisplayValue() const noexcept;
    std::atomic<uint8_t>* findDisplayFlag() const noexcept;

    std::unique_ptr<CustomSlider> slider;
    SliderLookAndFeel lookAndFeel;
    bool compact = false;
    DisplayBinding display;
    float lastShownValue = 0.0f;

private:
    /** Shows a changed live value; repaints only then. */
    void refreshLiveValue();

    std::unique_ptr<SliderBinding> binding;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderContainer)
};
