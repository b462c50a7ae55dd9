#pragma once

#include "ui/framework/UIView.h"

class SampleCursorDelegate;

//==============================================================================
/**
    One draggable marker of the sample view: a bracket in its own colour, open
    towards the region it bounds, filled with a gradient that fades away from
    the bracket's upright edge.

    A start marker stands right of its position, an end marker left of it. A
    left press highlights the marker and tells the delegate; a drag moves it to
    the pointer (as a fraction of the parent's width, kept to 0..1) and tells
    the delegate the new position; the release ends the highlight.

    Message thread only.
*/
class SampleCursor : public UIView
{
public:
    /** Which side of its position the marker stands. */
    enum Kind
    {
        startMarker = 0,
        endMarker = 1
    };

    /** A marker of a kind, colour and index; the delegate (not owned) may be null. */
    SampleCursor (Kind kind, juce::Colour colour, unsigned int index, SampleCursorDelegate* delegate);
    ~SampleCursor() override;

    //==============================================================================
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    //==============================================================================
    Kind getKind() const noexcept { return kind; }
    unsigned int getIndex() const noexcept { return index; }
    bool isPressed() const noexcept { return pressed; }
    juce::Colour getColour() const noexcept { return colour; }

    /** The marker's place, 0..1 of the parent's width; the parent lays the marker out from it. */
    float position = 0.0f;

private:
    Kind kind;
    juce::Colour colour;
    unsigned int index;
    bool pressed = false;
    SampleCursorDelegate* delegate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleCursor)
};
