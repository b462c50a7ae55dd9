#pragma once

//==============================================================================
/**
    What a curve-sequencer step tells its owner: that the step's value or
    curve kind has changed, so that the step before it can end its curve
    where this one begins. Message thread.
*/
class CurveSequencerStepDelegate
{
public:
    virtual ~CurveSequencerStepDelegate() = default;

    /** Step `stepIndex` (0..15) now shows `value` (0..1) or a new curve kind. */
    virtual void stepValueChanged (int stepIndex, float value) = 0;
};
