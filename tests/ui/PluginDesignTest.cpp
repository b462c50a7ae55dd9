#include "ui/framework/PluginDesign.h"

#include <gtest/gtest.h>

namespace
{
class TestDesign final : public PluginDesign
{
public:
    TestDesign() : PluginDesign (1000, 330, 0.8f, 1.5f) {}

    std::vector<Page*> getPages() override { return { nullptr, nullptr }; }

    std::map<int, ControlDescriptor> getControlDescriptors() override
    {
        ++descriptorCalls;
        return { { 8, ControlDescriptor ("Dry/Wet", 0, {}, {}, { false, false }, {}) },
                 { 4, ControlDescriptor ("", 4, {}, {}, { false, false }, {}) } };
    }

    int descriptorCalls = 0;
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

    design.createHeader ("vlmrtardivo");
    EXPECT_EQ (design.descriptorCalls, 2);
    EXPECT_EQ (design.getDescriptions().at (8).colour, 0xff000000u); // replaced by a fresh map
}
