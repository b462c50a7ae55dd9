/*
 * Handles the marker's press, drag and release, and draws it. A left press sets the pressed flag,
 * and both drag and release check that flag. As a result, the delegate hears of moves and of a
 * release only after it has heard of a press. While pressed, the marker is drawn in the accent
 * colour instead of its own.
 */
#include "ui/controls/SampleCursor.h"

#include "ui/controls/SampleCursorDelegate.h"
#include "ui/framework/DesignUnits.h"

SampleCursor::SampleCursor (Kind markerKind, juce::Colour markerColour, unsigned int markerIndex, SampleCursorDelegate* cursorDelegate)
    : kind (markerKind)
    , colour (markerColour)
    , index (markerIndex)
    , delegate (cursorDelegate)
{
}

SampleCursor::~SampleCursor() = default;

//==============================================================================
void SampleCursor::mouseDown (const juce::MouseEvent& event)
{
    // Other buttons leave the flag unset, so the drag and release that follow them are ignored
    // too.
    if (! event.mods.isLeftButtonDown())
        return;

    pressed = true;
    repaint();

    if (delegate != nullptr)
        delegate->cursorPressed (index);
}

void SampleCursor::mouseDrag (const juce::MouseEvent& event)
{
    auto* parent = getParentComponent();

    // A zero-width parent is rejected here because the position below divides by the parent's
    // width.
    if (! pressed || ! event.mods.isLeftButtonDown() || parent == nullptr || parent->getWidth() <= 0)
        return;

    const auto x = event.getEventRelativeTo (parent).position.x;
    // This measures the pointer in the parent's coordinates. For example, with a parent 400 wide,
    // x 100 gives 0.25 and x -20 is clamped to 0. The marker sets only its position here; moving
    // it on screen is left to the delegate.
    position = juce::jlimit (0.0f, 1.0f, x / (float) parent->getWidth());

    if (delegate != nullptr)
        delegate->cursorMoved (index, position);
}

void SampleCursor::mouseUp (const juce::MouseEvent&)
{
    // A release with no matching press sends no cursorReleased.
    if (! pressed)
        return;

    pressed = false;
    repaint();

    if (delegate != nullptr)
        delegate->cursorReleased (index);
}

//==============================================================================
void SampleCursor::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto shown = pressed ? juce::Colour (Palette::lightAccent) : colour;
    const auto isStart = kind == startMarker;

    juce::Path bracket;

    // The bracket's closed side is the upright edge, at x 0 for a start marker and at x width for
    // an end marker.
    if (isStart)
    {
        bracket.startNewSubPath (width, 0.0f);
        bracket.lineTo (0.0f, 0.0f);
        bracket.lineTo (0.0f, height);
        bracket.lineTo (width, height);
    }
    else
    {
        bracket.startNewSubPath (0.0f, 0.0f);
        bracket.lineTo (width, 0.0f);
        bracket.lineTo (width, height);
        bracket.lineTo (0.0f, height);
    }

    g.setColour (shown);
    g.strokePath (bracket, juce::PathStrokeType (2.0f * getLineThickness()));

    const auto edge = isStart ? 0.0f : width;
    const auto far = isStart ? width : 0.0f;
    // The gradient runs from full colour at the upright edge to transparent at the far edge,
    // across the whole bounds.
    g.setGradientFill (juce::ColourGradient (shown, edge, 0.0f, shown.withAlpha (0.0f), far, 0.0f, false));
    g.fillRect (getLocalBounds());
}
