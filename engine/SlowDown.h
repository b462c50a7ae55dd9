#pragma once

#include "engine/MultiChannelProcessBlock.h"
#include "engine/ParameterInput.h"
#include "engine/SlowDownChannel.h"

#include <atomic>
#include <memory>
#include <type_traits>
#include <vector>

/** The parameters of a SlowDown for one segment. */
struct SlowDownParameters
{
    ParameterInput speed; ///< playback speed: 1 = normal, 0 = stand still
};

//==============================================================================
/**
    The loop player under every time effect.

    It records each channel into a ring and plays it back at a variable speed
    from a loop start that jumps back to the live signal at every trigger:
    between two triggers the playback starts at the live signal and falls
    behind it by (1 - speed) samples per sample. At each restart the previous
    voice crossfades out over the loop fade (at most half a loop). The player
    only plays while the host transport plays; when the transport starts or
    stops it crossfades with the live input over 2 ms. A start puts the loop in
    phase with the song position and begins playback at the live input.

    Per segment: control() once (transport, triggers), then process() per
    channel. prepare() allocates on the message thread; control() and process()
    run on the audio thread and never allocate. The quantise flag and the loop
    fade may be set from any thread.
*/
class SlowDown final : public MultiChannelProcessBlock<SlowDownParameters>
{
public:
    /** Allocates the work buffers; the channels are made by prepare(). */
    SlowDown();

    //==============================================================================
    /** Makes silent rings of buffer seconds for every channel. Message thread; allocates. */
    void prepare (int numChannels, double newSampleRate) override;

    /** Takes the segment's triggers (> 0 = restart), tempo (bpm), song position at the
        segment's first sample (quarter notes) and playing flag. Audio thread. */
    void control (const float* triggers, double tempoBpm, double songPositionQuarters, bool isPlaying,
                  int numSamples) noexcept;

    /** Records and replaces `numSamples` of `channel` in place. Audio thread. */
    void process (float* buffer, int numSamples, int channel, const SlowDownParameters& parameters) noexcept override;

    /** Records `numSamples` of `channel` and moves both voices and the loop exactly as process() does,
        without reading the playback: for an effect that is off, whose playback nobody hears. The next
        process() plays what it would have played had every call been a process(). Audio thread. */
    void advance (const float* buffer, int numSamples, int channel, const SlowDownParameters& parameters) noexcept;

    //==============================================================================
    /** Seconds of audio kept per channel; takes effect at the next prepare(). */
    void setBufferSeconds (int seconds) noexcept { bufferSeconds = seconds; }
    int getBufferSeconds() const noexcept { return bufferSeconds; }
    /** The ring length in samples. */
    int getBufferLength() const noexcept { return bufferLength; }

    /** Whether loop-division changes wait for a trigger. Any thread. */
    void setQuantise (bool shouldQuantise) noexcept { quantise.store (shouldQuantise, std::memory_order_relaxed); }
    bool isQuantising() const noexcept { return quantise.load (std::memory_order_relaxed); }

    /** How a loop-division change made at once meets the running loop. */
    enum class DivisionChange
    {
        keepPhase, ///< the loop runs on to its next restart
        rephase    ///< the next control() puts the loop in phase with the song position
    };

    /** Loops per quarter note, at once: without quantisation a change re-phases the loop
        to the song position at the next control(). Audio thread. */
    void setLoopDivision (double loopsPerQuarter) noexcept;
    /** Loops per quarter note, at once, re-phasing or not as `change` says (when the division
        differs from the one in force). For a change asked for earlier, when the quantise flag
        may since have changed. Audio thread. */
    void setLoopDivision (double loopsPerQuarter, DivisionChange change) noexcept;
    /** Loops per quarter note from the first trigger of the current segment on (a
        quantised change); the samples before it keep the old loop. Audio thread. */
    void setLoopDivisionAtTrigger (double loopsPerQuarter) noexcept;
    double getLoopDivision() const noexcept { return loopDivision; }

    /** The crossfade at a loop restart, in ms (5 by default), from the next restart on. Any thread. */
    void setLoopFadeTime (float milliseconds) noexcept;
    int getLoopFadeLength() const noexcept { return loopFadeLength.load (std::memory_order_relaxed); }
    /** The crossfade with the live input when the transport starts or stops (88 samples at 44.1 kHz). */
    int getPlayFadeLength() const noexcept { return playFadeLength; }

    //==============================================================================
    /** The loop length in samples from the last control() (0 before the first). */
    int getLoopLength() const noexcept { return loopLength; }
    /** The number of prepared channels. */
    int getNumChannels() const noexcept { return (int) channels.size(); }
    /** A prepared channel's state, or null. */
    const SlowDownChannel* getChannel (int channel) const noexcept;
    /** Whether the last control() left the player audible (its play gain above 0). */
    bool isPlayActive() const noexcept { return playActive; }

private:
    static constexpr int maxTriggers = 4096;

    /** Whether a pass renders the playback or only moves the voices. */
    enum class Pass
    {
        render,
        advance
    };

    /** The samples a pass works on: written by a render, only read by an advance. */
    template <Pass pass>
    using Samples = std::conditional_t<pass == Pass::render, float*, const float*>;

    int computeLoopLength (double division, double tempoBpm) const noexcept;
    void rephase (double tempoBpm, double songPositionQuarters, bool transportStart) noexcept;
    template <Pass pass>
    void run (Samples<pass> buffer, int numSamples, int channel, const SlowDownParameters& parameters) noexcept;
    template <Pass pass>
    void render (Samples<pass> buffer, int channel, int start, int count, const SlowDownParameters& parameters,
                 int loopLengthInForce) noexcept;
    template <Pass pass>
    void renderVaryingSpeed (SlowDownChannel& c, float* out, int count, const ParameterInput& speed) noexcept;
    template <Pass pass>
    void renderConstantSpeed (SlowDownChannel& c, float* out, int count, float speed) noexcept;
    template <Pass pass>
    void renderPreviousVoice (SlowDownChannel& c, float* out, int count, int loopLengthInForce) noexcept;

    int bufferSeconds = 32;
    std::atomic<bool> quantise { false };
    std::vector<std::unique_ptr<SlowDownChannel>> channels;
    int bufferLength = 960000;
    double loopDivision = 4.0;
    double divisionBeforeTrigger = 4.0;
    bool divisionChangedAtTrigger = false;
    int loopLength = 0;
    int loopLengthBeforeTrigger = 0;
    std::atomic<float> loopFadeTime { 5.0f };
    std::atomic<int> loopFadeLength { 5000 };
    int segmentFadeLength = 5000; // the loop fade as the current segment took it up
    float playFadeTime = 2.0f;
    int playFadeLength = 0;
    float lastPlayGain = 1.0f;
    float lastThruGain = 0.0f;
    float fadeOriginPlay = 1.0f;
    float fadeOriginThru = 0.0f;
    int fadeCounter = 0;
    bool wasPlaying = false;
    bool playing = false;
    bool controlled = false;
    bool playActive = false;
    bool steadyPlay = false;
    bool loopChanged = false;
    int numTriggers = 0;

    juce::HeapBlock<int> triggerOffsets;
    juce::HeapBlock<double> positions;
    juce::HeapBlock<float> playGain, thruGain, output;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlowDown)
};
