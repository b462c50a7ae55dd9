/*
 * Builds the four kit pages one after another into a single table, so each page's indices continue
 * from the previous page's. Also provides small helpers that fill layout records field by field,
 * and one that finds the gallery editor the processor currently shows.
 */
#include "GalleryKits.h"

#include "GalleryEditor.h"
#include "GalleryProcessor.h"

std::array<GalleryPage, 4> galleryPages (GalleryParameterTable& table)
{
    // Sequenced explicitly: the indices each page gets depend on the order.
    auto kit1 = galleryKit1 (table);
    auto kit2 = galleryKit2 (table);
    auto kit3 = galleryKit3 (table);
    auto kit4 = galleryKit4 (table);
    // The pages own their sections through unique_ptr, so they can only be moved into the array,
    // not copied.
    return { std::move (kit1), std::move (kit2), std::move (kit3), std::move (kit4) };
}

PagePlacement galleryPlacement (Section& section, float widthWeight, int row, float heightWeight, int anchor)
{
    PagePlacement p;
    p.section = &section;
    p.widthWeight = widthWeight;
    p.row = row;
    p.heightWeight = heightWeight;
    p.anchor = anchor;
    return p;
}

SectionCell galleryCell (int parameterIndex, float heightWeight, float gapBefore, float widthFactor)
{
    SectionCell c;
    c.parameterIndex = parameterIndex;
    c.heightWeight = heightWeight;
    c.gapBefore = gapBefore;
    c.widthFactor = widthFactor;
    return c;
}

SectionColumn galleryColumn (float widthWeight, std::vector<SectionCell> cells)
{
    SectionColumn c;
    c.cells = std::move (cells);
    c.widthWeight = widthWeight;
    return c;
}

GalleryEditor* editorOf (GalleryProcessor& processor)
{
    // Returns null when no editor is active or when the active editor is not a GalleryEditor.
    return dynamic_cast<GalleryEditor*> (processor.getActiveEditor());
}
