/*
 * Sets up the gallery's kernel. The constructor runs every gallery page against a table, uses that
 * table for the parameter list, publishes one set of grains for the granular cloud and pushes each
 * parameter's default. The two callbacks do nothing. process lets the base kernel run first, then
 * copies each input channel to its output channel.
 */
#include "GalleryKernel.h"

#include "GalleryKit3.h"
#include "GalleryKits.h"
#include "GalleryParameterList.h"

#include "engine/GrainExchange.h"

#include <algorithm>

GalleryKernel::GalleryKernel()
{
    GalleryParameterTable table;
    // The returned pages are discarded: the call is made only for the parameters and display
    // entries it adds to the table.
    galleryPages (table);
    setParameterList (std::make_unique<GalleryParameterList> (table));

    // The granular view's grains come through the kernel, which outlives every editor: one cloud,
    // handed over before any editor opens.
    const auto cloud = table.indexOf (GalleryKit3::granularCloud);
    addGrainExchange (cloud);

    // If no exchange comes back for the cloud's index, no grains are published.
    if (auto* exchange = getGrainExchange (cloud))
    {
        const auto grains = GalleryKit3::makeGrains();
        exchange->publish (grains.data(), grains.size());
    }

    for (auto* p : getParameterList()->getOrderedParameters())
        setParameter (p->getIndex(), p->getDefault(), 0);
}

void GalleryKernel::stateLoaded() {}

void GalleryKernel::parameterValueChanged (int, float) {}

void GalleryKernel::process (int numSamples, int startSample, int busIndex)
{
    DSPKernel::process (numSamples, startSample, busIndex);

    // Buses missing on either side are left to the base kernel alone.
    if (busIndex >= getNumInputBuses() || busIndex >= getNumOutputBuses())
        return;

    auto& in = getInputChannels (busIndex);
    auto& out = getOutputChannels (busIndex);

    // Null channels are skipped, and so is a channel whose input and output share one buffer,
    // since the samples are already in place.
    for (size_t channel = 0; channel < in.size(); ++channel)
        if (in[channel] != nullptr && out[channel] != nullptr && in[channel] != out[channel])
            std::copy (in[channel] + startSample, in[channel] + startSample + numSamples, out[channel] + startSample);
}
