/*
 * Paints toggle and text buttons through ButtonLookAndFeel into images and checks chosen pixels,
 * ink bounds and ink counts against the accent colour, the greyed alpha of 0x66, the icon figures,
 * text cutting and custom colours. ToggleFixture owns the design units, the look-and-feel and a
 * 100 by 40 toggle button. Each test sets public fields on the look-and-feel, then calls paint,
 * which sets the toggle state and draws onto a fresh canvas through drawToggleButton. The ink
 * predicates below pick out drawn text by colour, so fills and text can be told apart. The
 * text-button test builds its own look-and-feel and button and draws background and text in
 * separate calls.
 */
#include "UITestSupport.h"

#include "ui/framework/ButtonLookAndFeel.h"
#include "ui/framework/ColourHelpers.h"

namespace
{

// A pixel counts as dark text only if it is mostly opaque (alpha above 200) and every channel is
// below 80; for example an opaque (20, 20, 20) passes, while any pixel with one channel at 80 or
// more fails.
bool isBlackInk (juce::Colour c) { return c.getAlpha() > 200 && c.getRed() < 80 && c.getGreen() < 80 && c.getBlue() < 80; }
// The alpha bound is lower than for black ink, so white drawn at the greyed alpha 0x66 (102) still
// counts; a pixel needs all three channels above 200.
bool isWhiteInk (juce::Colour c) { return c.getAlpha() > 80 && c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; }

/** A toggle button and its look-and-feel, painted into an image; round sizes: 4-pixel lines, 16-pixel text. */
struct ToggleFixture : public ::testing::Test
{
    // Pixel positions in the tests, such as (4, 4) and (95, 35) as points just inside the edges,
    // assume this size unless a test resizes the button.
    ToggleFixture() { button.setSize (100, 40); }
    // The destructor body runs before any member is destroyed, so the button has no look-and-feel
    // set by the time lookAndFeel and button go away.
    ~ToggleFixture() override { button.setLookAndFeel (nullptr); }

    // Each call returns a new image, so a test can paint twice and compare the two results.
    juce::Image paint (bool on)
    {
        // dontSendNotification changes the state without calling any listeners, so only the
        // drawing depends on it.
        button.setToggleState (on, juce::dontSendNotification);
        auto image = makeCanvas (button.getWidth(), button.getHeight());
        juce::Graphics g (image);
        // The two false arguments draw the button neither highlighted nor pressed, which is the
        // state that every expected colour below assumes.
        lookAndFeel.drawToggleButton (g, button, false, false);
        return image;
    }

    // Declared first, so the units are set before the look-and-feel is constructed and stay set
    // until after the button and look-and-feel are destroyed.
    ScopedDesignUnits units { 4.0f, 3.0f, 16.0f };
    ButtonLookAndFeel lookAndFeel;
    juce::ToggleButton button;
};

using ButtonLookAndFeelToggle = ToggleFixture;
} // namespace

TEST_F (ButtonLookAndFeelToggle, OnFillsWithTheAccentAndWritesOnInBlack)
{
    const auto on = paint (true);
    // (4, 4) and (95, 35) lie one 4-pixel line inside opposite corners, so the fill has to cover
    // the whole button rather than a centred patch.
    EXPECT_TRUE (coloursNear (on.getPixelAt (4, 4), accent));
    EXPECT_TRUE (coloursNear (on.getPixelAt (95, 35), accent));

    const auto onInk = inkBounds (on, isBlackInk);
    EXPECT_FALSE (onInk.isEmpty());
    // The dark text is centred to within 3 pixels of the middle of the 100-pixel width.
    EXPECT_NEAR (onInk.getCentreX(), 50, 3);

    // Off: only an outline in the accent colour, with the word OFF inside it in the same colour.
    const auto off = paint (false);
    // (0, 20) sits on the left edge halfway down, where only the outline can be.
    EXPECT_TRUE (coloursNear (off.getPixelAt (0, 20), accent));
    // Inside the outline nothing is painted when off, so there is no fill.
    EXPECT_EQ (off.getPixelAt (6, 6).getAlpha(), 0);
    // The off word is drawn in the accent, so no pixel may pass the dark-text test.
    EXPECT_EQ (countPixels (off, isBlackInk), 0);

    // Clipping to 4..96 by 4..36 leaves out the 4-pixel outline, so every pixel above half alpha
    // in the clip belongs to the word.
    const auto offInk = inkBounds (off.getClippedImage ({ 4, 4, 92, 32 }), [] (juce::Colour c) { return c.getAlpha() > 128; });
    EXPECT_GT (offInk.getWidth(), onInk.getWidth()); // "OFF" is wider than "ON"
}

TEST_F (ButtonLookAndFeelToggle, GreyedOutPaintsFillOutlineAndIconAtAlpha0x66)
{
    lookAndFeel.greyedOut = true;

    // Greying keeps the accent's colour and only sets alpha to 0x66, for both the on fill and the
    // off outline.
    EXPECT_TRUE (coloursNear (paint (true).getPixelAt (4, 4), accent.withAlpha ((juce::uint8) 0x66)));
    EXPECT_TRUE (coloursNear (paint (false).getPixelAt (0, 20), accent.withAlpha ((juce::uint8) 0x66)));

    lookAndFeel.iconMode = true;
    button.setButtonText ("rampUp");
    const auto icon = paint (false);
    // With iconMode on, the figure is white at the same 0x66 alpha, which is what isWhiteInk's
    // lower alpha bound allows for.
    EXPECT_TRUE (coloursNear (icon.getPixelAt (40, 29), juce::Colour (0x66ffffff)));
}

// The button text picks a figure in icon mode: a known name such as rampUp draws white lines on
// the accent fill and writes no text.
TEST_F (ButtonLookAndFeelToggle, IconModeDrawsTheModeWordsFigureAndNoText)
{
    lookAndFeel.iconMode = true;
    button.setButtonText ("rampUp");
    const auto image = paint (true);

    EXPECT_TRUE (coloursNear (image.getPixelAt (40, 29), juce::Colours::white)); // lower line from 29 to 50
    EXPECT_TRUE (coloursNear (image.getPixelAt (40, 9), accent));               // the upper line has a gap there
    EXPECT_TRUE (coloursNear (image.getPixelAt (20, 9), juce::Colours::white));
    // No dark text: the name itself is not written.
    EXPECT_EQ (countPixels (image, isBlackInk), 0);

    button.setButtonText ("unknown");
    const auto unknown = paint (true);
    // An unknown name draws no figure at all, while the fill stays.
    EXPECT_EQ (countPixels (unknown, isWhiteInk), 0);
    EXPECT_TRUE (coloursNear (unknown.getPixelAt (50, 20), accent)); // the fill is still drawn
}

// The power icon ignores greyedOut: on stays at full accent and off uses alpha 0x66, whatever
// greyedOut says.
TEST_F (ButtonLookAndFeelToggle, PowerIconKeepsItsOnOffAlphaWhenGreyed)
{
    lookAndFeel.powerIcon = true;
    lookAndFeel.iconMode = true;

    // A 24-pixel square around the centre; the stroke from the centre up is 6 pixels wide.
    EXPECT_TRUE (coloursNear (paint (true).getPixelAt (49, 14), accent));
    // (49, 14) lies on the upward stroke: the 24-pixel square around the centre (50, 20) spans y 8
    // to 32, and the 6-pixel stroke centred on x 50 spans x 47 to 53.
    EXPECT_TRUE (coloursNear (paint (false).getPixelAt (49, 14), accent.withAlpha ((juce::uint8) 0x66)));

    lookAndFeel.greyedOut = true;
    EXPECT_TRUE (coloursNear (paint (true).getPixelAt (49, 14), accent));

    // No fill: the corners stay empty.
    EXPECT_EQ (paint (true).getPixelAt (4, 4).getAlpha(), 0);
}

TEST_F (ButtonLookAndFeelToggle, RecordIconIsARedDotOffAndARedSquareOn)
{
    lookAndFeel.recordIcon = true;
    lookAndFeel.iconMode = true;
    // A larger button so the figure's parts are several pixels apart; the centre is (100, 100).
    button.setSize (200, 200);

    // A 100-pixel square at (50, 50) inside a light ring of radius 66, 12 pixels wide.
    const juce::Colour red (0xffff0000);
    const auto off = paint (false);
    EXPECT_TRUE (coloursNear (off.getPixelAt (100, 100), red));
    // (52, 100) is 48 pixels left of the centre, so the off dot reaches at least that far.
    EXPECT_TRUE (coloursNear (off.getPixelAt (52, 100), red));
    // (100, 34) is 66 pixels above the centre, on the light ring.
    EXPECT_TRUE (coloursNear (off.getPixelAt (100, 34), juce::Colour (0xffeee2df)));

    const auto on = paint (true);
    EXPECT_TRUE (coloursNear (on.getPixelAt (100, 100), red));
    // The on figure leaves (52, 100) empty, so it does not reach as far out as the off dot does.
    EXPECT_EQ (on.getPixelAt (52, 100).getAlpha(), 0);
}

TEST_F (ButtonLookAndFeelToggle, AMaximumTextLengthCutsLongerTexts)
{
    // A limit of 3 makes "ABCDEFGH" paint exactly as "ABC" does.
    lookAndFeel.maximumTextLength = 3;
    button.setButtonText ("ABCDEFGH");
    const auto cut = paint (true);
    button.setButtonText ("ABC");
    EXPECT_TRUE (sameImages (cut, paint (true)));

    button.setButtonText ("AB");
    const auto shortText = paint (true);
    // -1 lifts the limit: a text shorter than 3 paints the same with or without it, and the long
    // text then differs from the cut one.
    lookAndFeel.maximumTextLength = -1;
    EXPECT_TRUE (sameImages (shortText, paint (true)));

    button.setButtonText ("ABCDEFGH");
    EXPECT_FALSE (sameImages (cut, paint (true)));
}

TEST_F (ButtonLookAndFeelToggle, SquareFillsTheCentredSquareWhileTheTextSpansTheWidth)
{
    // With square set, the fill is a square of the button's height centred in its width: 40 pixels
    // in a 100-pixel width span x 30 to 70, so 31 and 68 are filled and 28 and 71 are empty.
    lookAndFeel.square = true;
    button.setButtonText ("WIDE TEXT LABEL");
    const auto image = paint (true);

    EXPECT_TRUE (coloursNear (image.getPixelAt (31, 4), accent));
    EXPECT_TRUE (coloursNear (image.getPixelAt (68, 35), accent));
    EXPECT_EQ (image.getPixelAt (28, 4).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (71, 35).getAlpha(), 0);
    // Opaque pixels with blue below 128 stand for the text here; their left edge lies before x 30,
    // so the text is laid out across the whole width and not only inside the square.
    EXPECT_LT (inkBounds (image, [] (juce::Colour c) { return c.getAlpha() > 128 && c.getBlue() < 128; }).getX(), 30);
}

TEST_F (ButtonLookAndFeelToggle, EmptyTextsShowTheOnAndOffWords)
{
    // With an empty button text the on word is drawn, so setting onText to HOLD paints the same as
    // writing HOLD on the button.
    lookAndFeel.onText = "HOLD";
    const auto hold = paint (true);
    button.setButtonText ("HOLD");
    EXPECT_TRUE (sameImages (hold, paint (true)));

    // Clearing the text again and setting onText to ON checks the same rule with the word ON.
    button.setButtonText ({});
    lookAndFeel.onText = "ON";
    const auto onWord = paint (true);
    button.setButtonText ("ON");
    EXPECT_TRUE (sameImages (onWord, paint (true)));
}

TEST_F (ButtonLookAndFeelToggle, CustomColoursDrawThePageSelectorsButtons)
{
    // customColours makes the look-and-feel use the four colour fields set below instead of the
    // accent scheme; offOutline, offGradient and largeText change the off state and the text size.
    lookAndFeel.customColours = true;
    lookAndFeel.onTextColour = juce::Colour (0xff1d1d1d);
    lookAndFeel.offTextColour = juce::Colour (0xffffffff);
    lookAndFeel.onFillColour = juce::Colour (0xffeee2df);
    lookAndFeel.offFillColour = accent;
    lookAndFeel.offOutline = false;
    lookAndFeel.offGradient = true;
    lookAndFeel.largeText = true;
    button.setButtonText ("PAGE");

    // The on fill takes onFillColour.
    EXPECT_TRUE (coloursNear (paint (true).getPixelAt (4, 4), juce::Colour (0xffeee2df)));

    // Off: a faint gradient from the darkened off-fill colour at the top to the off-fill colour below, no outline.
    const auto off = paint (false);
    // (Colour channels at alpha 0x33 read back only to within a few steps.)
    EXPECT_TRUE (coloursNear (off.getPixelAt (0, 0), juce::Colour (0x33004963), 10));
    // The bottom row carries the off-fill colour at alpha 0x33, with a tolerance of 10 steps per
    // channel.
    EXPECT_TRUE (coloursNear (off.getPixelAt (0, 39), accent.withAlpha ((juce::uint8) 0x33), 10));
    // The off text is drawn in offTextColour, white here; more than 20 white pixels show the word
    // was written.
    EXPECT_GT (countPixels (off, isWhiteInk), 20);
}

// The text button's background is a rounded pill in the accent colour, brighter by 0.4 when
// highlighted and white when pressed; its text is dark and centred.
TEST (ButtonLookAndFeelText, APillInTheAccentLighterWhenHoveredWhiteWhilePressed)
{
    ScopedDesignUnits units (4.0f, 3.0f, 16.0f);
    ButtonLookAndFeel lookAndFeel;
    juce::TextButton button ("SAVE");
    button.setSize (120, 40);

    auto background = [&] (bool highlighted, bool down)
    {
        auto image = makeCanvas (120, 40);
        juce::Graphics g (image);
        // Red is passed as the background colour, yet the expected colours are accent-based, so
        // the given colour does not decide the fill.
        lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, highlighted, down);
        return image;
    };

    EXPECT_TRUE (coloursNear (background (false, false).getPixelAt (60, 20), accent));
    // (1, 1) is outside the rounded end, so it stays transparent.
    EXPECT_EQ (background (false, false).getPixelAt (1, 1).getAlpha(), 0); // rounded ends
    EXPECT_TRUE (coloursNear (background (true, false).getPixelAt (60, 20), brighterBy (accent, 0.4f)));
    EXPECT_TRUE (coloursNear (background (true, true).getPixelAt (60, 20), juce::Colours::white));

    lookAndFeel.greyedOut = true;
    // Greying again keeps the accent and sets alpha 0x66.
    EXPECT_TRUE (coloursNear (background (false, false).getPixelAt (60, 20), accent.withAlpha ((juce::uint8) 0x66)));

    auto text = makeCanvas (120, 40);
    {
        juce::Graphics g (text);
        lookAndFeel.drawButtonText (g, button, false, false);
    }
    // Dark text pixels, with red below 80 and alpha above 100; their box must be centred on (60,
    // 20), within 3 pixels across and 4 down.
    const auto ink = inkBounds (text, [] (juce::Colour c) { return c.getAlpha() > 100 && c.getRed() < 80; });
    EXPECT_FALSE (ink.isEmpty());
    EXPECT_NEAR (ink.getCentreX(), 60, 3);
    EXPECT_NEAR (ink.getCentreY(), 20, 4);
}
