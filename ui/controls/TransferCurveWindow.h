#pragma once

#include "ui/framework/UIView.h"

//==============================================================================
/**
    What the dynamics windows share (the compressor's and the double
    compressor's): a transfer curve (output over input level, -60 dB to 0 dB
    on both axes) in the accent colour over the dashed unity line (output =
    input), the window's frame, and a level bar in the accent colour that shows
    only in the region below the curve.

    The curve, its region and the unity line are cached: they are rebuilt only
    after the size changed or the kind of window said that its curve did.
    Greyed out, the unity line, curve and frame are drawn faint, the level bar
    is not. Message thread only.
*/
class TransferCurveWindow : public UIView
{
public:
    ~TransferCurveWindow() override;

    void paint (juce::Graphics& g) override;
    /** The paths are rebuilt for the new size at the next paint. */
    void resized() override;

    /** The curve as last built. */
    const juce::Path& getCurve() const noexcept { return curve; }
    /** How often the paths were built: once per change of the curve or the size. */
    int getRebuildCount() const noexcept { return rebuilds; }

    /** The unity diagonal of a window of the given size as a dashed outline: dashes and gaps of
        five line thicknesses, half a line thickness wide. Allocates. */
    static juce::Path makeDashedUnity (float width, float height);

protected:
    TransferCurveWindow();

    /** The curve through a window of the given size, for the values the kind of window holds. */
    virtual juce::Path makeCurve (float width, float height) const = 0;
    /** The share of the width the level bar covers now, 0..1; a share of 0.01 or less shows none. */
    virtual float barShare() const noexcept = 0;

    /** The curve's values changed: the paths are rebuilt at the next paint. */
    void curveChanged() noexcept { pathsValid = false; }

    /** The level span of both axes, in dB. */
    static constexpr float levelSpan = 60.0f;

private:
    void rebuildIfNeeded();

    juce::Path curve, region, dashedUnity;
    bool pathsValid = false;
    int rebuilds = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransferCurveWindow)
};
