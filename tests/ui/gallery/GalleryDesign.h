#pragma once

#include "GalleryPage.h"

#include "ui/framework/PluginDesign.h"

#include <array>
#include <memory>

class Page;

//==============================================================================
/**
    The kit gallery's window: one page per kit page ("KIT 1" to "KIT 4"), each
    with the sections and control descriptions its kit file gives.
    1200 × 640 pixels at scale 1. Message thread only.
*/
class GalleryDesign final : public PluginDesign
{
public:
    static constexpr int pageCount = 4;

    /** Describes the four kit pages. Allocates. */
    GalleryDesign();
    ~GalleryDesign() override;

    std::vector<Page*> getPages() override;
    std::map<int, ControlDescriptor> getControlDescriptors() override;

    /** A kit page's description (0 to 3): its clicks and preparation. */
    const GalleryPage& getGalleryPage (int position) const { return kitPages.at ((size_t) position); }

private:
    std::array<GalleryPage, pageCount> kitPages;
    std::array<std::unique_ptr<Page>, pageCount> pages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GalleryDesign)
};
