/*
 * Draws the snap lines, step separators and frame above the steps, and turns mouse presses into
 * parameter writes. A press fixes the pressed step and whether it lies in the value area or in the
 * curve strip below it. Drags then map x to a visible step through stepIndexAt and y to a 0..1
 * value through valueAt; the value shows on the step at once and its real value goes to the step's
 * host parameter. Snap line heights and snapped values come from the same formula, so a drawn line
 * and the value it snaps to agree. A press does nothing until setState and addStep have been
 * called.
 */
#include "ui/controls/CurveSequencerGrid.h"

#include "ui/controls/CurveSequencerStep.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/InterfaceTypeface.h"
#include "ui/framework/Palette.h"
#include "ui/framework/RightPressEditRequest.h"

#include <cmath>

namespace
{
constexpr int maxSteps = 16;
constexpr int numCurveKinds = 5;
constexpr juce::uint8 snapLineGreyedAlpha = 26;
constexpr juce::uint8 frameGreyedAlpha = 102;
constexpr float labelHeightShare = 0.06f;
// Floor for the amount in the snap formulas. An amount of 0 is taken as 0.01, which keeps the
// division finite and pushes every line except ratio 1 out of the value area (ratio 0.75 lands at
// 25 times the area's height).
constexpr float minimumAmount = 0.01f;
} // namespace

// Each snap line keeps the default labelBelow false and alpha 0.4. The labels are made in the same
// order, so labels[i] belongs to snapLines[i], which layoutLabels relies on.
CurveSequencerGrid::CurveSequencerGrid()
    : snapLines ({ { 1.0f, "1" }, { 0.75f, "3/4" }, { 0.6666667f, "2/3" }, { 0.5f, "1/2" },
                   { 0.33333334f, "1/3" }, { 0.25f, "1/4" }, { 0.0f, "0" } })
    , font (InterfaceTypeface::light (1.0f))
{
    for (const auto& line : snapLines)
    {
        auto label = std::make_unique<juce::Label> (juce::String(), line.label);
        label->setJustificationType (juce::Justification::right);
        // Labels let clicks through, so the grid receives every press made over them.
        label->setInterceptsMouseClicks (false, false);
        label->setColour (juce::Label::textColourId, juce::Colour (Palette::white));
        addAndMakeVisible (*label);
        labels.push_back (std::move (label));
    }
}

CurveSequencerGrid::~CurveSequencerGrid() = default;

//==============================================================================
void CurveSequencerGrid::setStepHeightFactor (float factor)
{
    stepHeightFactor = factor;
    // Snap line heights scale with the value area, so the labels have to move when the factor
    // changes.
    layoutLabels();
}

void CurveSequencerGrid::setVisibleLength (int numSteps)
{
    visibleLength = juce::jlimit (1, maxSteps, numSteps);
    repaint();
}

void CurveSequencerGrid::setAmount (float newAmount)
{
    amount = newAmount;
    layoutLabels();
    repaint();
}

void CurveSequencerGrid::setGreyedOut (bool shouldBeGreyedOut)
{
    greyedOut = shouldBeGreyedOut;
    const auto white = juce::Colour (Palette::white);

    for (auto& label : labels)
        label->setColour (juce::Label::textColourId, greyedOut ? white.withAlpha (Palette::greyedAlpha) : white);

    repaint();
}

//==============================================================================
float CurveSequencerGrid::getValueAreaBottom() const noexcept
{
    return (float) getHeight() * stepHeightFactor;
}

int CurveSequencerGrid::stepIndexAt (float x) const noexcept
{
    // Only steps that are both visible and added can be hit: with 8 visible and 16 added, last is
    // 7.
    const auto last = juce::jmin (visibleLength, (int) steps.size()) - 1;

    if (last < 0 || getWidth() <= 0)
        return last < 0 ? -1 : 0;

    // Example: width 320, 8 visible and x 100 give floor (2.5) = 2. An x left of 0 or past the
    // width clamps to 0 or to last, and a NaN x gives 0.
    const auto index = std::floor (x / (float) getWidth() * (float) visibleLength);
    return std::isfinite (index) ? juce::jlimit (0, last, (int) index) : 0;
}

float CurveSequencerGrid::valueAt (float y) const noexcept
{
    const auto f = getValueAreaBottom();
    // The value grows upwards: with a bottom at 88, y 22 gives (88 - 22) / 88 = 0.75. Points in
    // the strip below clamp to 0, and an empty value area gives 0.
    const auto v = f > 0.0f ? juce::jlimit (0.0f, 1.0f, (f - y) / f) : 0.0f;
    return isSnapOn() ? nearestSnapValue (v) : v;
}

float CurveSequencerGrid::snapLineY (float ratio, float valueAreaBottom, float lineAmount) noexcept
{
    // Example in an 88-pixel area: ratio 0.5 sits at 44 with amount 1 and at 88, the very bottom,
    // with amount 0.5.
    return (1.0f - ratio) * valueAreaBottom / juce::jmax (minimumAmount, lineAmount);
}

float CurveSequencerGrid::snapLineValue (float ratio, float lineAmount) noexcept
{
    // This is the same formula as snapLineY, expressed as a value, so (bottom - y) / bottom equals
    // it. Ratio 0.5 with amount 0.5 gives 0.
    return 1.0f - (1.0f - ratio) / juce::jmax (minimumAmount, lineAmount);
}

float CurveSequencerGrid::nearestSnapValue (float v) const noexcept
{
    // Every line is compared, including lines below the value area; the strict less-than keeps the
    // first of equally near lines.
    auto nearest = 1.0f;
    auto distance = 1.0f;

    for (const auto& line : snapLines)
    {
        const auto lineValue = snapLineValue (line.value, amount);

        if (std::abs (lineValue - v) < distance)
        {
            distance = std::abs (lineValue - v);
            nearest = lineValue;
        }
    }

    return nearest;
}

//==============================================================================
void CurveSequencerGrid::mouseDown (const juce::MouseEvent& event)
{
    // Right clicks belong to the container's edit request.
    if (RightPressEditRequest::isEditPress (event) || state == nullptr || steps.empty())
        return;

    // Opens the write gesture that mouseUp closes; every assign in between belongs to it.
    write.begin (*state);
    pressPoint = event.getPosition();
    // The press height alone decides the mode for the whole gesture: below the value area means a
    // curve-kind gesture.
    curveDrag = event.position.y > getValueAreaBottom();
    pressStep = stepIndexAt (event.position.x);
    // Runs the drag at once, so a plain click sets the value under the pointer.
    mouseDrag (event);
}

void CurveSequencerGrid::mouseDrag (const juce::MouseEvent& event)
{
    // pressStep stays -1 when mouseDown returned early, so drags of an ignored press do nothing.
    if (RightPressEditRequest::isEditPress (event) || state == nullptr || pressStep < 0)
        return;

    const auto index = stepIndexAt (event.position.x);
    auto& step = *steps[(size_t) index];

    if (curveDrag)
    {
        // A step without a curve parameter has no kind to hand on.
        const auto& pressed = *steps[(size_t) pressStep];

        // The pressed step itself is left for mouseUp, which cycles its kind; other steps passed
        // over take the pressed step's kind.
        if (index != pressStep && pressed.getCurveRef() != nullptr)
            writeCurveKind (step, pressed.getCurveKind());

        return;
    }

    const auto v = valueAt (event.position.y);
    // The step shows the value before the host echoes it back through parameterChanged.
    step.setValue (v);

    // The host gets the 0..1 value mapped over the parameter's range.
    if (auto* host = step.getValueHostParameter())
        write.assign (*state, *host, step.valueFromPosition (v));
}

void CurveSequencerGrid::mouseUp (const juce::MouseEvent& event)
{
    if (RightPressEditRequest::isEditPress (event) || state == nullptr || pressStep < 0)
        return;

    // A release over the pressed step counts as a click and cycles the kind, even after the
    // pointer has wandered off and back. Kind 4 wraps to 0.
    if (curveDrag && stepIndexAt (event.position.x) == pressStep)
    {
        auto& step = *steps[(size_t) pressStep];
        writeCurveKind (step, (step.getCurveKind() + 1) % numCurveKinds);
    }

    curveDrag = false;
    pressStep = -1;
    write.end();
}

void CurveSequencerGrid::writeCurveKind (CurveSequencerStep& step, int kind)
{
    // Steps without a curve parameter are skipped. The shown kind still changes when the state has
    // no host parameter for it.
    if (step.getCurveRef() == nullptr)
        return;

    step.setCurveKind (kind);

    if (auto* host = step.getCurveHostParameter())
        write.assign (*state, *host, (float) kind);
}

//==============================================================================
void CurveSequencerGrid::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto f = getValueAreaBottom();
    const auto t = getLineThickness();
    const auto white = juce::Colour (Palette::white);

    for (const auto& line : snapLines)
    {
        const auto y = snapLineY (line.value, f, amount);

        // Lines that a small amount pushes below the value area are not drawn; layoutLabels hides
        // their labels by the same test.
        if (y > f)
            continue;

        // With the default alpha 0.4, a line gets 0.8 * 0.4 * 255, rounded to 82; greyed lines use
        // 26.
        const auto alpha = greyedOut ? snapLineGreyedAlpha
                                     : (juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 1.0f, 0.8f * line.alpha) * 255.0f);
        g.setColour (white.withAlpha (alpha));
        g.drawLine (0.0f, y, w, y, 0.5f);
    }

    juce::Path lines;

    // One separator at the left edge of each visible step; the right edge comes from the frame.
    for (int i = 0; i < visibleLength; ++i)
    {
        const auto x = (float) i * w / (float) visibleLength;
        lines.startNewSubPath (x, 0.0f);
        lines.lineTo (x, h);
    }

    // The line between the value area and the curve-kind strip.
    lines.startNewSubPath (0.0f, f);
    lines.lineTo (w, f);

    g.setColour (greyedOut ? white.withAlpha (frameGreyedAlpha) : white);
    g.strokePath (lines, juce::PathStrokeType (0.5f * t));
    g.drawRect (getLocalBounds().toFloat(), 0.5f * t);
}

void CurveSequencerGrid::resized()
{
    // The label font is 6 % of the height; labels are given the new font only when it differs.
    font = InterfaceTypeface::light (labelHeightShare * (float) getHeight());

    for (auto& label : labels)
        if (label->getFont() != font)
            label->setFont (font);

    layoutLabels();
}

void CurveSequencerGrid::layoutLabels()
{
    const auto f = getValueAreaBottom();
    const auto fontHeight = font.getHeight();

    for (size_t i = 0; i < snapLines.size(); ++i)
    {
        const auto& line = snapLines[i];
        const auto y = snapLineY (line.value, f, amount);
        auto& label = *labels[i];

        if (y > f)
        {
            label.setVisible (false);
            continue;
        }

        // A label box is two font heights tall. Above the line it starts 1.5 font heights up, so
        // its text ends at the line; below the line it starts on the line.
        const auto top = line.labelBelow ? y : y - 1.5f * fontHeight;
        label.setBounds (0, (int) top, getWidth(), (int) (2.0f * fontHeight));
        label.setVisible (true);
    }
}
