/*
 * Draws a floor grid in perspective behind the granular view, projecting floor points with
 * project() and keeping the grid path until the next resize.
 */
#include "ui/controls/PelluxaViewBackground.h"

#include "ui/framework/ColourHelpers.h"
#include "ui/framework/Palette.h"

#include <cmath>

PelluxaViewBackground::PelluxaViewBackground()
{
    setInterceptsMouseClicks (false, false);
}

PelluxaViewBackground::~PelluxaViewBackground() = default;

juce::Point<float> PelluxaViewBackground::project (float m, float l, float z, float width, float height) noexcept
{
    // A depth of 0 would divide by zero; (-1, -1) lies just off the picture.
    if (z == 0.0f)
        return { -1.0f, -1.0f };

    const auto x = (m / z + 1.0f) * 0.5f * width;
    // For m = 0, l = -4 and z = 8 on a 200 by 100 picture: x = 100 and y = (1 - 0.25) × 100 = 75.
    // Deeper points rise towards the middle.
    const auto y = (1.0f - (l / z + 1.0f) * 0.5f) * height;

    if (std::isnan (x) || std::isnan (y))
        return { -1.0f, -1.0f };

    return { x, y };
}

juce::Colour PelluxaViewBackground::gridColour() noexcept
{
    return darkerBy (juce::Colour (Palette::defaultAccent), 0.4f).withAlpha ((juce::uint8) 255);
}

void PelluxaViewBackground::resized()
{
    // Projected points scale with the size, so a resize makes the cached path stale.
    gridPath.clear();
}

void PelluxaViewBackground::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    constexpr float floorHeight = -4.0f;

    if (gridPath.isEmpty())
    {
        // Seventeen lines run into the depth, one every 3 units from -24 to 24, from depth 0.1 to
        // 14.
        for (int j = -8; j <= 8; ++j)
        {
            const auto m = 3.0f * (float) j;
            gridPath.startNewSubPath (project (m, floorHeight, 0.1f, w, h));
            gridPath.lineTo (project (m, floorHeight, 14.0f, w, h));
        }

        // Seven cross lines at depths 2 to 14, each spanning -24 to 24.
        for (int i = 1; i <= 7; ++i)
        {
            const auto z = 2.0f * (float) i;
            gridPath.startNewSubPath (project (-24.0f, floorHeight, z, w, h));
            gridPath.lineTo (project (24.0f, floorHeight, z, w, h));
        }
    }

    g.setColour (gridColour());
    g.strokePath (gridPath, juce::PathStrokeType (0.5f));
}
