#pragma once

#include "ui/framework/StateListenerBinding.h"
#include "ui/framework/UIContainer.h"

#include <memory>
#include <string>

class Parameter;

//==============================================================================
/**
    The control around an XY pad view: a caption above, the pad filling the
    area below it, bound to its two parameters by listening to them in the
    parameter state.

    Made for the kit's pad views: XYControlView (the plain pad), FilterView,
    XYMidiView and TimeStopXYControlView. A right click anywhere in the control
    asks the editor to edit x and y. Parameter changes from any thread only
    move a position and mark the pad for repaint; the editor's refresh redraws
    it on the message thread. Message thread, except parameterChanged.
*/
template <typename ViewType>
class XYControlContainer : public UIContainer, public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** The pad for two parameters (not owned; the container's parameter is x). A missing
        parameter is never written. Allocates. */
    XYControlContainer (Parameter* xParameter, Parameter* yParameter, std::string label);
    ~XYControlContainer() override;

    //==============================================================================
    /** A right press asks the delegate to edit x, then y; anything else is the pad's. */
    void mouseDown (const juce::MouseEvent& event) override;
    void resized() override;

    /** Listens to x and y, starts the pad at their current values and hands the view the state,
        the host parameters and the kernel's display values. Message thread; allocates. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Stores the colour in the container and the view; no repaint. */
    void setAccentColour (juce::Colour colour) override;
    /** Greys the caption and the pad, and repaints. */
    void setGreyedOut (bool shouldBeGreyedOut) override;
    /** Lets the pad apply what is pending. Message thread. */
    void refresh() override;

    /** Any thread: moves the matching position and marks the pad for repaint. Never allocates. */
    void parameterChanged (const juce::String& identifier, float value) override;

    //==============================================================================
    ViewType& getView() noexcept { return *view; }
    const ViewType& getView() const noexcept { return *view; }

protected:
    /** The bounds the pad takes below the caption, inside the margins. */
    juce::Rectangle<int> getPadBounds() const;

    std::unique_ptr<ViewType> view;
    std::unique_ptr<StateListenerBinding> binding;

private:
    juce::Time lastRightPressTime;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYControlContainer)
};

class XYControlView;
class FilterView;
class XYMidiView;
class TimeStopXYControlView;

extern template class XYControlContainer<XYControlView>;
extern template class XYControlContainer<FilterView>;
extern template class XYControlContainer<XYMidiView>;
extern template class XYControlContainer<TimeStopXYControlView>;
