/*
 * A 16-step curve sequencer. Each step is a component with a value parameter and, when 32
 * parameters are given, a curve parameter. A grid covering the same area locates the step under
 * the pointer. The container lays the steps out across the visible length, colours them in
 * alternating beat groups, and sets each step's end value from the next step's start. refresh
 * applies pending parameter changes and advances the play flashes.
 */
#include "ui/controls/CurveSequencerContainer.h"

#include "engine/Parameter.h"
#include "ui/framework/ColourHelpers.h"
#include "ui/framework/RightPressEditRequest.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int numSteps = 16;
constexpr int rampDownKind = 3;
constexpr float curveStripFactor = 0.88f;
// Flash length in ticks for one beat; flashStep divides it among the steps of a beat.
constexpr float flashTicksPerBeat = 12.0f;
} // namespace

CurveSequencerContainer::CurveSequencerContainer (Parameter* firstValue, std::vector<Parameter*> rest, std::string label)
    : UIContainer (firstValue, std::move (label))
    , grid (std::make_unique<CurveSequencerGrid>())
{
    refreshFlag = true;

    std::vector<Parameter*> all;
    all.reserve (rest.size() + 1);
    all.push_back (firstValue);
    // Entries 0 to 15 are step values and entries 16 to 31 are curves.
    all.insert (all.end(), rest.begin(), rest.end());

    // Curves exist only with exactly 32 parameters. Any other count gives every step no curve and
    // leaves the steps at full height.
    const auto hasCurves = all.size() == 2 * numSteps;
    stepHeightFactor = hasCurves ? curveStripFactor : 1.0f;

    // Steps are built only when all 16 value parameters are there; a missing curve parameter
    // only leaves its step without a curve.
    const auto complete = all.size() >= numSteps
                          && std::all_of (all.begin(), all.begin() + numSteps, [] (Parameter* p) { return p != nullptr; });

    if (complete)
    {
        for (int i = 0; i < numSteps; ++i)
        {
            // Step i takes value parameter i and, when curves exist, curve parameter 16 + i.
            auto step = std::make_unique<CurveSequencerStep> (i, *all[(size_t) i], hasCurves ? all[(size_t) (numSteps + i)] : nullptr);
            step->setDelegate (this);
            step->setStepHeightFactor (stepHeightFactor);
            grid->addStep (*step);
            addAndMakeVisible (*step);
            steps.push_back (std::move (step));
        }
    }

    grid->setStepHeightFactor (stepHeightFactor);
    addAndMakeVisible (*grid);
}

CurveSequencerContainer::~CurveSequencerContainer()
{
    // The steps are released before the grid they were added to.
    steps.clear();
    grid.reset();
}

//==============================================================================
void CurveSequencerContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    grid->setState (&state);

    for (auto& step : steps)
        step->attachToState (state);
}

void CurveSequencerContainer::refresh()
{
    for (auto& step : steps)
    {
        // A step whose value changed is repainted and updates its predecessor's end value.
        // Otherwise its flash advances, but not while it is greyed out.
        if (step->applyPendingChange())
        {
            step->repaint();
            stepValueChanged (step->getStepIndex(), step->getValue());
        }
        else if (! step->isGreyedOut() && step->advanceFlash())
        {
            step->repaint();
        }
    }
}

void CurveSequencerContainer::stepValueChanged (int stepIndex, float value)
{
    auto* step = getStep (stepIndex);

    if (step == nullptr)
        return;

    // Step 0's predecessor is the last visible step, which closes the loop. For example, with
    // visibleLength 8, a change to step 0 sets step 7's end value.
    auto* before = getStep (stepIndex > 0 ? stepIndex - 1 : visibleLength - 1);

    // A step of curve kind rampDownKind makes the previous step end at 1 instead of at this step's
    // value.
    if (before != nullptr)
        before->setEndValue (step->getCurveKind() == rampDownKind ? 1.0f : value);
}

//==============================================================================
void CurveSequencerContainer::setAccentColour (juce::Colour colour)
{
    UIContainer::setAccentColour (colour);

    for (auto& step : steps)
        step->setColour (colour);

    // Runs after setColour so the alternating dim groups override the plain accent.
    updateStepColours();
}

void CurveSequencerContainer::setGreyedOut (bool shouldBeGreyedOut)
{
    UIContainer::setGreyedOut (shouldBeGreyedOut);

    for (auto& step : steps)
        step->setGreyedOut (shouldBeGreyedOut);

    grid->setGreyedOut (shouldBeGreyedOut);
}

// Gives the steps per colour group: the first of one, four or sixteen beats that holds at least
// one whole step. For example, 4 steps per beat gives 4. With 0.5, one beat floors to 0 and four
// beats give 2. Zero, negative or non-finite values give 16.
int CurveSequencerContainer::stepGroupSize (float stepsPerBeatValue) noexcept
{
    if (! std::isfinite (stepsPerBeatValue))
        return numSteps;

    for (const auto beats : { 1.0f, 4.0f, 16.0f })
    {
        // Capped at the 16 steps there are, which colours them alike and keeps the count an int.
        const auto size = std::floor (juce::jmin (beats * stepsPerBeatValue, (float) numSteps));

        if (size >= 1.0f)
            return (int) size;
    }

    return numSteps;
}

void CurveSequencerContainer::updateStepColours()
{
    const auto dim = darkerBy (accentColour, 0.3f);
    const auto groupSize = stepGroupSize (stepsPerBeat);

    // Groups alternate colours: with a group size of 4, steps 0–3 and 8–11 take the accent, and
    // 4–7 and 12–15 the dim colour.
    for (auto& step : steps)
        step->setColour ((step->getStepIndex() / groupSize) % 2 == 0 ? accentColour : dim);
}

void CurveSequencerContainer::setVisibleLength (int numStepsShown)
{
    visibleLength = juce::jlimit (1, numSteps, numStepsShown);
    grid->setVisibleLength (visibleLength);

    // The neighbour update reruns over the visible steps so the new last step's wrap into step 0
    // takes effect. The bound also covers an empty step list.
    for (int j = 0; j < juce::jmin (visibleLength, getNumSteps()); ++j)
        stepValueChanged (j, steps[(size_t) j]->getValue());

    // Relayout changes the step widths and hides the steps beyond the new length.
    resized();
}

void CurveSequencerContainer::setStepsPerBeat (float newStepsPerBeat)
{
    stepsPerBeat = newStepsPerBeat;
    updateStepColours();
    repaint();
}

void CurveSequencerContainer::setRandomness (float newRandomness)
{
    randomness = newRandomness;

    for (auto& step : steps)
        step->setRandomness (newRandomness);
}

void CurveSequencerContainer::flashStep (int stepIndex)
{
    if (auto* step = getStep (stepIndex))
        step->startFlash (juce::jmax (flashTicksPerBeat / stepsPerBeat, 1.0f));
}

CurveSequencerStep* CurveSequencerContainer::getStep (int index) const noexcept
{
    // Negative or out-of-range indices give null, which also covers the wrap lookup when no steps
    // were built.
    return juce::isPositiveAndBelow (index, getNumSteps()) ? steps[(size_t) index].get() : nullptr;
}

//==============================================================================
void CurveSequencerContainer::paint (juce::Graphics&)
{
}

void CurveSequencerContainer::resized()
{
    UIContainer::resized();

    const auto left = getLeftMargin();
    const auto area = juce::Rectangle<int> ((int) left, (int) (getTopMargin() + captionHeight),
                                            (int) ((float) getWidth() - left - getRightMargin()),
                                            (int) ((float) getHeight() - captionHeight - getTopMargin() - getBottomMargin()));
    grid->setBounds (area);

    // Each step's width is the area divided by the visible length. For example, a 400 px area with
    // 8 visible steps gives 50 px, with step i at x = 50·i.
    const auto s = (float) area.getWidth() / (float) visibleLength;

    for (auto& step : steps)
    {
        const auto i = step->getStepIndex();
        // Flooring the start and taking the ceiling of the width makes adjacent steps overlap by
        // up to a pixel rather than leave gaps.
        step->setBounds ((int) std::floor (s * (float) i) + area.getX(), area.getY(), (int) std::ceil (s), area.getHeight());
        step->setVisible (i < visibleLength);
    }
}

void CurveSequencerContainer::mouseDown (const juce::MouseEvent& event)
{
    // The step under the pointer: its curve below the value area, its value above it, shown
    // under the parameter's own identifier.
    editRequest.handle (event, delegate,
                        [this] (const juce::MouseEvent& press)
                        {
                            std::vector<ControlEditorEntry> entries;
                            // The pointer is measured in grid coordinates, the frame in which the
                            // grid locates steps and its value area.
                            const auto point = press.getEventRelativeTo (grid.get()).position;
                            const auto* step = steps.empty() ? nullptr : getStep (grid->stepIndexAt (point.x));

                            if (step == nullptr)
                                return entries;

                            // A press below the value area picks the curve parameter. It is null
                            // for steps without curves, and then no entry is offered.
                            auto* chosen = point.y > grid->getValueAreaBottom() ? step->getCurveParameter() : &step->getValueParameter();

                            if (chosen != nullptr)
                                entries.emplace_back (juce::String (chosen->getIdentifier()), chosen);

                            return entries;
                        });
}
