/*
 * Builds the gallery window's pages from the kit page descriptions. The constructor fills kitPages
 * from a fresh parameter table, then wraps each kit page's placements in a titled Page. getPages
 * hands the framework raw pointers that stay owned here, and getControlDescriptors merges every
 * kit page's descriptors into one map keyed by parameter index.
 */
#include "GalleryDesign.h"

#include "GalleryKits.h"

#include "ui/framework/Page.h"

GalleryDesign::GalleryDesign() : PluginDesign (1200, 640, 0.5f, 1.5f)
{
    GalleryParameterTable table;
    kitPages = galleryPages (table);

    // kitPages must be filled first because the Page placements refer to the sections it owns;
    // titles run "KIT 1" to "KIT 4".
    for (size_t i = 0; i < pages.size(); ++i)
        pages[i] = std::make_unique<Page> (kitPages[i].placements, "KIT " + std::to_string (i + 1));
}

GalleryDesign::~GalleryDesign()
{
    // The pages show the kit pages' sections: they go first.
    for (auto& page : pages)
        page.reset();
}

std::vector<Page*> GalleryDesign::getPages()
{
    std::vector<Page*> list;

    for (auto& page : pages)
        list.push_back (page.get());

    return list;
}

std::map<int, ControlDescriptor> GalleryDesign::getControlDescriptors()
{
    std::map<int, ControlDescriptor> map;

    // If two kit pages described the same index, the later page's descriptor would replace the
    // earlier one.
    for (const auto& page : kitPages)
        for (const auto& [index, descriptor] : page.descriptors)
            map[index] = descriptor;

    return map;
}
