/*
 * Channel arithmetic for brightening, darkening and greying, plus the float bit-pattern carrier
 * for colours in control descriptions.
 */
#include "ui/framework/ColourHelpers.h"

#include "ui/framework/Palette.h"

#include <bit>

namespace
{
juce::Colour mapChannels (juce::Colour colour, float factor, bool towardsWhite) noexcept
{
    auto channel = [factor, towardsWhite] (juce::uint8 c)
    {
        // Brightening scales the distance to 255: a channel of 100 with factor 0.5 gives 255 -
        // 77.5, truncated to 177.
        return towardsWhite ? (juce::uint8) (255.0f - factor * (float) (255 - c))
                            : (juce::uint8) (factor * (float) c);
    };

    return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()),
                         channel (colour.getBlue()), colour.getAlpha());
}
} // namespace

juce::Colour brighterBy (juce::Colour colour, float k) noexcept
{
    // A negative k is clamped to 0, giving factor 1 and an unchanged colour.
    return mapChannels (colour, 1.0f / (1.0f + juce::jmax (0.0f, k)), true);
}

juce::Colour darkerBy (juce::Colour colour, float k) noexcept
{
    return mapChannels (colour, 1.0f / (1.0f + juce::jmax (0.0f, k)), false);
}

juce::Colour greyedWhen (juce::Colour colour, bool greyed) noexcept
{
    return greyed ? colour.withAlpha (Palette::greyedAlpha) : colour;
}

juce::Colour colourFromValue (float value) noexcept
{
    // bit_cast copies the bits unchanged, with no numeric conversion, so colourToValue reverses it
    // exactly.
    return juce::Colour (std::bit_cast<uint32_t> (value));
}

float colourToValue (uint32_t argb) noexcept
{
    return std::bit_cast<float> (argb);
}
