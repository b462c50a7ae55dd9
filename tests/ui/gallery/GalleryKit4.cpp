#include "GalleryKits.h"

// The kit's sample view: empty until they are placed here.
GalleryPage galleryKit4 (GalleryParameterTable&)
{
    return {};
}
