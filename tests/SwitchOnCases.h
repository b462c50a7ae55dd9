#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

//==============================================================================
/**
    Effects switched on in the middle of playing, against the same effects on all
    along: after the switched effect's 10 ms fade-in the two must sound the same,
    sample for sample. The cases move the transport (a start in the middle of a
    loop, a stop and a restart elsewhere) and change settings while the effect is
    off. The effects after the switched one are off in every case: what they
    record while it is off differs, and so would their playback.

    The same table runs through the processor in-process (engine tests) and
    through the built VST3 loaded as a host loads it (host tests).
*/
struct SwitchOnCase
{
    /** A parameter set at a sample of the run, from the text of its value ("1", "0.5"). */
    struct Change
    {
        int sample;
        const char* identifier;
        const char* value;
    };

    /** The host's transport changes at a sample: it starts or stops, and may jump to a position. */
    struct TransportChange
    {
        int sample;
        bool playing;
        double jumpToQuarters = std::numeric_limits<double>::quiet_NaN();
    };

    const char* name = "";
    const char* onOff = "";                       ///< the switch of the effect under test
    std::vector<Change> settings;                 ///< before the first block
    std::vector<Change> changes;                  ///< while the effect is off, in both runs
    double songStartQuarters = 0.0;               ///< the position of the first sample
    bool playingFromStart = true;
    std::vector<TransportChange> transport;
    int switchOnAt = 26460;                       ///< the sample from which the switched run has the effect on
    int numSamples = 44100;
    int blockSize = 512;
};

/** The cases at 44.1 kHz, 120 bpm. */
std::vector<SwitchOnCase> switchOnCases();

/** Which of the two runs of a case. */
enum class SwitchOnRun
{
    onAllAlong,
    switchedOn ///< off from the first block, on from the block that holds switchOnAt
};

/** Plays a case through `processor` as a host does: stereo test audio in blocks, the transport through a
    play head, settings and changes through the host parameters (found by identifier) at the start of the
    block that holds their sample. The processor must be prepared for 44.1 kHz stereo. `beforeFirstBlock`,
    when given, runs once before the first block. Returns the output. */
juce::AudioBuffer<float> renderSwitchOnCase (juce::AudioProcessor& processor, const SwitchOnCase& c, SwitchOnRun run,
                                             const std::function<void()>& beforeFirstBlock = nullptr);

/** What differs between the two runs of a case: empty when the switched run equals the run with the effect
    on all along bit for bit from the end of the fade-in (441 samples at 44.1 kHz from the block that holds
    switchOnAt) and the two differ before the switch (the effect was heard, and switching it off was). */
std::string switchOnDifference (const SwitchOnCase& c, const juce::AudioBuffer<float>& onAllAlong,
                                const juce::AudioBuffer<float>& switchedOn);
