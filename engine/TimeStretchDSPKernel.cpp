#include "engine/TimeStretchDSPKernel.h"

#include "engine/TimeStretchParameterList.h"
#include "engine/VectorOps.h"

TimeStretchDSPKernel::TimeStretchDSPKernel()
{
    setParameterList (std::make_unique<TimeStretchParameterList>());

    for (auto* parameter : getParameterList()->getOrderedParameters())
        setParameter (parameter->getIndex(), parameter->getDefault(), 0);
}

TimeStretchDSPKernel::~TimeStretchDSPKernel() = default;

void TimeStretchDSPKernel::stateLoaded() {}

void TimeStretchDSPKernel::parameterValueChanged (int, float) {}

void TimeStretchDSPKernel::process (int numSamples, int startSample, int busIndex)
{
    DSPKernel::process (numSamples, startSample, busIndex);

    jassert (numSamples <= maxBlockSize);
    getParameterList()->renderRamps (numSamples, parameterBuffers);

    if (busIndex >= getNumOutputBuses() || busIndex >= getNumInputBuses())
        return;

    auto& inputs = getInputChannels (busIndex);
    auto& outputs = getOutputChannels (busIndex);

    for (int c = 0; c < getChannelCount() && c < maxChannels; ++c)
        if (inputs[(size_t) c] != nullptr && outputs[(size_t) c] != nullptr && inputs[(size_t) c] != outputs[(size_t) c])
            VectorOps::copy (outputs[(size_t) c] + startSample, inputs[(size_t) c] + startSample, numSamples);
}
