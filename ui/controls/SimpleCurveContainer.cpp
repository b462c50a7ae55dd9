/*
 * Hosts the bend curve view and, when a form parameter is given, a small radio group in the
 * bottom-right corner that picks the curve's form. attachToState wires everything together. It
 * finds k's host parameter and plain default, the kernel's live value for k and the points entry's
 * display values, and hands them to the view. It also starts listening to k and the form through
 * the binding. parameterChanged may run on any thread and only marks the view dirty or switches
 * its form; refresh on the message thread then lets the view and the radio repaint.
 */
#include "ui/controls/SimpleCurveContainer.h"

#include "engine/Parameter.h"
#include "engine/ParameterUI.h"
#include "ui/controls/ContentArea.h"
#include "ui/framework/DisplayBinding.h"

#include <cmath>

SimpleCurveContainer::SimpleCurveContainer (Parameter* k, std::string label, ParameterUI* pointsEntry, Parameter* formParameter)
    : UIContainer (k, label)
    , view (std::make_unique<SimpleCurveView>())
    , points (pointsEntry)
    , form (formParameter)
{
    addAndMakeVisible (*view);
    view->accentColour = accentColour;

    if (form != nullptr)
    {
        radio = std::make_unique<RadioContainer> (form, std::move (label), std::vector<std::string>());
        // Button texts longer than three characters are cut to three.
        radio->getButtonLookAndFeel().maximumTextLength = 3;
        radio->hideCaption();
        radio->setAccentColour (accentColour);
        addAndMakeVisible (*radio);
    }

    refreshFlag = true;
}

SimpleCurveContainer::~SimpleCurveContainer() = default;

//==============================================================================
void SimpleCurveContainer::resized()
{
    UIContainer::resized();

    const auto area = getContentArea (*this);
    view->setBounds (area);

    if (radio == nullptr)
        return;

    // With a content area of 200 by 100 and two buttons, the radio is 40 wide and 50 high, and its
    // bottom-right corner sits on the area's.
    const auto width = 0.2f * (float) area.getWidth();
    const auto height = (float) radio->getNumButtons() * 0.25f * (float) area.getHeight();
    radio->setBounds (juce::Rectangle<float> ((float) area.getRight() - width, (float) area.getBottom() - height, width, height)
                          .toNearestInt());
}

void SimpleCurveContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    // The base holds the parameter by a more general type. A pointer that is not a Parameter
    // leaves k null, so the view gets no host parameter, a default of 0 and no live value.
    auto* k = dynamic_cast<Parameter*> (parameter);
    juce::RangedAudioParameter* kHost = nullptr;
    auto defaultK = 0.0f;
    std::atomic<float>* live = nullptr;

    if (k != nullptr)
    {
        // attach can return null when the state has no parameter with that identifier. The default
        // then stays at 0.
        kHost = binding.attach (state, k->getIdentifier());

        if (kHost != nullptr)
        {
            const auto& range = kHost->getNormalisableRange();
            // The host's default is normalised. Converting it to the plain range and snapping it
            // gives the value a double click writes back.
            defaultK = range.snapToLegalValue (range.convertFrom0to1 (kHost->getDefaultValue()));
        }

        // The live value only when the kernel publishes one for k.
        DisplayBinding display;
        display.attach (state, k->getIndex(), 1);
        live = display.getValues();
    }

    std::atomic<float>* pointValues = nullptr;
    auto pointCount = 0;

    if (points != nullptr)
    {
        DisplayBinding display;
        display.attach (state, points->getIndex(), 1);
        pointValues = display.getValues();
        // Capped at the view's maximum, so an entry publishing 20 values marks only the first 16.
        // It is 0 when nothing is published.
        pointCount = pointValues != nullptr ? juce::jmin (display.getCount(), SimpleCurveView::maximumPoints) : 0;
    }

    // This runs even without k, so the view still gets the state and the points and can draw its
    // frame.
    view->attach (state, kHost, defaultK, live, pointValues, pointCount);

    if (radio != nullptr)
    {
        radio->attachToState (state);
        // Attaching hands over the form's current value, which sets the form.
        binding.attach (state, form->getIdentifier());
    }
}

void SimpleCurveContainer::setAccentColour (juce::Colour colour)
{
    UIContainer::setAccentColour (colour);
    view->accentColour = colour;

    if (radio != nullptr)
        radio->setAccentColour (colour);
}

void SimpleCurveContainer::setGreyedOut (bool shouldBeGreyedOut)
{
    UIContainer::setGreyedOut (shouldBeGreyedOut);
    view->greyedOut = shouldBeGreyedOut;

    if (radio != nullptr)
        radio->setGreyedOut (shouldBeGreyedOut);
}

void SimpleCurveContainer::refresh()
{
    view->refresh();

    if (radio != nullptr)
        radio->refresh();
}

void SimpleCurveContainer::parameterChanged (const juce::String& identifier, float value)
{
    // The stored identifier is a std::string, so it is compared through c_str with the host's
    // juce::String.
    if (parameter != nullptr && identifier == parameter->getIdentifier().c_str())
    {
        view->markDirty();
    }
    else if (form != nullptr && radio != nullptr && identifier == form->getIdentifier().c_str())
    {
        // The raw value is rounded before the test: 0.4 gives the unipolar form and 0.6 the
        // bipolar one.
        view->setBipolar (std::round (value) != 0.0f);
        view->markDirty();
    }
}
