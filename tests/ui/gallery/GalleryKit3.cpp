#include "GalleryKits.h"

// The kit's table waveshaper, granular view, multi-oscilloscope, wavetable, waveshaper and Morvane view: empty until they are placed here.
GalleryPage galleryKit3 (GalleryParameterTable&)
{
    return {};
}
