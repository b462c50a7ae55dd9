#pragma once

#include "ui/framework/UIView.h"

//==============================================================================
/**
    A view that zooms and pans one content component horizontally with a
    single left-button drag: dragging down enlarges the content (up to
    `maximumZoom` view widths), dragging up shrinks it (down to the view's
    width), and moving sideways pans it. While zooming, the content point that
    lay under the pointer stays under it, and the content always covers the
    whole view.

    The pointer is hidden during the drag and comes back at the height where
    the drag began. Subclasses set `content` and hear of the gesture through
    three hooks. Message thread only.
*/
class ZoomAndPanView : public UIView
{
public:
    ZoomAndPanView();
    ~ZoomAndPanView() override;

    //==============================================================================
    /** A left press began a gesture. */
    virtual void dragStarted() {}
    /** The gesture ended. */
    virtual void dragEnded() {}
    /** The visible part of the content changed: start and end as fractions of the content's
        width, and the anchor (0..1 of the content) that stayed under the pointer. */
    virtual void visibleRangeChanged (float start, float end, float anchor) { juce::ignoreUnused (start, end, anchor); }

    //==============================================================================
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void resized() override;

    /** Sets the content to offset 0 and scale 1 (the whole content in view) and lays it out. */
    void resetTransform();

    /** Where the pointer is put back when a drag ends at a screen position: there sideways, at
        the height of the press; both in the units of the events' screen positions, whatever the
        desktop's global scale. */
    juce::Point<float> getPointerReturnPosition (juce::Point<float> releaseScreenPosition) const noexcept;

    //==============================================================================
    /** The content's left edge as a fraction of the view width (0 or negative). */
    float getOffsetX() const noexcept { return offsetX; }
    /** The content's width in view widths (1 to maximumZoom). */
    float getScaleX() const noexcept { return scaleX; }

    /** The largest content width, in view widths. */
    float maximumZoom = 10.0f;
    /** The zoom change per view height dragged, relative to the current zoom. */
    float zoomSpeed = 3.0f;

protected:
    /** Applies the pointer's movement since the last event to the transform, lays the content
        out and reports the visible range. */
    void update();

    /** The component that is moved and sized (not owned; set by the subclass). */
    juce::Component* content = nullptr;

private:
    /** Whether the view sits in a real window, where the system pointer can be moved. */
    bool hasNativeWindow() const;

    float pressX = 0.0f, pressY = 0.0f;
    float currentX = 0.0f, currentY = 0.0f;
    float offsetX = 0.0f, offsetY = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float pressScreenX = 0.0f, pressScreenY = 0.0f;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoomAndPanView)
};
