#include "ui/controls/DoubleCompressorWindow.h"

#include "ui/controls/TransferCurvePaths.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/DisplayBinding.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float axisSpanDb = 60.0f; // dB across each axis
constexpr float greyedLineAlpha = 0.4f;
constexpr float greyedCurveAlpha = 0.5f;
} // namespace

DoubleCompressorWindow::DoubleCompressorWindow (const bool& barSwitchToRead)
    : barSwitch (barSwitchToRead)
{
}

DoubleCompressorWindow::~DoubleCompressorWindow() = default;

//==============================================================================
void DoubleCompressorWindow::attach (juce::AudioProcessorValueTreeState& newState, std::atomic<float>* newLevel)
{
    state = &newState;
    level = newLevel;
}

bool DoubleCompressorWindow::followValues() noexcept
{
    changed = false;

    if (! (settings == drawnSettings))
    {
        drawnSettings = settings;
        pathsValid = false;
        changed = true;
    }

    if (level != nullptr)
    {
        const auto current = level->load (std::memory_order_relaxed);

        if (DisplayBinding::differs (drawnLevel, current))
        {
            drawnLevel = current;
            changed = true;
        }
    }

    return changed;
}

//==============================================================================
juce::Path DoubleCompressorWindow::makeTransferCurve (float width, float height, const Settings& s)
{
    const auto u = (s.upperThreshold + axisSpanDb) / axisSpanDb;
    const auto l = (s.lowerThreshold + axisSpanDb) / axisSpanDb;
    const auto k = s.kneeWidth / axisSpanDb;
    const auto mid = ((u - k) + (l + k)) / 2.0f;

    // Normalised coordinates, Y upwards.
    auto at = [width, height] (float x, float y) { return juce::Point<float> (width * x, height * (1.0f - y)); };

    juce::Path path;
    path.startNewSubPath (at (0.0f, l * (1.0f - s.slopeBelow)));
    path.lineTo (at (l - k, l - k * s.slopeBelow));

    // The two knees meet at mid when they would overlap.
    const auto e1 = std::min (l + k, mid);
    const auto e2 = std::max (u - k, mid);
    path.quadraticTo (at (l, l), at (e1, e1));
    path.lineTo (at (e2, e2));
    path.quadraticTo (at (u, u), at (u + k, u + k * s.slopeAbove));
    path.lineTo (at (1.0f, u + (1.0f - u) * s.slopeAbove));
    return path;
}

float DoubleCompressorWindow::levelShare (float levelDb) noexcept
{
    if (! std::isfinite (levelDb))
        return 0.0f;

    return juce::jlimit (0.0f, 1.0f, (levelDb + axisSpanDb) / axisSpanDb);
}

void DoubleCompressorWindow::rebuildIfNeeded()
{
    if (pathsValid)
        return;

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    auto finite = drawnSettings;

    for (auto* v : { &finite.upperThreshold, &finite.slopeAbove, &finite.lowerThreshold, &finite.slopeBelow, &finite.kneeWidth })
        if (! std::isfinite (*v))
            *v = 0.0f;

    curve = makeTransferCurve (width, height, finite);
    region = TransferCurvePaths::makeRegion (curve, width, height);
    dashedUnity = TransferCurvePaths::makeDashedUnity (width, height);

    pathsValid = true;
    ++rebuilds;
}

void DoubleCompressorWindow::paint (juce::Graphics& g)
{
    rebuildIfNeeded();

    const auto bounds = getLocalBounds().toFloat();
    const auto half = getHalfLineThickness();
    const auto white = juce::Colour (Palette::white).withAlpha (greyedOut ? greyedLineAlpha : 1.0f);

    g.setColour (white);
    g.fillPath (dashedUnity);

    g.setColour (greyedOut ? accentColour.withAlpha (greyedCurveAlpha) : accentColour);
    g.strokePath (curve, juce::PathStrokeType (getLineThickness()));

    g.setColour (white);
    g.drawRect (bounds, half);

    juce::Graphics::ScopedSaveState clip (g);
    g.reduceClipRegion (region);

    if (barSwitch)
    {
        const auto share = levelShare (drawnLevel);

        if (share > 0.01f)
        {
            g.setColour (accentColour.withAlpha (0.2f));
            g.fillRect (0.0f, 0.0f, bounds.getWidth() * share, bounds.getHeight());
        }
    }

    g.setColour (white);
    g.drawRect (bounds, half);
}

void DoubleCompressorWindow::resized()
{
    pathsValid = false;
}
