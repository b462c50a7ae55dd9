#pragma once

#include <cstdint>

//==============================================================================
/**
    One grain of the granular view, as its owner describes it: where it starts
    in depth and how far it travels, where it sits across and up, its colour,
    its size and how far through its life it is.
*/
struct Grain
{
    float startDepthCode = 0.0f;     ///< start depth = code / 10000 + 0.1
    float travel = 0.0f;             ///< depth travelled over the whole life = travel / 10000
    float horizontalPosition = 0.0f; ///< across, 10 per unit of the floor grid's width scale
    int32_t colourIndex = 0;         ///< 0 to 3 into the view's palette (clamped)
    float verticalPosition = 0.5f;   ///< up, 0..1 with 0.5 near the eye's height
    float widthFactor = 1.0f;        ///< the stroke width in the middle of the life, in line thicknesses / 6
    float progress = 0.0f;           ///< 0..1 over the grain's life
    bool reversed = false;           ///< travels towards the eye instead of away
    float fadeShape = 0.0f;          ///< how long the grain takes to swell in and out
};
