#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>

//==============================================================================
/**
    A decorative oscilloscope: two rows of four sine curves in the kit's four
    signal colours, scrolling with time over a faint tinted background. The
    back row (row 1) is drawn first, in the darker twins of the colours and at
    full amplitude; the front row (row 0) over it in the plain colours at 0.4
    of the amplitude.

    A click pauses or resumes it. While it runs, a 16 ms timer advances the
    animation time by the milliseconds that passed and repaints; while it is
    paused, hidden or off the desktop the timer stops (behind a hidden parent
    its ticks do nothing), so a still oscilloscope repaints nothing, and it
    resumes from the phase where it stopped. Each frame's
    curves reuse one path's storage. Message thread.
*/
class MultiCurvesComponent : public juce::Component, private juce::Timer
{
public:
    MultiCurvesComponent();
    ~MultiCurvesComponent() override;

    //==============================================================================
    /** Pauses or resumes the animation (any button). */
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    /** mid := trunc (H / 2), x step := W / points, phase step := 4 pi / points. */
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    //==============================================================================
    /** The update step: unless paused, the animation time grows by the milliseconds given.
        Returns whether the picture moved. */
    bool advance (int elapsedMilliseconds) noexcept;

    bool isPaused() const noexcept { return paused; }
    void setPaused (bool shouldBePaused);
    /** The milliseconds animated so far (64-bit: no end in any lifetime). */
    int64_t getAnimationTime() const noexcept { return animationTime; }
    /** Whether the frame timer runs. */
    bool isAnimating() const noexcept { return isTimerRunning(); }

    /** The sine's phase B of curve j of row n at count c, for the current animation time. */
    float phaseAt (int row, int curve, int count) const noexcept;
    /** The amplitude of a row: 1 for row 1 (or every row when all are full), else 0.4. */
    float amplitudeOf (int row) const noexcept;
    /** The colour of curve j in row n: the plain colour in row 0, its darker twin in row 1. */
    juce::Colour colourOf (int row, int curve) const noexcept;
    /** The faint background fill. */
    static juce::Colour backgroundColour (float lightness) noexcept;

    /** The frame interval, in milliseconds. */
    static constexpr int frameIntervalMs = 16;

private:
    void timerCallback() override;
    void updateTimer();

    int64_t animationTime = 0;
    /** How far the curves have scrolled, in counts, kept within one whole turn of their phase
        (points / 2 counts): after months of animation the picture is as precise as after a second. */
    double scrolledCounts = 0.0;
    float backgroundLightness = 1.0f;
    bool paused = false;
    float points = 70.0f;
    int rows = 2;
    int curves = 4;
    float curvePhaseFactor = 0.4f;
    float rowPhaseFactor = 0.6f;
    float backAmplitude = 1.0f;
    float frontAmplitude = 0.4f;
    bool allRowsFull = false;
    float widthExtra = 0.5f;
    float speed = 5.0f;
    std::array<std::array<juce::Colour, 2>, 4> colours;
    float mid = 0.0f, xStep = 0.0f, phaseStep = 0.0f;
    juce::Path curvePath;
    juce::uint32 lastFrameTime = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiCurvesComponent)
};
