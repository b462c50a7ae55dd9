#pragma once

#include "engine/FilterDSPKernel.h"

//==============================================================================
/**
    The kit gallery's kernel: the gallery's parameter table, audio passed through
    unchanged, and a grain exchange for the granular view. Its display values
    and grains are written by the gallery pages (message thread) rather than by
    process().
*/
class GalleryKernel final : public FilterDSPKernel
{
public:
    /** Builds the table from every gallery page and pushes the defaults in. Allocates. */
    GalleryKernel();

    void stateLoaded() override;
    void parameterValueChanged (int index, float value) override;
    /** Copies input to output where they differ. Audio thread. */
    void process (int numSamples, int startSample, int busIndex) override;
};
