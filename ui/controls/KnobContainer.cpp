/*
 * Turns a SliderContainer's slider into a rotary knob and adds an optional lamp. attachToState
 * finds the kernel's display value for the activity entry. Each refresh reads that value: a
 * positive pulse sets the level and is cleared, and otherwise the level decays. paint then draws a
 * dot at an alpha that follows the level.
 */
#include "ui/controls/KnobContainer.h"

#include "engine/DSPKernel.h"
#include "engine/ParameterUI.h"
#include "ui/framework/DesignUnits.h"

KnobContainer::KnobContainer (Parameter* knobParameter, std::string label, std::vector<std::string> optionLabels)
    : SliderContainer (knobParameter, std::move (label), std::move (optionLabels))
{
    slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
}

KnobContainer::~KnobContainer() = default;

//==============================================================================
void KnobContainer::paint (juce::Graphics& g)
{
    UIContainer::paint (g);

    if (activityValue == nullptr)
        return;

    const auto bounds = slider->getBounds();
    const auto halfWidth = bounds.getWidth() / 2;
    const auto halfHeight = bounds.getHeight() / 2;
    // With a 100 × 80 slider and a unit margin of 2, r = 40 - 4 = 36 and s ≈ 8.6. The dot then
    // sits just inside the upper right corner of the square reaching 36 from the slider's centre.
    const auto r = (float) juce::jmin (halfWidth, halfHeight) - 2.0f * getUnitMargin();
    const auto s = 0.24f * r;

    g.setColour (accentColour.withAlpha (lampAlpha (activityLevel)));
    g.fillEllipse ((float) (bounds.getX() + halfWidth) + r - s, (float) (bounds.getY() + halfHeight) - r, s, s);
}

//==============================================================================
void KnobContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    SliderContainer::attachToState (state);

    auto* kernel = display.getKernel();
    activityValue = kernel != nullptr && activityEntry != nullptr ? kernel->getDisplayValues (activityEntry->getIndex()) : nullptr;

    // Without refreshes the lamp would never light, whatever the knob's own parameter.
    if (activityValue != nullptr)
        refreshFlag = true;
}

void KnobContainer::refresh()
{
    SliderContainer::refresh();

    if (activityValue == nullptr)
        return;

    const auto activity = activityValue->load (std::memory_order_relaxed);

    // A dark lamp with no pulse needs no repaint, so an idle knob costs one atomic load per tick.
    if (activityLevel <= 0.0f && activity <= 0.0f)
        return;

    activityLevel = nextActivityLevel (activityLevel, activity);

    // The pulse is consumed; a pulse the engine writes at the same moment may be lost,
    // which only dims one flash of the lamp.
    if (activity > 0.0f)
        activityValue->store (0.0f, std::memory_order_relaxed);

    repaint();
}

//==============================================================================
juce::uint8 KnobContainer::lampAlpha (float level) noexcept
{
    return (juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 1.0f, 0.4f + 0.6f * level) * 255.0f);
}

float KnobContainer::nextActivityLevel (float level, float activity) noexcept
{
    if (activity > 0.0f)
        return activity;

    if (level <= 0.0f)
        return level;

    const auto squared = level * level;
    // The step grows as the level falls: 1.0 becomes 0.96, then about 0.89. A level of 0.2 loses
    // more than it holds and drops straight to the activity value, which is 0 when there is no
    // pulse.
    return juce::jmax (level - (1.2f - squared * squared) * 0.2f, activity);
}
