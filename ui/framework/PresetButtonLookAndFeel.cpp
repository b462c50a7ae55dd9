/*
 * Draws the rounded text and toggle buttons and sets the fonts for the components that use it.
 * Fill, pressed fill and outline all come from each button's own colour IDs; hover lightens the
 * fill and a disabled button darkens its outline. Text buttons get a 2 px outline with corners at
 * a quarter of their height. Toggles become pills inset from their bounds, with an outline only
 * when that colour is not fully transparent. Font sizes follow the component's height.
 */
#include "ui/framework/PresetButtonLookAndFeel.h"

#include "ui/framework/ColourHelpers.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/InterfaceTypeface.h"
#include "ui/framework/Palette.h"

namespace
{
constexpr float hoverLightening = 0.08f; // channels × 0.9259259 towards white
constexpr float disabledDarkening = 0.4f; // channels × 0.71428573
} // namespace

PresetButtonLookAndFeel::PresetButtonLookAndFeel()
{
    // Text drawn with the default sans-serif font also uses the light interface typeface.
    setDefaultSansSerifTypeface (InterfaceTypeface::getLight());
}

PresetButtonLookAndFeel::~PresetButtonLookAndFeel() = default;

void PresetButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                    bool highlighted, bool down)
{
    const auto w = (float) button.getWidth();
    const auto h = button.getHeight();
    // Integer division before the cast: a 30 px button gets 7 px corners.
    const auto corner = (float) (h / 4);

    auto fill = button.findColour (juce::TextButton::buttonColourId);

    // Pressed takes precedence over hover.
    if (down)
        fill = button.findColour (juce::TextButton::buttonOnColourId);
    else if (highlighted)
        fill = brighterBy (fill, hoverLightening);

    g.setColour (fill);
    g.fillRoundedRectangle (0.0f, 0.0f, w, (float) h, corner);

    auto outline = button.findColour (juce::TextButton::textColourOnId);

    if (! button.isEnabled())
        outline = darkerBy (outline, disabledDarkening);

    g.setColour (outline);
    g.drawRoundedRectangle (0.0f, 0.0f, w, (float) h, corner, 2.0f);
}

juce::Font PresetButtonLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // A 30 px button gets a 21 px font.
    return InterfaceTypeface::light (0.7f * (float) buttonHeight);
}

void PresetButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool)
{
    auto fill = button.findColour (button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                           : juce::TextButton::buttonColourId);

    if (highlighted)
        fill = brighterBy (fill, hoverLightening);

    // Inset 2 px on each side and 1 px top and bottom, clamped so a tiny button gives an empty
    // area and not a negative size.
    const juce::Rectangle<int> area (2, 1, juce::jmax (0, button.getWidth() - 4), juce::jmax (0, button.getHeight() - 2));
    // Half the height makes the ends fully round.
    const auto corner = (float) (area.getHeight() / 2);

    g.setColour (fill);
    g.fillRoundedRectangle (area.toFloat(), corner);

    const auto outline = button.findColour (juce::TextButton::textColourOffId);

    // getARGB() is 0 only for fully transparent black, and that colour means no outline.
    if (outline.getARGB() != 0)
    {
        g.setColour (outline);
        g.drawRoundedRectangle (area.toFloat(), corner, 0.04f * (float) area.getHeight());
    }

    auto font = getDesignFont();
    // Keeps the design font's height unless it exceeds 0.8 × the pill: a 20 px area caps it at 16
    // px.
    g.setFont (font.withHeight (juce::jmin (font.getHeight(), 0.8f * (float) area.getHeight())));
    g.setColour (juce::Colour (Palette::white));
    // The text may wrap onto at most two lines before it is squashed to fit.
    g.drawFittedText (button.getButtonText(), area, juce::Justification::centred, 2);
}

juce::Font PresetButtonLookAndFeel::getLabelFont (juce::Label& label)
{
    // A 25 px label gets a 20 px font.
    return InterfaceTypeface::light (0.8f * (float) label.getHeight());
}
