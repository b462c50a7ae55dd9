#include "ui/controls/MultiOscilloscopeContainer.h"

#include "engine/ParameterUI.h"

MultiOscilloscopeContainer::MultiOscilloscopeContainer (ParameterUI* entry, std::string label)
    : UIContainer (entry, std::move (label))
    , curves (std::make_unique<MultiCurvesComponent>())
{
    addAndMakeVisible (*curves);
    refreshFlag = true;
}

MultiOscilloscopeContainer::~MultiOscilloscopeContainer() = default;

void MultiOscilloscopeContainer::resized()
{
    // The curves take the whole control inside its margins: no room is left for a caption.
    const auto l = getLeftMargin(), r = getRightMargin(), t = getTopMargin(), b = getBottomMargin();
    curves->setBounds ((int) l, (int) t, juce::jmax (0, (int) ((float) getWidth() - (l + r))),
                       juce::jmax (0, (int) ((float) getHeight() - (t + b))));
}
