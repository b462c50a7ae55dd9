/*
 * Builds one StepSequencerStep per non-null parameter, with the described parameter first, and
 * lays the first visibleSteps of them out in equal columns below the caption. The container takes
 * no input itself. It only passes state binding, its delegate and refresh ticks on to the steps.
 * The steps have no host parameter until attachToState has run.
 */
#include "ui/controls/StepSequencerContainer.h"

#include "engine/Parameter.h"
#include "ui/framework/DesignUnits.h"

StepSequencerContainer::StepSequencerContainer (Parameter* described, std::vector<Parameter*> extraParameters,
                                                std::string label)
    : UIContainer (described, std::move (label))
{
    // The steps send their own edit requests; the container asks for nothing.
    removeMouseListener (this);
    // The container ignores clicks on itself but lets them through to its children, so every press
    // lands on a step.
    setInterceptsMouseClicks (false, true);

    // Putting the described parameter first makes it step 0. Null entries are skipped, so a step's
    // index can differ from its parameter's place in the list.
    extraParameters.insert (extraParameters.begin(), described);

    for (auto* p : extraParameters)
    {
        if (p == nullptr)
            continue;

        auto step = std::make_unique<StepSequencerStep> (*p);
        step->resized();
        addAndMakeVisible (*step);
        steps.push_back (std::move (step));
    }

    // Twenty steps show 16; three steps show all 3.
    visibleSteps = juce::jmin (maximumVisibleSteps, (int) steps.size());
    refreshFlag = true;
}

StepSequencerContainer::~StepSequencerContainer()
{
    steps.clear();
}

void StepSequencerContainer::resized()
{
    UIContainer::resized();

    // Hiding everything first keeps steps beyond visibleSteps hidden after the count or size
    // changes.
    for (auto& step : steps)
        step->setVisible (false);

    if (visibleSteps <= 0)
        return;

    const auto m = getUnitMargin();
    const auto o = leftMargin ? m : 0.0f;
    const auto w = (float) getWidth() - (leftMargin ? m : 0.0f) - (rightMargin ? m : 0.0f);
    const auto title = getCaptionHeight();
    const auto y = getTopMargin() + title;
    const auto h = (float) getHeight() - title - getTopMargin() - getBottomMargin();
    // This is the column width. For example, a width of 320 without side margins and 16 visible
    // steps gives 20 pixels, at x = 0, 20, 40 and so on.
    const auto c = w / (float) visibleSteps;

    for (int i = 0; i < visibleSteps; ++i)
    {
        auto& step = *steps[(size_t) i];
        step.setBounds ((int) ((float) i * c + o), (int) y, juce::jmax (0, (int) c), juce::jmax (0, (int) h));
        step.setVisible (true);
    }
}

void StepSequencerContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    for (auto& step : steps)
    {
        step->attachToState (state);
        // The delegate is passed on with each attach, so steps pick up a delegate set after
        // construction.
        step->setDelegate (delegate);
    }
}

void StepSequencerContainer::refresh()
{
    for (auto& step : steps)
        step->refresh();
}
