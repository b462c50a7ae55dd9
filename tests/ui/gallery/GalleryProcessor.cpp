/*
 * Sets up the gallery processor with its kernel, an empty preset manager and stereo buses. Table
 * indices are mapped to host parameters by identifier, and values are converted between plain
 * units and the parameter's normalised 0..1 form.
 */
#include "GalleryProcessor.h"

#include "GalleryEditor.h"

#include "presets/PresetManager.h"

GalleryProcessor::GalleryProcessor()
    : EffectProcessor (std::make_unique<GalleryKernel>(), "vlmrkitgallery",
                       std::make_unique<PresetManager> ("kitgl", nullptr, 0, "Default"),
                       BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                        .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

juce::AudioProcessorEditor* GalleryProcessor::createEditor()
{
    return new GalleryEditor (*this);
}

juce::RangedAudioParameter* GalleryProcessor::hostParameter (int index)
{
    auto* entry = getKernel().getParameterList()->getEntry (index);
    // The lookup goes through the entry's identifier. Indices without an entry, and entries with
    // no host parameter such as display-only ones, give null.
    return entry != nullptr ? getParameterState().getParameter (juce::String (entry->getIdentifier())) : nullptr;
}

float GalleryProcessor::value (int index)
{
    auto* p = hostParameter (index);
    // getValue is normalised, so convertFrom0to1 turns it back into the range's own units. A
    // missing parameter reads 0, which is indistinguishable from a real 0.
    return p != nullptr ? p->convertFrom0to1 (p->getValue()) : 0.0f;
}

void GalleryProcessor::setValue (int index, float plainValue)
{
    // An index without a host parameter is silently ignored.
    if (auto* p = hostParameter (index))
        p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
}
