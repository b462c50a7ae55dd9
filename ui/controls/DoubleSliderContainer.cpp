#include "ui/controls/DoubleSliderContainer.h"

#include "engine/Parameter.h"
#include "ui/controls/ContentArea.h"
#include "ui/framework/CamelCaseToLabel.h"
#include "ui/framework/UIContainerDelegate.h"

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
    if (! event.mods.isRightButtonDown() || delegate == nullptr)
        return;

    // A press on the container's own area arrives twice, directly and through its own
    // mouse listening: one press asks once.
    if (event.eventTime == lastRightPressTime)
        return;

    lastRightPressTime = event.eventTime;

    const auto& low = view->getLowReference();
    const auto& high = view->getHighReference();
    delegate->editRequested ({ ControlEditorEntry (juce::String (camelCaseToLabel (low.id)), &view->getLowParameter()),
                               ControlEditorEntry (juce::String (camelCaseToLabel (high.id)), &view->getHighParameter()) });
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
    view->attach (state, lowHost, highHost);
}

void DoubleSliderContainer::setGreyedOut (bool shouldBeGreyedOut)
{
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
