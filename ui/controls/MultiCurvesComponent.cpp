/*
 * Animates and draws the oscilloscope. A frame timer, running only while unpaused and showing,
 * feeds the milliseconds that passed into advance(), which grows the scroll offset; paint() then
 * strokes every curve from that offset. updateTimer() is the one place the timer starts or stops,
 * and pause, visibility and hierarchy changes all go through it. resized() caches mid, the x step
 * and the phase step, which phaseAt() and paint() read. Until the first resize these are 0, so a
 * paint before it draws each curve flat at y 0.
 */
#include "ui/controls/MultiCurvesComponent.h"

#include "ui/framework/ColourHelpers.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/Palette.h"

#include <cmath>

namespace
{
} // namespace

MultiCurvesComponent::MultiCurvesComponent()
{
    setOpaque (false);

    // Each colour pair holds the plain colour at index 0, used by row 0, and its 0.4 darker twin
    // at index 1, used by row 1.
    const uint32_t plain[] = { Palette::defaultAccent, Palette::green, Palette::orange, Palette::coral };

    for (size_t j = 0; j < colours.size(); ++j)
        colours[j] = { juce::Colour (plain[j]), darkerBy (juce::Colour (plain[j]), 0.4f) };
}

MultiCurvesComponent::~MultiCurvesComponent()
{
    stopTimer();
}

//==============================================================================
void MultiCurvesComponent::mouseDown (const juce::MouseEvent&)
{
    setPaused (! paused);
}

void MultiCurvesComponent::setPaused (bool shouldBePaused)
{
    paused = shouldBePaused;
    updateTimer();
}

void MultiCurvesComponent::visibilityChanged()
{
    updateTimer();
}

void MultiCurvesComponent::parentHierarchyChanged()
{
    updateTimer();
}

void MultiCurvesComponent::updateTimer()
{
    const auto shouldRun = ! paused && isShowing();

    // Returning when nothing changes keeps a running timer from being restarted, which would reset
    // lastFrameTime and drop the time since its last tick.
    if (shouldRun == isTimerRunning())
        return;

    if (shouldRun)
    {
        // Time spent paused or off screen never reaches the animation.
        lastFrameTime = juce::Time::getMillisecondCounter();
        startTimer (frameIntervalMs);
    }
    else
    {
        stopTimer();
    }
}

void MultiCurvesComponent::timerCallback()
{
    const auto now = juce::Time::getMillisecondCounter();
    // The unsigned difference of two counter readings stays right even when the millisecond
    // counter wraps between them.
    const auto elapsed = (int) (now - lastFrameTime);
    // The stamp moves on even when nothing is drawn, so a hidden interval is dropped rather than
    // replayed later.
    lastFrameTime = now;

    // Behind a hidden parent nothing is seen: the picture waits where it is.
    if (! isShowing())
        return;

    if (advance (elapsed))
        repaint();
}

bool MultiCurvesComponent::advance (int elapsedMilliseconds) noexcept
{
    if (paused || elapsedMilliseconds <= 0)
        return false;

    animationTime += elapsedMilliseconds;

    // The curves move sqrt (speed) / 30 × 0.4 counts a millisecond; every points / 2 counts their
    // phase has turned once and the picture is the same again.
    const auto counts = std::sqrt ((double) speed) / 30.0 * 0.4 * (double) elapsedMilliseconds;
    // With speed 5 the rate is sqrt 5 / 30 × 0.4 ≈ 0.0298 counts per millisecond, so a 16 ms frame
    // adds about 0.48 counts. With 70 points the offset wraps at 35 counts, which is 35 × 4π / 70
    // = 2π.
    scrolledCounts = std::fmod (scrolledCounts + counts, (double) points / 2.0);
    return true;
}

//==============================================================================
void MultiCurvesComponent::resized()
{
    // Truncated to whole pixels: a height of 101 gives a mid of 50.
    mid = (float) (int) ((float) getHeight() / 2.0f);
    xStep = (float) getWidth() / points;
    // 4π spread over the points gives two whole sine periods across the width.
    phaseStep = juce::MathConstants<float>::pi * 2.0f * 2.0f / points;
}

float MultiCurvesComponent::phaseAt (int row, int curve, int count) const noexcept
{
    const auto offset = (float) scrolledCounts;
    // The row term shifts each row by −0.3 turn and the curve term shifts each curve by −0.05
    // turn. For row 1, curve 2 that is −0.4 turn, or −0.8π, before the count term is added.
    return juce::MathConstants<float>::pi * 2.0f * (-rowPhaseFactor * (float) row * 0.5f + (-curvePhaseFactor * (float) curve * 0.5f) / (float) curves)
           + ((float) count - offset) * phaseStep;
}

float MultiCurvesComponent::amplitudeOf (int row) const noexcept
{
    return row == 1 || allRowsFull ? backAmplitude : frontAmplitude;
}

juce::Colour MultiCurvesComponent::colourOf (int row, int curve) const noexcept
{
    return colours[(size_t) juce::jlimit (0, 3, curve)][row == 0 ? 0u : 1u];
}

juce::Colour MultiCurvesComponent::backgroundColour (float lightness) noexcept
{
    const auto dark = darkerBy (juce::Colour (Palette::defaultAccent), 0.4f);
    return brighterBy (dark, (30.0f - lightness) / 10.0f).withAlpha (0.05f);
}

void MultiCurvesComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();

    g.setColour (backgroundColour (backgroundLightness));
    g.fillAll();

    // With widthExtra 0.5, curves are stroked at 1.5 line thicknesses.
    const auto stroke = juce::PathStrokeType ((widthExtra + 1.0f) * getLineThickness());

    for (int n = rows - 1; n >= 0; --n)
    {
        const auto a = amplitudeOf (n);

        for (int j = curves - 1; j >= 0; --j)
        {
            curvePath.clear();
            // A curve has points + 3 segments: the start, points + 1 samples and the closing line
            // to the right edge.
            curvePath.preallocateSpace (3 * ((int) points + 3));
            curvePath.startNewSubPath (0.0f, mid);

            // c runs to points inclusive, so the last sample lands at x = points × xStep, the full
            // width.
            for (int c = 0; (float) c <= points; ++c)
                curvePath.lineTo ((float) c * xStep, mid + mid * a * std::sin (phaseAt (n, j, c)));

            curvePath.lineTo (w, mid);

            g.setColour (colourOf (n, j));
            g.strokePath (curvePath, stroke);
        }
    }

    g.setColour (juce::Colour (Palette::white));
    // The frame's thickness is truncated to whole pixels.
    g.drawRect (getLocalBounds().toFloat(), (float) (int) getLineThickness());
}
