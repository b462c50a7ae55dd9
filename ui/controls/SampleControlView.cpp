/*
 * Places three sample cursors over a view, forwards their moves and gestures to the delegate by
 * index, and paints the loop region between cursors 2 and 1 and an optional anchor line.
 */
#include "ui/controls/SampleControlView.h"

#include "ui/controls/SampleControlViewDelegate.h"
#include "ui/framework/DesignUnits.h"

SampleControlView::SampleControlView (SampleControlViewDelegate* controlDelegate)
    : delegate (controlDelegate)
{
    // The view itself lets clicks through; only its cursors take them.
    setInterceptsMouseClicks (false, true);

    cursors.push_back (std::make_unique<SampleCursor> (SampleCursor::startMarker, juce::Colour (startCursorColour), 0u, this));
    cursors.push_back (std::make_unique<SampleCursor> (SampleCursor::endMarker, juce::Colour (endCursorColour), 1u, this));
    cursors.push_back (std::make_unique<SampleCursor> (SampleCursor::startMarker, juce::Colour (loopCursorColour), 2u, this));

    // Last first, so that cursor 0 lies on top.
    for (auto it = cursors.rbegin(); it != cursors.rend(); ++it)
        addAndMakeVisible (**it);
}

SampleControlView::~SampleControlView() = default;

//==============================================================================
void SampleControlView::cursorMoved (unsigned int index, float position)
{
    if (delegate != nullptr)
    {
        switch (index)
        {
            case 0: delegate->firstCursorMoved (position); break;
            case 1: delegate->secondCursorMoved (position); break;
            case 2: delegate->thirdCursorMoved (position); break;
            default: break;
        }
    }

    // Positions drive both the layout and the loop region, so each move lays out and repaints.
    resized();
    repaint();
}

void SampleControlView::cursorPressed (unsigned int)
{
    if (delegate != nullptr)
        delegate->cursorGestureStarted();
}

void SampleControlView::cursorReleased (unsigned int)
{
    if (delegate != nullptr)
        delegate->cursorGestureEnded();
}

//==============================================================================
void SampleControlView::resized()
{
    const auto width = (float) getWidth();
    const auto cursorPixels = cursorWidth * getLineThickness();

    for (auto& marker : cursors)
    {
        // An end marker sits left of its position so its right edge meets it: width 400, position
        // 0.5 and a 6-pixel cursor give x 194.
        const auto x = width * marker->position - (marker->getKind() == SampleCursor::endMarker ? cursorPixels : 0.0f);
        marker->setBounds ((int) x, 0, (int) cursorPixels, getHeight());
    }
}

void SampleControlView::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    if (loopRegionShown)
    {
        const auto a = cursors[2]->position;
        const auto b = cursors[1]->position;
        // The region narrows at the top by the fade on each side: positions 0.2 and 0.6 on a
        // 400-pixel view with fadeAmount 0.5 give a fade of 40, so the bottom spans 80..240 and
        // the top 120..200.
        const auto fade = (b - a) * width * 0.5f * fadeAmount;

        juce::Path region;
        region.startNewSubPath (width * a, height);
        region.lineTo (width * b, height);
        region.lineTo (width * b - fade, 0.0f);
        region.lineTo (width * a + fade, 0.0f);
        region.closeSubPath();

        g.setColour (juce::Colour (loopRegionColour));
        g.fillPath (region);
    }

    if (anchorShown)
    {
        g.setColour (juce::Colour (anchorColour));
        g.drawLine (width * anchor, 0.0f, width * anchor, height, getLineThickness());
    }
}
