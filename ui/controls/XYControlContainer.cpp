/*
 * Wraps a pad view of a given type in a pad container for two parameters and connects it to the
 * plugin state. The constructor builds the view with both parameters set before the base class
 * takes it, with x as the container's own parameter and x and y as its listened list.
 * attachToState finds host parameters and display values from the view's slots, hands them to the
 * view, then listens to each parameter.
 */
#include "ui/controls/XYControlContainer.h"

#include "engine/Parameter.h"
#include "ui/controls/FilterView.h"
#include "ui/controls/TimeStopXYControlView.h"
#include "ui/controls/XYControlView.h"
#include "ui/controls/XYMidiView.h"
#include "ui/framework/DisplayBinding.h"

namespace
{
/** A pad view of a kind for two parameters. Allocates. */
template <typename ViewType>
std::unique_ptr<ViewType> makePadView (Parameter* xParameter, Parameter* yParameter)
{
    auto view = std::make_unique<ViewType>();
    view->setParameters (xParameter, yParameter);
    return view;
}
} // namespace

template <typename ViewType>
XYControlContainer<ViewType>::XYControlContainer (Parameter* xParameter, Parameter* yParameter, std::string label)
    : PadContainer<ViewType> (makePadView<ViewType> (xParameter, yParameter), xParameter, { xParameter, yParameter },
                              std::move (label))
{
}

//==============================================================================
template <typename ViewType>
void XYControlContainer<ViewType>::attachToState (juce::AudioProcessorValueTreeState& state)
{
    // The base is a dependent template type, so its members are reached through this.
    auto& pad = *this->view;
    const auto* x = pad.getReference (XYControlView::xSlot);
    const auto* y = pad.getReference (XYControlView::ySlot);
    // A slot without a reference gives a null host, which the view takes as a missing parameter.
    auto* xHost = x != nullptr ? state.getParameter (juce::String (x->id)) : nullptr;
    auto* yHost = y != nullptr ? state.getParameter (juce::String (y->id)) : nullptr;

    // A slot without a parameter leaves its binding unattached.
    DisplayBinding xDisplay, yDisplay;

    if (auto* p = pad.getParameter (XYControlView::xSlot))
        xDisplay.attach (state, p->getIndex());

    if (auto* p = pad.getParameter (XYControlView::ySlot))
        yDisplay.attach (state, p->getIndex());

    // The view receives its state, hosts and display values before either listener is attached.
    pad.attach (state, xHost, yHost, xDisplay.getValues(), yDisplay.getValues());

    // Each attach hands over the current value, which sets the positions.
    if (x != nullptr)
        this->binding->attach (state, x->id);

    if (y != nullptr)
        this->binding->attach (state, y->id);
}

//==============================================================================
template class XYControlContainer<XYControlView>;
template class XYControlContainer<FilterView>;
template class XYControlContainer<XYMidiView>;
template class XYControlContainer<TimeStopXYControlView>;
