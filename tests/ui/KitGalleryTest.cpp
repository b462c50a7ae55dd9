/*
 * Checks that the gallery's description and its editor agree. Describing the pages twice into
 * separate tables must give the same identifiers in the same order. An editor made by the
 * processor must show four pages named KIT 1 to KIT 4. Each of those pages must have a built
 * control for every described parameter whose type code is not negative.
 */
#include "UITestSupport.h"

#include "GalleryDesign.h"
#include "GalleryEditor.h"
#include "GalleryKits.h"
#include "GalleryProcessor.h"

#include "ui/framework/Page.h"

//==============================================================================
TEST (KitGallery, DescribingThePagesTwiceGivesTheSameIndices)
{
    // Each table is filled on its own, so equal sizes and matching identifiers at every position
    // show that galleryPages gives the same order each time.
    GalleryParameterTable first, second;
    galleryPages (first);
    galleryPages (second);

    ASSERT_EQ (first.size(), second.size());

    for (int i = 0; i < first.size(); ++i)
        EXPECT_EQ (first.getEntries()[(size_t) i].identifier, second.getEntries()[(size_t) i].identifier);
}

TEST (KitGallery, OpensWithFourKitPagesAndBuildsEveryDescribedControl)
{
    GalleryProcessor processor;
    // createEditor returns a base pointer, and the cast gives null for any other editor type,
    // which the ASSERT_NE catches; the unique_ptr owns the editor from here on.
    std::unique_ptr<GalleryEditor> editor (dynamic_cast<GalleryEditor*> (processor.createEditor()));
    ASSERT_NE (editor, nullptr);

    const auto& pages = editor->getDesign().getPageList();
    ASSERT_EQ (pages.size(), 4u);

    for (int page = 0; page < GalleryDesign::pageCount; ++page)
    {
        EXPECT_EQ (pages[(size_t) page]->getPageName(), "KIT " + std::to_string (page + 1));

        // A negative type code marks a descriptor the test does not require a control for; every
        // other descriptor must have a control at its parameter index.
        for (const auto& [index, descriptor] : editor->getGalleryDesign().getGalleryPage (page).descriptors)
            EXPECT_TRUE (descriptor.typeCode < 0 || editor->getControl (index) != nullptr)
                << "KIT " << page + 1 << ", type code " << descriptor.typeCode << ", parameter " << index;
    }
}
