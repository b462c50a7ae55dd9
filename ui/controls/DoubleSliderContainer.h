#pragma once

#include "ui/controls/DoubleSliderView.h"
#include "ui/framework/StateListenerBinding.h"
#include "ui/framework/UIContainer.h"

#include <memory>
#include <string>

class Parameter;

//==============================================================================
/**
    A horizontal range control with two thumbs for a pair of frequency
    parameters (the low and the high edge of a band), drawn by its
    DoubleSliderView below the caption.

    It listens to both parameters in the state: automation only moves a thumb
    position and sets the repaint flag, and refresh() on the message thread
    redraws. A right click anywhere on it asks the delegate to edit both
    parameters, the low one first.

    Message thread, except parameterChanged(), which may run on any thread.
*/
class DoubleSliderContainer : public UIContainer,
                              public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** A control for the low and high parameters (not owned; they outlive the control), with the
        colours of the parts left of, between and right of the thumbs. Allocates. */
    DoubleSliderContainer (Parameter& lowParameter, Parameter& highParameter, std::string label,
                           DoubleSliderView::SegmentColours segmentColours);
    /** Stops listening to both parameters before the view goes. */
    ~DoubleSliderContainer() override;

    //==============================================================================
    /** A right click sends the two-entry edit request (low, then high); other clicks do nothing here. */
    void mouseDown (const juce::MouseEvent& event) override;
    /** Lays the view out below the caption, inside the margins. */
    void resized() override;
    /** Listens to both parameters, hands the view the state and host parameters, and starts in step. Allocates. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Greys the caption and the bar's middle part, and repaints. */
    void setGreyedOut (bool shouldBeGreyedOut) override;
    /** Redraws when a parameter changed since the last call; otherwise does nothing. */
    void refresh() override;

    /** Stores the new thumb position and the repaint flag. Any thread; lock-free, no allocation. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    //==============================================================================
    DoubleSliderView& getView() noexcept { return *view; }

private:
    std::unique_ptr<DoubleSliderView> view;
    // Declared after the view so that listening stops before the view is deleted.
    StateListenerBinding binding { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleSliderContainer)
};
