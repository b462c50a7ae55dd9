#pragma once

#include "ui/framework/ParameterWrite.h"
#include "ui/framework/UIView.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <limits>

//==============================================================================
/**
    A one-parameter bend curve from the bottom-left to the top-right corner:
    s(h) = (h - h k) / (k - 2 k |h| + 1), straight at k = 0, in a unipolar
    (h from 0 to 1) or a bipolar form (h from -1 to 1, through the centre).

    A diagonal drag bends it (towards the bottom right raises k; half the
    diagonal changes k by 1), a double click restores k's default. When the
    engine publishes them, the view also draws the live curve and marks points
    of the curve.

    The curve paths are cached and rebuilt only when k, the live value, the
    form or the size changed. k is held a hair inside -1..1 for drawing, so the
    curve never divides by zero. bipolar and the dirty flag are atomics that
    any thread may set; everything else is message-thread only.
*/
class SimpleCurveView : public UIView
{
public:
    /** The most points the view marks. */
    static constexpr int maximumPoints = 16;

    SimpleCurveView();
    ~SimpleCurveView() override;

    //==============================================================================
    /** Hands the view the state, k's host parameter (null when missing) with its plain default,
        the live value of k (normalised; null when not published) and the points to mark (null,
        or pointCount values, at most maximumPoints). Message thread. */
    void attach (juce::AudioProcessorValueTreeState& state, juce::RangedAudioParameter* k, float defaultK,
                 std::atomic<float>* live, std::atomic<float>* points, int pointCount);

    /** Takes changed points and a changed live value; repaints when anything (dirty included)
        changed, then clears dirty. Message thread. */
    void refresh();

    /** Marks the view for a repaint at the next refresh. Any thread; never allocates. */
    void markDirty() noexcept { dirty.store (true, std::memory_order_release); }
    /** The curve form. Any thread; never allocates. */
    void setBipolar (bool shouldBeBipolar) noexcept { bipolar.store (shouldBeBipolar, std::memory_order_relaxed); }
    bool isBipolar() const noexcept { return bipolar.load (std::memory_order_relaxed); }

    //==============================================================================
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    /** The release ends the drag's gesture. */
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    /** The bend of an input h (-1..1) by k. */
    static float bend (float h, float k) noexcept;
    /** The input whose bend by k is t: the inverse of bend. */
    static float unbend (float t, float k) noexcept;
    /** The curve across a view of the given size. */
    static juce::Path makeCurve (float width, float height, float k, bool bipolar);
    /** Where a point value t is marked in a view of the given size. */
    static juce::Point<float> pointPosition (float width, float height, float t, float k, bool bipolar) noexcept;

    float getLiveK() const noexcept { return liveK; }
    float getDefaultK() const noexcept { return defaultK; }
    bool isDirty() const noexcept { return dirty.load (std::memory_order_relaxed); }
    int getPointCount() const noexcept { return pointCount; }
    float getPoint (int index) const noexcept { return points[(size_t) index]; }
    int getRebuildCount() const noexcept { return rebuilds; }

private:
    /** A cached curve with what it was built from. */
    struct CachedCurve
    {
        juce::Path path;
        float k = 0.0f, width = -1.0f, height = -1.0f;
        bool bipolar = false;

        const juce::Path& get (float newK, float newWidth, float newHeight, bool newBipolar, int& rebuilds);
    };

    float currentK() const noexcept;
    void strokeCurve (juce::Graphics& g, const juce::Path& path, float alpha, bool highlightable);

    juce::AudioProcessorValueTreeState* state = nullptr;
    ParameterWrite write;
    juce::RangedAudioParameter* k = nullptr;
    float defaultK = 0.0f;
    std::atomic<float>* live = nullptr;
    std::atomic<float>* pointSource = nullptr;
    int pointCount = 0;
    std::atomic<bool> dirty { true };
    std::atomic<bool> bipolar { false };
    float lastLive = std::numeric_limits<float>::quiet_NaN(); // so that the first refresh takes the live value
    float liveK = 0.0f;
    std::array<float, maximumPoints> points {};
    juce::Point<int> pressPosition;
    float startK = 0.0f;
    bool hovered = false;

    CachedCurve curve, liveCurve;
    int rebuilds = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleCurveView)
};
