#pragma once

//==============================================================================
/**
    The positions of the product's parameters in the kernel's parameter table,
    named by their identifiers. The design, the editor's control map and the
    kernel's parameter switch all key on these.
*/
struct TimeStretchParameterIndex
{
    enum Value : int
    {
        SlowDownQuantize      = 0,
        SlowDownLoopSize      = 1,
        SlowDownFactor        = 2,
        SlowDownFadeSize      = 3,
        SlowDownFilterOnOff   = 4,
        SlowDownLowFrequency  = 5,
        SlowDownHighFrequency = 6,
        SlowDownOnOff         = 7,
        SlowDownDryWet        = 8,
        SlowDownProgressBar   = 9,
        TimeStopSpeed         = 10,
        TriggerCurve          = 11,
        TriggerOnOff          = 12,
        TriggerDuration       = 13,
        TriggerRampMode       = 14,
        TriggerHold           = 15,
        TimeStopOnOff         = 16,
        TimeStopDryWet        = 17,
        SequencerStepsPerBeat = 18,
        SequencerLength       = 19,
        SequencerFadeSize     = 20,
        Step01Curve = 21, Step01Value = 22, Step02Curve = 23, Step02Value = 24,
        Step03Curve = 25, Step03Value = 26, Step04Curve = 27, Step04Value = 28,
        Step05Curve = 29, Step05Value = 30, Step06Curve = 31, Step06Value = 32,
        Step07Curve = 33, Step07Value = 34, Step08Curve = 35, Step08Value = 36,
        Step09Curve = 37, Step09Value = 38, Step10Curve = 39, Step10Value = 40,
        Step11Curve = 41, Step11Value = 42, Step12Curve = 43, Step12Value = 44,
        Step13Curve = 45, Step13Value = 46, Step14Curve = 47, Step14Value = 48,
        Step15Curve = 49, Step15Value = 50, Step16Curve = 51, Step16Value = 52,
        SequencerSnap         = 53,
        SequencerAmount       = 54,
        SequencerRandomness   = 55,
        SequencerOnOff        = 56,
        SequencerDryWet       = 57,
        count                 = 58
    };

    /** Number of sequencer steps. */
    static constexpr int numSteps = 16;

    /** The index of the curve of step 1..16. */
    static constexpr int stepCurve (int step) noexcept { return 19 + 2 * step; }
    /** The index of the value of step 1..16. */
    static constexpr int stepValue (int step) noexcept { return 20 + 2 * step; }
};
