/*
 * Checks ComboBoxLookAndFeel: the popup gains one column for every twenty items, item bars are
 * drawn at alpha 0xb2 in a colour chosen by tick and highlight, item text is white and centred,
 * the menu background is a gradient tinted with the item colour, and the fonts have fixed heights
 * in one typeface.
 */
#include "UITestSupport.h"

#include "ui/framework/ColourHelpers.h"
#include "ui/framework/ComboBoxLookAndFeel.h"

TEST (ComboBoxLookAndFeel, OneMoreColumnForEveryTwentyItems)
{
    ComboBoxLookAndFeel lookAndFeel;
    // The cases fit items / 20 + 1 columns: 19 gives 0 + 1 = 1, 20 gives 2, and 45 gives 2 + 1 =
    // 3; an empty box still gets one column.
    const std::pair<int, int> cases[] = { { 0, 1 }, { 19, 1 }, { 20, 2 }, { 39, 2 }, { 45, 3 } };

    for (const auto& [items, columns] : cases)
    {
        juce::ComboBox box;
        juce::Label label;

        // IDs start at 1 because JUCE combo box items need non-zero IDs.
        for (int i = 0; i < items; ++i)
            box.addItem ("Item " + juce::String (i), i + 1);

        // A fresh box and label for each case, so items never carry over from one case to the
        // next.
        EXPECT_EQ (lookAndFeel.getOptionsForComboBoxPopupMenu (box, label).getMinimumNumColumns(), columns) << items;
    }
}

TEST (ComboBoxLookAndFeel, ItemBarsAreTickedPlainLighterWhenHighlightedElseDarker)
{
    ComboBoxLookAndFeel lookAndFeel;
    lookAndFeel.itemColour = juce::Colour (0xffffa600);

    // Draws one item into an 80 by 20 canvas as an active, non-separator item with no submenu,
    // text, shortcut or icon, and returns the pixel at its centre, which lies on the bar.
    auto bar = [&] (bool highlighted, bool ticked, const juce::Colour* textColour = nullptr)
    {
        auto image = makeCanvas (80, 20);
        juce::Graphics g (image);
        lookAndFeel.drawPopupMenuItem (g, { 0, 0, 80, 20 }, false, true, highlighted, ticked, false, {}, {}, nullptr, textColour);
        return image.getPixelAt (40, 10);
    };

    const juce::Colour orange (0xffffa600);
    // Ticked wins over highlighted: both give the plain item colour at alpha 0xb2.
    EXPECT_TRUE (coloursNear (bar (false, true), orange.withAlpha ((juce::uint8) 0xb2)));
    EXPECT_TRUE (coloursNear (bar (true, true), orange.withAlpha ((juce::uint8) 0xb2)));
    // Highlighted but not ticked brightens the item colour by 0.2.
    EXPECT_TRUE (coloursNear (bar (true, false), brighterBy (orange, 0.2f).withAlpha ((juce::uint8) 0xb2)));
    // Neither ticked nor highlighted darkens it by 1.0.
    EXPECT_TRUE (coloursNear (bar (false, false), darkerBy (orange, 1.0f).withAlpha ((juce::uint8) 0xb2)));

    const juce::Colour own (0xff54bd61);
    // A text colour passed in replaces itemColour for the bar.
    EXPECT_TRUE (coloursNear (bar (false, true, &own), own.withAlpha ((juce::uint8) 0xb2)));
}

TEST (ComboBoxLookAndFeel, ItemTextsAreWhiteOnTheirBars)
{
    ComboBoxLookAndFeel lookAndFeel;
    auto image = makeCanvas (120, 30);
    {
        juce::Graphics g (image);
        lookAndFeel.drawPopupMenuItem (g, { 0, 0, 120, 30 }, false, true, false, true, false, "1/16", {}, nullptr, nullptr);
    }

    // Pixels bright in all three channels are the text; their box is centred on the middle of the
    // 120-pixel width, to within 3 pixels.
    const auto ink = inkBounds (image, [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; });
    EXPECT_FALSE (ink.isEmpty());
    EXPECT_NEAR (ink.getCentreX(), 60, 3);
}

TEST (ComboBoxLookAndFeel, TheMenuBackgroundIsTintedWithTheItemColour)
{
    ComboBoxLookAndFeel lookAndFeel;
    auto image = makeCanvas (50, 200);
    {
        juce::Graphics g (image);
        lookAndFeel.drawPopupMenuBackground (g, 50, 200);
    }

    const auto background = juce::Colour (0xff1d1d1d);
    const auto cyan = juce::Colour (0xff00b8f8);
    // The top row blends the background 0x40/255 of the way towards the item colour and the bottom
    // row only 0x0d/255, so the tint fades downwards.
    EXPECT_TRUE (coloursNear (image.getPixelAt (10, 0), background.interpolatedWith (cyan, 0x40 / 255.0f), 3));
    EXPECT_TRUE (coloursNear (image.getPixelAt (10, 199), background.interpolatedWith (cyan, 0x0d / 255.0f), 3));
}

TEST (ComboBoxLookAndFeel, FontsAreTheInterfaceTypeface)
{
    ComboBoxLookAndFeel lookAndFeel;
    juce::ComboBox box;

    // Popup items use a 22-pixel font and the box itself a 20-pixel font.
    EXPECT_EQ (lookAndFeel.getPopupMenuFont().getHeight(), 22.0f);
    EXPECT_EQ (lookAndFeel.getComboBoxFont (box).getHeight(), 20.0f);
    EXPECT_EQ (lookAndFeel.getPopupMenuFont().getTypefaceName(), "Oswald");
}
