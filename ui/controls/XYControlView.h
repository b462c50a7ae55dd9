#pragma once

#include "ui/controls/PadView.h"

#include <atomic>

class Parameter;

//==============================================================================
/**
    A pad with one handle that edits two parameters at once: x by the
    horizontal and y by the vertical pointer position (y = 1 at the top).

    A press other than a right press begins one gesture (one host gesture per
    parameter up to the release, one undo step) and writes both parameters; a
    drag writes them again on every move; the release returns the pad to its
    rest position (and writes that) unless hold is set, then ends the gesture.
    While pressed (or always, with draw-only-while-pressed off) the pad is
    filled in proportion to x and y and shows a round handle; its outline
    always shows.

    Positions and the repaint flag are atomics: valueChanged() may run on any
    thread (host automation), everything else on the message thread.
*/
class XYControlView : public PadView
{
public:
    /** The slots of the two parameters. */
    enum Slot : int
    {
        xSlot,
        ySlot
    };

    XYControlView();
    ~XYControlView() override;

    //==============================================================================
    /** Gives the view its two parameters (not owned) and a range copy of each; either may be
        null, and a missing one is never written. Message thread; allocates. */
    void setParameters (Parameter* xParameter, Parameter* yParameter);

    /** What the view needs of the state once its container is attached: the state, the host
        parameters of x and y (null when the state has none) and the kernel's display values of
        both indices (null when there are none). Message thread. */
    void attach (juce::AudioProcessorValueTreeState& state, juce::RangedAudioParameter* xHost,
                 juce::RangedAudioParameter* yHost, std::atomic<float>* xDisplay, std::atomic<float>* yDisplay);

    /** A parameter of the pad changed: moves the matching position and asks for a repaint at the
        next refresh; other identifiers only ask for the repaint. Any thread; never allocates. */
    void valueChanged (const juce::String& identifier, float value) noexcept;

    /** Moves the pad to its rest position, writes both parameters from it and repaints: within
        the press's gesture, or outside one as a gesture of its own, whose step says where it goes
        in the undo history: joinsLast when the user's own click switched hold off, hostOnly when
        something else did. Message thread. */
    void applyReleaseRule (ParameterWrite::Step outsideAPress = ParameterWrite::Step::joinsLast);

    //==============================================================================
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    //==============================================================================
    /** Repaints when a change is pending, then clears the flag. Message thread. */
    virtual void refresh();

    //==============================================================================
    /** The pad's positions, 0..1 (y = 1 at the top). Any thread. */
    float getXPosition() const noexcept { return getHandlePosition (0).x; }
    float getYPosition() const noexcept { return getHandlePosition (0).y; }

    bool isHovered() const noexcept { return hovered; }
    bool isRepaintPending() const noexcept { return repaintPending.load (std::memory_order_relaxed); }

    /** When set, the release leaves the pad where it is. Any thread. */
    bool isHoldOn() const noexcept { return hold.load (std::memory_order_relaxed); }
    /** Sets hold and returns the previous setting. Any thread; never allocates. */
    bool exchangeHold (bool shouldHold) noexcept { return hold.exchange (shouldHold); }

    /** The pad's foreground colour. */
    static constexpr juce::uint32 foregroundColour = 0xffffffff;

protected:
    /** Every press but a right press takes the handle. */
    int handleForPress (const juce::MouseEvent& event) override;
    /** Repaints at once. */
    void handleMoved (juce::Point<float> pointer) override;
    /** Sets both positions. Message thread. */
    void setPositions (float x, float y) noexcept { setHandlePosition (0, { x, y }); }

    std::atomic<float>* xDisplay = nullptr;
    std::atomic<float>* yDisplay = nullptr;
    std::atomic<bool> repaintPending { false };
    float restX = 0.0f, restY = 0.0f;
    bool showHandle = true;
    bool drawOnlyWhilePressed = true;
    bool fill = true;
    std::atomic<bool> hold { false };
    bool hovered = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYControlView)
};
