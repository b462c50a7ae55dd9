/*
 * Draws a compressor's transfer curve from five engine values and turns drags into changes to two
 * parameters. followDisplayValues copies the audio thread's atomics into lastValues and signals
 * when the curve must be rebuilt. makeCurve and barShare read only that copy. A drag is one
 * ParameterWrite gesture, from mouseDown to mouseUp, measured from the press position and the
 * parameters' snapped values at the press.
 */
#include "ui/controls/CompressorWindow.h"

#include "ui/framework/RightPressEditRequest.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/DisplayBinding.h"

#include <cmath>

namespace
{
// Equal to cos 45°; it projects a drag onto the two screen diagonals.
constexpr float diagonal = 0.7071f;

/** A parameter's current value as 0..1, after snapping to a legal value. */
float snappedNormalised (const juce::RangedAudioParameter& parameter)
{
    const auto& range = parameter.getNormalisableRange();
    // The value goes through the real range and back, so a drag starts from the nearest legal
    // value.
    return range.convertTo0to1 (range.snapToLegalValue (range.convertFrom0to1 (parameter.getValue())));
}

/** Sets a parameter to its range's value at a 0..1 position, snapped, within a gesture. */
void assignAt (ParameterWrite& write, juce::AudioProcessorValueTreeState& state, juce::RangedAudioParameter& parameter,
               float position)
{
    const auto& range = parameter.getNormalisableRange();
    // Clamping first pins the parameter at a range end when the drag goes past it.
    write.assign (state, parameter, range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, position))));
}
} // namespace

CompressorWindow::CompressorWindow() = default;

CompressorWindow::~CompressorWindow() = default;

//==============================================================================
void CompressorWindow::attach (juce::AudioProcessorValueTreeState& newState, std::atomic<float>* newDisplayValues,
                               juce::RangedAudioParameter* parameterA, juce::RangedAudioParameter* parameterB)
{
    state = &newState;
    displayValues = newDisplayValues;
    a = parameterA;
    b = parameterB;
}

bool CompressorWindow::followDisplayValues() noexcept
{
    // With no display values, nothing is followed and no repaint is asked for.
    if (displayValues == nullptr)
        return false;

    auto changed = false;

    for (size_t k = 0; k < lastValues.size(); ++k)
    {
        const auto current = displayValues[k].load (std::memory_order_relaxed);

        if (DisplayBinding::differs (lastValues[k], current))
        {
            lastValues[k] = current;
            changed = true;

            // The meter moves the level bar only; every other value shapes the curve.
            if (k != (size_t) meter)
                curveChanged();
        }
    }

    return changed;
}

//==============================================================================
juce::Path CompressorWindow::makeTransferCurve (float width, float height, const std::array<float, valueCount>& values)
{
    // t maps the threshold in dB to a 0..1 share of the axis: -levelSpan gives 0 and 0 dB gives 1.
    // k is the knee half-width on the same scale.
    const auto t = (values[threshold] + levelSpan) / levelSpan;
    const auto k = values[kneeWidth] / levelSpan;
    const auto s = values[slope];
    // The makeup gain becomes a pixel offset that lifts every point of the curve.
    const auto m = height * values[makeupGain] / levelSpan;

    juce::Path path;
    path.startNewSubPath (0.0f, height - m);
    path.lineTo (width * (t - k), height * (1.0f - (t - k)) - m);
    // The curve follows the diagonal up to the knee, bends through the threshold point, then
    // continues at slope s. For example, t = 0.5, k = 0.1 and s = 0.5 with no makeup give points
    // at (0.4w, 0.6h), (0.6w, 0.45h) and (w, 0.25h).
    path.quadraticTo (width * t, height * (1.0f - t) - m, width * (t + k), height * (1.0f - t - k * s) - m);
    path.lineTo (width, height * (1.0f - t) * (1.0f - s) - m);
    return path;
}

float CompressorWindow::meterShare (float meterValue) noexcept
{
    // A NaN or infinite meter value gives an empty bar.
    if (! std::isfinite (meterValue))
        return 0.0f;

    // For example, a meter value of 100 gives 1, 60 gives 1 - 0.75 = 0.25, and anything at or
    // below about 46.7 gives 0.
    return 1.0f - juce::jlimit (0.0f, 1.0f, 1.5f * (1.0f - (meterValue - 20.0f) / 80.0f));
}

juce::Path CompressorWindow::makeCurve (float width, float height) const
{
    // A value that is not a number draws as 0 rather than break the path.
    auto finite = lastValues;

    for (auto& v : finite)
        if (! std::isfinite (v))
            v = 0.0f;

    return makeTransferCurve (width, height, finite);
}

float CompressorWindow::barShare() const noexcept
{
    return meterShare (lastValues[meter]);
}

//==============================================================================
void CompressorWindow::mouseDown (const juce::MouseEvent& event)
{
    // A right press is left to the edit request and begins no gesture; mouseUp skips it in the
    // same way.
    if (RightPressEditRequest::isEditPress (event))
        return;

    if (state != nullptr)
        write.begin (*state);

    pressPosition = event.getPosition();

    // The start values are stored so that each drag step is an offset from the values at the
    // press.
    if (a != nullptr)
        startA = snappedNormalised (*a);

    if (b != nullptr)
        startB = snappedNormalised (*b);
}

void CompressorWindow::mouseDrag (const juce::MouseEvent& event)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    // Offsets are divided by this length, so a drag along the whole diagonal moves A across its
    // whole range.
    const auto length = std::sqrt (width * width + height * height);

    // A zero-sized window would divide by zero, so the drag is ignored.
    if (RightPressEditRequest::isEditPress (event) || state == nullptr || length <= 0.0f)
        return;

    const auto x = (float) event.x, y = (float) event.y;
    const auto x0 = (float) pressPosition.x, y0 = (float) pressPosition.y;
    // For example, a drag 100 px to the right gives along = across ≈ 70.7. In a 300 × 400 window
    // (diagonal 500), A moves by 0.14 and B by 0.28.
    const auto along = diagonal * (x - y) - diagonal * (x0 - y0);  // towards the top right
    const auto across = diagonal * (x + y) - diagonal * (x0 + y0); // towards the bottom right

    if (a != nullptr)
        assignAt (write, *state, *a, startA + along / length);

    // B's divisor is half the diagonal, so the same distance moves B twice as far as A.
    if (b != nullptr)
        assignAt (write, *state, *b, startB + across / (length / 2.0f));
}

void CompressorWindow::mouseUp (const juce::MouseEvent& event)
{
    // Right presses never began a gesture, so only other releases end one.
    if (! RightPressEditRequest::isEditPress (event))
        write.end();
}
