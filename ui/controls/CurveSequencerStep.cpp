/*
 * Shows one sequencer step as a filled curve above a curve-kind footer, and carries parameter
 * values from any thread to the message thread. parameterChanged normalises the value over the
 * parameter's range or rounds the kind, stores it in an atomic and raises a flag with release
 * order. applyPendingChange, called by the owner's refresh, clears the flag with acquire order and
 * copies both pending values into the shown state. paint builds the curve from the kind, value and
 * end value through the static helpers curveEnds and makeCurvePath. startFlash and advanceFlash
 * run a countdown of editor ticks.
 */
#include "ui/controls/CurveSequencerStep.h"

#include "engine/Parameter.h"
#include "ui/controls/CurveSequencerStepDelegate.h"
#include "ui/framework/ColourHelpers.h"
#include "ui/framework/DesignUnits.h"

#include <cmath>

namespace
{

constexpr juce::uint8 strokeGreyedAlpha = 51;
constexpr juce::uint8 fillTopAlpha = 128, fillBottomAlpha = 51;
constexpr juce::uint8 fillTopGreyedAlpha = 51, fillBottomGreyedAlpha = 13;
constexpr juce::uint8 randomnessBarAlpha = 178;
// The flash's starting level: white drawn at 0.8 has alpha 204.
constexpr float flashPeak = 0.8f;

/** 0.5 sin (pi x - pi / 2) + 0.5: the S-curve of the sine-eased kind. */
float sineEase (float x) noexcept
{
    return 0.5f * std::sin (x * juce::MathConstants<float>::pi - juce::MathConstants<float>::pi / 2.0f) + 0.5f;
}
} // namespace

CurveSequencerStep::CurveSequencerStep (int index, Parameter& valueParameterToUse, Parameter* curveParameterToUse)
    : valueRef (std::make_unique<ParameterRef> (valueParameterToUse))
    , curveRef (curveParameterToUse != nullptr ? std::make_unique<ParameterRef> (*curveParameterToUse) : nullptr)
    , valueIdentifier (valueRef->id)
    , curveIdentifier (curveRef != nullptr ? juce::String (curveRef->id) : juce::String())
    , footer (std::make_unique<CurveSequencerStepFooter>())
    , valueMinimum (valueRef->minimum)
    , valueMaximum (valueRef->maximum)
    , valueParameter (valueParameterToUse)
    , curveParameter (curveParameterToUse)
    , stepIndex (index)
{
    // The grid above the steps takes every press, so the step lets clicks through.
    setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*footer);
}

CurveSequencerStep::~CurveSequencerStep() = default;

//==============================================================================
void CurveSequencerStep::attachToState (juce::AudioProcessorValueTreeState& state)
{
    valueHostParameter = binding.attach (state, valueRef->id);

    if (curveRef != nullptr)
        curveHostParameter = binding.attach (state, curveRef->id);

    // Shows at once whatever attaching delivered. Because this clears the flag, the next line
    // raises it again.
    applyPendingChange();
    changed.store (true, std::memory_order_release); // the owner's first refresh links the step before
}

void CurveSequencerStep::parameterChanged (const juce::String& identifier, float newValue)
{
    if (identifier == valueIdentifier)
    {
        const auto span = valueMaximum - valueMinimum;
        // Example: min -10, max 10 and a new value of 5 give 15 / 20 = 0.75; a zero span gives 0.
        pendingValue.store (span != 0.0f ? (newValue - valueMinimum) / span : 0.0f, std::memory_order_relaxed);
    }
    else if (curveIdentifier.isNotEmpty() && identifier == curveIdentifier)
    {
        // Rounded to the nearest kind: 2.6 becomes 3.
        pendingKind.store ((int) std::lround (newValue), std::memory_order_relaxed);
    }

    // The release comes after the relaxed stores, so a reader whose acquire sees the flag also
    // sees the new value or kind. The flag is raised for any identifier.
    changed.store (true, std::memory_order_release);
}

bool CurveSequencerStep::applyPendingChange()
{
    // The flag is cleared before reading, so a change arriving meanwhile raises it again and is
    // shown on the next call.
    if (! changed.exchange (false, std::memory_order_acquire))
        return false;

    // Both pending values are taken, whichever one changed, and each holds the latest of its kind.
    // This method does not repaint the value; the caller repaints, and setCurveKind repaints the
    // footer.
    value = pendingValue.load (std::memory_order_relaxed);

    if (curveRef != nullptr)
        setCurveKind (pendingKind.load (std::memory_order_relaxed));

    return true;
}

//==============================================================================
void CurveSequencerStep::startFlash (float lengthInTicks)
{
    // A non-finite length, or one under 1, becomes 1, which keeps the division in advanceFlash
    // away from zero.
    flashLength = std::isfinite (lengthInTicks) ? juce::jmax (lengthInTicks, 1.0f) : 1.0f;
    flashCounter = 0;
    flashOn = true;
}

bool CurveSequencerStep::advanceFlash()
{
    if (! flashOn)
        return false;

    const auto remaining = flashLength - (float) flashCounter;
    // Example with length 3: successive ticks give 0.8, 0.53, 0.27 and 0, then remaining -1 turns
    // the flash off. That last tick still returns true, so the step repaints without the flash.
    flashLevel = juce::jlimit (0.0f, flashPeak, remaining * flashPeak / flashLength);

    if (remaining < 0.0f)
    {
        flashLevel = 0.0f;
        flashOn = false;
        flashCounter = 0;
    }
    else
    {
        ++flashCounter;
    }

    return true;
}

//==============================================================================
void CurveSequencerStep::setStepHeightFactor (float factor)
{
    stepHeightFactor = factor;
    // Called directly, so the split between value area and footer moves with the factor.
    resized();
}

void CurveSequencerStep::setValue (float newValue)
{
    value = newValue;
    repaint();
}

void CurveSequencerStep::setEndValue (float newEndValue)
{
    endValue = newEndValue;
    repaint();
}

void CurveSequencerStep::setCurveKind (int kind)
{
    curveKind = kind;
    footer->curveKind = kind;
    footer->repaint();
}

void CurveSequencerStep::setRandomness (float newRandomness)
{
    randomness = newRandomness;
    repaint();
}

void CurveSequencerStep::setColour (juce::Colour newColour)
{
    colour = newColour;
    footer->colour = newColour;
    footer->repaint();
}

void CurveSequencerStep::setGreyedOut (bool shouldBeGreyedOut)
{
    greyedOut = shouldBeGreyedOut;
    footer->greyedOut = shouldBeGreyedOut;
    repaint();
    footer->repaint();
}

//==============================================================================
void CurveSequencerStep::resized()
{
    const auto height = (float) getHeight();
    // Example: height 200 and factor 0.88 give a value area 176 high, and a footer that starts at
    // y 176 and is 24 high.
    valueArea = { 0.0f, 0.0f, (float) getWidth(), stepHeightFactor * height };
    footer->setBounds (0, (int) (stepHeightFactor * height), getWidth(), (int) ((1.0f - stepHeightFactor) * height));
}

void CurveSequencerStep::paint (juce::Graphics& g)
{
    const auto h = valueArea.getHeight();
    const auto w = (float) getWidth();
    const auto t = getLineThickness();
    // The curve fills only the value area, and y = (1 - value) * h puts 1 at the top.
    const auto ends = curveEnds (curveKind, value, endValue);

    auto curve = makeCurvePath (curveKind, ends, w, h);
    g.setColour (greyedOut ? colour.withAlpha (strokeGreyedAlpha) : colour);
    g.strokePath (curve, juce::PathStrokeType (1.5f * t));

    // The stroked outline is closed through the bottom corners to fill the area under the curve.
    // The fill fades from half height down to the bottom.
    curve.lineTo (w, h);
    curve.lineTo (0.0f, h);
    curve.closeSubPath();
    g.setGradientFill (juce::ColourGradient (colour.withAlpha (greyedOut ? fillTopGreyedAlpha : fillTopAlpha), 0.0f, h / 2.0f,
                                             colour.withAlpha (greyedOut ? fillBottomGreyedAlpha : fillBottomAlpha), 0.0f, h,
                                             false));
    g.fillPath (curve);

    // A greyed step shows no flash: the editor keeps starting flashes while the sequencer is off,
    // and a flash caught half-way would otherwise stay lit until the step is enabled again.
    if (! greyedOut && flashLevel > 0.0f)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 1.0f, flashLevel) * 255.0f)));
        g.fillRect (getLocalBounds());
    }

    if (! greyedOut)
    {
        // The randomness bar is centred on the value and spans randomness times h. Example: value
        // 0.75, h 88 and randomness 0.5 give a bar from y 44 up to 0.
        const auto y = (1.0f - value) * h;
        juce::Path bar;
        bar.startNewSubPath (w / 2.0f, y + 0.5f * randomness * h);
        bar.lineTo (w / 2.0f, y - 0.5f * randomness * h);
        g.setColour (brighterBy (colour, 0.3f).withAlpha (randomnessBarAlpha));
        g.strokePath (bar, juce::PathStrokeType (8.0f * t, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

//==============================================================================
CurveSequencerStep::CurveEnds CurveSequencerStep::curveEnds (int kind, float stepValue, float stepEndValue) noexcept
{
    switch (kind)
    {
        case 1:
        case 4:  return { stepValue, stepEndValue };
        case 2:  return { stepValue, 1.0f };
        case 3:  return { 1.0f, stepValue };
        // Any other kind, negative ones included, draws flat at the value.
        default: return { stepValue, stepValue };
    }
}

float CurveSequencerStep::curveValueAt (int kind, CurveEnds ends, float x) noexcept
{
    // Only kind 4 is eased. Example: ends 0.2 and 0.8 at x 0.25 give 0.35 linear, but 0.2 + 0.146
    // * 0.6 ≈ 0.29 eased.
    const auto e = kind == 4 ? sineEase (x) : x;
    return (1.0f - e) * ends.start + e * ends.end;
}

juce::Path CurveSequencerStep::makeCurvePath (int kind, CurveEnds ends, float width, float height)
{
    juce::Path p;
    p.startNewSubPath (0.0f, (1.0f - ends.start) * height);

    if (kind == 4)
    {
        // 21 points from x 0 to 1 in steps of 0.05; the first repeats the start point.
        for (int i = 0; i <= 20; ++i)
        {
            const auto x = (float) i / 20.0f;
            p.lineTo (x * width, (1.0f - curveValueAt (kind, ends, x)) * height);
        }
    }

    // For the other kinds this is the only segment: a straight line from start to end, flat for
    // kind 0.
    p.lineTo (width, (1.0f - ends.end) * height);
    return p;
}
