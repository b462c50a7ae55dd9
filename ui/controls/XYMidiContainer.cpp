#include "ui/controls/XYMidiContainer.h"

#include "engine/Parameter.h"
#include "ui/controls/OnOffContainer.h"

#include <cmath>

XYMidiContainer::XYMidiContainer (Parameter* xParameter, Parameter* yParameter, Parameter* holdParameter, std::string label)
    : XYControlContainer<XYMidiView> (xParameter, yParameter, label)
{
    if (holdParameter != nullptr)
    {
        holdIdentifier = juce::String (holdParameter->getIdentifier());

        // "HOLD" on the button in both states; the switch's own caption is hidden, the word on
        // the button says what it is.
        holdSwitch = std::make_unique<OnOffContainer> (holdParameter, std::move (label), std::vector<std::string> { "HOLD", "HOLD" });
        holdSwitch->hideCaption();
        holdSwitch->resized();
        addAndMakeVisible (*holdSwitch);
    }

    refreshFlag = true;
}

XYMidiContainer::XYMidiContainer (Parameter* xParameter, Parameter* yParameter, std::string label)
    : XYMidiContainer (xParameter, yParameter, nullptr, std::move (label))
{
}

XYMidiContainer::~XYMidiContainer()
{
    binding.reset();
    holdSwitch.reset();
}

//==============================================================================
void XYMidiContainer::resized()
{
    XYControlContainer<XYMidiView>::resized();

    if (holdSwitch == nullptr)
        return;

    const auto left = getLeftMargin();
    const auto top = getTopMargin();
    const auto areaWidth = (float) getWidth() - left - getRightMargin();
    const auto areaHeight = (float) getHeight() - captionHeight - top - getBottomMargin();

    holdSwitch->setBounds ((int) (areaWidth + left - 0.1f * areaWidth), (int) (areaHeight + top + captionHeight - 0.15f * areaHeight),
                           juce::jmax (0, (int) (0.1f * areaWidth)), juce::jmax (0, (int) (0.15f * areaHeight)));
}

void XYMidiContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    XYControlContainer<XYMidiView>::attachToState (state);

    if (holdSwitch != nullptr)
        holdSwitch->attachToState (state);

    if (holdIdentifier.isNotEmpty())
        binding->attach (state, holdIdentifier.toStdString());
}

void XYMidiContainer::setAccentColour (juce::Colour colour)
{
    XYControlContainer<XYMidiView>::setAccentColour (colour);

    if (holdSwitch != nullptr)
        holdSwitch->setAccentColour (colour);
}

void XYMidiContainer::setGreyedOut (bool shouldBeGreyedOut)
{
    XYControlContainer<XYMidiView>::setGreyedOut (shouldBeGreyedOut);

    if (holdSwitch != nullptr)
        holdSwitch->setGreyedOut (shouldBeGreyedOut);
}

void XYMidiContainer::refresh()
{
    // Hold may have gone off and on again since it was marked: the pad springs back only
    // when it is still off.
    const auto taken = release.exchange (0);

    if ((taken & releasePending) != 0 && ! view->isHoldOn())
        view->applyReleaseRule ((taken & releaseByUser) != 0 ? ParameterWrite::Step::joinsLast : ParameterWrite::Step::hostOnly);

    view->refresh();

    if (holdSwitch != nullptr)
        holdSwitch->refresh();
}

void XYMidiContainer::parameterChanged (const juce::String& identifier, float value)
{
    if (holdIdentifier.isNotEmpty() && identifier == holdIdentifier)
    {
        const auto shouldHold = std::round (value) != 0.0f;

        if (view->exchangeHold (shouldHold) && ! shouldHold)
        {
            // The user's own edit tells us from inside its write, on its own thread; the host, an
            // undo or a redo never write that way.
            const auto byUser = ParameterWrite::isUserWriteInProgress();
            release.fetch_or (byUser ? releasePending | releaseByUser : releasePending, std::memory_order_acq_rel);
        }

        return;
    }

    XYControlContainer<XYMidiView>::parameterChanged (identifier, value);
}
