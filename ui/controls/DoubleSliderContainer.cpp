/*
 * Puts a DoubleSliderView under a caption and forwards work to it. The container owns the view,
 * registers both parameters with the state through binding and hands the view the resulting hosts.
 * It sends listener notifications to the view's thumb positions and passes refresh calls on for
 * redrawing.
 */
#include "ui/controls/DoubleSliderContainer.h"

#include "engine/Parameter.h"
#include "ui/controls/ContentArea.h"

DoubleSliderContainer::DoubleSliderContainer (Parameter& lowParameter, Parameter& highParameter, std::string label,
                                              DoubleSliderView::SegmentColours segmentColours)
    : UIContainer (&lowParameter, std::move (label))
    , view (std::make_unique<DoubleSliderView> (lowParameter, highParameter, segmentColours))
{
    addAndMakeVisible (*view);
    refreshFlag = true;
}

DoubleSliderContainer::~DoubleSliderContainer() = default;

//==============================================================================
void DoubleSliderContainer::mouseDown (const juce::MouseEvent& event)
{
    // The edit request always lists the low parameter first, then the high one.
    editRequest.handle (event, delegate, { &view->getLowParameter(), &view->getHighParameter() });
}

void DoubleSliderContainer::resized()
{
    UIContainer::resized();
    view->setBounds (getContentArea (*this));
}

void DoubleSliderContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    auto* lowHost = binding.attach (state, view->getLowReference().id);
    auto* highHost = binding.attach (state, view->getHighReference().id);
    // The view is attached only after both parameters are registered.
    view->attach (state, lowHost, highHost);
}

void DoubleSliderContainer::setGreyedOut (bool shouldBeGreyedOut)
{
    // The flag is set before the base call, so the repaint it triggers already sees it.
    view->greyedOut = shouldBeGreyedOut;
    UIContainer::setGreyedOut (shouldBeGreyedOut);
}

void DoubleSliderContainer::refresh()
{
    view->refresh();
}

void DoubleSliderContainer::parameterChanged (const juce::String& parameterID, float newValue)
{
    view->setPositionFromValue (parameterID, newValue);
}
