/*
 * Draws a two-thumb bar whose positions are note-linear between each parameter's minimum and
 * maximum, with a frequency readout at each end. Thumb positions are atomics written either by
 * setPositionFromValue from any thread or by mouse gestures; repaintPending tells refresh on the
 * message thread to update the labels and repaint. A press chooses the low thumb, the high thumb
 * or the whole band, and apply writes the values through write between begin and end on the
 * attached state.
 */
#include "ui/controls/DoubleSliderView.h"

#include "engine/NoteFrequency.h"
#include "engine/Parameter.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/RightPressEditRequest.h"
#include "ui/framework/Palette.h"

#include <cmath>

namespace
{
// The labels cover the bar and let clicks pass through to the view.
std::unique_ptr<juce::Label> makeValueLabel (juce::Justification justification)
{
    auto label = std::make_unique<juce::Label>();
    label->setJustificationType (justification);
    label->setColour (juce::Label::textColourId, juce::Colour (Palette::white));
    label->setInterceptsMouseClicks (false, false);
    return label;
}

float currentValue (const juce::RangedAudioParameter& host)
{
    return host.convertFrom0to1 (host.getValue());
}
} // namespace

DoubleSliderView::DoubleSliderView (Parameter& low, Parameter& high, SegmentColours segmentColours)
    : lowReference (std::make_unique<ParameterRef> (low))
    , highReference (std::make_unique<ParameterRef> (high))
    , lowParameter (low)
    , highParameter (high)
    , colours (segmentColours)
    , lowLabel (makeValueLabel (juce::Justification::centredLeft))
    , highLabel (makeValueLabel (juce::Justification::centredRight))
{
    addAndMakeVisible (*lowLabel);
    addAndMakeVisible (*highLabel);
}

DoubleSliderView::~DoubleSliderView() = default;

//==============================================================================
void DoubleSliderView::attach (juce::AudioProcessorValueTreeState& newState, juce::RangedAudioParameter* lowHost,
                               juce::RangedAudioParameter* highHost) noexcept
{
    state = &newState;
    lowHostParameter = lowHost;
    highHostParameter = highHost;
}

// Any identifier, even one matching neither parameter, still requests a repaint.
void DoubleSliderView::setPositionFromValue (const juce::String& identifier, float value) noexcept
{
    // Compared as UTF-8 in place: this may run on the audio thread.
    if (identifier == lowReference->id.c_str())
        lowPosition.store (positionOfValue (value, *lowReference), std::memory_order_relaxed);
    else if (identifier == highReference->id.c_str())
        highPosition.store (positionOfValue (value, *highReference), std::memory_order_relaxed);

    repaintPending.store (true, std::memory_order_release);
}

void DoubleSliderView::refresh()
{
    // Checking and clearing happen together, so a value stored after this line waits for the next
    // call.
    if (! repaintPending.exchange (false, std::memory_order_acquire))
        return;

    updateLabels();
    repaint();
}

void DoubleSliderView::updateLabels()
{
    if (! isBound())
        return;

    lowLabel->setText (hertzText (currentValue (*lowHostParameter)), juce::dontSendNotification);
    highLabel->setText (hertzText (currentValue (*highHostParameter)), juce::dontSendNotification);
}

//==============================================================================
float DoubleSliderView::positionOfValue (float hertz, const ParameterRef& reference) noexcept
{
    // A zero span gives position 0 rather than a division by zero; there is no clamp, so
    // frequencies outside the range give positions outside 0..1.
    const auto lowest = frequencyToNote (reference.minimum);
    const auto span = frequencyToNote (reference.maximum) - lowest;
    return span != 0.0f ? (frequencyToNote (hertz) - lowest) / span : 0.0f;
}

float DoubleSliderView::valueOfPosition (float position, const ParameterRef& reference) noexcept
{
    const auto lowest = frequencyToNote (reference.minimum);
    // The position is not clamped here; the inverse of positionOfValue.
    const auto note = lowest + position * (frequencyToNote (reference.maximum) - lowest);

    // 0 Hz at or below note -1500, note 1499's frequency above 1499.
    return noteToFrequency (note);
}

juce::String DoubleSliderView::hertzText (float hertz)
{
    // Rounded to whole hertz, so 439.6 becomes "440 Hz".
    return juce::String ((int) std::lround (hertz)) + " Hz";
}

//==============================================================================
void DoubleSliderView::mouseDown (const juce::MouseEvent& event)
{
    // The right button asks the container for the edit request; the view leaves it alone.
    if (RightPressEditRequest::isEditPress (event) || ! isBound() || getWidth() <= 0)
        return;

    // Opens the write gesture before the first value is written; mouseUp closes it.
    write.begin (*state);

    // p is the fraction of the width; during a drag outside the view it can leave 0..1.
    const auto p = event.position.x / (float) getWidth();
    const auto low = getLowPosition();
    const auto high = getHighPosition();
    const auto distanceToLow = std::abs (p - low);
    const auto distanceToHigh = std::abs (p - high);
    pressPosition = p;

    // A press inside the band and more than rangeGrabDistance from both thumbs drags the whole
    // band; the starting positions are kept for apply.
    if (low < p && p < high && distanceToLow > rangeGrabDistance && distanceToHigh > rangeGrabDistance)
    {
        dragMode = DragMode::bothThumbs;
        lowAtPress = low;
        highAtPress = high;
    }
    else
    {
        // Equal distances, thumbs on top of each other included, pick the high thumb.
        dragMode = distanceToLow < distanceToHigh ? DragMode::lowThumb : DragMode::highThumb;
    }

    // Applying on press makes a click jump the chosen thumb straight to the pointer.
    apply (event);
}

void DoubleSliderView::mouseDrag (const juce::MouseEvent& event)
{
    apply (event);
}

void DoubleSliderView::mouseUp (const juce::MouseEvent& event)
{
    // A right-button release writes nothing, but every release resets the mode and closes the
    // gesture.
    if (! RightPressEditRequest::isEditPress (event))
        apply (event);

    dragMode = DragMode::none;
    write.end();
}

void DoubleSliderView::apply (const juce::MouseEvent& event)
{
    if (dragMode == DragMode::none || ! isBound() || getWidth() <= 0)
        return;

    const auto p = event.position.x / (float) getWidth();

    switch (dragMode)
    {
        case DragMode::lowThumb:
            // The thumb stays on the bar; the parameter's range clamps the value written.
            lowPosition.store (juce::jlimit (0.0f, 1.0f, p), std::memory_order_relaxed);
            writeValue (*lowHostParameter, *lowReference, p);
            break;

        case DragMode::highThumb:
            highPosition.store (juce::jlimit (0.0f, 1.0f, p), std::memory_order_relaxed);
            writeValue (*highHostParameter, *highReference, p);
            break;

        case DragMode::bothThumbs:
        {
            // Against either end each thumb stops on its own, so the range shrinks.
            const auto shift = pressPosition - p;
            // With low 0.2, high 0.6, a press at 0.4 and the pointer at 0.9, the shift is -0.5, so
            // low becomes 0.7 and high 1.1, clamped to 1.0.
            const auto low = juce::jlimit (0.0f, 1.0f, lowAtPress - shift);
            const auto high = juce::jlimit (0.0f, 1.0f, highAtPress - shift);
            lowPosition.store (low, std::memory_order_relaxed);
            highPosition.store (high, std::memory_order_relaxed);
            writeValue (*lowHostParameter, *lowReference, low);
            writeValue (*highHostParameter, *highReference, high);
            break;
        }

        case DragMode::none:
            break;
    }
}

void DoubleSliderView::writeValue (juce::RangedAudioParameter& host, const ParameterRef& reference, float position)
{
    write.assign (*state, host, valueOfPosition (position, reference));
}

//==============================================================================
void DoubleSliderView::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto outlineThickness = 0.5f * getLineThickness();
    const auto white = juce::Colour (Palette::white);

    if (isBound())
    {
        // Positions scale to pixels; the middle width is floored at 0 in case low lies right of
        // high.
        const auto xl = w * getLowPosition();
        const auto xh = w * getHighPosition();

        g.setColour (colours[0]);
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, xl, h));
        g.setColour (greyedOut ? colours[1].withAlpha (greyedMiddleAlpha) : colours[1]);
        g.fillRect (juce::Rectangle<float> (xl, 0.0f, juce::jmax (xh - xl, 0.0f), h));
        g.setColour (colours[2]);
        g.fillRect (juce::Rectangle<float> (xh, 0.0f, w - xh, h));

        g.setColour (white);
        // Each thumb is 4 px wide, centred on its position and covering the middle 70% of the
        // height.
        g.fillRoundedRectangle (xl - 2.0f, 0.15f * h, 4.0f, 0.7f * h, 1.6f);
        g.fillRoundedRectangle (xh - 2.0f, 0.15f * h, 4.0f, 0.7f * h, 1.6f);
    }

    g.setColour (white);
    g.drawRect (getLocalBounds().toFloat(), outlineThickness);
}

void DoubleSliderView::resized()
{
    const auto font = getDesignFont();

    for (auto* label : { lowLabel.get(), highLabel.get() })
    {
        // Both labels cover the whole view; their justification keeps the low value on the left
        // and the high value on the right.
        label->setBounds (getLocalBounds());
        label->setFont (font);
    }
}
