#pragma once

#include "ControlTestProcessor.h"
#include "UITestSupport.h"

#include "ui/controls/CurveSequencerContainer.h"
#include "ui/framework/UIContainerDelegate.h"

#include <memory>
#include <vector>

//==============================================================================
/** The curve sequencer's tests use the shared headless window (press, drag, release, repainted areas). */
using RepaintCountingWindow = HeadlessWindow;


//==============================================================================
/**
    The product's sequencer as the editor builds it ("Step01Value", the other 15 values, then the
    16 curves, type code 20) on a real processor's state, shown in a repaint-counting window.
*/
struct CurveSequencerFixture
{
    CurveSequencerFixture();
    ~CurveSequencerFixture();

    /** The extra parameters of the product's description: values of steps 2..16, curves of 1..16. */
    static std::vector<ParameterBase*> productList (ControlTestProcessor& p);

    /** The centre of step `step` (0-based) at a height share of its value area (0 top, 1 bottom), in
        window pixels. */
    juce::Point<float> inValueArea (int step, float heightShare) const;
    /** The centre of step `step`'s curve-kind strip, in window pixels. */
    juce::Point<float> inCurveStrip (int step) const;

    float stepValue (int step) { return p.value (TimeStretchParameterIndex::stepValue (step + 1)); }
    int stepKind (int step) { return (int) p.value (TimeStretchParameterIndex::stepCurve (step + 1)); }

    /** The sequencer's refresh, as one editor tick. */
    void tick() { sequencer->refresh(); }

    ControlTestProcessor p;
    ScopedDesignUnits units { 330.0f, true };
    RepaintCountingWindow window;
    std::unique_ptr<UIContainer> control;
    CurveSequencerContainer* sequencer = nullptr;
};
