/*
 * Wraps a vertical CustomSlider whose custom look-and-feel carries the accent colour, the
 * greyed-out state, the option labels, the parameter and a live value marker. attachToState
 * creates the slider's binding to the host parameter and a display binding to the kernel. refresh
 * then pushes the host value into the slider. When liveDisplay is on, refresh also copies the
 * kernel's published display value and flag into the look-and-feel, repainting only when the value
 * changed.
 */
#include "ui/controls/SliderContainer.h"

#include "engine/DSPKernel.h"
#include "engine/Parameter.h"

#include <cmath>

SliderContainer::SliderContainer (Parameter* sliderParameter, std::string label, std::vector<std::string> optionLabels)
    : UIContainer (sliderParameter, std::move (label))
{
    slider = std::make_unique<CustomSlider>();
    slider->setSliderStyle (juce::Slider::LinearVertical);
    slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    lookAndFeel.accentColour = accentColour;
    slider->setLookAndFeel (&lookAndFeel);
    addAndMakeVisible (*slider);
    lookAndFeel.optionLabels = std::move (optionLabels);
    lookAndFeel.parameter = sliderParameter;
}

SliderContainer::~SliderContainer()
{
    // The slider drops the look-and-feel first. Then the binding, which was built on the slider,
    // goes before the slider itself.
    slider->setLookAndFeel (nullptr);
    binding.reset();
    slider.reset();
}

//==============================================================================
void SliderContainer::resized()
{
    UIContainer::resized();

    // A rotary slider ignores the four margins; only the title height is taken off.
    const auto rotary = slider->isRotary();
    const auto left = rotary ? 0.0f : getLeftMargin();
    const auto right = rotary ? 0.0f : getRightMargin();
    const auto top = rotary ? 0.0f : getTopMargin();
    const auto bottom = rotary ? 0.0f : getBottomMargin();
    const auto title = getTitleHeight();

    auto w = (int) ((float) getWidth() - left - right);

    if (compact)
        w = (int) ((float) w - title + 6.0f);

    // The height after the margins is truncated before the title is taken off. For example, 120
    // with margins of 5 and 5 and a title of 20 gives 90.
    const auto h = (int) ((float) (int) ((float) getHeight() - top - bottom) - title);

    // The slider is centred horizontally and placed below the top margin and the title. jmax turns
    // a negative size into 0.
    slider->setBounds ((getWidth() - w) / 2, (int) (title + top), juce::jmax (0, w), juce::jmax (0, h));
}

void SliderContainer::setCompact (bool shouldBeCompact)
{
    compact = shouldBeCompact;
    // Relays out at once, so the new width applies without waiting for a size change.
    resized();
}

//==============================================================================
void SliderContainer::setParameter (ParameterBase* newParameter)
{
    UIContainer::setParameter (newParameter);
    // A parameter that is not a Parameter leaves the look-and-feel's pointer null.
    lookAndFeel.parameter = dynamic_cast<Parameter*> (newParameter);
}

void SliderContainer::attachToState (juce::AudioProcessorValueTreeState& newState)
{
    // Without a parameter no binding exists, and refresh skips the slider.
    if (parameter == nullptr)
        return;

    // Each call builds a new binding, replacing any earlier one.
    binding = std::make_unique<SliderBinding> (*slider);

    if (binding->attach (newState, parameter->getIdentifier()))
        refreshFlag = true;

    display.attach (newState, parameter->getIndex());

    if (display.getValues() != nullptr)
        refreshFlag = true;
}

void SliderContainer::setAccentColour (juce::Colour colour)
{
    UIContainer::setAccentColour (colour);
    lookAndFeel.accentColour = colour;
    repaint();
}

void SliderContainer::setGreyedOut (bool shouldBeGreyedOut)
{
    UIContainer::setGreyedOut (shouldBeGreyedOut);
    lookAndFeel.greyedOut = shouldBeGreyedOut;
    repaint();
}

//==============================================================================
std::atomic<float>* SliderContainer::findDisplayValue() const noexcept
{
    // Looked up through the display's kernel on each call. The result is null when there is no
    // kernel or no parameter.
    auto* kernel = display.getKernel();
    return kernel != nullptr && parameter != nullptr ? kernel->getDisplayValues (parameter->getIndex()) : nullptr;
}

std::atomic<uint8_t>* SliderContainer::findDisplayFlag() const noexcept
{
    auto* kernel = display.getKernel();
    return kernel != nullptr && parameter != nullptr ? kernel->getDisplayFlag (parameter->getIndex()) : nullptr;
}

void SliderContainer::refresh()
{
    // The slider redraws itself when the value it is given differs from the one it shows.
    if (binding != nullptr)
        binding->refresh();

    refreshLiveValue();
}

void SliderContainer::refreshLiveValue()
{
    // With liveDisplay off, the look-and-feel's live fields keep whatever they last held.
    if (! liveDisplay)
        return;

    auto* value = findDisplayValue();
    auto* flag = findDisplayFlag();

    if (value == nullptr || flag == nullptr)
        return;

    const auto current = value->load (std::memory_order_relaxed);

    // Only a changed value reaches the look-and-feel and causes a repaint. A change of the flag
    // alone waits for the next change of the value.
    if (! DisplayBinding::differs (lastShownValue, current))
        return;

    lastShownValue = current;

    // A value that is not a number is never drawn: it has no place on the track.
    const auto finite = std::isfinite (current);
    // A zero flag or a non-finite value turns the marker off. The value then falls back to 0.
    lookAndFeel.liveFlag = finite && flag->load (std::memory_order_relaxed) != 0;
    lookAndFeel.liveValue = finite ? current : 0.0f;
    // The look-and-feel's paths are cleared before the repaint, so the next paint draws with the
    // new live fields.
    lookAndFeel.clearPaths();
    repaint();
}
