/*
 * Builds the product's parameter table: a shared set of value ranges, then one entry per host
 * parameter, added by index in host order, plus a display-only progress entry. The constructor
 * picks each parameter's range by its position in makeRangeSet(), so reordering that array
 * silently changes the range of every parameter that uses a moved entry. The three list methods
 * hand the base class fixed index sets for the mix controls, the dice exclusions and the momentary
 * pad.
 */
#include "engine/TimeStretchParameterList.h"

#include "engine/ParameterConverters.h"
#include "engine/ParameterUI.h"
#include "engine/RateName.h"
#include "engine/TimeStretchParameterIndex.h"

#include <array>

namespace
{
using Index = TimeStretchParameterIndex;
namespace Conv = ParameterConverters;

// Fills every field of a ParameterRange in one call; the scale defaults to 1 and the converters
// and text function to null, so most entries name only bounds, kind and flags.
ParameterRange makeRange (float minimum, float maximum, RangeKind kind, uint32_t flags, float scale = 1.0f,
                          ParameterConverter from = nullptr, ParameterConverter to = nullptr,
                          ParameterTextFunction text = nullptr)
{
    ParameterRange r;
    r.minimum = minimum;
    r.maximum = maximum;
    r.kind = kind;
    r.flags = flags;
    r.kernelScale = scale;
    r.fromNormalised = from;
    r.toNormalised = to;
    r.textFunction = text;
    return r;
}

/** The range set: the kit's general ranges (0 to 22), then the product's own (23 to 32). */
std::array<ParameterRange, 33> makeRangeSet()
{
    using K = RangeKind;
    constexpr auto none = noRangeFlags;

    // The array position is the number the constructor uses, marked by the trailing comments. The
    // maxima of entries 24, 25 and 32 match the sizes of loopDivisions (10 values, 0..9),
    // speedRatios (6, 0..5) and stepsPerBeat (8, 0..7) in the kernel header, and entry 31 ends at
    // numSteps (16), so a table and its range must change together.
    return { {
        makeRange (0, 1, K::onOff, none),                                                      //  0
        makeRange (0, 1, K::onOff, stepped),                                                   //  1 switches
        makeRange (0, 1, K::number, none),                                                     //  2
        makeRange (0, 1, K::number, stepped),                                                  //  3 step values
        makeRange (-1, 1, K::number, none),                                                    //  4
        makeRange (-1, 1, K::number, stepped),                                                 //  5
        makeRange (0, 100, K::percent, none),                                                  //  6 dry/wet
        makeRange (0, 100, K::percent, stepped),                                               //  7
        makeRange (-100, 100, K::percent, none),                                               //  8
        makeRange (0, 100, K::percent, none, 0.01f),                                           //  9
        makeRange (-100, 100, K::percent, none, 0.01f),                                        // 10
        makeRange (-100, 100, K::percent, stepped),                                            // 11
        makeRange (-0.5f, 0.5f, K::number, none),                                              // 12
        makeRange (-2, 2, K::integer, none),                                                   // 13
        makeRange (-12, 12, K::integer, none),                                                 // 14
        makeRange (-50, 50, K::percent, none),                                                 // 15
        makeRange (0.01f, 0.99f, K::number, none),                                             // 16
        makeRange (-180, 180, K::degrees, none),                                               // 17
        makeRange (20, 20000, K::frequency, linearFrequency, 1, Conv::cubicFromNormalised, Conv::cubicToNormalised), // 18
        makeRange (-24, 24, K::decibels, generalRange),                                        // 19
        makeRange (0.0625f, 40, K::rate, none, 1, Conv::cubicFromNormalised, Conv::cubicToNormalised),               // 20
        makeRange (20, 20000, K::frequency, generalRange, 1, Conv::semitoneFromNormalised, Conv::semitoneToNormalised), // 21
        makeRange (0, 16000, K::milliseconds, none, 1, Conv::cubicFromNormalised, Conv::cubicToNormalised),          // 22
        makeRange (20, 20000, K::frequency, none, 1, Conv::semitoneFromNormalised, Conv::semitoneToNormalised),      // 23 filter
        makeRange (0, 9, K::integer, stepped),                                                 // 24 loop size
        makeRange (0, 5, K::integer, stepped),                                                 // 25 speed
        makeRange (1, 500, K::milliseconds, stepped, 1, Conv::cubicFromNormalised, Conv::cubicToNormalised),         // 26 fades
        makeRange (0, 100, K::percent, none, 0.01f),                                           // 27 amount
        makeRange (0, 3, K::integer, stepped),                                                 // 28 ramp mode
        makeRange (0, 4, K::integer, stepped),                                                 // 29 step curves
        makeRange (0.05f, 2, K::seconds, none),                                                // 30 duration
        makeRange (4, 16, K::integer, stepped),                                                // 31 length
        makeRange (0, 7, K::integer, stepped, 1, nullptr, nullptr, rateName),                  // 32 steps per beat
    } };
}

// Kept in step order and read as stepValueNames[step - 1], so step 1 gets "Step01Value"; it needs
// one name for each of the numSteps steps.
const char* const stepValueNames[] = { "Step01Value", "Step02Value", "Step03Value", "Step04Value",
                                       "Step05Value", "Step06Value", "Step07Value", "Step08Value",
                                       "Step09Value", "Step10Value", "Step11Value", "Step12Value",
                                       "Step13Value", "Step14Value", "Step15Value", "Step16Value" };

const char* const stepCurveNames[] = { "Step01Curve", "Step02Curve", "Step03Curve", "Step04Curve",
                                       "Step05Curve", "Step06Curve", "Step07Curve", "Step08Curve",
                                       "Step09Curve", "Step10Curve", "Step11Curve", "Step12Curve",
                                       "Step13Curve", "Step14Curve", "Step15Curve", "Step16Curve" };
} // namespace

// The base is sized for Index::count (58) slots: 57 addParameter calls below plus the display
// entry at index 9 fill each slot exactly once.
TimeStretchParameterList::TimeStretchParameterList()
    : ParameterList (Index::count)
{
    const auto ranges = makeRangeSet();

    // Host order.
    addParameter (Index::SlowDownQuantize,      "SlowDownQuantize",      ranges[1],  1.0f);
    // Default 5 picks loopDivisions[5] = 0.25 loops per quarter note, so one loop spans four
    // quarter notes, a 4/4 bar.
    addParameter (Index::SlowDownLoopSize,      "SlowDownLoopSize",      ranges[24], 5.0f);
    // Default 3 picks speedRatios[3] = 0.5, half speed; 0 would be "OFF" at ratio 1.
    addParameter (Index::SlowDownFactor,        "SlowDownFactor",        ranges[25], 3.0f);
    // A 5 ms fade within 1..500 ms; the cubic converters map it to and from the host's 0..1 scale.
    addParameter (Index::SlowDownFadeSize,      "SlowDownFadeSize",      ranges[26], 5.0f);
    addParameter (Index::SlowDownFilterOnOff,   "SlowDownFilterOnOff",   ranges[1],  0.0f);
    // The defaults 200 Hz and 4000 Hz already meet the kernel's dice rule: low within 20..2000 Hz
    // and high at least 500 Hz above it.
    addParameter (Index::SlowDownLowFrequency,  "SlowDownLowFrequency",  ranges[23], 200.0f);
    addParameter (Index::SlowDownHighFrequency, "SlowDownHighFrequency", ranges[23], 4000.0f);
    // Range 2 is a plain 0..1 number; this parameter is both a mix index and a dice exclusion.
    addParameter (Index::TimeStopSpeed,         "TimeStopSpeed",         ranges[2],  1.0f);
    addParameter (Index::TriggerOnOff,          "TriggerOnOff",          ranges[1],  0.0f);
    // The duration's default lies above its range: every user clamps it, so it is 2 s in effect.
    addParameter (Index::TriggerDuration,       "TriggerDuration",       ranges[30], 100.0f);
    // Curve 0 gives TriggeredRamp an exponent of 1, a straight-line ramp.
    addParameter (Index::TriggerCurve,          "TriggerCurve",          ranges[4],  0.0f);
    // Mode 2 makes TriggeredRamp's fall follow the duration and its rise use the fallback time;
    // mode 1 times both by the duration and mode 3 only the rise.
    addParameter (Index::TriggerRampMode,       "TriggerRampMode",       ranges[28], 2.0f);
    addParameter (Index::TriggerHold,           "TriggerHold",           ranges[1],  0.0f);
    addParameter (Index::SequencerSnap,         "SequencerSnap",         ranges[1],  0.0f);
    addParameter (Index::SequencerAmount,       "SequencerAmount",       ranges[27], 100.0f);
    addParameter (Index::SequencerRandomness,   "SequencerRandomness",   ranges[27], 0.0f);
    // 16 plays every step; range 31 allows 4 to 16.
    addParameter (Index::SequencerLength,       "SequencerLength",       ranges[31], 16.0f);
    // Default 5 picks stepsPerBeat[5] = 4 steps per quarter note, sixteenth notes; rateName
    // supplies its text.
    addParameter (Index::SequencerStepsPerBeat, "SequencerStepsPerBeat", ranges[32], 5.0f);
    addParameter (Index::SequencerFadeSize,     "SequencerFadeSize",     ranges[26], 5.0f);

    // stepValue(step) is 20 + 2 * step and stepCurve(step) is 19 + 2 * step, so step 1 lands at 22
    // and 21 and step 16 at 52 and 51, filling the block between SequencerFadeSize and
    // SequencerSnap.
    for (int step = 1; step <= Index::numSteps; ++step)
    {
        // Each step starts at 1, the top of its stepped 0..1 range, and curve 1 of 0..4.
        addParameter (Index::stepValue (step), stepValueNames[step - 1], ranges[3],  1.0f);
        addParameter (Index::stepCurve (step), stepCurveNames[step - 1], ranges[29], 1.0f);
    }

    // The switches start on and the dry/wet mixes fully wet (100 of 0..100 percent).
    addParameter (Index::SlowDownOnOff,   "SlowDownOnOff",   ranges[1], 1.0f);
    addParameter (Index::TimeStopOnOff,   "TimeStopOnOff",   ranges[1], 1.0f);
    addParameter (Index::SequencerOnOff,  "SequencerOnOff",  ranges[1], 1.0f);
    addParameter (Index::SlowDownDryWet,  "SlowDownDryWet",  ranges[6], 100.0f);
    addParameter (Index::TimeStopDryWet,  "TimeStopDryWet",  ranges[6], 100.0f);
    addParameter (Index::SequencerDryWet, "SequencerDryWet", ranges[6], 100.0f);

    // Index 9 gets only this display entry, no host parameter.
    addDisplayEntry (std::make_unique<ParameterUI> (Index::SlowDownProgressBar, "SlowDownProgressBar", 1));
}

std::vector<int64_t> TimeStretchParameterList::getMixIndices() const
{
    return { Index::TimeStopSpeed, Index::SlowDownDryWet, Index::TimeStopDryWet, Index::SequencerDryWet };
}

// The dice skips these 14, so the filter frequencies it does change are kept valid by the kernel's
// constrainRandomValue.
std::vector<int64_t> TimeStretchParameterList::getRandomizeExclusions() const
{
    return { Index::TriggerOnOff,  Index::TriggerCurve,    Index::TriggerDuration, Index::TimeStopSpeed,
             Index::TriggerHold,   Index::TriggerRampMode, Index::SlowDownOnOff,   Index::TimeStopOnOff,
             Index::SequencerOnOff, Index::SlowDownDryWet, Index::TimeStopDryWet,  Index::SequencerDryWet,
             Index::SlowDownQuantize, Index::SequencerSnap };
}

std::vector<int64_t> TimeStretchParameterList::getMomentaryIndices() const
{
    return { Index::TriggerOnOff };
}
