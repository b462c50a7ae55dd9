#pragma once

#include "ui/controls/StepSequencerStep.h"
#include "ui/framework/UIContainer.h"

#include <memory>
#include <string>
#include <vector>

class Parameter;

//==============================================================================
/**
    A row of vertical bars, one step per parameter (the described one, then
    the extra ones), of which the first min(16, step count) are laid out side
    by side. Each step is bound to its own parameter and edited on its own (see
    StepSequencerStep). Entries that are not host parameters get no step;
    without any step the control is an empty frame.

    The container takes no clicks on itself; refresh moves its steps on and an
    idle sequencer repaints nothing. Message thread only, except the steps'
    parameterChanged.
*/
class StepSequencerContainer : public UIContainer
{
public:
    /** Steps for the described parameter and the extra ones, in order (none owned). Allocates. */
    StepSequencerContainer (Parameter* parameter, std::vector<Parameter*> extraParameters, std::string label);
    ~StepSequencerContainer() override;

    //==============================================================================
    /** Hides every step, then lays out the visible ones in equal columns below the caption. */
    void resized() override;

    /** Binds every step and hands it this control's delegate. Allocates. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Every step's refresh. */
    void refresh() override;

    //==============================================================================
    /** Most steps laid out. */
    static constexpr int maximumVisibleSteps = 16;

    int getNumSteps() const noexcept { return (int) steps.size(); }
    StepSequencerStep& getStep (int index) const { return *steps.at ((size_t) index); }
    int getVisibleSteps() const noexcept { return visibleSteps; }

private:
    std::vector<std::unique_ptr<StepSequencerStep>> steps;
    int visibleSteps = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepSequencerContainer)
};
