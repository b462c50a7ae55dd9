#include "ui/framework/PluginDesign.h"

#include "ui/framework/Palette.h"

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
    return itemName == "None" ? Palette::background : Palette::lightAccent;
}

int PluginDesign::getRefreshRate() { return 60; }
juce::Image PluginDesign::getLogoImage() { return {}; }
juce::Image PluginDesign::getAboutImage() { return {}; }
juce::Drawable* PluginDesign::getLogoDrawable() { return nullptr; }
std::vector<std::string> PluginDesign::getPresetCategories() { return {}; }
bool PluginDesign::hasPresetPacks() { return false; }

void PluginDesign::createHeader (std::string)
{
    pages = getPages();
    descriptions = getControlDescriptors();
}
