#include "ui/controls/GrainsComponent.h"

#include "engine/GrainExchange.h"
#include "ui/controls/PelluxaViewBackground.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/Palette.h"

#include <algorithm>
#include <cmath>

namespace
{
float startDepthOf (const Grain& grain) noexcept
{
    return grain.startDepthCode / 10000.0f + 0.1f;
}

/** The nearest depth drawn: the floor grid's near edge, where a grain's start depth begins.
    Nearer, and behind the eye, a point's projection would come out mirrored through the eye. */
constexpr float nearDepth = 0.1f;
} // namespace

GrainsComponent::GrainsComponent()
    : palette { juce::Colour (Palette::coral), juce::Colour (Palette::green), juce::Colour (Palette::yellow),
                juce::Colour (Palette::defaultAccent) }
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
    grains.reserve (GrainExchange::capacity);
}

GrainsComponent::~GrainsComponent() = default;

//==============================================================================
float GrainsComponent::strokeWidth (const Grain& grain, float lineThickness) noexcept
{
    constexpr auto pi = juce::MathConstants<float>::pi;

    const auto reach = std::min (std::sqrt (std::max (grain.travel, 0.0f) / 2000.0f), 1.0f);
    const auto window = 1.0f / ((grain.fadeShape * reach * 10.0f + 1.0f) * 2.0f);
    const auto p = grain.progress;

    auto fade = 1.0f;

    if (p < window)
        fade = std::cos (p * pi / window + pi);
    else if (p > 1.0f - window)
        fade = std::cos ((1.0f - p) * pi / window + pi);

    return (fade + 1.0f) * grain.widthFactor * 3.0f * lineThickness;
}

juce::Colour GrainsComponent::colourOf (const Grain& grain) const noexcept
{
    const auto alpha = std::clamp (1.0f - (startDepthOf (grain) - 0.1f) / 10.0f, 0.0f, 1.0f);
    return palette[(size_t) std::clamp (grain.colourIndex, 0, 3)].withAlpha (alpha);
}

//==============================================================================
void GrainsComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto thickness = getLineThickness();

    for (const auto& grain : grains)
    {
        const auto width = strokeWidth (grain, thickness);

        if (! (width > 0.0f))
            continue;

        const auto start = startDepthOf (grain);
        const auto travelled = grain.travel / 10000.0f * grain.progress;
        const auto end = grain.reversed ? start - travelled : start + travelled;

        // A grain lies along the depth: only its part in front of the near plane is drawn, so a
        // reversed grain that reaches the eye is cut there, and one wholly behind it is not drawn.
        if (! std::isfinite (start) || ! std::isfinite (end) || std::max (start, end) <= nearDepth)
            continue;

        const auto z0 = std::max (start, nearDepth);
        const auto z1 = std::max (end, nearDepth);
        const auto m = grain.horizontalPosition * 0.1f;
        const auto l = (grain.verticalPosition - 0.5f) * 0.2f + 0.01f;

        grainPath.clear();
        grainPath.startNewSubPath (PelluxaViewBackground::project (m, l, z0, w, h));
        grainPath.lineTo (PelluxaViewBackground::project (m, l, z1, w, h));

        g.setColour (colourOf (grain));
        g.strokePath (grainPath, juce::PathStrokeType (width));
    }

    g.setColour (juce::Colour (Palette::white));
    g.drawRect (getLocalBounds().toFloat(), (float) (int) thickness);
}
