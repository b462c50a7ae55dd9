/*
 * Builds a group of toggle buttons for a stepped parameter and keeps it in step with that
 * parameter in both directions. Button values count from firstValue, and indexForValue and
 * buttonClicked convert between a button index and the parameter's value, plain or normalised.
 * Parameter changes only store an index and raise a pending flag; refresh, on the message thread,
 * consumes the flag and lights that button. Clicks write through the binding's state as one
 * gesture. The buttons share one look-and-feel that the setters keep in step with the base.
 */
#include "ui/controls/RadioContainer.h"

#include "engine/Parameter.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/ParameterWrite.h"

#include <cmath>

namespace
{
constexpr int radioGroup = 1;
} // namespace

RadioContainer::RadioContainer (Parameter* radioParameter, std::string label, std::vector<std::string> optionLabels)
    : UIContainer (radioParameter, std::move (label))
{
    // The look-and-feel starts from the base's current colour and grey state, which later calls to
    // the setters keep matching.
    lookAndFeel.accentColour = accentColour;
    lookAndFeel.greyedOut = greyedOut;
    refreshFlag = true;

    if (! optionLabels.empty())
    {
        for (const auto& text : optionLabels)
            addButton (juce::String (text));

        return;
    }

    if (radioParameter == nullptr || radioParameter->getRange().textFunction == nullptr
        || ! std::isfinite (radioParameter->getMinimum()) || ! std::isfinite (radioParameter->getMaximum()))
        return;

    // The parameter's whole values, from its minimum up: the first button stands for the minimum.
    const auto& range = radioParameter->getRange();
    // The minimum is truncated to a whole value: a range from 1 to 4 gives four buttons standing
    // for 1, 2, 3 and 4.
    firstValue = (int) range.minimum;

    for (auto i = firstValue; (float) i <= range.maximum; ++i)
        addButton (juce::String (range.textFunction (i)));
}

RadioContainer::~RadioContainer()
{
    // No parameter change may reach the control once it starts going.
    binding.reset();

    // The buttons are declared before the look-and-feel, so as members they would outlive it;
    // detaching and destroying them here leaves none pointing at it.
    for (auto& button : buttons)
        button->setLookAndFeel (nullptr);

    buttons.clear();
}

void RadioContainer::addButton (const juce::String& text)
{
    auto button = std::make_unique<CustomToggleButton>();
    addAndMakeVisible (*button);
    button->setLookAndFeel (&lookAndFeel);
    button->setButtonText (text);
    button->setRadioGroupId (radioGroup, juce::dontSendNotification);

    auto& added = *button;
    const auto value = firstValue + (int) buttons.size();
    buttons.push_back (std::move (button));
    // Each button's address stays fixed inside its unique_ptr, so the reference survives later
    // growth of the vector.
    added.onClick = [this, &added, value] { buttonClicked (added, value); };
}

//==============================================================================
void RadioContainer::resized()
{
    UIContainer::resized();

    const auto n = (int) buttons.size();

    if (n == 0)
        return;

    const auto gap = 0.5f * getLineThickness();
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto title = getTitleHeight();
    const auto left = getLeftMargin(), right = getRightMargin();
    const auto top = getTopMargin(), bottom = getBottomMargin();
    const auto gaps = (float) (n - 1) * gap;

    if (oneRow)
    {
        // For a width of 200, margins of 10 each side, 3 buttons and a gap of 1, each button is
        // 59.33 wide and the second starts at 70.
        const auto bw = (width - left - right - gaps) / (float) n;
        const auto bh = height - title - top - bottom;

        for (int i = 0; i < n; ++i)
            buttons[(size_t) i]->setBounds ((int) ((float) i * bw + (float) i * gap + left), (int) (title + top),
                                            juce::jmax (0, (int) bw), juce::jmax (0, (int) bh));
        return;
    }

    auto bw = width - left - right;

    if (keepSquare)
        bw = juce::jmin (bw, height - title);

    const auto bh = (height - title - top - bottom - gaps) / (float) n;

    for (int i = 0; i < n; ++i)
        buttons[(size_t) i]->setBounds ((int) ((width - bw) / 2.0f), (int) (top + title + (float) i * bh + (float) i * gap),
                                        juce::jmax (0, (int) bw), juce::jmax (0, (int) bh));
}

void RadioContainer::setOneRow (bool shouldBeOneRow)
{
    oneRow = shouldBeOneRow;
    resized();
}

void RadioContainer::setKeepSquare (bool shouldKeepSquare)
{
    keepSquare = shouldKeepSquare;
    resized();
}

//==============================================================================
void RadioContainer::attachToState (juce::AudioProcessorValueTreeState& newState)
{
    if (parameter == nullptr)
        return;

    if (binding == nullptr)
        binding = std::make_unique<StateListenerBinding> (*this);

    hostParameter = binding->attach (newState, parameter->getIdentifier());
}

int RadioContainer::indexForValue (float value) const noexcept
{
    const auto count = (int) buttons.size();

    if (count == 0 || ! std::isfinite (value))
        return -1;

    // The buttons count from the first button's value, which is not 0 for a parameter
    // whose range starts elsewhere.
    const auto index = normalised ? std::round ((float) (count - 1) * value) : std::trunc (value - (float) firstValue);
    // Normalised, 0.5 over 3 buttons rounds to index 1; plain, 3.0 with a first value of 1
    // truncates to 2; anything outside 0..count-1 becomes -1.
    return index >= 0.0f && index < (float) count ? (int) index : -1;
}

void RadioContainer::parameterChanged (const juce::String&, float newValue)
{
    // The index is stored before the release of the flag, so a refresh that acquires the flag also
    // sees this index.
    pendingIndex.store (indexForValue (newValue), std::memory_order_relaxed);
    pending.store (true, std::memory_order_release);
}

void RadioContainer::refresh()
{
    if (! pending.exchange (false, std::memory_order_acquire))
        return;

    const auto index = pendingIndex.load (std::memory_order_relaxed);

    // An index of -1 leaves the buttons as they are.
    if (index >= 0)
        showIndex (index);
}

void RadioContainer::showIndex (int index)
{
    shownIndex = index;

    if (juce::isPositiveAndBelow (index, (int) buttons.size()))
    {
        // Turning one button of the radio group on turns the others off.
        buttons[(size_t) index]->setToggleState (true, juce::dontSendNotification);
        return;
    }

    for (auto& button : buttons)
        button->setToggleState (false, juce::dontSendNotification);
}

void RadioContainer::buttonClicked (juce::ToggleButton& button, int value)
{
    auto* parameterState = binding != nullptr ? binding->getState() : nullptr;

    // Only a click of the pointer counts. The group also runs the click action of the
    // button it turns off, which is not under the pointer: that one writes nothing.
    if (button.getState() == juce::Button::buttonNormal)
        return;

    if (parameterState == nullptr || hostParameter == nullptr)
    {
        // Nothing to write: the group keeps showing the last value received.
        showIndex (shownIndex);
        return;
    }

    const auto count = (int) buttons.size();
    const auto index = value - firstValue;
    // Normalised, the third of 4 buttons writes 2 / 3; a single button writes 0, since there is no
    // span to divide.
    const auto written = normalised ? (count > 1 ? (float) index / (float) (count - 1) : 0.0f) : (float) value;
    ParameterWrite::assignAsGesture (*parameterState, *hostParameter, written);
}

//==============================================================================
void RadioContainer::setAccentColour (juce::Colour colour)
{
    UIContainer::setAccentColour (colour);
    lookAndFeel.accentColour = colour;
}

void RadioContainer::setGreyedOut (bool shouldBeGreyedOut)
{
    UIContainer::setGreyedOut (shouldBeGreyedOut);
    lookAndFeel.greyedOut = shouldBeGreyedOut;
    repaint();
}
