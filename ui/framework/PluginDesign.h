#pragma once

#include "ui/framework/ControlDescriptor.h"
#include "ui/framework/DesignRules.h"
#include "ui/framework/LayoutRecords.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Page;
class PluginHeader;

//==============================================================================
/**
    The description of a plug-in's interface, from which the editor shell
    builds the window: base size and scale range, refresh rate, pages with
    their sections, one control description per parameter index, the rules
    that grey out or switch controls, and the images and preset options of the
    header.

    A concrete design supplies its pages and descriptions and owns its pages,
    sections and logo; the rules and switches it hands out must stay the same
    for its whole life (the editor deletes them). Message thread only.
*/
class PluginDesign
{
public:
    /** Window size at scale 1 (pixels) and the smallest and largest scale factors. */
    PluginDesign (int baseWidth, int baseHeight, float minimumScale, float maximumScale);
    virtual ~PluginDesign();

    //==============================================================================
    /** The enable rules (not owned by the design; the editor deletes them). Empty by default. */
    virtual std::vector<EnableRule*> getEnableRules();
    /** The visibility switches (not owned by the design; the editor deletes them). Empty by default. */
    virtual std::vector<VisibilitySwitch*> getVisibilitySwitches();
    /** ARGB colour of a drop-down item: 0xff1d1d1d for exactly "None", else 0xffeee2df. */
    virtual uint32_t getItemColour (std::string itemName);
    /** Refreshes per second of the editor's timer; 60 by default. */
    virtual int getRefreshRate();
    /** The pages, in order (owned by the concrete design). */
    virtual std::vector<Page*> getPages() = 0;
    /** One control description per parameter index; a new map on each call. */
    virtual std::map<int, ControlDescriptor> getControlDescriptors() = 0;
    /** The header's logo image when there is no logo drawable; null by default. */
    virtual juce::Image getLogoImage();
    /** The About overlay's image; null by default. */
    virtual juce::Image getAboutImage();
    /** The header's logo (owned by the design); null by default. */
    virtual juce::Drawable* getLogoDrawable();
    /** The preset categories the browser offers; empty by default. */
    virtual std::vector<std::string> getPresetCategories();
    /** Whether the product has preset packs; false by default. */
    virtual bool hasPresetPacks();

    //==============================================================================
    /** Collects the pages and the control descriptions, replacing earlier ones, and makes the
        header (replacing an earlier one) from the design's logo, images, preset categories and
        pack flag; the plug-in code ends the header's update address. Called once by the editor
        while it builds its window. Allocates. */
    void createHeader (std::string pluginCode);

    /** The header made by createHeader (owned by the design), or null before. */
    PluginHeader* getHeader() const noexcept { return header.get(); }

    /** The pages collected by createHeader (not owned). */
    const std::vector<Page*>& getPageList() const noexcept { return pages; }
    /** The descriptions collected by createHeader; the editor writes section colours into them. */
    std::map<int, ControlDescriptor>& getDescriptions() noexcept { return descriptions; }

    int getBaseWidth() const noexcept { return baseWidth; }
    int getBaseHeight() const noexcept { return baseHeight; }
    float getMinimumScale() const noexcept { return minimumScale; }
    float getMaximumScale() const noexcept { return maximumScale; }

private:
    std::vector<Page*> pages;
    std::map<int, ControlDescriptor> descriptions;
    std::unique_ptr<PluginHeader> header;
    int32_t baseWidth;
    int32_t baseHeight;
    float minimumScale;
    float maximumScale;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginDesign)
};
