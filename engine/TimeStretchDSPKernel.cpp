/*
 * Runs three time effects in series on every channel (the slow down, then the speed sequencer,
 * then the time stop), driven by the kernel's ramped parameter buffers. Parameter changes reach
 * the effects through parameterValueChanged() as requests or atomic switches, which the next
 * segment takes up. prepare() sets each player's ring length before preparing it. process() then
 * renders, per segment, the ramps, every effect's triggers, the speeds, the transport and the
 * split frequencies before any channel is processed. It runs each channel through the chain in a
 * scratch buffer and publishes the status last.
 */
#include "engine/TimeStretchDSPKernel.h"

#include "engine/NoteFrequencyVector.h"
#include "engine/RoundedIndex.h"
#include "engine/TimeStretchParameterIndex.h"
#include "engine/TimeStretchParameterList.h"
#include "engine/VectorOps.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

namespace
{
using Index = TimeStretchParameterIndex;

/** The entry of a table that a stepped value selects, kept within the table. */
template <typename Table>
auto tableEntry (const Table& table, float value) noexcept
{
    return table[(size_t) roundedIndex (value, 0, (int) table.size() - 1)];
}

/** How a change to the slow down applies, by the quantise switch as it stands: read once per change. */
ChangeRequest::Timing timingFor (const TimeSlowDown& slowDown) noexcept
{
    return slowDown.getPlayer().isQuantising() ? ChangeRequest::Timing::atNextTrigger : ChangeRequest::Timing::atOnce;
}

bool readsAsOn (float value) noexcept
{
    // Exactly 1 after rounding: 0.6 reads as on, while 1.6 rounds to 2 and reads as off.
    return std::round (value) == 1.0f;
}
} // namespace

TimeStretchDSPKernel::TimeStretchDSPKernel()
    : channelScratch ((size_t) maxBlockSize, true),
      lowCutoffs ((size_t) maxBlockSize, true),
      highCutoffs ((size_t) maxBlockSize, true),
      silence ((size_t) maxBlockSize, true)
{
    // Every parameter starts at its default, so the effects and the ramp buffers hold defined
    // values before the first segment.
    setParameterList (std::make_unique<TimeStretchParameterList>());

    for (auto* parameter : getParameterList()->getOrderedParameters())
        setParameter (parameter->getIndex(), parameter->getDefault(), getRampLength());
}

TimeStretchDSPKernel::~TimeStretchDSPKernel() = default;

void TimeStretchDSPKernel::stateLoaded() {}

//==============================================================================
float TimeStretchDSPKernel::constrainRandomValue (std::map<int, float>, int index, float value)
{
    // The low split is kept within 20–2000 Hz.
    if (index == Index::SlowDownLowFrequency)
        return std::clamp (value, 20.0f, 2000.0f);

    // The high split stays at least 500 Hz above the current low split and at most 20 kHz: a low
    // split of 1800 Hz raises a random 1000 Hz to 2300 Hz.
    if (index == Index::SlowDownHighFrequency)
        return std::min (std::max (value, getParameterValue (Index::SlowDownLowFrequency) + 500.0f), 20000.0f);

    return value;
}

void TimeStretchDSPKernel::parameterValueChanged (int index, float value)
{
    // On/off switches bypass only when the value rounds to 0, so 2 counts as on here, unlike
    // readsAsOn().
    const auto rounded = std::round (value);

    switch (index)
    {
        case Index::SlowDownQuantize:
            slowDown.getPlayer().setQuantise (rounded == 1.0f);
            break;

        case Index::SlowDownLoopSize:
            slowDown.requestLoopDivision (tableEntry (loopDivisions, value), timingFor (slowDown));
            break;

        case Index::SlowDownFactor:
            slowDown.requestSpeed (tableEntry (speedRatios, value), timingFor (slowDown));
            break;

        case Index::SlowDownFadeSize:
            slowDown.setFadeTime (value);
            break;

        case Index::SlowDownFilterOnOff:
            slowDown.setFilterOn (readsAsOn (value));
            break;

        case Index::SlowDownOnOff:
            slowDown.setBypassed (rounded == 0.0f);
            break;

        case Index::TriggerOnOff:
            triggerOn.store (readsAsOn (value), std::memory_order_relaxed);
            break;

        case Index::TriggerRampMode:
            // Paired with the acquire exchange in process(); -1 there means no mode waits.
            pendingRampMode.store (roundedIndex (value, 0, 3), std::memory_order_release);
            break;

        case Index::TriggerHold:
            holdOn.store (readsAsOn (value), std::memory_order_relaxed);
            break;

        case Index::TimeStopOnOff:
            timeStop.setBypassed (rounded == 0.0f);
            break;

        case Index::SequencerStepsPerBeat:
            // The sequencer's player always quantises: a new value waits for the next step, once there is one.
            speedSequencer.requestLoopDivision (tableEntry (stepsPerBeat, value), ChangeRequest::Timing::atNextTrigger);
            break;

        case Index::SequencerLength:
            speedSequencer.getCurveSequencer().setLength (roundedIndex (value, 1, CurveSequencer::maxSteps));
            break;

        case Index::SequencerFadeSize:
            speedSequencer.setFadeTime (value);
            break;

        case Index::SequencerOnOff:
            speedSequencer.setBypassed (rounded == 0.0f);
            break;

        default:
            if (index >= Index::Step01Curve && index <= Index::Step16Value)
            {
                // Each step owns two consecutive indices, its curve kind and then its value:
                // Step01Curve + 5 gives step 2 (odd offset, so its value).
                const auto step = (index - Index::Step01Curve) / 2;

                if ((index - Index::Step01Curve) % 2 == 0)
                    speedSequencer.getCurveSequencer().setStepKind (step, roundedIndex (value, CurveSequencer::hold,
                                                                                        CurveSequencer::sineToNext));
                else
                    speedSequencer.getCurveSequencer().setStepValue (step, value);
            }
            break;
    }
}

//==============================================================================
void TimeStretchDSPKernel::prepare()
{
    const auto rate = getSampleRate();
    const auto audioChannels = getChannelCount();

    // The ring lengths must be set before prepare(), which is where they take effect.
    slowDown.setBufferSeconds (32);
    timeStop.setBufferSeconds (2);
    speedSequencer.setBufferSeconds (8);

    slowDown.prepare (audioChannels, rate);
    timeStop.prepare (audioChannels, rate);
    speedSequencer.prepare (audioChannels, rate);
    // The curve sequencer produces one speed curve shared by all channels.
    speedSequencer.getCurveSequencer().prepare (1, rate);

    // The time stop restarts at the live signal on every 1/16 note.
    timeStop.setLoopDivision (loopDivisions[0]);
    timeStop.setFadeTime (5.0f);

    ramp.prepare (1, rate);
    // The on/off fade length in whole samples, used by all three effects; 10 ms at 48 kHz would
    // give 480.
    onOffFadeLength = (int) std::floor (onOffFadeTimeMs * 0.001 * rate);
    // Set after prepare() so the sequencer's steps always wait for a trigger.
    speedSequencer.getPlayer().setQuantise (true);
}

const float* TimeStretchDSPKernel::getParameterBuffer (int index) const noexcept
{
    return buffer (index);
}

void TimeStretchDSPKernel::renderSplitFrequencies (int numSamples) noexcept
{
    // Keeps the split below Nyquist with some margin: 44.1 kHz gives 21000, capped to 18000; 32
    // kHz gives 15238.
    const auto upperLimit = std::trunc (std::min (18000.0, getSampleRate() / 2.1));

    for (auto [index, out] : { std::pair { (int) Index::SlowDownLowFrequency, lowCutoffs.get() },
                               std::pair { (int) Index::SlowDownHighFrequency, highCutoffs.get() } })
    {
        const auto* noteBuffer = buffer (index);

        // The ramps run in semitones; a settled ramp converts once for the whole segment.
        if (VectorOps::isConstant (noteBuffer, numSamples))
        {
            // Converts a single sample in place, then clamps it and spreads it over the segment.
            auto hz = noteBuffer[0];
            noteToFrequencyVector (&hz, 1);
            VectorOps::fill (out, std::clamp (hz, 20.0f, (float) upperLimit), numSamples);
            continue;
        }

        VectorOps::copy (out, noteBuffer, numSamples);
        noteToFrequencyVector (out, numSamples);
        VectorOps::clip (out, 20.0f, (float) upperLimit, numSamples);
    }

    // The slow down keeps these pointers, so they stay valid only until the next segment
    // overwrites the buffers.
    slowDown.setSplitFrequencies (lowCutoffs.get(), highCutoffs.get());
}

void TimeStretchDSPKernel::process (int numSamples, int startSample, int busIndex)
{
    // The base class runs for every bus; the effects run only once, on bus 0.
    DSPKernel::process (numSamples, startSample, busIndex);

    jassert (numSamples <= maxBlockSize);

    // One pass over the effects per segment: they run on the main bus.
    if (numSamples <= 0 || busIndex != 0)
        return;

    numSamples = std::min (numSamples, (int) maxBlockSize);
    markStage (Stage::start);
    getParameterList()->renderRamps (numSamples, parameterBuffers);
    markStage (Stage::parameterRamps);

    const auto& host = getTransport();

    // renderTriggers() takes up the pending division and speed requests and applies quantised
    // changes at the first trigger, so it must come before fillSpeedBuffer() and before the
    // players are controlled.
    slowDown.renderTriggers (host, numSamples, startSample);
    speedSequencer.renderTriggers (host, numSamples, startSample);
    timeStop.renderTriggers (host, numSamples, startSample);
    markStage (Stage::loopTriggers);

    // Reports whether a quantised slow-down change is still waiting for its trigger after this
    // segment's triggers.
    slowDownChanging.store (slowDown.isSpeedPending() || slowDown.isDivisionPending(), std::memory_order_relaxed);
    slowDown.fillSpeedBuffer (numSamples);

    // Takes the waiting ramp mode and leaves -1 behind, so each new mode is applied once.
    if (const auto mode = pendingRampMode.exchange (-1, std::memory_order_acquire); mode >= 0)
        ramp.setMode (mode);

    // The time stop's speed, also while it is off: its voices move on by it.
    auto* stopSpeed = timeStop.getSpeedBuffer();
    // The stop speed starts at 1, is shaped by the trigger ramp, and is then scaled by the
    // time-stop speed parameter.
    VectorOps::fill (stopSpeed, 1.0f, numSamples);
    ramp.process (stopSpeed, numSamples, { triggerOn.load (std::memory_order_relaxed), holdOn.load (std::memory_order_relaxed),
                                           buffer (Index::TriggerDuration), buffer (Index::TriggerCurve) });
    VectorOps::multiply (stopSpeed, buffer (Index::TimeStopSpeed), numSamples);
    markStage (Stage::timeStopRamp);

    // The transport describes the host block; this segment starts `startSample` into it.
    auto segment = host;
    // Converts the segment offset into beats: at 120 BPM and 48 kHz, an offset of 480 samples
    // moves the position by 480 × 2 / 48000 = 0.02.
    segment.position += (double) startSample * (host.tempo / 60.0 / getSampleRate());

    slowDown.updateTransport (segment, numSamples);
    speedSequencer.updateTransport (segment, numSamples);
    timeStop.updateTransport (segment, numSamples);
    markStage (Stage::playerControl);

    // The sequencer's speed, also while it is off: its voices move on by it.
    speedSequencer.renderSpeed (numSamples, buffer (Index::SequencerAmount), buffer (Index::SequencerRandomness));
    markStage (Stage::speedCurve);

    // Only the band filter reads the split frequencies: while the slow down is off and faded out, they
    // are worked out for a running filter alone.
    if (slowDown.isExtraStageRunning() || ! slowDown.isFadedOut (onOffFadeLength))
        renderSplitFrequencies (numSamples);

    markStage (Stage::splitFrequencies);

    auto& inputs = getInputChannels (0);
    auto& outputs = getOutputChannels (0);
    // Channels beyond maxChannels are left untouched.
    const auto audioChannels = std::min (getChannelCount(), (int) maxChannels);

    for (int c = 0; c < audioChannels; ++c)
    {
        auto* out = outputs[(size_t) c];

        if (out == nullptr)
            continue;

        // A missing input reads from the silence buffer, which is zeroed at construction. The
        // chain works on a scratch copy, so the host's input buffer is never changed.
        const auto* in = inputs[(size_t) c] != nullptr ? inputs[(size_t) c] + startSample : silence.get();
        auto* scratch = channelScratch.get();
        VectorOps::copy (scratch, in, numSamples);
        markStage (Stage::channelCopies);

        // Each effect takes the previous one's output as its dry signal.
        slowDown.process (scratch, numSamples, c, buffer (Index::SlowDownDryWet), onOffFadeLength);
        markStage (Stage::slowDown);
        speedSequencer.process (scratch, numSamples, c, buffer (Index::SequencerDryWet), onOffFadeLength);
        markStage (Stage::speedSequencer);
        timeStop.process (scratch, numSamples, c, buffer (Index::TimeStopDryWet), onOffFadeLength);
        markStage (Stage::timeStop);

        // The output is written at the same offset as the segment inside the host block.
        VectorOps::copy (out + startSample, scratch, numSamples);
        markStage (Stage::channelCopies);
    }

    publishStatus();
    markStage (Stage::status);
}

void TimeStretchDSPKernel::publishStatus() noexcept
{
    const auto& player = slowDown.getPlayer();
    const auto* first = player.getChannel (0);
    const auto loopLength = player.getLoopLength();
    auto progress = 0.0f;

    // The progress is the loop position of channel 0 as a fraction of the loop, clamped to 0–1.
    // With no channel or an empty loop it stays 0.
    if (first != nullptr && loopLength > 0)
        progress = std::clamp ((float) ((double) first->loopPosition / (double) loopLength), 0.0f, 1.0f);

    slowDownProgress.store (progress, std::memory_order_relaxed);

    // Not every parameter has display values, so the progress bar is written only when its slot
    // exists.
    if (auto* display = getDisplayValues (Index::SlowDownProgressBar))
        display[0].store (progress, std::memory_order_relaxed);

    const auto* stopChannel = timeStop.getPlayer().getChannel (0);
    // Reports 0 when the time stop has no channel 0.
    timeStopSpeed.store (stopChannel != nullptr ? stopChannel->speed : 0.0f, std::memory_order_relaxed);
    rampHolding.store (ramp.isHolding(), std::memory_order_relaxed);
    sequencerStep.store (speedSequencer.getCurveSequencer().getCurrentStep(), std::memory_order_relaxed);
}
