#include "engine/ThreeBandsEqualizer.h"

#include "engine/DSPKernel.h"
#include "engine/VectorOps.h"

#include <algorithm>

ThreeBandsEqualizer::ThreeBandsEqualizer()
    : lowBand ((size_t) DSPKernel::maxBlockSize, true),
      middleBand ((size_t) DSPKernel::maxBlockSize, true),
      highBand ((size_t) DSPKernel::maxBlockSize, true)
{
    blockSize = DSPKernel::maxBlockSize;
}

void ThreeBandsEqualizer::prepare (int numChannels, double newSampleRate)
{
    ProcessBlock::prepare (numChannels, newSampleRate);

    lowBandLowPass = std::make_unique<BiquadFilter> (lowPass, stageCount);
    highBandHighPass = std::make_unique<BiquadFilter> (highPass, stageCount);
    middleBandLowPass = std::make_unique<BiquadFilter> (lowPass, stageCount);
    middleBandHighPass = std::make_unique<BiquadFilter> (highPass, stageCount);

    for (auto* f : { lowBandLowPass.get(), highBandHighPass.get(), middleBandLowPass.get(), middleBandHighPass.get() })
        f->prepare (numChannels, newSampleRate);

    gain.prepare (numChannels, newSampleRate);
}

void ThreeBandsEqualizer::reset()
{
    for (auto* f : { lowBandLowPass.get(), highBandHighPass.get(), middleBandLowPass.get(), middleBandHighPass.get() })
        if (f != nullptr)
            f->reset();
}

void ThreeBandsEqualizer::process (float* buffer, int numSamples, int channel, const ThreeBandsEqualizerParameters& p) noexcept
{
    jassert (numSamples <= DSPKernel::maxBlockSize);
    numSamples = std::min (numSamples, DSPKernel::maxBlockSize);

    if (lowBandLowPass == nullptr || numSamples <= 0)
        return;

    for (auto* f : { lowBandLowPass.get(), highBandHighPass.get(), middleBandLowPass.get(), middleBandHighPass.get() })
        f->setBlockSize (blockSize);

    // With a constant low frequency, the middle band's upper edge is held at the high frequency's first sample.
    const ParameterInput middleUpperEdge = p.lowFrequency.useBuffer ? p.highFrequency : ParameterInput (p.highFrequency.at (0));

    VectorOps::copy (lowBand.get(), buffer, numSamples);
    lowBandLowPass->process (lowBand.get(), numSamples, channel, { p.lowFrequency, filterQDecibels, 0.0f });
    gain.process (lowBand.get(), numSamples, { p.lowGain });

    VectorOps::copy (middleBand.get(), buffer, numSamples);
    middleBandHighPass->process (middleBand.get(), numSamples, channel, { p.lowFrequency, filterQDecibels, 0.0f });
    middleBandLowPass->process (middleBand.get(), numSamples, channel, { middleUpperEdge, filterQDecibels, 0.0f });
    gain.process (middleBand.get(), numSamples, { p.middleGain });

    VectorOps::copy (highBand.get(), buffer, numSamples);
    highBandHighPass->process (highBand.get(), numSamples, channel, { p.highFrequency, filterQDecibels, 0.0f });
    gain.process (highBand.get(), numSamples, { p.highGain });

    VectorOps::add (buffer, lowBand.get(), middleBand.get(), numSamples);
    VectorOps::add (buffer, highBand.get(), numSamples);
}
