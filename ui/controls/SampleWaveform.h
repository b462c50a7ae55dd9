#pragma once

#include "ui/controls/SamplePeakCache.h"
#include "ui/framework/UIView.h"

#include <cstdint>
#include <vector>

//==============================================================================
/**
    One channel row of the sample view: the visible part of the channel as an
    envelope, grey outside the region between the start and end cursors and in
    the accent gradient inside it.

    The row is as wide as the zoomed content; only its visible part, from
    visible start to visible end (fractions of the sample), is drawn, with one
    display point per visible pixel. Where a point covers two samples or more
    it shows their minimum and maximum (read from a peak cache, so a long sample
    zoomed out costs no more than a short one); otherwise the row draws a line
    through the samples, interpolated at each point.

    Every change (samples, visible range, reverse, gain, width) only marks the
    peaks or the path out of date; they are brought up to date when the row is
    painted or its peaks are read, once however many changes came before. The
    container's refresh repaints rows whose repaint-needed flag is set.

    Clicks pass through to the view below. Message thread only.
*/
class SampleWaveform : public UIView
{
public:
    SampleWaveform();
    ~SampleWaveform() override;

    //==============================================================================
    /** The channel's samples (not owned; they must outlive the row or be replaced first), their
        count and the peak cache built from them, which the row takes over: a loader builds it
        off the message thread. Null or 0 shows a flat centre line. Given no cache for as many
        samples, the row builds one itself, walking every sample (which a long sample must not
        ask of the message thread). */
    void setSamples (const float* samples, uint64_t count, SamplePeakCache cache);

    /** The visible part of the sample, as fractions of its length (clamped to 0..1, end not
        before start). Marks the peaks out of date. */
    void setVisibleRange (float start, float end);

    /** Draws the sample back to front. Marks the peaks out of date. */
    void setReversed (bool shouldBeReversed);

    /** The vertical scale of the drawing (1 = a full-scale sample fills the row). */
    void setGain (float newGain);

    /** The start and end cursor positions (0..1 of the row's width) that bound the accent part. */
    void setRegionStart (float position);
    void setRegionEnd (float position);

    /** Computes the display points when they are out of date; returns whether it did.
        Allocates only when the row grew wider than ever before. */
    bool updatePeaks();

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    /** The display points, brought up to date first. */
    size_t getPointCount() { updatePeaks(); return pointCount; }
    /** The sample position of each display point (fractional). */
    const std::vector<double>& getPositions() { updatePeaks(); return positions; }
    /** Each point's maximum, or its interpolated sample in line mode. */
    const std::vector<float>& getUpperEnvelope() { updatePeaks(); return upperEnvelope; }
    /** Each point's minimum (unused in line mode). */
    const std::vector<float>& getLowerEnvelope() { updatePeaks(); return lowerEnvelope; }
    /** Whether a point covers fewer than two samples. */
    bool isLineMode() { updatePeaks(); return lineMode; }

    const float* getSamples() const noexcept { return samples; }
    uint64_t getSampleCount() const noexcept { return sampleCount; }
    float getGain() const noexcept { return gain; }
    bool isReversed() const noexcept { return reversed; }
    float getVisibleStart() const noexcept { return visibleStart; }
    float getVisibleEnd() const noexcept { return visibleEnd; }
    float getRegionStart() const noexcept { return regionStart; }
    float getRegionEnd() const noexcept { return regionEnd; }

    /** The first sample and the length of the run that display point `index` covers in peak
        mode, inside the samples. Message thread. */
    struct Window
    {
        uint64_t start = 0;
        uint64_t length = 0;
    };
    Window getPointWindow (size_t index) const noexcept;

    /** Set by every change that needs a repaint; read and cleared by the container's refresh. */
    bool repaintNeeded = false;
    /** When set, the next paint rebuilds the path. */
    bool pathOutdated = true;

    /** The row's outline colour and the accent gradient's end and middle colours. */
    static constexpr juce::uint32 outlineColour = 0xff555555;
    static constexpr juce::uint32 regionEdgeColour = 0xff00b8f8;
    static constexpr juce::uint32 regionMiddleColour = 0xffeee2df;

private:
    void computePeaks();
    void rebuildPath();
    size_t visiblePixelCount() const noexcept;

    const float* samples = nullptr;
    uint64_t sampleCount = 0;
    SamplePeakCache peakCache;
    float gain = 1.0f;
    bool reversed = false;
    size_t pointCount = 0;
    double step = 0.0;
    std::vector<double> positions;
    std::vector<float> upperEnvelope, lowerEnvelope;
    std::vector<float> linePositions;
    bool lineMode = false;
    bool peaksOutdated = true;
    float visibleStart = 0.0f, visibleEnd = 1.0f;
    float regionStart = 0.0f, regionEnd = 1.0f;
    juce::Path path;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleWaveform)
};
