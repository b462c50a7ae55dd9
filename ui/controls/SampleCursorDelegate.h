#pragma once

//==============================================================================
/**
    What a sample cursor tells the view that holds it. Message thread.
*/
class SampleCursorDelegate
{
public:
    virtual ~SampleCursorDelegate() = default;

    /** Cursor `index` was dragged to a position (0..1 of its parent's width). */
    virtual void cursorMoved (unsigned int index, float position) = 0;

    /** Cursor `index` was pressed with the left button: a drag may follow. */
    virtual void cursorPressed (unsigned int index) = 0;

    /** Cursor `index`, pressed, was released. */
    virtual void cursorReleased (unsigned int index) = 0;
};
