/*
 * Checks the interface's bundled typefaces. Each getter hands back one shared instance on every
 * call, and the light and bold faces are distinct. Text renders even when JUCE sees no system
 * font, and bold inks noticeably more pixels than light.
 */
#include "UITestSupport.h"

#include "ui/framework/InterfaceTypeface.h"

TEST (InterfaceTypeface, EachFaceIsCreatedOncePerProcess)
{
    const auto light = InterfaceTypeface::getLight();
    const auto bold = InterfaceTypeface::getBold();

    ASSERT_NE (light, nullptr);
    ASSERT_NE (bold, nullptr);
    // Comparing raw pointers proves a repeat call returns the cached face, not a new face with
    // equal contents.
    EXPECT_EQ (InterfaceTypeface::getLight().get(), light.get());
    EXPECT_EQ (InterfaceTypeface::getBold().get(), bold.get());
    EXPECT_NE (light.get(), bold.get());
    EXPECT_EQ (light->getName(), "Oswald");
}

TEST (InterfaceTypeface, TextRendersWithoutAnySystemFont)
{
    // This suite hides every font folder from JUCE.
    EXPECT_TRUE (juce::Font::findAllTypefaceNames().isEmpty());

    auto image = makeCanvas (200, 60);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (InterfaceTypeface::light (40.0f));
        g.drawText ("SLOW DOWN", image.getBounds(), juce::Justification::centred);
    }

    // An alpha above 128 counts only solidly inked pixels and leaves out faint antialiased edges.
    const auto ink = inkBounds (image, [] (juce::Colour c) { return c.getAlpha() > 128; });
    EXPECT_GT (ink.getWidth(), 100);
    EXPECT_GT (ink.getHeight(), 20);
}

TEST (InterfaceTypeface, BoldInksMoreThanLight)
{
    auto draw = [] (juce::Font font)
    {
        auto image = makeCanvas (200, 60);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (font);
        g.drawText ("ABOUT", image.getBounds(), juce::Justification::centred);
        return countPixels (image, [] (juce::Colour c) { return c.getAlpha() > 128; });
    };

    // Bold must cover more than light × 5 / 4 pixels, a margin of a quarter, rounded down by
    // integer division.
    EXPECT_GT (draw (InterfaceTypeface::bold (40.0f)), draw (InterfaceTypeface::light (40.0f)) * 5 / 4);
}
