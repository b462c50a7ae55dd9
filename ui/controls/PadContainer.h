#pragma once

#include "ui/controls/ContentArea.h"
#include "ui/framework/StateListenerBinding.h"
#include "ui/framework/UIContainer.h"

#include <array>
#include <memory>
#include <string>

class Parameter;

//==============================================================================
/**
    The control around a pad view (a PadView): a caption above, the pad
    filling the area below it inside the margins, bound to the pad's
    parameters by listening to them in the parameter state.

    A right press anywhere in the control asks the editor to edit the two
    parameters the control names (missing ones skipped); anything else is the
    pad's. Parameter changes from any thread only reach the pad's atomics; the
    editor's refresh lets the pad redraw on the message thread. The control
    stops listening before the pad goes. Each kind of pad binds itself in
    attachToState(). Message thread, except parameterChanged.
*/
template <typename ViewType>
class PadContainer : public UIContainer, public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** Stops listening, then lets the pad go. */
    ~PadContainer() override
    {
        // No change may reach the pad while it goes.
        binding.reset();
        view.reset();
    }

    //==============================================================================
    /** A right press asks the delegate to edit the two named parameters; anything else is the pad's. */
    void mouseDown (const juce::MouseEvent& event) override
    {
        editRequest.handle (event, delegate, { editedParameters[0], editedParameters[1] });
    }

    void resized() override
    {
        UIContainer::resized();
        view->setBounds (getContentArea (*this));
    }

    /** Stores the colour in the container and the pad; no repaint. */
    void setAccentColour (juce::Colour colour) override
    {
        UIContainer::setAccentColour (colour);
        view->accentColour = colour;
    }

    /** Greys the caption and the pad, and repaints. */
    void setGreyedOut (bool shouldBeGreyedOut) override
    {
        view->greyedOut = shouldBeGreyedOut;
        UIContainer::setGreyedOut (shouldBeGreyedOut);
    }

    /** Lets the pad apply what is pending. Message thread. */
    void refresh() override { view->refresh(); }

    /** Any thread: hands the change to the pad, which only stores it. Never allocates. */
    void parameterChanged (const juce::String& identifier, float value) override { view->valueChanged (identifier, value); }

    //==============================================================================
    ViewType& getView() noexcept { return *view; }
    const ViewType& getView() const noexcept { return *view; }

protected:
    /** The control for a pad (owned), its own parameter and the two parameters a right press
        edits, in that order (not owned; any may be null). Allocates. */
    PadContainer (std::unique_ptr<ViewType> padView, ParameterBase* ownParameter, std::array<Parameter*, 2> edited,
                  std::string label)
        : UIContainer (ownParameter, std::move (label))
        , view (std::move (padView))
        , binding (std::make_unique<StateListenerBinding> (*this))
        , editedParameters (edited)
    {
        addAndMakeVisible (*view);
        refreshFlag = true;
    }

    std::unique_ptr<ViewType> view;
    std::unique_ptr<StateListenerBinding> binding;

private:
    std::array<Parameter*, 2> editedParameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PadContainer)
};
