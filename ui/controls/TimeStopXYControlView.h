#pragma once

#include "ui/controls/XYControlView.h"

//==============================================================================
/**
    The time-stop pad: x sets the ramp curve, y the ramp duration, and pressing
    the pad holds the trigger parameter at 1 until release.

    A press writes x, y, then trigger 1; a drag moves x and y; the release
    writes trigger 0. A release that follows no press of the pad's own (the
    pad let go before it) writes nothing. The press and its drag are one
    gesture: one host gesture per parameter up to the release and one undo
    step, which restores curve and duration (the trigger is momentary and
    never enters the history).
    While the trigger is on, the pad shows the duration in milliseconds, a
    larger centre square and (at exactly 1) a preview of the ramp's shape,
    both from what the duration and curve parameters hold, wherever the pad's
    shown position is. A clock-like wedge reveals a
    spiral pictogram in proportion to the engine's time-stop speed, and while
    the engine holds the ramp the pad pulses and its status label says so.

    The trigger never stays on because the pad went away: when the pad is
    destroyed (its editor closing included), hidden, disabled or blocked by a
    modal window while pressed, it writes trigger 0 first.

    Speed and holding are written by the editor's status updater on the message
    thread. valueChanged() may run on any thread; everything else runs on the
    message thread.
*/
class TimeStopXYControlView : public XYControlView
{
public:
    TimeStopXYControlView();
    /** Releases the trigger when the pad is still pressed. */
    ~TimeStopXYControlView() override;

    //==============================================================================
    /** Gives the view its trigger parameter (not owned; may be null) and a range copy of it. Allocates. */
    void setTriggerParameter (Parameter* trigger);
    /** The trigger's host parameter in the attached state (null when the state has none). */
    void attachTrigger (juce::RangedAudioParameter* host) noexcept { triggerHost = host; }

    /** The engine's time-stop speed (1 = normal speed): how much of the pictogram shows. Repaints. */
    void setSpeed (float newSpeed);
    /** Whether the engine's ramp holds: restarts the pulse, sets the status text, repaints. */
    void setHolding (bool isHolding);

    //==============================================================================
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void enablementChanged() override;

    /** Repaints when a change is pending, and on every tick while holding (the pulse). Message thread. */
    void refresh() override;

    //==============================================================================
    /** The duration shown for a vertical position 0..1: trunc (y × 1950 + 50) then "ms", e.g. "1025ms"
        (within a microsecond below a whole millisecond counts as that millisecond). */
    static juce::String durationText (float yPosition);
    /** The exponent of the time-stop ramp's curve for a horizontal position 0..1. */
    static float curveExponent (float xPosition) noexcept;
    /** The alpha of the holding pulse after a number of repaints, about 51 to 153. */
    static juce::uint8 pulseAlpha (int frameCount) noexcept;
    /** The spiral in its 100 by 100 box. */
    static juce::Path makePictogram();

    float getSpeed() const noexcept { return speed; }
    bool isHolding() const noexcept { return holding; }
    int getFrameCounter() const noexcept { return frameCounter; }
    const juce::Label& getValueLabel() const noexcept { return valueLabel; }
    const juce::Label& getStatusLabel() const noexcept { return statusLabel; }
    const ParameterRef* getTriggerReference() const noexcept { return triggerReference.get(); }

    /** The status text while the engine holds. */
    static constexpr const char* holdingText = "HOLDING...";

protected:
    /** Writes trigger 1 after the press wrote x and y. */
    void pressBegan() override;

private:
    /** The trigger's current value in its own units (0 without a host parameter). */
    float getTriggerValue() const noexcept;
    /** The pad position of a parameter's current value; the shown position without the parameter. */
    float getParameterPosition (const juce::RangedAudioParameter* host, const ParameterRef* reference,
                                float shownPosition) const noexcept;
    /** Writes trigger 0, clears the shown position and the pressed mark. */
    void release();
    /** Releases when pressed but no longer able to receive the mouse release. */
    void releaseIfUnreachable();

    std::unique_ptr<ParameterRef> triggerReference;
    juce::RangedAudioParameter* triggerHost = nullptr;
    Parameter* triggerParameter = nullptr;
    float speed = -1.0f;
    bool holding = false;
    int frameCounter = 0;
    juce::Label valueLabel, statusLabel;
    juce::Path pictogram;
    float labelHeight = 0.0f, boxWidth = 0.0f, inset = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeStopXYControlView)
};
