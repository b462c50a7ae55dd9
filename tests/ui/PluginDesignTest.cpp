/*
 * Tests the PluginDesign base: its default answers, the colour it gives list items, and
 * createHeader. createHeader gathers pages and control descriptors, then builds the header from
 * the design's logo, preset categories and pack option. Two small subclasses supply the required
 * pages and descriptors. One keeps the base defaults and the other overrides every header option.
 */
#include "HeaderTestSupport.h"

#include "presets/browser/PresetBrowser.h"
#include "ui/framework/PluginDesign.h"
#include "ui/framework/PluginHeader.h"

#include <gtest/gtest.h>

namespace
{
class TestDesign final : public PluginDesign
{
public:
    // Sets base width 1000, base height 330 and a scale range of 0.8 to 1.5, which the first test
    // reads back.
    TestDesign() : PluginDesign (1000, 330, 0.8f, 1.5f) {}

    // Two null pages are returned because only the page count is checked.
    std::vector<Page*> getPages() override { return { nullptr, nullptr }; }

    std::map<int, ControlDescriptor> getControlDescriptors() override
    {
        // Counts the calls, so a test can see createHeader fetch the descriptors each time.
        ++descriptorCalls;
        return { { 8, ControlDescriptor ("Dry/Wet", 0, {}, {}, { false, false }, {}) },
                 { 4, ControlDescriptor ("", 4, {}, {}, { false, false }, {}) } };
    }

    int descriptorCalls = 0;
};

/** A design with every header option set. */
class FullDesign final : public PluginDesign
{
public:
    FullDesign() : PluginDesign (1000, 330, 0.8f, 1.5f) {}

    std::vector<Page*> getPages() override { return {}; }
    std::map<int, ControlDescriptor> getControlDescriptors() override { return {}; }
    juce::Drawable* getLogoDrawable() override { return logo.get(); }
    std::vector<std::string> getPresetCategories() override { return { "bass", "drums", "fx" }; }
    bool hasPresetPacks() override { return true; }

    std::unique_ptr<juce::Drawable> logo = makeTestLogo();
};
} // namespace

TEST (PluginDesign, TheBaseAnswersWithItsDefaults)
{
    TestDesign design;

    EXPECT_TRUE (design.getEnableRules().empty());
    EXPECT_TRUE (design.getVisibilitySwitches().empty());
    EXPECT_EQ (design.getRefreshRate(), 60);
    EXPECT_FALSE (design.getLogoImage().isValid());
    EXPECT_FALSE (design.getAboutImage().isValid());
    EXPECT_EQ (design.getLogoDrawable(), nullptr);
    EXPECT_TRUE (design.getPresetCategories().empty());
    EXPECT_FALSE (design.hasPresetPacks());
    EXPECT_EQ (design.getBaseWidth(), 1000);
    EXPECT_EQ (design.getBaseHeight(), 330);
    EXPECT_EQ (design.getMinimumScale(), 0.8f);
    EXPECT_EQ (design.getMaximumScale(), 1.5f);
}

TEST (PluginDesign, ItemColoursAreDarkOnlyForExactlyNone)
{
    TestDesign design;

    // Only the exact string None gives the dark colour. Other cases, extra spacing and the empty
    // string get the light one.
    EXPECT_EQ (design.getItemColour ("None"), 0xff1d1d1du);

    for (const auto* name : { "none", "None ", "", "NONE", "Sine" })
        EXPECT_EQ (design.getItemColour (name), 0xffeee2dfu) << name;
}

TEST (PluginDesign, CollectsPagesAndDescriptionsOnce)
{
    TestDesign design;
    design.createHeader ("vlmrtardivo");

    EXPECT_EQ (design.getPageList().size(), 2u);
    ASSERT_EQ (design.getDescriptions().size(), 2u);
    EXPECT_EQ (design.getDescriptions().at (8).label, "Dry/Wet");
    EXPECT_EQ (design.getDescriptions().at (8).typeCode, 0);

    // The editor writes section colours into the collected descriptions.
    design.getDescriptions().at (8).colour = 0xffffa600;
    EXPECT_EQ (design.getDescriptions().at (8).colour, 0xffffa600u);

    // A second createHeader fetches the descriptors again and replaces the collected map, so the
    // colour written above is lost.
    design.createHeader ("vlmrtardivo");
    EXPECT_EQ (design.descriptorCalls, 2);
    EXPECT_EQ (design.getDescriptions().at (8).colour, 0xff000000u); // replaced by a fresh map
}

TEST (PluginDesign, MakesTheHeaderFromItsOptions)
{
    FullDesign design;
    // No header exists until createHeader runs.
    EXPECT_EQ (design.getHeader(), nullptr);
    design.createHeader ("vlmrtardivo");

    auto* header = design.getHeader();
    ASSERT_NE (header, nullptr);
    EXPECT_NE (dynamic_cast<juce::DrawableButton*> (&header->getLogo()), nullptr) << "the logo drawable is the logo";
    EXPECT_EQ (header->getBrowser().getCategoryNames(), (CategoryList { "bass", "drums", "fx" }));
    EXPECT_TRUE (header->getBrowser().isShowingPackInfo());
    // The browser reports its events to the header.
    EXPECT_EQ (header->getBrowser().getDelegate(), header);

    // A second call replaces the header; the first one is gone.
    juce::Component::SafePointer<PluginHeader> first (header);
    design.createHeader ("vlmrtardivo");
    EXPECT_EQ (first.getComponent(), nullptr);
    EXPECT_NE (design.getHeader(), nullptr);
}

TEST (PluginDesign, TheBaseDesignMakesAPlainHeader)
{
    TestDesign design;
    design.createHeader ("vlmrtardivo");

    auto* header = design.getHeader();
    ASSERT_NE (header, nullptr);
    // Without a logo drawable, the header falls back to an image button.
    EXPECT_NE (dynamic_cast<juce::ImageButton*> (&header->getLogo()), nullptr) << "no drawable: the logo image button";
    EXPECT_TRUE (header->getBrowser().getCategoryNames().empty());
    EXPECT_FALSE (header->getBrowser().isShowingPackInfo());
}
