#include "ui/controls/XYControlView.h"

#include "engine/Parameter.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/ParameterWrite.h"

namespace
{
/** value limited to lo..hi; the middle of the two when the span is empty (a pad smaller than its handle). */
float limitOrCentre (float lo, float hi, float value) noexcept
{
    return hi < lo ? 0.5f * (lo + hi) : juce::jlimit (lo, hi, value);
}

/** round (clamp (amount, 0, 1) × 255), as an alpha. */
juce::uint8 alphaOf (float amount) noexcept
{
    return (juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 1.0f, amount) * 255.0f);
}
} // namespace

XYControlView::XYControlView() = default;

XYControlView::~XYControlView() = default;

//==============================================================================
void XYControlView::setParameters (Parameter* newXParameter, Parameter* newYParameter)
{
    xParameter = newXParameter;
    yParameter = newYParameter;
    xReference = xParameter != nullptr ? std::make_unique<ParameterRef> (*xParameter) : nullptr;
    yReference = yParameter != nullptr ? std::make_unique<ParameterRef> (*yParameter) : nullptr;
}

void XYControlView::attach (juce::AudioProcessorValueTreeState& newState, juce::RangedAudioParameter* newXHost,
                            juce::RangedAudioParameter* newYHost, std::atomic<float>* newXDisplay,
                            std::atomic<float>* newYDisplay)
{
    state = &newState;
    xHost = newXHost;
    yHost = newYHost;
    xDisplay = newXDisplay;
    yDisplay = newYDisplay;
}

void XYControlView::valueChanged (const juce::String& identifier, float value) noexcept
{
    if (xReference != nullptr && identifier == xReference->id.c_str())
        xPosition.store (positionFromValue (value, *xReference), std::memory_order_relaxed);
    else if (yReference != nullptr && identifier == yReference->id.c_str())
        yPosition.store (positionFromValue (value, *yReference), std::memory_order_relaxed);

    repaintPending.store (true, std::memory_order_release);
}

void XYControlView::applyReleaseRule()
{
    // Outside a press (hold switched off) the return to rest is a gesture of its own, which belongs to
    // the undo step that switched hold off.
    const auto ownGesture = ! write.isOpen() && state != nullptr;

    if (ownGesture)
        write.begin (*state, ParameterWrite::Step::joinsLast);

    setPositions (restX, restY);
    setParameterFromPosition (restX, xHost, xReference.get());
    setParameterFromPosition (restY, yHost, yReference.get());

    if (ownGesture)
        write.end();

    repaint();
}

//==============================================================================
void XYControlView::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaintPending = true;
}

void XYControlView::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaintPending = true;
}

void XYControlView::mouseDown (const juce::MouseEvent& event)
{
    // A right press belongs to the container's edit request.
    if (event.mods.isRightButtonDown())
        return;

    if (state != nullptr)
        write.begin (*state);

    pressed = true;
    setFromPointer (event.position);
}

void XYControlView::mouseDrag (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;

    setFromPointer (event.position);
}

void XYControlView::mouseUp (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;

    if (! isHoldOn())
        applyReleaseRule();

    pressed = false;
    write.end();
}

void XYControlView::setFromPointer (juce::Point<float> position)
{
    if (! pressed)
        return;

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto x = width > 0.0f ? juce::jlimit (0.0f, 1.0f, position.x / width) : 0.0f;
    const auto y = height > 0.0f ? juce::jlimit (0.0f, 1.0f, 1.0f - position.y / height) : 0.0f;

    setPositions (x, y);
    setParameterFromPosition (x, xHost, xReference.get());
    setParameterFromPosition (y, yHost, yReference.get());
    repaint();
}

void XYControlView::setPositions (float x, float y) noexcept
{
    xPosition.store (x, std::memory_order_relaxed);
    yPosition.store (y, std::memory_order_relaxed);
}

//==============================================================================
void XYControlView::refresh()
{
    if (repaintPending.exchange (false))
        repaint();
}

void XYControlView::setParameterFromPosition (float position, juce::RangedAudioParameter* host, const ParameterRef* reference)
{
    if (state == nullptr || host == nullptr || reference == nullptr)
        return;

    write.assign (*state, *host, reference->fromPosition (position));
}

float XYControlView::positionFromValue (float value, const ParameterRef& reference) const noexcept
{
    return reference.toPosition (value);
}

//==============================================================================
void XYControlView::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto thickness = getLineThickness();
    const juce::Colour white (foregroundColour);

    if (! drawOnlyWhilePressed || pressed)
    {
        const auto x = getXPosition();
        const auto y = getYPosition();

        if (fill)
        {
            g.fillAll (accentColour.withAlpha (alphaOf (0.7f * x)));
            g.fillAll (white.withAlpha (alphaOf (0.7f * y)));
        }

        if (showHandle)
        {
            const auto size = thickness * (hovered ? 14.0f : 12.0f);
            const auto half = 0.5f * size;
            const auto cx = limitOrCentre (half, width - half, width * x);
            const auto cy = limitOrCentre (half, height - half, (1.0f - y) * height);

            if (! fill)
            {
                g.setColour (white.withAlpha ((juce::uint8) 0x4c));
                g.fillRect (cx - 0.5f * thickness, 0.0f, thickness, height);
                g.fillRect (0.0f, cy - 0.5f * thickness, width, thickness);
            }

            g.setColour (white);
            g.fillEllipse (cx - half, cy - half, size, size);
            g.setColour (accentColour);
            g.fillEllipse (cx - 0.45f * size, cy - 0.45f * size, 0.9f * size, 0.9f * size);
        }
    }

    g.setColour (white);
    g.drawRect (getLocalBounds().toFloat(), 0.5f * thickness);
}
