#include "ui/controls/PelluxaViewContainer.h"

#include "engine/ParameterUI.h"
#include "ui/controls/ContentArea.h"

PelluxaViewContainer::PelluxaViewContainer (ParameterUI* entry, std::string label)
    : UIContainer (entry, std::move (label))
    , background (std::make_unique<PelluxaViewBackground>())
    , grains (std::make_unique<GrainsComponent>())
{
    addAndMakeVisible (*background);
    addAndMakeVisible (*grains);
    refreshFlag = true;
}

PelluxaViewContainer::~PelluxaViewContainer() = default;

void PelluxaViewContainer::resized()
{
    UIContainer::resized();
    const auto area = getContentArea (*this);
    background->setBounds (area);
    grains->setBounds (area);
}

void PelluxaViewContainer::refresh()
{
    if (exchange.take (grains->getGrains()))
        grains->repaint();
}
