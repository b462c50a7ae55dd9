/*
 * Draws and edits one band on a vertical scale that maps B's normalisable range onto the height,
 * with the range end at the top. paint() reads A and B live from their host parameters. A press
 * picks which lines to grab and begins a write on the state; each drag assigns values through that
 * write, and a release clears the grab and ends the write. mouseMove applies the same catch rule
 * as a press, so the thickened lines show what a press would move. Edit presses start no drag.
 */
#include "ui/controls/MultibandCompressorBandView.h"

#include "ui/framework/RightPressEditRequest.h"
#include "ui/framework/ColourHelpers.h"
#include "ui/framework/DesignUnits.h"

#include <cmath>

MultibandCompressorBandView::MultibandCompressorBandView (const bool& meterShownToRead, const bool& areasShownToRead)
    : meterShown (meterShownToRead)
    , areasShown (areasShownToRead)
{
}

MultibandCompressorBandView::~MultibandCompressorBandView() = default;

void MultibandCompressorBandView::attach (juce::AudioProcessorValueTreeState& newState, juce::RangedAudioParameter* newA,
                                          juce::RangedAudioParameter* newB)
{
    state = &newState;
    a = newA;
    b = newB;
}

//==============================================================================
float MultibandCompressorBandView::plainValue (const juce::RangedAudioParameter& parameter) noexcept
{
    // The parameter's current value, converted to its own plain range.
    return parameter.convertFrom0to1 (parameter.getValue());
}

float MultibandCompressorBandView::normalised (float value) const noexcept
{
    if (b == nullptr || ! std::isfinite (value))
        return 0.0f;

    const auto& range = b->getNormalisableRange();

    // A zero-length or inverted range maps every value to 0, so no division by the range's length
    // is made.
    if (! (range.end > range.start))
        return 0.0f;

    // On a linear 0..100 range, 25 gives 0.25, drawn three quarters of the way down.
    return juce::jlimit (0.0f, 1.0f, range.convertTo0to1 (range.snapToLegalValue (value)));
}

float MultibandCompressorBandView::yOf (float value) const noexcept
{
    return (1.0f - normalised (value)) * (float) getHeight();
}

float MultibandCompressorBandView::valueAt (float y) const noexcept
{
    const auto height = (float) getHeight();

    if (b == nullptr || height <= 0.0f)
        return 0.0f;

    const auto& range = b->getNormalisableRange();
    // The inverse of yOf: with a height of 200 on a linear 0..100 range, y 50 gives 1 − 0.25 =
    // 0.75, which is 75. A y beyond either edge clamps to the range end or start.
    return range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, 1.0f - y / height)));
}

//==============================================================================
void MultibandCompressorBandView::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto thickness = getLineThickness();
    const juce::Colour white (Palette::white);

    if (isUsable())
    {
        const auto yA = yOf (plainValue (*a));
        const auto yB = yOf (plainValue (*b));

        if (areasShown)
        {
            g.setColour (brighterBy (accentColour, 0.4f).withAlpha (0.4f));
            // Below A, filled with the accent brightened; the area above B, next, uses the accent
            // darkened.
            g.fillRect (0.0f, yA, width, height - yA);
            g.setColour (darkerBy (accentColour, 0.4f).withAlpha (0.4f));
            g.fillRect (0.0f, 0.0f, width, yB);
        }

        g.setColour (white.withAlpha (greyedOut ? 0.5f : 1.0f));

        auto drawLine = [&] (float y, bool hovered)
        {
            const auto lineWidth = hovered && ! greyedOut ? 2.0f * thickness : thickness;
            g.fillRect (0.0f, y - 0.5f * lineWidth, width, lineWidth);
        };

        // B is drawn first, so A lies on top where the two lines meet.
        drawLine (yB, hoverB);
        drawLine (yA, hoverA);

        if (meterShown && ! greyedOut)
        {
            const auto meterWidth = 8.0f * thickness;
            const auto x = (width - meterWidth) / 2.0f;
            g.setColour (meterColour);
            // The bar reaches from its value's y down to the bottom, because height × normalised
            // equals height − yOf.
            g.fillRect (x, yOf (barValue), meterWidth, height * normalised (barValue));
            g.setColour (juce::Colour (Palette::orange));
            // The marker is a strip two thicknesses tall that hangs below the marker value's y.
            g.fillRect (x, yOf (markerValue), meterWidth, 2.0f * thickness);
        }
    }

    g.setColour (white);
    g.drawRect (getLocalBounds().toFloat(), getHalfLineThickness());
}

//==============================================================================
void MultibandCompressorBandView::mouseDown (const juce::MouseEvent& event)
{
    if (RightPressEditRequest::isEditPress (event) || ! isUsable())
        return;

    // Without a state no write begins, and mouseDrag then moves nothing.
    if (state != nullptr)
        write.begin (*state);

    pressValue = valueAt (event.position.y);
    const auto valueA = plainValue (*a);
    const auto valueB = plainValue (*b);
    grabbed.clear();

    // Distances are in scale units, not pixels. With A at 20 and B at 60, a press at 62 grabs B, a
    // press at 21 grabs A, and a press at 40 grabs both, B first.
    if (pressValue > valueB || std::abs (pressValue - valueB) <= catchDistance)
        grabbed.push_back ({ b, valueB });
    else if (pressValue < valueA || std::abs (pressValue - valueA) <= catchDistance)
        grabbed.push_back ({ a, valueA });
    else
        grabbed = { { b, valueB }, { a, valueA } };
}

void MultibandCompressorBandView::mouseDrag (const juce::MouseEvent& event)
{
    if (RightPressEditRequest::isEditPress (event) || state == nullptr || ! isUsable())
        return;

    // Travel is measured from the press and added to the values held at the press, so repeated
    // drags do not pile up rounding.
    const auto travelled = valueAt (event.position.y) - pressValue;

    for (const auto& grab : grabbed)
    {
        write.assign (*state, *grab.parameter, grab.valueAtPress + travelled);

        // A never ends above B: the moved line pushes the other one along.
        if (grab.parameter == b && plainValue (*b) < plainValue (*a))
            write.assign (*state, *a, plainValue (*b));
        else if (grab.parameter == a && plainValue (*a) > plainValue (*b))
            write.assign (*state, *b, plainValue (*a));
    }
}

void MultibandCompressorBandView::mouseUp (const juce::MouseEvent& event)
{
    if (RightPressEditRequest::isEditPress (event))
        return;

    grabbed.clear();
    write.end();
}

void MultibandCompressorBandView::mouseMove (const juce::MouseEvent& event)
{
    if (! isUsable())
        return;

    const auto value = valueAt (event.position.y);
    const auto valueA = plainValue (*a);
    const auto valueB = plainValue (*b);
    // Between the lines both are hovered; at or above B's catch zone only B is, and at or below
    // A's only A is.
    bool newHoverB = true, newHoverA = true;

    if (value > valueB || std::abs (value - valueB) <= catchDistance)
        newHoverA = false;
    else if (value < valueA || std::abs (value - valueA) <= catchDistance)
        newHoverB = false;

    // The view repaints only when the hover state changes.
    if (newHoverA != hoverA || newHoverB != hoverB)
    {
        hoverA = newHoverA;
        hoverB = newHoverB;
        repaint();
    }
}

void MultibandCompressorBandView::mouseExit (const juce::MouseEvent&)
{
    if (! hoverA && ! hoverB)
        return;

    hoverA = false;
    hoverB = false;
    repaint();
}
