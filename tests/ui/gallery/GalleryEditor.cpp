/*
 * Builds the gallery editor on a new GalleryDesign and ContainerBuilder, runs each kit page's
 * preparation once the controls exist, then starts listening; the destructor stops listening.
 */
#include "GalleryEditor.h"

#include "GalleryDesign.h"
#include "GalleryProcessor.h"

#include "ui/framework/ContainerBuilder.h"

GalleryEditor::GalleryEditor (GalleryProcessor& p)
    : Editor (p, std::make_unique<GalleryDesign>(), std::make_unique<ContainerBuilder>())
{
    // Pages without a prepare function are skipped, and every preparation runs before
    // startListening.
    for (int i = 0; i < GalleryDesign::pageCount; ++i)
        if (const auto& prepare = getGalleryDesign().getGalleryPage (i).prepare)
            prepare (*this, p);

    startListening();
}

GalleryEditor::~GalleryEditor()
{
    stopListening();
}

GalleryDesign& GalleryEditor::getGalleryDesign() const
{
    // The static_cast holds because the constructor always hands Editor a GalleryDesign.
    return static_cast<GalleryDesign&> (getDesign());
}
