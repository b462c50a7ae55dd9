/*
 * Paints the kit's text and toggle buttons from the look-and-feel's option fields and the
 * inherited accent colour and greyed-out flag, all read again on every paint. A text button gets
 * its pill from drawButtonBackground and its label from drawButtonText, which takes its font from
 * getTextButtonFont. drawToggleButton works out a centred drawing area, paints a plain toggle's
 * fill or outline, and picks the text colour. It then hands the area to drawIcon or the colour to
 * drawToggleText. Greying is done by lowering alpha through greyedWhen.
 */
#include "ui/framework/ButtonLookAndFeel.h"

#include "ui/framework/ColourHelpers.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/ModeWordIcon.h"

namespace
{
// The power symbol's arc runs from pi/5 to 9pi/5. JUCE measures arc angles clockwise from twelve
// o'clock, so this leaves a 72-degree gap at the top, where the stem goes.
constexpr float powerGapStart = juce::MathConstants<float>::pi / 5.0f;
constexpr float powerGapEnd = 9.0f * juce::MathConstants<float>::pi / 5.0f;

/** Text fitted (centred, at most two lines) into a band of height v across the middle. */
void drawCentredText (juce::Graphics& g, const juce::String& text, float w, float h, float v)
{
    // The band's top is h/2 - v/2, truncated to int: h = 40 and v = 16 give a band 16 high
    // starting at y = 12.
    g.drawFittedText (text, 0, (int) (h / 2.0f - v / 2.0f), (int) w, (int) v, juce::Justification::centred, 2);
}

// Scales red, green and blue by factor with truncation and keeps alpha: factor 0.4 turns a channel
// of 200 into 80.
juce::Colour scaledChannels (juce::Colour c, float factor)
{
    return juce::Colour ((juce::uint8) ((float) c.getRed() * factor), (juce::uint8) ((float) c.getGreen() * factor),
                         (juce::uint8) ((float) c.getBlue() * factor), c.getAlpha());
}
} // namespace

ButtonLookAndFeel::ButtonLookAndFeel() = default;
ButtonLookAndFeel::~ButtonLookAndFeel() = default;

//==============================================================================
void ButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool highlighted, bool down)
{
    // The backgroundColour argument is ignored. Down is checked after highlighted, so a pressed
    // button is white either way, and greying is applied last, over every state.
    auto colour = accentColour;

    if (highlighted)
        colour = brighterBy (colour, 0.4f);

    if (down)
        colour = juce::Colour (Palette::white);

    g.setColour (greyedWhen (colour, greyedOut));
    const auto h = (float) button.getHeight();
    // A corner radius of half the height rounds the short ends into a pill.
    g.fillRoundedRectangle (0.0f, 0.0f, (float) button.getWidth(), h, 0.5f * h);
}

juce::Font ButtonLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    auto font = getDesignFont();
    // Large text follows the button height: a 30-pixel button gets a 27-pixel font.
    return largeText ? font.withHeight (0.9f * (float) buttonHeight) : font;
}

void ButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto font = getTextButtonFont (button, button.getHeight());
    const auto h = (float) button.getHeight();

    g.setFont (font);
    g.setColour (juce::Colour (Palette::black));
    // The text band is the font height, but never less than a tenth of the button height.
    drawCentredText (g, button.getButtonText(), (float) button.getWidth(), h, juce::jmax (font.getHeight(), 0.1f * h));
}

//==============================================================================
void ButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto on = button.getToggleState();

    // Without custom colours both states fill with the accent colour. The text colour starts as
    // that fill, and an off, non-custom toggle keeps it.
    const auto fill = greyedWhen (customColours ? (on ? onFillColour : offFillColour) : accentColour, greyedOut);
    auto current = fill;

    auto areaWidth = w, areaHeight = h;

    if (powerIcon || recordIcon || square)
    {
        // A 100 x 50 button with powerIcon gets side 30 and the area (35, 10, 30, 30). With both
        // icon flags set, the factors multiply to 0.3.
        auto side = juce::jmin (w, h);

        if (powerIcon)
            side *= 0.6f;

        if (recordIcon)
            side *= 0.5f;

        areaWidth = areaHeight = side;
    }

    const juce::Rectangle<float> area ((w - areaWidth) * 0.5f, (h - areaHeight) * 0.5f, areaWidth, areaHeight);

    if (! powerIcon && ! recordIcon)
    {
        if (on)
        {
            g.setColour (fill);
            g.fillRect (area);
            current = customColours ? onTextColour : juce::Colour (Palette::black);
        }
        else
        {
            if (offGradient)
            {
                // Vertical gradient from the off fill, with its channels scaled by 0.4 at the top,
                // to the plain off fill at the bottom, both at alpha 0x33.
                g.setGradientFill (juce::ColourGradient (scaledChannels (offFillColour, 0.4f).withAlpha ((juce::uint8) 0x33), 0.0f, 0.0f,
                                                         offFillColour.withAlpha ((juce::uint8) 0x33), 0.0f, h, false));
                g.fillRect (area);
            }

            if (offOutline)
            {
                g.setColour (fill);
                g.drawRect (area, getHalfLineThickness());
            }

            if (customColours)
                current = offTextColour;
        }
    }

    // Only icon mode reaches drawIcon, so the power and record figures also need iconMode set.
    // Without it, text is drawn across the whole button.
    if (iconMode)
        drawIcon (g, button, area);
    else
        drawToggleText (g, button, current);
}

void ButtonLookAndFeel::drawToggleText (juce::Graphics& g, const juce::ToggleButton& button, juce::Colour current)
{
    const auto on = button.getToggleState();
    auto text = button.getButtonText();

    // An empty button text falls back to onText or offText before the length cut: a limit of 3
    // turns "FILTER" into "FIL".
    if (text.isEmpty())
        text = on ? onText : offText;

    if (maximumTextLength > 0 && text.length() > maximumTextLength)
        text = text.substring (0, maximumTextLength);

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    auto font = getDesignFont();

    // Large toggle text is 0.6 of the height, smaller than the 0.9 used for text buttons.
    if (largeText)
        font = font.withHeight (0.6f * h);

    g.setFont (font);
    g.setColour (current);
    drawCentredText (g, text, w, h, juce::jmax (font.getHeight(), 0.1f * h));
}

void ButtonLookAndFeel::drawIcon (juce::Graphics& g, const juce::ToggleButton& button, juce::Rectangle<float> area)
{
    const auto on = button.getToggleState();
    const auto lineThickness = getLineThickness();

    if (powerIcon)
    {
        const auto centre = area.getCentre();
        juce::Path symbol;
        // The stem runs from the centre up to the area's top edge. The arc starts its own
        // sub-path, so the two strokes are not joined.
        symbol.startNewSubPath (centre);
        symbol.lineTo (centre.x, area.getY());
        symbol.addCentredArc (centre.x, centre.y, area.getWidth() / 2.0f, area.getHeight() / 2.0f, 0.0f,
                              powerGapStart, powerGapEnd, true);

        // An off power symbol uses the accent colour at the greyed alpha whatever greyedOut says.
        g.setColour (on ? accentColour : accentColour.withAlpha (Palette::greyedAlpha));
        g.strokePath (symbol, juce::PathStrokeType (1.5f * lineThickness, juce::PathStrokeType::curved,
                                                    juce::PathStrokeType::rounded));
        return;
    }

    if (recordIcon)
    {
        // The ring lies four line thicknesses outside the area and is stroked three thick.
        const auto r = 4.0f * lineThickness;
        g.setColour (juce::Colour (Palette::lightAccent));
        g.drawEllipse (area.expanded (r), 3.0f * lineThickness);

        g.setColour (juce::Colour (Palette::recordRed));

        // On shows a stop square at 60% of the area, inset 20% on each side; off shows a filled
        // circle.
        if (on)
            g.fillRoundedRectangle (area.getX() + 0.2f * area.getWidth(), area.getY() + 0.2f * area.getHeight(),
                                    0.6f * area.getWidth(), 0.6f * area.getHeight(), 3.0f * lineThickness);
        else
            g.fillEllipse (area);

        return;
    }

    const auto icon = ModeWordIcon::create (button.getButtonText(), area.getWidth(), area.getHeight(), lineThickness);

    // A mode word that ModeWordIcon does not know draws nothing.
    if (! icon.known)
        return;

    g.setColour (greyedWhen (juce::Colour (Palette::white), greyedOut));
    g.fillPath (icon.fill);
    g.strokePath (icon.stroke, juce::PathStrokeType (lineThickness, juce::PathStrokeType::mitered,
                                                     juce::PathStrokeType::butt));
}
