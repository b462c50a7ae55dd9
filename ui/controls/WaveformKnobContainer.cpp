/*
 * A knob whose look-and-feel draws the decoration named by the given word, dragged rotarily in
 * either direction.
 */
#include "ui/controls/WaveformKnobContainer.h"

WaveformKnobContainer::WaveformKnobContainer (Parameter* knobParameter, std::string label, std::string decorationWord)
    : KnobContainer (knobParameter, std::move (label), {})
{
    lookAndFeel.decoration = true;
    lookAndFeel.decorationWord = std::move (decorationWord);
    slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
}

WaveformKnobContainer::~WaveformKnobContainer() = default;
