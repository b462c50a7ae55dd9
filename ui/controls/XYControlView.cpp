/*
 * Implements a one-handle pad that maps the pointer to two parameters on top of the pad-view
 * handle machinery. setParameters and attach fill the two slots. valueChanged stores a position
 * from any thread and raises repaintPending, which refresh() turns into a repaint on the message
 * thread. Right presses are left to the container; other releases apply the rest rule unless hold
 * is set, then end the press. paint draws fill, crosshair and handle from the current positions,
 * and always the outline.
 */
#include "ui/controls/XYControlView.h"

#include "engine/Parameter.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/RightPressEditRequest.h"

namespace
{
/** value limited to lo..hi; the middle of the two when the span is empty (a pad smaller than its handle). */
float limitOrCentre (float lo, float hi, float value) noexcept
{
    // Example: a pad 20 wide with a handle 24 wide gives lo 12 and hi 8, so the handle sits at 10.
    return hi < lo ? 0.5f * (lo + hi) : juce::jlimit (lo, hi, value);
}

/** round (clamp (amount, 0, 1) × 255), as an alpha. */
juce::uint8 alphaOf (float amount) noexcept
{
    // Out-of-range amounts clamp, so the alpha always stays within 0..255.
    return (juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 1.0f, amount) * 255.0f);
}
} // namespace

XYControlView::XYControlView()
    : PadView (2, { { xSlot, ySlot } })
{
}

XYControlView::~XYControlView() = default;

//==============================================================================
void XYControlView::setParameters (Parameter* xParameter, Parameter* yParameter)
{
    setSlotParameter (xSlot, xParameter);
    setSlotParameter (ySlot, yParameter);
}

void XYControlView::attach (juce::AudioProcessorValueTreeState& newState, juce::RangedAudioParameter* xHost,
                            juce::RangedAudioParameter* yHost, std::atomic<float>* newXDisplay,
                            std::atomic<float>* newYDisplay)
{
    // applyReleaseRule opens a gesture of its own only once this is set.
    state = &newState;
    setSlotHost (xSlot, xHost);
    setSlotHost (ySlot, yHost);
    xDisplay = newXDisplay;
    yDisplay = newYDisplay;
}

void XYControlView::valueChanged (const juce::String& identifier, float value) noexcept
{
    // The position is stored before the release store, so a refresh that sees the flag also sees
    // the new position.
    storePosition (identifier, value);
    repaintPending.store (true, std::memory_order_release);
}

void XYControlView::applyReleaseRule (ParameterWrite::Step outsideAPress)
{
    // Outside a press (hold switched off) the return to rest is a gesture of its own.
    const auto ownGesture = ! write.isOpen() && state != nullptr;

    if (ownGesture)
        write.begin (*state, outsideAPress);

    moveHandle (0, { restX, restY });

    if (ownGesture)
        write.end();

    // Repaints at once, because this runs on the message thread.
    repaint();
}

//==============================================================================
void XYControlView::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    // The handle is drawn larger while hovered; the next refresh redraws it.
    repaintPending = true;
}

void XYControlView::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaintPending = true;
}

// Index 0 is the only handle; -1 takes none.
int XYControlView::handleForPress (const juce::MouseEvent& event)
{
    // A right press belongs to the container's edit request.
    return RightPressEditRequest::isEditPress (event) ? -1 : 0;
}

void XYControlView::handleMoved (juce::Point<float>)
{
    repaint();
}

void XYControlView::mouseUp (const juce::MouseEvent& event)
{
    // A right release belongs to the edit request; it neither moves the pad nor ends a press.
    if (RightPressEditRequest::isEditPress (event))
        return;

    if (! isHoldOn())
        applyReleaseRule();

    endPress();
}

//==============================================================================
void XYControlView::refresh()
{
    // Exchange clears the flag in one step, so a change arriving after it sets the flag again for
    // the next refresh.
    if (repaintPending.exchange (false))
        repaint();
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
            // Two stacked fills: the accent colour by x and the foreground by y. Example: x = 0.5
            // gives 0.35 × 255 = 89.25, alpha 89.
            g.fillAll (accentColour.withAlpha (alphaOf (0.7f * x)));
            g.fillAll (white.withAlpha (alphaOf (0.7f * y)));
        }

        if (showHandle)
        {
            // The handle's diameter is 12 line thicknesses, or 14 while hovered.
            const auto size = thickness * (hovered ? 14.0f : 12.0f);
            const auto half = 0.5f * size;
            const auto cx = limitOrCentre (half, width - half, width * x);
            // y is flipped, so y = 1 maps to the top; limitOrCentre keeps the whole handle inside
            // the pad.
            const auto cy = limitOrCentre (half, height - half, (1.0f - y) * height);

            // The crosshair shows only without fill.
            if (! fill)
            {
                g.setColour (white.withAlpha ((juce::uint8) 0x4c));
                g.fillRect (cx - 0.5f * thickness, 0.0f, thickness, height);
                g.fillRect (0.0f, cy - 0.5f * thickness, width, thickness);
            }

            g.setColour (white);
            g.fillEllipse (cx - half, cy - half, size, size);
            g.setColour (accentColour);
            // The inner disc is 0.9 of the size, which leaves a foreground ring 0.05 of the size
            // wide.
            g.fillEllipse (cx - 0.45f * size, cy - 0.45f * size, 0.9f * size, 0.9f * size);
        }
    }

    g.setColour (white);
    // The outline is drawn outside the pressed condition, so it shows in every state.
    g.drawRect (getLocalBounds().toFloat(), 0.5f * thickness);
}
