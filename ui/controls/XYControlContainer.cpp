#include "ui/controls/XYControlContainer.h"

#include "engine/Parameter.h"
#include "ui/controls/FilterView.h"
#include "ui/controls/TimeStopXYControlView.h"
#include "ui/controls/XYControlView.h"
#include "ui/controls/XYMidiView.h"
#include "ui/framework/CamelCaseToLabel.h"
#include "ui/framework/DisplayBinding.h"
#include "ui/framework/UIContainerDelegate.h"

template <typename ViewType>
XYControlContainer<ViewType>::XYControlContainer (Parameter* xParameter, Parameter* yParameter, std::string label)
    : UIContainer (xParameter, std::move (label))
    , view (std::make_unique<ViewType>())
    , binding (std::make_unique<StateListenerBinding> (*this))
{
    addAndMakeVisible (*view);
    refreshFlag = true;
    view->setParameters (xParameter, yParameter);
}

template <typename ViewType>
XYControlContainer<ViewType>::~XYControlContainer()
{
    // No change may reach the pad while it goes.
    binding.reset();
    view.reset();
}

//==============================================================================
template <typename ViewType>
void XYControlContainer<ViewType>::mouseDown (const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown() || delegate == nullptr)
        return;

    // A press on the container's own area arrives twice, directly and through its own
    // mouse listening: one press asks once.
    if (event.eventTime == lastRightPressTime)
        return;

    lastRightPressTime = event.eventTime;

    std::vector<ControlEditorEntry> entries;

    if (const auto* x = view->getXReference())
        entries.emplace_back (juce::String (camelCaseToLabel (x->id)), view->getXParameter());

    if (const auto* y = view->getYReference())
        entries.emplace_back (juce::String (camelCaseToLabel (y->id)), view->getYParameter());

    if (! entries.empty())
        delegate->editRequested (entries);
}

template <typename ViewType>
juce::Rectangle<int> XYControlContainer<ViewType>::getPadBounds() const
{
    const auto left = getLeftMargin();
    const auto right = getRightMargin();
    const auto top = getTopMargin();
    const auto bottom = getBottomMargin();

    return { (int) left, (int) (captionHeight + top), juce::jmax (0, (int) ((float) getWidth() - left - right)),
             juce::jmax (0, (int) ((float) getHeight() - top - bottom - captionHeight)) };
}

template <typename ViewType>
void XYControlContainer<ViewType>::resized()
{
    UIContainer::resized();
    view->setBounds (getPadBounds());
}

//==============================================================================
template <typename ViewType>
void XYControlContainer<ViewType>::attachToState (juce::AudioProcessorValueTreeState& state)
{
    const auto* x = view->getXReference();
    const auto* y = view->getYReference();
    auto* xHost = x != nullptr ? state.getParameter (juce::String (x->id)) : nullptr;
    auto* yHost = y != nullptr ? state.getParameter (juce::String (y->id)) : nullptr;

    DisplayBinding xDisplay, yDisplay;

    if (auto* p = view->getXParameter())
        xDisplay.attach (state, p->getIndex());

    if (auto* p = view->getYParameter())
        yDisplay.attach (state, p->getIndex());

    view->attach (state, xHost, yHost, xDisplay.getValues(), yDisplay.getValues());

    // Each attach hands over the current value, which sets the positions.
    if (x != nullptr)
        binding->attach (state, x->id);

    if (y != nullptr)
        binding->attach (state, y->id);
}

template <typename ViewType>
void XYControlContainer<ViewType>::setAccentColour (juce::Colour colour)
{
    UIContainer::setAccentColour (colour);
    view->accentColour = colour;
}

template <typename ViewType>
void XYControlContainer<ViewType>::setGreyedOut (bool shouldBeGreyedOut)
{
    view->greyedOut = shouldBeGreyedOut;
    UIContainer::setGreyedOut (shouldBeGreyedOut);
}

template <typename ViewType>
void XYControlContainer<ViewType>::refresh()
{
    view->refresh();
}

template <typename ViewType>
void XYControlContainer<ViewType>::parameterChanged (const juce::String& identifier, float value)
{
    view->valueChanged (identifier, value);
}

//==============================================================================
template class XYControlContainer<XYControlView>;
template class XYControlContainer<FilterView>;
template class XYControlContainer<XYMidiView>;
template class XYControlContainer<TimeStopXYControlView>;
