/*
 * Stores the channel count and rate given to prepare; the base reset does nothing.
 */
#include "engine/ProcessBlock.h"

void ProcessBlock::prepare (int numChannels, double newSampleRate)
{
    channelCount = numChannels;
    sampleRate = newSampleRate;
}

void ProcessBlock::reset() {}
