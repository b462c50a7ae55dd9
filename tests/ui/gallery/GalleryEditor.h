#pragma once

#include "ui/framework/Editor.h"

class GalleryDesign;
class GalleryProcessor;

//==============================================================================
/** The kit gallery's editor: the gallery design's window, listening to every parameter. */
class GalleryEditor final : public Editor
{
public:
    /** Builds the window and runs each kit page's preparation. Allocates. */
    explicit GalleryEditor (GalleryProcessor& processor);
    ~GalleryEditor() override;

    GalleryDesign& getGalleryDesign() const;
};
