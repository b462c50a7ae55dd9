#include "ui/controls/SampleWaveform.h"

#include "engine/ReadInterpolated.h"
#include "ui/framework/DesignUnits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
/** More display points than any screen has pixels across; a bound on what a row allocates. */
constexpr size_t maximumPointCount = 1u << 15;
} // namespace

SampleWaveform::SampleWaveform()
{
    setInterceptsMouseClicks (false, false);
    path.setUsingNonZeroWinding (true);
}

SampleWaveform::~SampleWaveform() = default;

//==============================================================================
void SampleWaveform::setSamples (const float* newSamples, uint64_t count, SamplePeakCache cache)
{
    samples = count > 0 ? newSamples : nullptr;
    sampleCount = samples != nullptr ? count : 0;

    // A cache built for other samples would answer for them: without one that matches, the row
    // builds its own.
    if (cache.getSampleCount() == sampleCount)
        peakCache = std::move (cache);
    else
        peakCache.build (samples, sampleCount);

    peaksOutdated = true;
    pathOutdated = true;
}

void SampleWaveform::setVisibleRange (float start, float end)
{
    visibleStart = juce::jlimit (0.0f, 1.0f, start);
    visibleEnd = juce::jlimit (visibleStart, 1.0f, end);
    peaksOutdated = true;
    pathOutdated = true;
}

void SampleWaveform::setReversed (bool shouldBeReversed)
{
    reversed = shouldBeReversed;
    peaksOutdated = true;
    pathOutdated = true;
}

void SampleWaveform::setGain (float newGain)
{
    gain = newGain;
    pathOutdated = true;
}

void SampleWaveform::setRegionStart (float position) { regionStart = position; }
void SampleWaveform::setRegionEnd (float position) { regionEnd = position; }

//==============================================================================
size_t SampleWaveform::visiblePixelCount() const noexcept
{
    const auto pixels = (double) getWidth() * ((double) visibleEnd - (double) visibleStart);

    if (getWidth() <= 0)
        return 0;

    return std::clamp ((size_t) std::lround (pixels), (size_t) 1, maximumPointCount);
}

bool SampleWaveform::updatePeaks()
{
    if (! peaksOutdated)
        return false;

    computePeaks();
    peaksOutdated = false;
    pathOutdated = true;
    return true;
}

void SampleWaveform::computePeaks()
{
    pointCount = visiblePixelCount();
    positions.assign (pointCount, 0.0);
    upperEnvelope.assign (pointCount, 0.0f);
    lowerEnvelope.assign (pointCount, 0.0f);
    lineMode = false;
    step = 0.0;

    if (pointCount == 0 || samples == nullptr || sampleCount == 0)
        return;

    const auto count = (double) sampleCount;
    step = ((double) visibleEnd - (double) visibleStart) * count / (double) pointCount;

    for (size_t i = 0; i < pointCount; ++i)
        positions[i] = reversed ? count * (1.0 - (double) visibleStart) - (double) i * step
                                : count * (double) visibleStart + (double) i * step;

    if (step < 2.0)
    {
        // Fewer than two samples per point: a line through the samples. The table starts at the
        // first sample the points need, so that positions stay small enough for floats.
        lineMode = true;
        const auto lowest = std::min (positions.front(), positions.back());
        const auto base = (uint64_t) std::clamp (std::floor (lowest), 0.0, count - 1.0);
        const auto tableSize = (int) std::min<uint64_t> (sampleCount - base, (uint64_t) std::numeric_limits<int>::max());

        linePositions.resize (pointCount);

        for (size_t i = 0; i < pointCount; ++i)
            linePositions[i] = (float) (positions[i] - (double) base);

        readInterpolated (linePositions.data(), samples + base, tableSize, upperEnvelope.data(), (int) pointCount);
        lowerEnvelope = upperEnvelope;
        return;
    }

    for (size_t i = 0; i < pointCount; ++i)
    {
        const auto window = getPointWindow (i);
        const auto range = peakCache.find (samples, window.start, window.length);
        upperEnvelope[i] = range.maximum;
        lowerEnvelope[i] = range.minimum;
    }
}

SampleWaveform::Window SampleWaveform::getPointWindow (size_t index) const noexcept
{
    if (index >= positions.size() || sampleCount == 0 || step < 1.0)
        return {};

    // A point covers the samples from its position onwards; reversed, the samples before its
    // position, so that the reversed row mirrors the forward one. Either way the run is kept
    // inside the samples: at the right edge and at the ends of a reversed row it would
    // otherwise reach past them.
    const auto length = std::min ((uint64_t) step, sampleCount);
    const auto from = std::floor (reversed ? positions[index] - step : positions[index]);
    const auto last = (double) (sampleCount - length);

    return { (uint64_t) std::clamp (from, 0.0, last), length };
}

//==============================================================================
void SampleWaveform::resized()
{
    pathOutdated = true;

    if (visiblePixelCount() != pointCount)
        peaksOutdated = true;
}

void SampleWaveform::rebuildPath()
{
    path.clear();

    if (pointCount == 0)
        return;

    const auto width = (float) getWidth();
    const auto centre = (float) getHeight() * 0.5f;
    const auto scale = centre * gain;
    const auto x0 = width * visibleStart;
    const auto dx = (visibleEnd - visibleStart) * width / (float) pointCount;

    path.startNewSubPath (x0, centre - scale * upperEnvelope[0]);

    for (size_t i = 1; i < pointCount; ++i)
        path.lineTo (x0 + (float) i * dx, centre - scale * upperEnvelope[i]);

    if (! lineMode)
    {
        for (size_t i = pointCount; i-- > 0;)
            path.lineTo (x0 + (float) i * dx, centre - scale * lowerEnvelope[i]);

        path.closeSubPath();
    }
}

void SampleWaveform::paint (juce::Graphics& g)
{
    updatePeaks();

    if (pathOutdated)
    {
        rebuildPath();
        pathOutdated = false;
    }

    if (path.isEmpty())
        return;

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto centre = height * 0.5f;
    const juce::PathStrokeType stroke (getLineThickness());

    g.setColour (juce::Colour (outlineColour));

    if (! lineMode)
        g.fillPath (path);

    g.strokePath (path, stroke);

    // The part between the start and end cursors in the accent gradient.
    g.reduceClipRegion ((int) (width * regionStart), 0, (int) (width * std::max (regionEnd - regionStart, 0.0f)), getHeight());

    juce::ColourGradient gradient (juce::Colour (regionEdgeColour), 0.0f, centre - 0.2f * height,
                                   juce::Colour (regionEdgeColour), 0.0f, centre + 0.2f * height, false);
    gradient.addColour (0.5, juce::Colour (regionMiddleColour));
    g.setGradientFill (gradient);

    if (! lineMode)
        g.fillPath (path);

    g.strokePath (path, stroke);
}
