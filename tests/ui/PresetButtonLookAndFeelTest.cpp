/*
 * Checks that the preset button look-and-feel paints text-button backgrounds, toggles and fonts
 * from each button's own colours and height, by painting onto a blank canvas and reading pixels.
 * Text buttons are checked normal, highlighted, pressed, disabled and fully transparent. Toggles
 * are checked on and off, with and without an off-text colour. Fonts are checked against the
 * component height.
 */
#include "UITestSupport.h"

#include "ui/framework/ColourHelpers.h"
#include "ui/framework/PresetButtonLookAndFeel.h"

namespace
{
const juce::Colour fill (0xff252525);
const juce::Colour pressed (0xff00b8f8);
const juce::Colour outline (0xff003d52);

// Passes red as the background colour, so a pixel matching the button's own fill proves that
// argument was ignored.
juce::Image paintBackground (PresetButtonLookAndFeel& lookAndFeel, juce::TextButton& button, bool highlighted, bool down)
{
    auto image = makeCanvas (button.getWidth(), button.getHeight());
    juce::Graphics g (image);
    lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, highlighted, down);
    return image;
}
} // namespace

TEST (PresetButtonLookAndFeel, TextButtonsFillAndOutlineFromTheirOwnColours)
{
    PresetButtonLookAndFeel lookAndFeel;
    juce::TextButton button ("SAVE");
    button.setSize (100, 40);
    button.setColour (juce::TextButton::buttonColourId, fill);
    button.setColour (juce::TextButton::buttonOnColourId, pressed);
    button.setColour (juce::TextButton::textColourOnId, outline);

    const auto normal = paintBackground (lookAndFeel, button, false, false);
    // (50, 20) is the middle of the 100 × 40 button; (50, 0) is its top edge, where the outline
    // lies.
    EXPECT_TRUE (coloursNear (normal.getPixelAt (50, 20), fill));
    EXPECT_TRUE (coloursNear (normal.getPixelAt (50, 0), outline));

    // Highlighting brightens the fill by 0.08; pressing replaces it with the on colour.
    EXPECT_TRUE (coloursNear (paintBackground (lookAndFeel, button, true, false).getPixelAt (50, 20), brighterBy (fill, 0.08f)));
    EXPECT_TRUE (coloursNear (paintBackground (lookAndFeel, button, true, true).getPixelAt (50, 20), pressed));

    // A disabled button keeps its fill but darkens its outline.
    button.setEnabled (false);
    const auto disabled = paintBackground (lookAndFeel, button, false, false);
    EXPECT_TRUE (coloursNear (disabled.getPixelAt (50, 20), fill));
    // The disabled outline is a fixed darker colour, not the one set on the button.
    EXPECT_TRUE (coloursNear (disabled.getPixelAt (50, 0), juce::Colour (0xff002b3a)));
}

TEST (PresetButtonLookAndFeel, ATransparentTitleButtonShowsNothingUntilPressed)
{
    PresetButtonLookAndFeel lookAndFeel;
    juce::TextButton button ("PRESET");
    button.setSize (100, 40);
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    button.setColour (juce::TextButton::textColourOnId, juce::Colours::transparentBlack);
    button.setColour (juce::TextButton::buttonOnColourId, pressed);

    // Transparent fill and outline paint no pixel at all until the button is down.
    EXPECT_EQ (countPixels (paintBackground (lookAndFeel, button, false, false), [] (juce::Colour c) { return c.getAlpha() > 0; }), 0);
    EXPECT_TRUE (coloursNear (paintBackground (lookAndFeel, button, false, true).getPixelAt (50, 20), pressed));
}

TEST (PresetButtonLookAndFeel, TogglesArePillsOutlinedOnlyWhenTheOffTextColourIsSet)
{
    ScopedDesignUnits units (4.0f, 3.0f, 16.0f);
    PresetButtonLookAndFeel lookAndFeel;
    juce::ToggleButton button ("FAV");
    button.setSize (100, 40);
    button.setColour (juce::TextButton::buttonColourId, fill);
    button.setColour (juce::TextButton::buttonOnColourId, pressed);

    auto paint = [&] (bool on)
    {
        button.setToggleState (on, juce::dontSendNotification);
        auto image = makeCanvas (100, 40);
        juce::Graphics g (image);
        lookAndFeel.drawToggleButton (g, button, false, false);
        return image;
    };

    EXPECT_TRUE (coloursNear (paint (false).getPixelAt (50, 5), fill));
    EXPECT_TRUE (coloursNear (paint (true).getPixelAt (50, 5), pressed));
    // (0, 20) stays clear because the pill is inset by two pixels; (3, 2) stays clear because its
    // corner is rounded.
    EXPECT_EQ (paint (true).getPixelAt (0, 20).getAlpha(), 0); // inset by two pixels
    EXPECT_EQ (paint (true).getPixelAt (3, 2).getAlpha(), 0);  // rounded ends

    button.setColour (juce::TextButton::textColourOffId, juce::Colours::transparentBlack);
    // Row 1 lies where an outline would be drawn: with a transparent off-text colour it shows
    // plain fill.
    const auto plain = paint (false).getPixelAt (50, 1);
    EXPECT_TRUE (coloursNear (plain, fill));
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::red);
    const auto outlined = paint (false).getPixelAt (50, 1);
    // A red off-text colour outlines the pill, raising the red of that pixel by more than 60.
    EXPECT_GT (outlined.getRed(), plain.getRed() + 60);

    // The near-white text is centred within 3 pixels of the middle, x = 50.
    const auto ink = inkBounds (paint (false), [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; });
    EXPECT_NEAR (ink.getCentreX(), 50, 3);
}

TEST (PresetButtonLookAndFeel, FontsFollowTheComponentHeight)
{
    PresetButtonLookAndFeel lookAndFeel;
    juce::TextButton button;
    juce::Label label;
    label.setSize (100, 30);

    // Traced: a 40-pixel button gives a 28-pixel font (0.7 of the height); a 30-pixel label gives
    // 24 (0.8).
    EXPECT_NEAR (lookAndFeel.getTextButtonFont (button, 40).getHeight(), 28.0f, 1.0e-4f);
    EXPECT_NEAR (lookAndFeel.getLabelFont (label).getHeight(), 24.0f, 1.0e-4f);
    EXPECT_EQ (lookAndFeel.getLabelFont (label).getTypefaceName(), "Oswald");
}
