#pragma once

#include "ui/controls/MultiCurvesComponent.h"
#include "ui/framework/UIContainer.h"

#include <memory>
#include <string>

class ParameterUI;

//==============================================================================
/**
    A decorative animated oscilloscope (MultiCurvesComponent) inside the
    control's margins, without a caption's room. It binds no parameter; its
    refresh does nothing, because the curves animate on their own timer and
    stop while paused or hidden. A click pauses or resumes them.
    Message thread.
*/
class MultiOscilloscopeContainer : public UIContainer
{
public:
    /** The view for a display-only entry (not owned; may be null). Allocates. */
    MultiOscilloscopeContainer (ParameterUI* entry, std::string label);
    ~MultiOscilloscopeContainer() override;

    //==============================================================================
    void resized() override;
    /** Binds nothing. */
    void attachToState (juce::AudioProcessorValueTreeState&) override {}
    /** Does nothing: the curves animate themselves. */
    void refresh() override {}

    MultiCurvesComponent& getCurves() noexcept { return *curves; }

private:
    std::unique_ptr<MultiCurvesComponent> curves;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiOscilloscopeContainer)
};
