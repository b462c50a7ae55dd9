#include "presets/browser/Dialog.h"

#include "ui/framework/Palette.h"

Dialog::Dialog() = default;

Dialog::~Dialog() = default;

juce::Rectangle<float> Dialog::getDrawnPanel() const noexcept
{
    const auto dx = 0.1f * panel.getWidth();
    const auto dy = 0.1f * panel.getHeight();

    return { panel.getX() - dx, panel.getY() - dy,
             juce::jmax (0.0f, panel.getWidth() + 2.0f * dx), juce::jmax (0.0f, panel.getHeight() + 2.0f * dy) };
}

void Dialog::paint (juce::Graphics& g)
{
    const auto corner = 0.015f * (float) getHeight();

    g.setColour (juce::Colour (Palette::background).withAlpha ((juce::uint8) 0x80));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), corner);

    g.setColour (juce::Colour (0xff003d52));
    g.fillRoundedRectangle (getDrawnPanel(), corner);
}
