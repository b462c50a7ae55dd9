#include "GalleryKits.h"

// The kit's mutable control, button groups, simple button, ADSR envelope and step sequencer.
GalleryPage galleryKit1 (GalleryParameterTable&)
{
    return {};
}
