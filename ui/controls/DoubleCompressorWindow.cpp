/*
 * Computes the two-threshold transfer curve and the level bar for TransferCurveWindow.
 * followValues copies settings into drawnSettings and takes the level from its atomic, reporting
 * any change. makeCurve and barShare read only these drawn copies. Levels map from -levelSpan..0
 * dB onto 0..1 of each axis.
 */
#include "ui/controls/DoubleCompressorWindow.h"

#include "ui/framework/DisplayBinding.h"

#include <algorithm>
#include <cmath>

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
    // Reset on every call, so isChanged() reports only this call's result.
    changed = false;

    if (! (settings == drawnSettings))
    {
        drawnSettings = settings;
        curveChanged();
        changed = true;
    }

    if (level != nullptr)
    {
        // A relaxed load is enough here, because only this one value is read.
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
    // Thresholds become axis shares: -levelSpan dB gives 0 and 0 dB gives 1. k is the knee
    // half-width as a share.
    const auto u = (s.upperThreshold + levelSpan) / levelSpan;
    const auto l = (s.lowerThreshold + levelSpan) / levelSpan;
    const auto k = s.kneeWidth / levelSpan;
    const auto mid = ((u - k) + (l + k)) / 2.0f;

    // Normalised coordinates, Y upwards.
    auto at = [width, height] (float x, float y) { return juce::Point<float> (width * x, height * (1.0f - y)); };

    juce::Path path;
    // This is the line of slope slopeBelow through (l, l), evaluated at x = 0. It can start below
    // the window when slopeBelow > 1.
    path.startNewSubPath (at (0.0f, l * (1.0f - s.slopeBelow)));
    path.lineTo (at (l - k, l - k * s.slopeBelow));

    // The two knees meet at mid when they would overlap.
    const auto e1 = std::min (l + k, mid);
    // Example: l = 0.5, u = 0.55, k = 0.1 gives mid = 0.525, so e1 = e2 = 0.525. With u = 0.75
    // instead, e1 = 0.6 and e2 = 0.65.
    const auto e2 = std::max (u - k, mid);
    path.quadraticTo (at (l, l), at (e1, e1));
    path.lineTo (at (e2, e2));
    // The upper knee ends at u + k with height u + k × slopeAbove, then the line runs on at
    // slopeAbove to x = 1.
    path.quadraticTo (at (u, u), at (u + k, u + k * s.slopeAbove));
    path.lineTo (at (1.0f, u + (1.0f - u) * s.slopeAbove));
    return path;
}

float DoubleCompressorWindow::levelShare (float levelDb) noexcept
{
    // A NaN or infinite level gives an empty bar.
    if (! std::isfinite (levelDb))
        return 0.0f;

    return juce::jlimit (0.0f, 1.0f, (levelDb + levelSpan) / levelSpan);
}

juce::Path DoubleCompressorWindow::makeCurve (float width, float height) const
{
    // A setting that is not a number draws as 0 rather than break the path.
    auto finite = drawnSettings;

    // Works on a copy, so drawnSettings keeps the raw values that followValues compares against.
    for (auto* v : { &finite.upperThreshold, &finite.slopeAbove, &finite.lowerThreshold, &finite.slopeBelow, &finite.kneeWidth })
        if (! std::isfinite (*v))
            *v = 0.0f;

    return makeTransferCurve (width, height, finite);
}

float DoubleCompressorWindow::barShare() const noexcept
{
    // With the bar switch off, the share is 0 whatever the level.
    return barSwitch ? levelShare (drawnLevel) : 0.0f;
}
