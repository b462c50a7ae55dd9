#include "ui/controls/TimeStopXYControlView.h"

#include "engine/Parameter.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/InterfaceTypeface.h"
#include "ui/framework/RightPressEditRequest.h"

#include <array>
#include <cmath>

namespace
{
constexpr float shortestDurationMs = 50.0f;
constexpr float durationSpanMs = 1950.0f;
constexpr int rampPreviewSegments = 40;
constexpr juce::uint8 greyedAlpha = 102;

/** One cubic segment of the pictogram: first control point, second control point, end point. */
struct Segment
{
    float c1x, c1y, c2x, c2y, x, y;
};

// Two turns of a spiral band, starting at the top and winding leftwards.
constexpr float pictogramStartX = 49.8f, pictogramStartY = 20.27f;
constexpr std::array<Segment, 48> pictogramSegments { {
    { 47.77f, 20.19f, 45.74f, 20.29f, 43.72f, 20.59f }, { 41.71f, 20.89f, 39.73f, 21.39f, 37.8f, 22.07f },
    { 33.94f, 23.44f, 30.34f, 25.57f, 27.25f, 28.33f }, { 24.17f, 31.08f, 21.63f, 34.45f, 19.85f, 38.18f },
    { 18.96f, 40.05f, 18.26f, 42.02f, 17.75f, 44.04f }, { 17.25f, 46.06f, 16.95f, 48.14f, 16.87f, 50.24f },
    { 16.78f, 52.34f, 16.9f, 54.45f, 17.24f, 56.54f },  { 17.58f, 58.63f, 18.12f, 60.69f, 18.88f, 62.68f },
    { 20.39f, 66.67f, 22.74f, 70.41f, 25.77f, 73.59f }, { 28.8f, 76.77f, 32.49f, 79.39f, 36.6f, 81.23f },
    { 38.65f, 82.15f, 40.8f, 82.87f, 43.01f, 83.38f },  { 45.22f, 83.9f, 47.5f, 84.2f, 49.8f, 84.28f },
    { 52.1f, 84.37f, 54.41f, 84.24f, 56.69f, 83.88f },  { 58.97f, 83.53f, 61.23f, 82.95f, 63.41f, 82.17f },
    { 67.77f, 80.6f, 71.85f, 78.16f, 75.32f, 75.03f },  { 78.79f, 71.91f, 81.64f, 68.09f, 83.64f, 63.85f },
    { 84.63f, 61.74f, 85.42f, 59.52f, 85.97f, 57.23f }, { 86.53f, 54.95f, 86.85f, 52.6f, 86.94f, 50.23f },
    { 87.03f, 47.86f, 86.88f, 45.48f, 86.49f, 43.14f }, { 86.11f, 40.78f, 85.48f, 38.46f, 84.61f, 36.22f },
    { 82.89f, 31.72f, 80.23f, 27.54f, 76.81f, 23.98f }, { 73.4f, 20.42f, 69.25f, 17.5f, 64.63f, 15.46f },
    { 62.32f, 14.43f, 59.91f, 13.63f, 57.42f, 13.06f }, { 54.94f, 12.5f, 52.38f, 12.17f, 49.81f, 12.08f },
    { 52.38f, 12.0f, 54.96f, 12.15f, 57.52f, 12.56f },  { 60.07f, 12.96f, 62.59f, 13.61f, 65.03f, 14.51f },
    { 69.91f, 16.29f, 74.45f, 19.03f, 78.3f, 22.54f },  { 82.15f, 26.04f, 85.31f, 30.31f, 87.52f, 35.05f },
    { 88.62f, 37.41f, 89.49f, 39.9f, 90.09f, 42.44f },  { 90.7f, 44.99f, 91.05f, 47.61f, 91.14f, 50.23f },
    { 91.22f, 52.86f, 91.05f, 55.5f, 90.61f, 58.12f },  { 90.16f, 60.73f, 89.45f, 63.31f, 88.48f, 65.81f },
    { 86.54f, 70.8f, 83.57f, 75.43f, 79.77f, 79.37f },  { 75.97f, 83.3f, 71.35f, 86.53f, 66.22f, 88.78f },
    { 63.65f, 89.91f, 60.97f, 90.79f, 58.21f, 91.41f }, { 55.45f, 92.03f, 52.62f, 92.38f, 49.79f, 92.46f },
    { 46.95f, 92.55f, 44.09f, 92.37f, 41.26f, 91.91f }, { 38.43f, 91.45f, 35.64f, 90.72f, 32.95f, 89.73f },
    { 27.56f, 87.74f, 22.55f, 84.7f, 18.31f, 80.82f },  { 14.07f, 76.94f, 10.59f, 72.22f, 8.17f, 66.99f },
    { 6.96f, 64.37f, 6.01f, 61.63f, 5.35f, 58.81f },    { 4.69f, 56.0f, 4.31f, 53.12f, 4.22f, 50.23f },
    { 4.13f, 47.34f, 4.33f, 44.43f, 4.83f, 41.55f },    { 5.33f, 38.67f, 6.11f, 35.83f, 7.19f, 33.09f },
    { 9.34f, 27.6f, 12.63f, 22.51f, 16.82f, 18.2f },    { 21.0f, 13.89f, 26.09f, 10.35f, 31.73f, 7.9f },
    { 34.55f, 6.67f, 37.5f, 5.71f, 40.53f, 5.04f },     { 43.56f, 4.37f, 46.66f, 3.99f, 49.76f, 3.9f },
} };
} // namespace

TimeStopXYControlView::TimeStopXYControlView()
{
    showHandle = false;

    // The labels lie on the pad: presses go through them to the pad.
    for (auto* label : { &valueLabel, &statusLabel })
    {
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
    }
}

TimeStopXYControlView::~TimeStopXYControlView()
{
    if (pressed)
        release();
}

//==============================================================================
void TimeStopXYControlView::setTriggerParameter (Parameter* trigger)
{
    triggerParameter = trigger;
    triggerReference = trigger != nullptr ? std::make_unique<ParameterRef> (*trigger) : nullptr;
}

void TimeStopXYControlView::setSpeed (float newSpeed)
{
    speed = newSpeed;
    repaint();
}

void TimeStopXYControlView::setHolding (bool isHolding)
{
    holding = isHolding;
    frameCounter = 0;
    statusLabel.setText (isHolding ? holdingText : "", juce::dontSendNotification);
    repaint();
}

//==============================================================================
juce::String TimeStopXYControlView::durationText (float yPosition)
{
    // Whole milliseconds, cut rather than rounded; a position that float arithmetic leaves a
    // hair below a whole number (0.5 s comes back from its parameter as 499.99994 ms) still
    // counts as that number.
    constexpr double tolerance = 1.0e-3;
    return juce::String ((int) std::floor ((double) yPosition * durationSpanMs + shortestDurationMs + tolerance)) + "ms";
}

float TimeStopXYControlView::curveExponent (float xPosition) noexcept
{
    const auto e = (2.0f * xPosition - 1.0f) * 4.0f;
    return e > 0.0f ? 1.0f / (0.3f * e + 1.0f) : 1.0f - e;
}

juce::uint8 TimeStopXYControlView::pulseAlpha (int frameCount) noexcept
{
    const auto amount = (std::cos (0.4f * (float) frameCount) + 1.0f) * 0.2f + 0.2f;
    return (juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 1.0f, amount) * 255.0f);
}

juce::Path TimeStopXYControlView::makePictogram()
{
    juce::Path path;
    path.startNewSubPath (pictogramStartX, pictogramStartY);

    for (const auto& s : pictogramSegments)
        path.cubicTo (s.c1x, s.c1y, s.c2x, s.c2y, s.x, s.y);

    path.closeSubPath();
    return path;
}

float TimeStopXYControlView::getTriggerValue() const noexcept
{
    return triggerHost != nullptr ? triggerHost->convertFrom0to1 (triggerHost->getValue()) : 0.0f;
}

float TimeStopXYControlView::getParameterPosition (const juce::RangedAudioParameter* host, const ParameterRef* reference,
                                                   float shownPosition) const noexcept
{
    if (host == nullptr || reference == nullptr)
        return shownPosition;

    return positionFromValue (host->convertFrom0to1 (host->getValue()), *reference);
}

//==============================================================================
void TimeStopXYControlView::pressBegan()
{
    // The trigger is momentary: the processor never puts it into the undo history.
    if (state != nullptr && triggerHost != nullptr)
        write.assign (*state, *triggerHost, 1.0f);
}

void TimeStopXYControlView::mouseUp (const juce::MouseEvent& event)
{
    if (RightPressEditRequest::isEditPress (event))
    {
        pressed = false;
        return;
    }

    // A pad that let go already (its page switched, say) no longer holds the trigger: the host
    // may have set it since, and this release is no longer the pad's to write.
    if (! pressed)
        return;

    release();
    repaint();
}

void TimeStopXYControlView::mouseExit (const juce::MouseEvent& event)
{
    // While pressed the pad keeps the mouse until the release; an exit before it means that
    // a modal window took the mouse away, and the release may never reach the pad.
    if (pressed)
        release();

    XYControlView::mouseExit (event);
}

void TimeStopXYControlView::release()
{
    if (state != nullptr && triggerHost != nullptr)
        write.assign (*state, *triggerHost, 0.0f);

    setPositions (0.0f, 0.0f);
    endPress();
}

void TimeStopXYControlView::releaseIfUnreachable()
{
    if (pressed && (! isShowing() || ! isEnabled()))
    {
        release();
        repaint();
    }
}

void TimeStopXYControlView::visibilityChanged() { releaseIfUnreachable(); }
void TimeStopXYControlView::parentHierarchyChanged() { releaseIfUnreachable(); }
void TimeStopXYControlView::enablementChanged() { releaseIfUnreachable(); }

//==============================================================================
void TimeStopXYControlView::refresh()
{
    // A hidden window or page tells its pad nothing: look each tick.
    releaseIfUnreachable();

    const auto pending = repaintPending.exchange (false);

    if (pending || holding)
    {
        repaint();
        ++frameCounter;
    }
}

//==============================================================================
void TimeStopXYControlView::paint (juce::Graphics& g)
{
    XYControlView::paint (g);

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto thickness = getLineThickness();
    const juce::Colour white (foregroundColour);
    const auto trigger = getTriggerValue();

    // The holding pulse.
    if (holding)
        g.fillAll (white.withAlpha (pulseAlpha (frameCounter)));

    // The centre square, larger while triggered.
    const auto side = height / (trigger != 0.0f ? 3.4f : 3.6f);
    g.setColour (greyedOut ? white.withAlpha (greyedAlpha) : white);
    g.fillRoundedRectangle (juce::Rectangle<float> (side, side).withCentre ({ 0.5f * width, 0.5f * height }), 0.1f * side);

    // Duration and curve are what the parameters hold: the shown position goes back to 0 on every
    // release, while the host may trigger the pad with any duration and curve.
    const auto duration = getParameterPosition (getSlotHost (ySlot), getReference (ySlot), getYPosition());
    valueLabel.setText (trigger != 0.0f ? durationText (duration) : juce::String(), juce::dontSendNotification);

    // The ramp's shape for the current curve, in a box at the bottom left.
    if (trigger == 1.0f)
    {
        const auto b = labelHeight, w = boxWidth, l = inset;
        const auto k = curveExponent (getParameterPosition (getSlotHost (xSlot), getReference (xSlot), getXPosition()));

        juce::Path ramp;
        ramp.startNewSubPath (l, height - l);
        ramp.lineTo (l + w, height - l);
        ramp.lineTo (l + w, height - b - l);
        ramp.lineTo (l, height - b - l);
        ramp.lineTo (l, height - l);

        for (int i = 0; i <= rampPreviewSegments; ++i)
        {
            const auto f = (float) i / (float) rampPreviewSegments;
            ramp.lineTo (l + f * w, height - b - l + b * std::pow (f, k));
        }

        g.setColour (white);
        g.strokePath (ramp, juce::PathStrokeType (1.5f * thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // The pictogram shows through a wedge that turns clockwise from twelve o'clock with the speed.
    const juce::Point<float> centre (0.5f * width, 0.5f * height);
    juce::Path wedge;
    wedge.startNewSubPath (centre);
    wedge.addCentredArc (centre.x, centre.y, 0.5f * width, 0.5f * height, 0.0f, 0.0f,
                         speed * juce::MathConstants<float>::twoPi);
    wedge.closeSubPath();
    g.reduceClipRegion (wedge);

    if (pictogram.isEmpty())
        pictogram = makePictogram();

    const auto toView = juce::AffineTransform::scale (height / 100.0f).translated (0.5f * (width - height), 0.0f);
    g.setColour (greyedOut ? accentColour.withAlpha (greyedAlpha) : accentColour);
    g.fillPath (pictogram, toView);
}

void TimeStopXYControlView::resized()
{
    pictogram.clear();

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    labelHeight = 0.1f * height;
    boxWidth = 0.16f * width;
    inset = 0.015f * width;

    valueLabel.setBounds (0, (int) (height - 2.0f * labelHeight - inset), (int) (2.0f * boxWidth), (int) labelHeight);
    statusLabel.setBounds (0, (int) (height - labelHeight - inset), (int) (2.0f * boxWidth), (int) labelHeight);
    valueLabel.setFont (InterfaceTypeface::light (0.7f * labelHeight));
    statusLabel.setFont (InterfaceTypeface::light (0.8f * labelHeight));
}
