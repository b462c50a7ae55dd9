#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

//==============================================================================
/*
    The colour arithmetic of the interface, in one place.

    brighterBy and darkerBy change red, green and blue and keep alpha:
    brighter by k gives trunc (255 - (255 - c) / (1 + k)), darker by k gives
    trunc (c / (1 + k)), both with the factor 1 / (1 + k) taken in single
    precision, so k = 0.4 multiplies by 0.71428573.
*/

/** Each colour channel moved towards 255 by the factor 1 / (1 + k); alpha kept. k >= 0. */
juce::Colour brighterBy (juce::Colour colour, float k) noexcept;

/** Each colour channel scaled by 1 / (1 + k), truncated; alpha kept. k >= 0. */
juce::Colour darkerBy (juce::Colour colour, float k) noexcept;

/** The colour at the greyed-out alpha 0x66 when `greyed`, else unchanged. */
juce::Colour greyedWhen (juce::Colour colour, bool greyed) noexcept;

/** A colour carried in a float of a control description's value list: the
    float's bit pattern read as an unsigned 32-bit ARGB value. */
juce::Colour colourFromValue (float value) noexcept;

/** The float whose bit pattern is the ARGB value, for a description's value list. */
float colourToValue (uint32_t argb) noexcept;
