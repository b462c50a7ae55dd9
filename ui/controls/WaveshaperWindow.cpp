/*
 * Draws a waveshaper curve by sampling 201 inputs across -zoom..zoom and maps drags onto two host
 * parameters. setCurve and setZoom store their values and repaint. paint recomputes the grid
 * bounds every time, rebuilds the grid only when it has been cleared, and rebuilds the level line
 * and the curve on every call. setDragParameters must come before attach for dragging to work, and
 * a drag offsets the values captured at mouseDown, with ParameterWrite spanning the press to the
 * release.
 */
#include "ui/controls/WaveshaperWindow.h"

#include "engine/Parameter.h"
#include "ui/framework/RightPressEditRequest.h"
#include "ui/framework/ColourHelpers.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/Palette.h"

#include <algorithm>
#include <cmath>

namespace
{

/** Clamps an odd curve to -1 below and 1 above the unit range. */
float clippedOutside (float x, float inside) noexcept
{
    // Outside -1..1 the result is ±1 whatever the inner formula gives; for example, x = 1.2
    // returns 1.
    return x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : inside);
}

float sign (float x) noexcept
{
    // Returns 0 for 0, and also for NaN because both comparisons fail.
    return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f);
}
} // namespace

WaveshaperWindow::WaveshaperWindow() = default;
WaveshaperWindow::~WaveshaperWindow() = default;

//==============================================================================
void WaveshaperWindow::setDragParameters (Parameter* vertical, Parameter* horizontal) noexcept
{
    // Only stored; the host parameters are looked up in attach, so call this first.
    verticalParameter = vertical;
    horizontalParameter = horizontal;
}

void WaveshaperWindow::attach (juce::AudioProcessorValueTreeState& newState)
{
    state = &newState;
    // Cleared first, so a window lacking either drag parameter cannot drag, even if an earlier
    // attach had found hosts.
    verticalHost = nullptr;
    horizontalHost = nullptr;

    if (verticalParameter == nullptr || horizontalParameter == nullptr)
        return;

    // getParameter returns null for an unknown identifier, and canDrag then stays false.
    verticalHost = newState.getParameter (juce::String (verticalParameter->getIdentifier()));
    horizontalHost = newState.getParameter (juce::String (horizontalParameter->getIdentifier()));
}

void WaveshaperWindow::setCurve (int newType, float newLevel, float newAmount, float newRippleDepth, float newRippleRate)
{
    // For example, -3 becomes 0 and 20 becomes 11.
    curveType = std::clamp (newType, 0, curveTypeCount - 1);
    level = newLevel;
    amount = newAmount;
    rippleDepth = newRippleDepth;
    rippleRate = newRippleRate;
    repaint();
}

void WaveshaperWindow::setZoom (float newZoom)
{
    // A non-finite zoom falls back to 1.6 and values below 0.1 are raised to 0.1; the grid is
    // cleared because its lines depend on the zoom.
    zoom = std::isfinite (newZoom) ? std::max (newZoom, 0.1f) : 1.6f;
    gridPath.clear();
    repaint();
}

//==============================================================================
float WaveshaperWindow::shape (int type, float x, float a) noexcept
{
    // Types 5 and 7 are even, so outside the unit range they return 1 rather than clipping to ±1.
    const auto inside = std::abs (x) <= 1.0f;
    // k runs from 0.5 at amount 0 to 10.5 at amount 1 and sets how steep types 2 and 3 are.
    const auto k = 10.0f * a + 0.5f;

    switch (std::clamp (type, 0, curveTypeCount - 1))
    {
        case 0: return clippedOutside (x, x);
        case 1: return clippedOutside (x, 1.5f * (x - x * x * x / 3.0f));
        // Dividing by tanh(k) maps x = 1 to exactly 1, and larger inputs saturate towards
        // 1/tanh(k).
        case 2: return std::tanh (k * x) / std::tanh (k);
        // Both branches give 0 at x = 0; at x = 1 with k = 0.5 the result is about 0.39.
        case 3: return x > 0.0f ? 1.0f - std::exp (-k * x) : std::exp (k * x) - 1.0f;
        // Not clipped, so the sine keeps turning over beyond ±1.
        case 4: return std::sin (x * juce::MathConstants<float>::pi / 2.0f);
        case 5: return inside ? 2.0f * x * x - 1.0f : 1.0f;
        case 6: return clippedOutside (x, 4.0f * x * x * x - 3.0f * x);
        case 7: return inside ? 8.0f * std::pow (x, 4.0f) - 8.0f * x * x + 1.0f : 1.0f;
        case 8: return clippedOutside (x, 16.0f * std::pow (x, 5.0f) - 20.0f * x * x * x + 5.0f * x);
        case 9:
        {
            // At amount 0, b is 0 and the curve is the identity; for any b, x = 1 gives
            // (1-b)/(1+b-2b) = 1.
            const auto b = -0.98f * a;
            return (1.0f - b) * x / (1.0f + b - 2.0f * b * std::abs (x));
        }
        // The exponent falls from 1 (the identity) at amount 0 to 0.25 at amount 1.
        case 10: return sign (x) * std::pow (std::abs (x), 1.0f - 0.75f * a);
        default:
        {
            // Only type 11 reaches here, since the type is clamped into 0..11. At x = 0.5 the tilt
            // term is atan(2)/atan(2) + 1 = 2, so g = 1 - 0.3 × amount.
            const auto slope = 4.0f * a + 1.0f;
            const auto g = 1.0f - (std::atan (2.0f * x + 1.0f) / std::atan (2.0f) + 1.0f) * 0.15f * a;
            return g * std::atan (slope * x) / ((1.0f + 0.1f * a) * std::atan (slope));
        }
    }
}

float WaveshaperWindow::outputAtStep (int step) const noexcept
{
    // At zoom 1.6, step 100 gives x = 1.6, the right edge of the drawing.
    const auto x = (float) step * zoom / 100.0f;
    const auto c = shape (curveType, x, amount);

    // The bump adds up to 0.52 × amount over steps 0..33. At zoom 1.6, step 33 is x = 0.528, where
    // 6x·π/1.6 is close to 2π, so the bump ends near zero.
    if (curveType == 11)
        return step >= 0 && step <= 33 ? c + (1.0f - std::cos (6.0f * x * juce::MathConstants<float>::pi / 1.6f)) * 0.26f * amount : c;

    if (curveType == 10)
        return c;

    // The ripple is a sine of the shaped value rather than of x, so the number of waves follows
    // how far c travels; with depth 0 the shape is returned unchanged.
    return c + 0.3f * rippleDepth * std::sin ((5.0f * rippleRate + 0.1f) * 5.0f * juce::MathConstants<float>::pi * c);
}

juce::Point<float> WaveshaperWindow::pointOf (float input, float output) const noexcept
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // A curve that runs off to infinity is drawn along the edge of what a path can hold.
    const auto limit = 4.0f * zoom;
    // NaN lands on the centre line; at zoom 1.6, outputs are held within ±6.4, well outside the
    // window.
    output = std::isnan (output) ? 0.0f : std::clamp (output, -limit, limit);

    // Input -zoom maps to x = 0 and +zoom to x = w; output +zoom maps to y = 0, because screen y
    // grows downward.
    return { w * input / (2.0f * zoom) + w * 0.5f, h * 0.5f - output * h / (2.0f * zoom) };
}

//==============================================================================
void WaveshaperWindow::resized()
{
    // Cleared so that the grid, whose coordinates come from the size, is rebuilt at the next
    // paint.
    gridPath.clear();
    levelPath.clear();
    curvePath.clear();
}

void WaveshaperWindow::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // The grid edges are recomputed on every paint; gridBottom and gridTop also anchor the curve's
    // ends.
    centreX = w * 0.5f;
    centreY = h * 0.5f;
    // With w = 320 and zoom 1.6, the unit square spans 100 pixels either side of the centre, from
    // x = 60 to 260.
    gridLeft = centreX - w / (2.0f * zoom);
    gridRight = centreX + w / (2.0f * zoom);
    gridBottom = centreY + h / (2.0f * zoom);
    gridTop = centreY - h / (2.0f * zoom);

    // Rebuilt only after resized() or setZoom() has cleared it.
    if (gridPath.isEmpty())
    {
        gridPath.startNewSubPath (centreX, 0.0f);
        gridPath.lineTo (centreX, h);
        gridPath.startNewSubPath (0.0f, centreY);
        gridPath.lineTo (w, centreY);
        gridPath.startNewSubPath (gridLeft, 0.0f);
        gridPath.lineTo (gridLeft, h);
        gridPath.startNewSubPath (gridRight, 0.0f);
        gridPath.lineTo (gridRight, h);
        gridPath.startNewSubPath (0.0f, gridBottom);
        gridPath.lineTo (w, gridBottom);
        gridPath.startNewSubPath (0.0f, gridTop);
        gridPath.lineTo (w, gridTop);
    }

    g.setColour (juce::Colour (Palette::grey));
    g.strokePath (gridPath, juce::PathStrokeType (getHalfLineThickness()));

    // The level line needs only the vertical host; level is read as an output value and placed
    // through pointOf.
    if (verticalHost != nullptr)
    {
        const auto y = pointOf (0.0f, level).y;
        levelPath.clear();
        levelPath.startNewSubPath (0.0f, y);
        levelPath.lineTo (w, y);
        g.setColour (juce::Colour (Palette::white));
        g.strokePath (levelPath, juce::PathStrokeType (getLineThickness()));
    }

    curvePath.clear();
    // Reserves space ahead of the 201 sampled points and the two end anchors.
    curvePath.preallocateSpace (3 * 204);
    // The samples are joined to fixed anchors at the grid's bottom-left and top-right corners.
    curvePath.startNewSubPath (0.0f, gridBottom);

    // Steps run from -zoom to +zoom in input, one every zoom/100.
    for (int i = -100; i <= 100; ++i)
        curvePath.lineTo (pointOf ((float) i * zoom / 100.0f, outputAtStep (i)));

    curvePath.lineTo (w, gridTop);

    g.setColour (greyedWhen (accentColour, greyedOut));
    g.strokePath (curvePath, juce::PathStrokeType (1.5f * getLineThickness(), juce::PathStrokeType::curved,
                                                   juce::PathStrokeType::rounded));

    g.setColour (juce::Colour (Palette::white));
    g.drawRect (getLocalBounds().toFloat(), getHalfLineThickness());
}

//==============================================================================
void WaveshaperWindow::mouseDown (const juce::MouseEvent& event)
{
    // An edit press starts no gesture, which matches mouseUp ending none for it.
    if (RightPressEditRequest::isEditPress (event))
        return;

    // The gesture begins whenever a state is attached, even if no drag is possible, so the press
    // and its release stay paired.
    if (state != nullptr)
        write.begin (*state);

    if (! canDrag())
        return;

    pressX = event.x;
    pressY = event.y;
    // Captured in the parameters' own units, so the drag offsets below are in those units too.
    verticalAtPress = verticalHost->convertFrom0to1 (verticalHost->getValue());
    horizontalAtPress = horizontalHost->convertFrom0to1 (horizontalHost->getValue());
}

void WaveshaperWindow::mouseDrag (const juce::MouseEvent& event)
{
    if (RightPressEditRequest::isEditPress (event) || state == nullptr || ! canDrag())
        return;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // Guards the divisions below against a zero-sized window.
    if (w <= 0.0f || h <= 0.0f)
        return;

    // Dragging up raises the value. With h = 200 and zoom 1.6, half the height over the zoom is
    // 62.5 pixels, so moving 62.5 pixels up adds 100.
    write.assign (*state, *verticalHost,
                  verticalAtPress - (float) (event.y - pressY) / (h / (2.0f * zoom)) * 100.0f);
    // With w = 320 and zoom 1.6, a drag of 200 pixels to the right adds 1.
    write.assign (*state, *horizontalHost, horizontalAtPress + (float) (event.x - pressX) / (w / zoom));
}

void WaveshaperWindow::mouseUp (const juce::MouseEvent& event)
{
    if (! RightPressEditRequest::isEditPress (event))
        write.end();
}
