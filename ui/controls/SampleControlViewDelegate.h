#pragma once

//==============================================================================
/**
    What the sample view's cursors ask of the control that owns them: each
    dragged cursor's new position (0..1), and the start and end of each cursor
    gesture.
    Message thread.
*/
class SampleControlViewDelegate
{
public:
    virtual ~SampleControlViewDelegate() = default;

    /** The start cursor was dragged to a position (0..1). */
    virtual void firstCursorMoved (float position) = 0;
    /** The end cursor was dragged to a position (0..1). */
    virtual void secondCursorMoved (float position) = 0;
    /** The loop cursor was dragged to a position (0..1). */
    virtual void thirdCursorMoved (float position) = 0;

    /** A cursor was pressed: what follows until its release is one gesture. */
    virtual void cursorGestureStarted() = 0;
    /** The pressed cursor was released: the gesture ends. */
    virtual void cursorGestureEnded() = 0;
};
