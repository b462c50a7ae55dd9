#include "ui/framework/ColourHelpers.h"

#include <gtest/gtest.h>

TEST (ColourHelpers, BrighterAndDarkerTruncateEachChannelAndKeepAlpha)
{
    struct Case
    {
        uint32_t colour;
        float k;
        bool brighter;
        uint32_t expected;
    };

    const Case cases[] = {
        { 0xff003d52, 0.4f, true, 0xff487483 },  // hover of a text button
        { 0xff003d52, 0.4f, false, 0xff002b3a },
        { 0xff252525, 0.4f, true, 0xff636363 },
        { 0xff252525, 0.4f, false, 0xff1a1a1a }, // a disabled outline
        { 0xff252525, 0.08f, true, 0xff353535 }, // a preset button under the pointer
        { 0xff003d52, 0.2f, true, 0xff2a5d6e },  // a highlighted menu item
        { 0xff00b8f8, 1.0f, false, 0xff005c7c }, // a live-value mark
        { 0x66ffffff, 0.4f, false, 0x66b6b6b6 },
        { 0xff000000, 0.0f, true, 0xff000000 },
    };

    for (const auto& c : cases)
    {
        const auto result = c.brighter ? brighterBy (juce::Colour (c.colour), c.k) : darkerBy (juce::Colour (c.colour), c.k);
        EXPECT_EQ (result.getARGB(), c.expected) << std::hex << c.colour << (c.brighter ? " brighter " : " darker ") << c.k;
    }
}

TEST (ColourHelpers, GreyedColoursDrawAtAlpha0x66)
{
    EXPECT_EQ (greyedWhen (juce::Colour (0xff00b8f8), true).getARGB(), 0x6600b8f8u);
    EXPECT_EQ (greyedWhen (juce::Colour (0xff00b8f8), false).getARGB(), 0xff00b8f8u);
}

TEST (ColourHelpers, ColoursCarriedInFloatsComeBackBitForBit)
{
    // Opaque colours are NaN or huge values as floats; none may pass through a signed conversion.
    const uint32_t colours[] = { 0xffffa600, 0x00000000, 0xff80a000, 0xffffffff, 0x7f800001, 0x80000000 };

    for (auto argb : colours)
    {
        const std::vector<float> values { colourToValue (argb) };
        const auto copy = values;
        EXPECT_EQ (colourFromValue (copy[0]).getARGB(), argb) << std::hex << argb;
    }
}
