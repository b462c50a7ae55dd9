#pragma once

#include "ui/controls/SampleCursor.h"
#include "ui/controls/SampleCursorDelegate.h"
#include "ui/framework/UIView.h"

#include <memory>
#include <vector>

class SampleControlViewDelegate;

//==============================================================================
/**
    The top layer of the sample view: the three cursors (start, end and loop),
    the loop region between the loop and end cursors, and the zoom anchor line
    shown while the view is being zoomed.

    The loop region is a quadrilateral standing on the bottom edge: a rectangle
    with fade amount 0, a triangle with 1. Cursor 0 lies on top of the others.

    Clicks on the layer itself pass through to the view below; the cursors take
    theirs. Message thread only.
*/
class SampleControlView : public UIView, public SampleCursorDelegate
{
public:
    /** The cursors' colours, by index. */
    static constexpr juce::uint32 startCursorColour = 0xffff6759;
    static constexpr juce::uint32 endCursorColour = 0xffffcc00;
    static constexpr juce::uint32 loopCursorColour = 0xffffa600;
    /** The loop region's colour and the anchor line's colour. */
    static constexpr juce::uint32 loopRegionColour = 0x3300b8f8;
    static constexpr juce::uint32 anchorColour = 0xffffa600;

    /** The delegate (not owned) may be null. Allocates. */
    explicit SampleControlView (SampleControlViewDelegate* delegate);
    ~SampleControlView() override;

    //==============================================================================
    /** Passes a dragged cursor's position on to the delegate, lays the cursors out again and
        repaints, so that the cursor follows the pointer at once. */
    void cursorMoved (unsigned int index, float position) override;
    /** Tells the delegate that a cursor gesture begins. */
    void cursorPressed (unsigned int index) override;
    void cursorReleased (unsigned int index) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    /** Cursor `index` (0 start, 1 end, 2 loop), or null. */
    SampleCursor* getCursor (size_t index) const noexcept { return index < cursors.size() ? cursors[index].get() : nullptr; }
    int getCursorCount() const noexcept { return cursorCount; }
    /** The cursors' width in line thicknesses. */
    float getCursorWidth() const noexcept { return cursorWidth; }

    /** The zoom anchor, 0..1 of the width, and whether its line shows. */
    float anchor = 0.0f;
    bool anchorShown = false;
    /** Whether the loop region shows, and how far its top edge narrows (0..1). */
    bool loopRegionShown = false;
    float fadeAmount = 0.0f;

private:
    SampleControlViewDelegate* delegate;
    int cursorCount = 3;
    std::vector<std::unique_ptr<SampleCursor>> cursors;
    float cursorWidth = 7.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleControlView)
};
