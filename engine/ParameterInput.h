#pragma once

#include <cstdint>

//==============================================================================
/**
    One parameter of a DSP block for the current segment: either a constant or
    a per-sample buffer (the parameter's smoothing ramp).

    Sample i of the input is buffer[i] when a buffer is used, else the value.
    The record does not own the buffer; it only lives for one process call.
*/
struct ParameterInput
{
    /** A constant of 0. */
    ParameterInput() = default;

    /** A constant. */
    ParameterInput (float constant) noexcept : value (constant) {}

    /** A per-sample buffer; a null buffer reads as the constant 0. */
    ParameterInput (const float* samples) noexcept : buffer (samples), useBuffer (samples != nullptr) {}

    /** Sample `index` of the input (relative to the segment start). Audio thread. */
    float at (int64_t index) const noexcept { return useBuffer ? buffer[index] : value; }

    /** The same input seen from `offset` samples on: sample i of the result is sample offset + i of this one. */
    ParameterInput from (int64_t offset) const noexcept
    {
        auto shifted = *this;

        if (useBuffer)
            shifted.buffer += offset;

        return shifted;
    }

    float value = 0.0f;
    const float* buffer = nullptr;
    bool useBuffer = false;
};
