#pragma once

#include <atomic>

//==============================================================================
/**
    One extra parameter's value on its way from a change notification (any
    thread) to the sample view container's refresh (message thread): the value
    already converted for its role, and a flag that says it waits.
*/
struct SampleViewPendingValue
{
    /** The table index of the parameter. */
    int parameterIndex = 0;
    /** The converted value. Written before `pending` is set. */
    std::atomic<float> value { 0.0f };
    /** Set by the notification, cleared by the refresh that applies the value. */
    std::atomic<bool> pending { false };
};
