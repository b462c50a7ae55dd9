/*
 * Paints the shared backdrop of the browser's dialogs and fits a message into the panel a subclass
 * lays out. placeMessage gives the label room for two lines only when one line is too narrow, and
 * MessageLookAndFeel then draws one line, two wrapped lines, or a fitted block.
 */
#include "presets/browser/Dialog.h"

#include "ui/framework/Palette.h"

Dialog::Dialog() = default;

Dialog::~Dialog() = default;

juce::Rectangle<float> Dialog::getDrawnPanel() const noexcept
{
    // A 400 by 100 panel at (300, 200) is drawn at (260, 190), 480 by 120; jmax keeps the width
    // and height from going below zero.
    const auto dx = 0.1f * panel.getWidth();
    const auto dy = 0.1f * panel.getHeight();

    return { panel.getX() - dx, panel.getY() - dy,
             juce::jmax (0.0f, panel.getWidth() + 2.0f * dx), juce::jmax (0.0f, panel.getHeight() + 2.0f * dy) };
}

void Dialog::paint (juce::Graphics& g)
{
    const auto corner = 0.015f * (float) getHeight();

    // The whole component is first dimmed with the background colour at about half opacity, then
    // the panel is filled on top.
    g.setColour (juce::Colour (Palette::background).withAlpha ((juce::uint8) 0x80));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), corner);

    g.setColour (juce::Colour (0xff003d52));
    g.fillRoundedRectangle (getDrawnPanel(), corner);
}

void Dialog::placeMessage (juce::Label& label, juce::Rectangle<int> oneLineBounds)
{
    label.setBounds (oneLineBounds);

    // This uses the same font as drawLabel, so both agree on when the text needs two lines. When
    // it does, the top moves up to the drawn panel's top (y 200 becomes 190 above), and jmin never
    // moves it down.
    if (messageLookAndFeel.getLabelFont (label).getStringWidthFloat (label.getText()) > (float) oneLineBounds.getWidth())
        label.setBounds (oneLineBounds.withTop (juce::jmin (oneLineBounds.getY(), (int) getDrawnPanel().getY())));
}

void Dialog::MessageLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto area = label.getLocalBounds().toFloat();
    const auto text = label.getText();
    const auto colour = label.findColour (juce::Label::textColourId);
    auto font = getLabelFont (label);

    g.setColour (colour);

    if (font.getStringWidthFloat (text) <= area.getWidth())
    {
        g.setFont (font);
        g.drawText (text, area, label.getJustificationType(), false);
        return;
    }

    juce::AttributedString wrapped;
    wrapped.setText (text);
    wrapped.setFont (font.withHeight (0.5f * area.getHeight()));
    wrapped.setColour (colour);
    wrapped.setJustification (label.getJustificationType());
    wrapped.setWordWrap (juce::AttributedString::byWord);

    juce::TextLayout layout;
    layout.createLayout (wrapped, area.getWidth());

    if (layout.getNumLines() <= 2)
    {
        layout.draw (g, area.withSizeKeepingCentre (area.getWidth(), layout.getHeight()));
        return;
    }

    // Longer than two lines can hold (no text of this plug-in is): shown whole, in smaller letters.
    g.setFont (font.withHeight (0.5f * area.getHeight()));
    // Up to three lines, with a minimum horizontal scale of 1, so the letters are never narrowed.
    g.drawFittedText (text, label.getLocalBounds(), label.getJustificationType(), 3, 1.0f);
}
