/*
 * Builds a ramp holder that allocates ramp state only when hasRamp is true.
 */
#include "engine/RampHolder.h"

RampHolder::RampHolder (bool hasRamp, bool roundToInteger)
    : rampState (hasRamp ? std::make_unique<RampState>() : nullptr),
      rounding (roundToInteger)
{
}
