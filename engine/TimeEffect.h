#pragma once

#include "engine/ChangeRequest.h"
#include "engine/Clock.h"
#include "engine/DryWet.h"
#include "engine/SlowDown.h"
#include "engine/TransportInfo.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <vector>

//==============================================================================
/**
    One time-effect stage of the kernel: a SlowDown loop player whose loop
    restarts come from a Clock, mixed with the stage's input by a linear
    dry/wet mixer, with a 10 ms on/off fade of the wet part.

    A loop-division change is applied either at once or, while the player
    quantises, at the first trigger after it was asked for. Subclasses add a
    pending speed, an extra stage between playback and mix, or a speed curve.

    Per segment, on the audio thread: renderTriggers() once, updateTransport()
    once, then process() per channel; none of them allocates. New targets,
    the bypass switch and the loop fade may be set from any thread: they are
    atomics taken up by the next renderTriggers().

    An effect that is off still plays: only its wet part fades out. Once it
    has faded out, the playback that nobody hears is not read from the ring
    (unless an extra stage that keeps state, such as a filter, needs it), but
    everything that decides what switching on will sound like (the ring, both
    voices, the loop, the speed) moves on exactly as it does while the effect
    is on, so that after its fade-in an effect switched on sounds, sample for
    sample, as if it had never been off.
*/
class TimeEffect
{
public:
    /** Allocates the four 4096-sample buffers. */
    TimeEffect();
    virtual ~TimeEffect() = default;

    //==============================================================================
    /** Prepares the player and mixer for `numChannels`, the clock for one; the mix is linear. Message thread; allocates. */
    virtual void prepare (int numChannels, double newSampleRate);

    /** Hands the segment's transport (at its first sample) to the player. Audio thread. */
    virtual void updateTransport (const TransportInfo& segment, int numSamples) noexcept;

    /** Runs the stage on one channel in place: playback, extra stage, faded dry/wet mix.
        `dryWetPercent` holds the segment's mix amount; `fadeLengthSamples` is the on/off fade.
        A stage that is off and faded out passes its input as it is; its player records it and
        moves its voices without reading them (a running extra stage still gets the playback),
        so switching it on fades in what it would be playing had it been on. Audio thread. */
    virtual void process (float* buffer, int numSamples, int channel, const float* dryWetPercent,
                          int fadeLengthSamples) noexcept;

    /** Renders the segment's triggers and applies the changes that wait for one. `host` describes the host
        block, which the segment starts `startOffset` samples into. Audio thread. */
    void renderTriggers (const TransportInfo& host, int numSamples, int startOffset) noexcept;

    //==============================================================================
    /** Asks for a loop division (loops or steps per quarter note). `timing` says how the change was asked
        for, by whoever read the quantise switch (once, for this change): at once, re-phasing the loop to
        the song position, or at the next trigger (the first division ever asked for applies at once,
        keeping the phase). The change applies as asked even when the switch has moved since. Any thread. */
    void requestLoopDivision (double division, ChangeRequest::Timing timing) noexcept;

    /** Sets the clock's and the player's division at once. Audio thread (or before audio runs). */
    void setLoopDivision (double division) noexcept;

    /** The loop restart crossfade, in ms. Any thread. */
    void setFadeTime (float milliseconds) noexcept;
    /** Seconds of audio the player keeps; takes effect at the next prepare(). */
    void setBufferSeconds (int seconds) noexcept { player.setBufferSeconds (seconds); }

    /** Switches the effect off (its wet part fades out) or on (it fades in). Any thread. */
    void setBypassed (bool shouldBeBypassed) noexcept { bypassRequest.store (shouldBeBypassed, std::memory_order_relaxed); }
    bool isBypassed() const noexcept { return bypassed; }
    /** Whether the stage is off and its fade-out is over on every channel, as the current segment took
        up the switch: it then costs its recording only. Audio thread. */
    bool isFadedOut (int fadeLengthSamples) const noexcept;

    //==============================================================================
    /** The division in force (-1 before the first) and the one asked for (-1 before the first). */
    double getCurrentDivision() const noexcept { return currentDivision.load (std::memory_order_relaxed); }
    double getTargetDivision() const noexcept;
    /** A quantised division change waits for a trigger. */
    bool isDivisionPending() const noexcept { return divisionPending; }
    /** A quantised speed change waits for a trigger. */
    bool isSpeedPending() const noexcept { return speedPending; }

    /** Samples since the last on/off change of a channel, counted up to the fade length. */
    int getFadeCounter (int channel) const noexcept
    {
        return juce::isPositiveAndBelow (channel, (int) fadeCounters.size()) ? fadeCounters[(size_t) channel] : 0;
    }

    /** The segment's per-sample playback speed, which the owner fills. */
    float* getSpeedBuffer() noexcept { return speedBuffer.get(); }
    /** The segment's loop triggers (> 0 = trigger). */
    const float* getTriggerBuffer() const noexcept { return triggerBuffer.get(); }

    SlowDown& getPlayer() noexcept { return player; }
    const SlowDown& getPlayer() const noexcept { return player; }
    Clock& getClock() noexcept { return clock; }

protected:
    /** Raises the speed-pending flag when a speed change waits. */
    virtual void checkPendingSpeed() noexcept {}
    /** Applies a waiting speed change at the trigger. */
    virtual void applyPendingSpeed() noexcept {}
    /** Told of a newly applied division. */
    virtual void speedApplied (double division) noexcept { juce::ignoreUnused (division); }
    /** A stage between playback and mix. */
    virtual void processExtraStage (float* buffer, int numSamples, int channel) noexcept
    {
        juce::ignoreUnused (buffer, numSamples, channel);
    }
    /** Takes up the changes asked for from other threads, at the start of a segment (after the loop
        division's). */
    virtual void takeUpRequests() noexcept {}
    /** Whether the extra stage runs in the current segment: it then keeps state that depends on the
        playback, so the playback is rendered for it even while the effect is off and faded out. */
    virtual bool isExtraStageRunning() const noexcept { return false; }

    /** The sample of the current segment at which a change is being applied (0 for one applied at once). */
    int getChangeOffset() const noexcept { return changeOffset; }

    /** The effect's input for the channel being processed. */
    const float* getDryCopy() const noexcept { return dryCopy.get(); }

    /** Raised by subclasses while a quantised speed change waits for a trigger. */
    bool speedPending = false;

private:
    void applyDivision (double division, int offset) noexcept;

    /** A fade counter past any fade length (and far from overflowing): the fade is done. */
    static constexpr int fadeSettled = 1 << 30;

    void takeUpDivision() noexcept;

    std::atomic<double> currentDivision { -1.0 };
    ChangeRequest divisionRequest;
    double segmentTargetDivision = -1.0; // the target as the current segment took it up
    bool divisionPending = false;
    SlowDown player;
    juce::HeapBlock<float> speedBuffer;
    std::atomic<bool> bypassRequest { false };
    bool bypassed = false;
    std::vector<int> fadeCounters;
    Clock clock;
    VelmorDSP::DryWet mixer;
    juce::HeapBlock<float> triggerBuffer, dryCopy, wetAmount;
    int changeOffset = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeEffect)
};
