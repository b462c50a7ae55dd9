#pragma once

#include "ui/controls/RadioContainer.h"
#include "ui/controls/SimpleCurveView.h"
#include "ui/framework/StateListenerBinding.h"
#include "ui/framework/UIContainer.h"

#include <memory>
#include <string>

class Parameter;
class ParameterUI;

//==============================================================================
/**
    The simple curve control: a SimpleCurveView below the caption, inside the
    margins, for one bend parameter k, with optional points to mark (the
    display values of a display entry) and an optional radio group in the
    bottom-right corner that switches between the unipolar and the bipolar
    form (any value but 0 is bipolar).

    Changes of k or the form from any thread only set the view's atomics;
    refresh() repaints on the message thread when something changed. Message
    thread, except parameterChanged.
*/
class SimpleCurveContainer : public UIContainer, public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** The control for k, with a points entry and a form parameter (not owned; both may be null,
        and a missing k draws the frame alone). Allocates. */
    SimpleCurveContainer (Parameter* k, std::string label, ParameterUI* points, Parameter* form);
    /** Stops listening before the view and the radio go. */
    ~SimpleCurveContainer() override;

    void resized() override;

    /** Listens to k and the form, binds the radio, and hands the view the state, k's host
        parameter and default, and the display values of k and of the points entry. Allocates. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    void setAccentColour (juce::Colour colour) override;
    void setGreyedOut (bool shouldBeGreyedOut) override;
    /** Lets the view follow what changed, then the radio. */
    void refresh() override;

    /** k's changes mark the view dirty, the form's switch its form. Any thread; never allocates. */
    void parameterChanged (const juce::String& identifier, float value) override;

    SimpleCurveView& getView() noexcept { return *view; }
    /** The form's radio group, or null without a form parameter. */
    RadioContainer* getRadio() noexcept { return radio.get(); }

private:
    std::unique_ptr<SimpleCurveView> view;
    std::unique_ptr<RadioContainer> radio;
    ParameterUI* points = nullptr;
    Parameter* form = nullptr;
    // Declared after the view and the radio so that listening stops before they are deleted.
    StateListenerBinding binding { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleCurveContainer)
};
