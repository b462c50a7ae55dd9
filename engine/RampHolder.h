#pragma once

#include "engine/RampState.h"

#include <atomic>
#include <memory>

//==============================================================================
/**
    A parameter's current value as the kernel sees it: a smoothing ramp for
    smoothed parameters, or a single value for stepped ones.
*/
class RampHolder
{
public:
    /** Smoothed parameters get a ramp state; stepped ones do not. Message thread. */
    RampHolder (bool hasRamp, bool roundToInteger);

    /** The ramp, or null for a stepped parameter. */
    RampState* getRampState() const noexcept { return rampState.get(); }

    /** Whether ramp targets are rounded to integers. */
    bool roundsToInteger() const noexcept { return rounding; }

    /** The current value of a stepped parameter (for smoothed ones, the last target read back). Any thread. */
    float getValue() const noexcept { return value.load (std::memory_order_relaxed); }
    /** Sets the value. Any thread. */
    void setValue (float newValue) noexcept { value.store (newValue, std::memory_order_relaxed); }

private:
    std::unique_ptr<RampState> rampState;
    std::atomic<float> value { 0.0f };
    bool rounding;
};
