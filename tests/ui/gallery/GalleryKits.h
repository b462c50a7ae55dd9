#pragma once

#include "GalleryPage.h"
#include "GalleryParameterTable.h"

#include <array>

class GalleryEditor;
class GalleryProcessor;

//==============================================================================
// One function per kit page, each in its own file (GalleryKit1.cpp .. GalleryKit4.cpp): each adds its
// parameters to the table and returns its page. Called in this order, by galleryPages().

GalleryPage galleryKit1 (GalleryParameterTable& table);
GalleryPage galleryKit2 (GalleryParameterTable& table);
GalleryPage galleryKit3 (GalleryParameterTable& table);
GalleryPage galleryKit4 (GalleryParameterTable& table);

/** The four pages, "KIT 1" to "KIT 4", described in order into one table. Allocates. */
std::array<GalleryPage, 4> galleryPages (GalleryParameterTable& table);

/** A section placement with a width weight (row 0, height weight 1). */
PagePlacement galleryPlacement (Section& section, float widthWeight, int row = 0, float heightWeight = 1.0f,
                                int anchor = 0);
/** A cell: parameter index, height weight, gap before, width factor. */
SectionCell galleryCell (int parameterIndex, float heightWeight = 1.0f, float gapBefore = 0.0f, float widthFactor = 1.0f);
/** A column of cells with a width weight. */
SectionColumn galleryColumn (float widthWeight, std::vector<SectionCell> cells);

/** The gallery editor the processor shows, or nullptr while none is open. Message thread. */
GalleryEditor* editorOf (GalleryProcessor& processor);
