#pragma once

#include "engine/FilterDSPKernel.h"

//==============================================================================
/**
    The product's audio kernel.

    STAND-IN: until the time effects exist, this kernel owns the product's
    parameter table, smooths its parameters and passes the audio through
    unchanged.
*/
class TimeStretchDSPKernel final : public FilterDSPKernel
{
public:
    /** Builds the parameter table and pushes every default in without smoothing. */
    TimeStretchDSPKernel();
    ~TimeStretchDSPKernel() override;

    void stateLoaded() override;
    void parameterValueChanged (int index, float value) override;
    void process (int numSamples, int startSample, int busIndex) override;
};
