#pragma once

#include "engine/ParameterList.h"

//==============================================================================
/**
    The product's parameter table: the 57 host parameters of the time effects
    in host order, plus the display-only loop progress at index 9.
*/
class TimeStretchParameterList final : public ParameterList
{
public:
    /** Builds the whole table. Message thread; allocates. */
    TimeStretchParameterList();

    /** "TimeStopSpeed" and the three dry/wet mixes. */
    std::vector<int64_t> getMixIndices() const override;
    /** The 14 parameters the dice leaves alone: switches, mixes and the time-stop pad. */
    std::vector<int64_t> getRandomizeExclusions() const override;
    /** "TriggerOnOff": on only while the time-stop pad is pressed (or the host holds it). */
    std::vector<int64_t> getMomentaryIndices() const override;
};
