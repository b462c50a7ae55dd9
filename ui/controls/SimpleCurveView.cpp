/*
 * Draws and edits the bend curve. attach hands in the host parameter, its plain default and
 * pointers to the engine's live value and point values. refresh, on the message thread, copies
 * changed point and live values into local fields and repaints only when dirty was set, either by
 * those changes or by any other thread. paint strokes the cached curve for the current k, a
 * fainter live curve when that differs, the marked points and a frame. The mouse handlers turn a
 * diagonal drag into one parameter gesture through write, begun on press and ended on release.
 */
#include "ui/controls/SimpleCurveView.h"

#include "ui/framework/RightPressEditRequest.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/DisplayBinding.h"

#include <algorithm>
#include <cmath>

namespace
{
// One over the square root of two, which projects a mouse move onto the 45-degree diagonal.
constexpr float halfRootTwo = 0.7071f;
constexpr int curveSteps = 100;

/** k a hair inside -1..1, where the bend is defined; 0 for a value that is not a number. */
float drawableK (float k) noexcept
{
    constexpr float limit = 0.9999f;
    // The clamp keeps the denominators of bend and unbend away from zero. At k = 1, for example,
    // bend's denominator 2 - 2|h| vanishes at h = 1, and at k = -1 it vanishes at h = 0.
    return std::isfinite (k) ? juce::jlimit (-limit, limit, k) : 0.0f;
}
} // namespace

SimpleCurveView::SimpleCurveView() = default;

SimpleCurveView::~SimpleCurveView() = default;

//==============================================================================
void SimpleCurveView::attach (juce::AudioProcessorValueTreeState& newState, juce::RangedAudioParameter* newK, float newDefaultK,
                              std::atomic<float>* newLive, std::atomic<float>* newPoints, int newPointCount)
{
    state = &newState;
    k = newK;
    defaultK = newDefaultK;
    live = newLive;
    pointSource = newPoints;
    // Clamped to 0..maximumPoints, and forced to 0 without a source, so refresh and paint never
    // index past either the source or the local array.
    pointCount = newPoints != nullptr ? juce::jlimit (0, maximumPoints, newPointCount) : 0;
    markDirty();
}

float SimpleCurveView::currentK() const noexcept
{
    // The host parameter holds a normalised value; the curve works in k's plain range. Without k
    // the curve is straight.
    return k != nullptr ? k->convertFrom0to1 (k->getValue()) : 0.0f;
}

void SimpleCurveView::refresh()
{
    for (int i = 0; i < pointCount; ++i)
    {
        const auto current = pointSource[i].load (std::memory_order_relaxed);

        // Each changed point is copied into the local array, which is what paint reads, so drawing
        // never touches the engine's atomics.
        if (DisplayBinding::differs (points[(size_t) i], current))
        {
            points[(size_t) i] = current;
            markDirty();
        }
    }

    if (live != nullptr)
    {
        const auto current = live->load (std::memory_order_relaxed);

        if (DisplayBinding::differs (lastLive, current))
        {
            lastLive = current;

            if (k != nullptr)
            {
                const auto& range = k->getNormalisableRange();
                // The live value arrives normalised. A non-finite value counts as 0 and the result
                // is clamped to 0..1, so 1.3 becomes k's maximum, before conversion to the plain
                // range and snapping.
                liveK = range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, std::isfinite (current) ? current : 0.0f)));
            }

            markDirty();
        }
    }

    // The exchange reads and clears the flag in one step. A markDirty from another thread that
    // lands after it is kept for the next refresh rather than lost.
    if (dirty.exchange (false, std::memory_order_acq_rel))
        repaint();
}

//==============================================================================
float SimpleCurveView::bend (float h, float k) noexcept
{
    k = drawableK (k);
    // Worked example: h = 0.5 and k = 0.5 give (0.5 - 0.25) / (0.5 - 0.5 + 1) = 0.25. At k = 0 the
    // result is h itself.
    return (h - h * k) / (k - 2.0f * k * std::abs (h) + 1.0f);
}

float SimpleCurveView::unbend (float t, float k) noexcept
{
    k = drawableK (k);
    // Worked example: t = 0.25 and k = 0.5 give 0.375 / 0.75 = 0.5, recovering the h of bend's
    // example.
    return (k + 1.0f) * t / (2.0f * k * std::abs (t) + (1.0f - k));
}

juce::Path SimpleCurveView::makeCurve (float width, float height, float k, bool bipolar)
{
    // In the bipolar form bend runs from -1 to 1, so halving the scale maps -1 to the bottom edge
    // and 1 to the top. For example, h = -1 gives y = height * 0.5 * 2 = height.
    const auto scale = bipolar ? 0.5f : 1.0f;

    juce::Path path;
    path.startNewSubPath (0.0f, height);

    for (int i = 0; i < curveSteps; ++i)
    {
        const auto g = (float) i / (float) curveSteps;
        const auto h = bipolar ? 2.0f * g - 1.0f : g;
        path.lineTo (width * g, height * scale * (1.0f - bend (h, k)));
    }

    // The loop stops one step short of g = 1; the closing segment ends exactly on the top-right
    // corner.
    path.lineTo (width, 0.0f);
    return path;
}

juce::Point<float> SimpleCurveView::pointPosition (float width, float height, float t, float k, bool bipolar) noexcept
{
    const auto u = unbend (t, k);
    // The bipolar form maps both u and t from -1..1 to 0..1. At k = 0, t = 0 is marked at the
    // view's centre.
    return { width * (bipolar ? u / 2.0f + 0.5f : u), height * (1.0f - (bipolar ? t / 2.0f + 0.5f : t)) };
}

const juce::Path& SimpleCurveView::CachedCurve::get (float newK, float newWidth, float newHeight, bool newBipolar, int& rebuildCount)
{
    // A change is detected by exact comparison. The empty-path test also catches an unused cache
    // whose stored inputs happen to match.
    if (newK != k || newWidth != width || newHeight != height || newBipolar != bipolar || path.isEmpty())
    {
        path = makeCurve (newWidth, newHeight, newK, newBipolar);
        k = newK;
        width = newWidth;
        height = newHeight;
        bipolar = newBipolar;
        ++rebuildCount;
    }

    return path;
}

//==============================================================================
void SimpleCurveView::strokeCurve (juce::Graphics& g, const juce::Path& path, float alpha, bool highlightable)
{
    // A hover thickens only the main curve, never the live one.
    const auto width = (hovered && highlightable ? 2.2f : 1.8f) * getLineThickness();
    g.setColour (accentColour.withAlpha (greyedOut ? 0.1f : alpha));
    g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void SimpleCurveView::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto form = isBipolar();
    const auto kNow = currentK();

    strokeCurve (g, curve.get (kNow, width, height, form, rebuilds), 0.5f, true);

    // The live curve is drawn only when a live value is published and it differs from k.
    if (live != nullptr && liveK != kNow)
        strokeCurve (g, liveCurve.get (liveK, width, height, form, rebuilds), 0.2f, false);

    if (pointCount > 0)
    {
        // The dots use the current k, so they sit on the main curve rather than the live one.
        const auto diameter = 5.0f * getLineThickness();
        g.setColour (accentColour.withAlpha (greyedOut ? 0.4f : 1.0f));

        for (int i = 0; i < pointCount; ++i)
        {
            const auto t = points[(size_t) i];

            // Outside -1..1 (or not a number): not marked.
            if (! (t >= -1.0f && t <= 1.0f))
                continue;

            // Equal values are marked once.
            if (std::find (points.begin(), points.begin() + i, t) != points.begin() + i)
                continue;

            const auto centre = pointPosition (width, height, t, kNow, form);
            g.fillEllipse (centre.x - 0.5f * diameter, centre.y - 0.5f * diameter, diameter, diameter);
        }
    }

    // The frame is drawn last so it sits over the curves.
    g.setColour (juce::Colour (Palette::white).withAlpha (greyedOut ? 0.4f : 1.0f));
    g.drawRect (getLocalBounds().toFloat(), getHalfLineThickness());
}

void SimpleCurveView::resized()
{
    markDirty();
}

//==============================================================================
void SimpleCurveView::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    markDirty();
}

void SimpleCurveView::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    markDirty();
}

void SimpleCurveView::mouseDown (const juce::MouseEvent& event)
{
    if (RightPressEditRequest::isEditPress (event))
        return;

    // Without a state no gesture begins, and mouseDrag writes nothing either.
    if (state != nullptr)
        write.begin (*state);

    pressPosition = event.getPosition();
    startK = currentK();
}

void SimpleCurveView::mouseDrag (const juce::MouseEvent& event)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto length = std::sqrt (width * width + height * height);

    // A zero-sized view has no diagonal to scale by, so the drag is ignored.
    if (RightPressEditRequest::isEditPress (event) || state == nullptr || k == nullptr || length <= 0.0f)
        return;

    // A move of 10 right and 10 down projects to about 14.1 pixels along the diagonal. In a 300 by
    // 400 view the diagonal is 500, so k rises by 14.1 / 250, about 0.057. Moving up-left lowers
    // k.
    const auto moved = halfRootTwo * (float) (event.x + event.y) - halfRootTwo * (float) (pressPosition.x + pressPosition.y);
    write.assign (*state, *k, startK + moved / (length / 2.0f));
}

void SimpleCurveView::mouseUp (const juce::MouseEvent& event)
{
    if (! RightPressEditRequest::isEditPress (event))
        write.end();
}

void SimpleCurveView::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (RightPressEditRequest::isEditPress (event) || state == nullptr || k == nullptr)
        return;

    // After the second release: a gesture of its own.
    write.assign (*state, *k, defaultK);
}
