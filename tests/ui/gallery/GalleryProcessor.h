#pragma once

#include "GalleryKernel.h"

#include "engine/EffectProcessor.h"

//==============================================================================
/**
    The kit gallery's processor: stereo in and out, the gallery kernel and its
    parameters, an empty preset library, and the gallery editor.
*/
class GalleryProcessor final : public EffectProcessor
{
public:
    GalleryProcessor();

    juce::AudioProcessorEditor* createEditor() override;

    GalleryKernel& getGalleryKernel() noexcept { return static_cast<GalleryKernel&> (getKernel()); }

    //==============================================================================
    /** The host parameter of a table index (null for display-only entries). Message thread. */
    juce::RangedAudioParameter* hostParameter (int index);
    /** A host parameter's value in its own units; 0 for display-only entries. Message thread. */
    float value (int index);
    /** Sets a host parameter in its own units and notifies the host, as automation does. */
    void setValue (int index, float plainValue);
};
