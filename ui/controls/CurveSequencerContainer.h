#pragma once

#include "ui/controls/CurveSequencerGrid.h"
#include "ui/controls/CurveSequencerStep.h"
#include "ui/controls/CurveSequencerStepDelegate.h"
#include "ui/framework/UIContainer.h"

#include <memory>
#include <string>
#include <vector>

class Parameter;

//==============================================================================
/**
    The editor of the speed sequencer's 16 steps: a row of steps, each with its
    value and (when the sequencer has curve parameters) its curve kind in a
    strip below, under a grid that takes the mouse.

    Built from 16 value parameters, or from 16 value parameters followed by the
    16 steps' curve parameters (then 12 % of the height is the curve-kind
    strip). A list with fewer than 16 value parameters, or with a missing value
    parameter among the first 16, builds no steps: the control then shows an
    empty frame and ignores the mouse.

    The product editor drives the visible length, the steps per beat (which
    colours the steps in groups of a beat), the randomness bars, the grid's
    snap switch and amount, and flashes the step the engine has just entered.

    Listener binding: values arrive on any thread, are stored by the steps and
    drawn by refresh() on the message thread; an idle control repaints nothing.
    Message thread, except where a step or the grid says otherwise.
*/
class CurveSequencerContainer final : public UIContainer,
                                      public CurveSequencerStepDelegate
{
public:
    /** The steps' parameters (not owned): the first value parameter, then the others of the list.
        Exactly 32 in all: 16 value parameters, then 16 curve parameters; any other count of at
        least 16: 16 value parameters and no curves. Allocates. */
    CurveSequencerContainer (Parameter* firstValue, std::vector<Parameter*> rest, std::string label);
    ~CurveSequencerContainer() override;

    //==============================================================================
    /** A right click asks the delegate to edit the parameter under the pointer: the value of the
        step there, or its curve in the strip below. */
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** The accent colour, into every step and footer, then the group colours. */
    void setAccentColour (juce::Colour colour) override;
    void setGreyedOut (bool shouldBeGreyedOut) override;
    /** Draws what arrived since the last tick and runs the active-step flashes; repaints only the
        steps that changed or flash. */
    void refresh() override;

    /** The step before `stepIndex` (the last visible step before step 0) ends its curve at this
        step's value, or at 1 when this step's kind ramps down from 1. */
    void stepValueChanged (int stepIndex, float value) override;

    //==============================================================================
    /** Recolours the steps: groups of one beat alternate between the accent colour and the accent
        darkened by 1.3. */
    void updateStepColours();

    /** The steps in use, 1..16 (values outside are clamped): into the grid, the end values linked
        anew, laid out again. */
    void setVisibleLength (int numSteps);
    int getVisibleLength() const noexcept { return visibleLength; }

    /** Sequencer steps per quarter note; recolours the steps and repaints. */
    void setStepsPerBeat (float newStepsPerBeat);
    float getStepsPerBeat() const noexcept { return stepsPerBeat; }

    /** The randomness (0..1), into every step's randomness bar. */
    void setRandomness (float newRandomness);
    float getRandomness() const noexcept { return randomness; }

    /** Flashes step `stepIndex` (the step the engine has just entered) for
        max (12 / steps per beat, 1) editor ticks; an index without a step is ignored. */
    void flashStep (int stepIndex);

    //==============================================================================
    /** The steps per group of one colour for a steps-per-beat value: one beat, else one bar, else
        four bars, else 16. */
    static int stepGroupSize (float stepsPerBeat) noexcept;

    float getStepHeightFactor() const noexcept { return stepHeightFactor; }
    int getNumSteps() const noexcept { return (int) steps.size(); }
    /** Step `index`, or null when there is none. */
    CurveSequencerStep* getStep (int index) const noexcept;
    CurveSequencerGrid& getGrid() noexcept { return *grid; }

private:
    float stepHeightFactor = 1.0f;
    int visibleLength = 16;
    float stepsPerBeat = 1.0f;
    float randomness = 1.0f;
    std::unique_ptr<CurveSequencerGrid> grid;
    std::vector<std::unique_ptr<CurveSequencerStep>> steps;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CurveSequencerContainer)
};
