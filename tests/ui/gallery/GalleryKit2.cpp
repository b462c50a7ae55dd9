#include "GalleryKits.h"

// The kit's double filter, phaser, compressor views, multiband compressor and simple curve: empty until they are placed here.
GalleryPage galleryKit2 (GalleryParameterTable&)
{
    return {};
}
