#pragma once

#include "ui/framework/ParameterWrite.h"
#include "ui/framework/UIView.h"

#include <juce_audio_processors/juce_audio_processors.h>

class Parameter;

//==============================================================================
/**
    A waveshaper's transfer curve, output against input, over a grey grid of
    the unit range: the drawing spans inputs and outputs from -zoom to +zoom
    (1.6 at construction, so the unit square takes 62.5 % of each side).

    Twelve curve types are known (0 to 11: hard clip, soft clip, tanh,
    exponential, sine, the Chebyshev polynomials 2 to 5, a rational curve,
    a power curve and an arctangent with a bump); most add a ripple. What the
    window shows is set with setCurve() by the product that uses it; a type
    computed from a parameter is clamped into the twelve known ones.

    With its two drag parameters the window also draws the level as a white
    line, and a drag changes the vertical-drag parameter by 100 per half
    window height (over the zoom) and the horizontal one by one per window
    width over the zoom, from their values at the press, as one undo step per
    press. The curve path is rebuilt on every paint into storage kept from
    the last one. Message thread.
*/
class WaveshaperWindow : public UIView
{
public:
    WaveshaperWindow();
    ~WaveshaperWindow() override;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    /** Clears the three paths. */
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    /** The release ends the drag's gesture. */
    void mouseUp (const juce::MouseEvent& event) override;

    //==============================================================================
    /** The parameters a vertical and a horizontal drag change (not owned; may be null). */
    void setDragParameters (Parameter* vertical, Parameter* horizontal) noexcept;
    /** Keeps the state and, when both drag parameters are set, their host parameters. */
    void attach (juce::AudioProcessorValueTreeState& state);

    /** Sets what the window draws: the curve type (clamped into 0..11), the level line, the
        amount A, the ripple depth R and rate Q. Repaints. */
    void setCurve (int curveType, float level, float amount, float rippleDepth, float rippleRate);
    /** The input and output range drawn, -zoom..zoom (at least 0.1). Repaints. */
    void setZoom (float newZoom);

    int getCurveType() const noexcept { return curveType; }
    float getZoom() const noexcept { return zoom; }
    bool canDrag() const noexcept { return verticalHost != nullptr && horizontalHost != nullptr; }

    //==============================================================================
    /** The number of curve types. */
    static constexpr int curveTypeCount = 12;

    /** The shape c(x) of a curve type (clamped into 0..11) with amount A, without ripple or bump. */
    static float shape (int curveType, float x, float amount) noexcept;

    /** The drawn output at drawing step i (-100..100, input x = i × zoom / 100): the shape, the
        ripple of types 0 to 9 and the bump of type 11 over steps 0 to 33. */
    float outputAtStep (int step) const noexcept;

    /** The point of an input and an output in the window's current size. */
    juce::Point<float> pointOf (float input, float output) const noexcept;

private:
    juce::AudioProcessorValueTreeState* state = nullptr;
    ParameterWrite write;
    Parameter* verticalParameter = nullptr;
    Parameter* horizontalParameter = nullptr;
    juce::RangedAudioParameter* verticalHost = nullptr;
    juce::RangedAudioParameter* horizontalHost = nullptr;
    int curveType = 0;
    float level = 0.0f;
    float amount = 1.0f;
    float rippleDepth = 0.0f;
    float rippleRate = 0.0f;
    float zoom = 1.6f;
    float centreX = 0.0f, centreY = 0.0f;
    float gridLeft = 0.0f, gridRight = 0.0f, gridBottom = 0.0f, gridTop = 0.0f;
    juce::Path gridPath, levelPath, curvePath;
    int pressX = 0, pressY = 0;
    float verticalAtPress = 0.0f, horizontalAtPress = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveshaperWindow)
};
