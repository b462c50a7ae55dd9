/*
 * Supplies the defaults for the design's optional hooks. createHeader() gathers the pages and
 * descriptions from the concrete design and builds the header from its logo, images and preset
 * settings.
 */
#include "ui/framework/PluginDesign.h"

#include "ui/framework/Palette.h"
#include "ui/framework/PluginHeader.h"

PluginDesign::PluginDesign (int width, int height, float minScale, float maxScale)
    : baseWidth (width)
    , baseHeight (height)
    , minimumScale (minScale)
    , maximumScale (maxScale)
{
}

PluginDesign::~PluginDesign() = default;

std::vector<EnableRule*> PluginDesign::getEnableRules() { return {}; }
std::vector<VisibilitySwitch*> PluginDesign::getVisibilitySwitches() { return {}; }

uint32_t PluginDesign::getItemColour (std::string itemName)
{
    // Only the exact, case-sensitive "None" gets the background colour; every other name gets the
    // light accent.
    return itemName == "None" ? Palette::background : Palette::lightAccent;
}

int PluginDesign::getRefreshRate() { return 60; }
juce::Image PluginDesign::getLogoImage() { return {}; }
juce::Image PluginDesign::getAboutImage() { return {}; }
juce::Drawable* PluginDesign::getLogoDrawable() { return nullptr; }
std::vector<std::string> PluginDesign::getPresetCategories() { return {}; }
bool PluginDesign::hasPresetPacks() { return false; }

void PluginDesign::createHeader (std::string pluginCode)
{
    // getPages() and getControlDescriptors() are pure virtual, so this must run after the concrete
    // design is fully built, never from the base constructor.
    pages = getPages();
    descriptions = getControlDescriptors();

    const auto showPackInfo = hasPresetPacks();
    const auto* logo = getLogoDrawable();
    CategoryList categoryNames;

    for (const auto& name : getPresetCategories())
        categoryNames.push_back (juce::String (name));

    const auto aboutImage = getAboutImage();
    const auto logoImage = getLogoImage();

    // The logo drawable goes over as a raw pointer and may be null; the design still owns it.
    header = std::make_unique<PluginHeader> (logo, logoImage, aboutImage, std::move (categoryNames), showPackInfo,
                                             std::move (pluginCode));
}
