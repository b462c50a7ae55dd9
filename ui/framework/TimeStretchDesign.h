#pragma once

#include "ui/framework/PluginDesign.h"

#include <array>
#include <memory>

class Page;
class Section;

//==============================================================================
/**
    The product's window: two pages ("DOWN/STOP" and "SEQUENCER"), six sections,
    24 controls, the rule that greys the filter band while the filter is off,
    and the logo. 1000 × 330 pixels at scale 1, from 0.8 to 1.5 times that.

    Message thread only.
*/
class TimeStretchDesign : public PluginDesign
{
public:
    /** Builds the sections, pages, rule and logo. Allocates. */
    TimeStretchDesign();
    ~TimeStretchDesign() override;

    //==============================================================================
    /** The one rule; the design keeps it. */
    std::vector<EnableRule*> getEnableRules() override;
    std::vector<Page*> getPages() override;
    std::map<int, ControlDescriptor> getControlDescriptors() override;
    juce::Drawable* getLogoDrawable() override;

    /** The logo's SVG document, compiled into the plug-in. */
    static std::unique_ptr<juce::XmlElement> createLogoDocument();

private:
    std::unique_ptr<juce::Drawable> logo;
    std::array<std::unique_ptr<Section>, 6> sections;
    std::array<std::unique_ptr<Page>, 2> pages;
    std::unique_ptr<EnableRule> rule;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeStretchDesign)
};
