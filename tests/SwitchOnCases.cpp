/*
 * Builds the switch-on test cases and renders them, so that an effect switched on partway can be
 * compared with one on all along. switchOnCases puts each case together from its on/off parameter,
 * initial settings and timed parameter and transport changes. renderSwitchOnCase feeds a seeded
 * stereo input through the processor block by block against a fake 120 bpm transport.
 * switchOnDifference then compares two renders bit for bit, starting where the fade after the
 * switch ends.
 */
#include "SwitchOnCases.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>

namespace
{
constexpr double caseSampleRate = 44100.0;
// At 120 bpm there are two quarters per second, so each sample moves the transport on by 2 / 44100
// quarters.
constexpr double caseQuartersPerSample = 2.0 / caseSampleRate; // 120 bpm
// switchOnDifference accepts differences for this many samples after the start of the block that
// holds the switch.
constexpr int caseFadeLength = 441; // the 10 ms on/off fade at 44.1 kHz

/** A host's transport at 120 bpm in 4/4, which the run moves, stops and starts. */
class CaseTransport final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (120.0);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setPpqPosition (quarters);
        // The sample position follows from the quarters at 22050 samples per quarter: 40 quarters
        // give 882000.
        info.setTimeInSamples ((int64_t) std::llround (quarters / caseQuartersPerSample));
        info.setIsPlaying (playing);
        return info;
    }

    double quarters = 0.0;
    // renderSwitchOnCase writes both fields directly. It sets the start from the case, applies
    // jumps and stops before blocks, and advances the position after each block while playing.
    bool playing = true;
};

/** Stereo test audio with content across the spectrum. */
juce::AudioBuffer<float> makeCaseInput (int numSamples)
{
    juce::AudioBuffer<float> audio (2, numSamples);
    // Because of the fixed seed, every call returns the same samples, and the bit-for-bit
    // comparison of two renders relies on that.
    std::mt19937 random (23);
    std::uniform_real_distribution<float> noise (-0.1f, 0.1f);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < numSamples; ++i)
            audio.setSample (c, i, 0.3f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * i / caseSampleRate)
                                       + 0.2f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 3100.0 * i / caseSampleRate + c)
                                       + noise (random));

    return audio;
}

void setCaseParameter (juce::AudioProcessor& processor, const char* identifier, const char* value)
{
    for (auto* parameter : processor.getParameters())
    {
        // Parameters are found by their name, cut at 64 characters, and set through their text
        // conversion, which is why every value here is given as text.
        if (parameter->getName (64) == identifier)
        {
            parameter->setValueNotifyingHost (parameter->getValueForText (value));
            return;
        }
    }

    // An unknown name asserts in debug builds; otherwise nothing changes.
    jassertfalse; // no such parameter
}

using Change = SwitchOnCase::Change;

/** The effects `off` switched off (those after the one under test, and any before it that a case leaves
    out), then the settings. */
std::vector<Change> switchedOff (std::vector<const char*> off, std::vector<Change> settings)
{
    // Every change made here is at sample 0, and the switch-offs go first so that a later setting
    // on the same parameter is applied after them.
    std::vector<Change> all;

    for (auto* onOff : off)
        all.push_back ({ 0, onOff, "0" });

    all.insert (all.end(), settings.begin(), settings.end());
    return all;
}

/** The values and curve kinds of the first sequencer steps. */
std::vector<Change> stepSettings (std::vector<std::pair<const char*, const char*>> valuesAndCurves)
{
    static const char* const values[] = { "Step01Value", "Step02Value", "Step03Value", "Step04Value", "Step05Value",
                                          "Step06Value", "Step07Value", "Step08Value" };
    static const char* const curves[] = { "Step01Curve", "Step02Curve", "Step03Curve", "Step04Curve", "Step05Curve",
                                          "Step06Curve", "Step07Curve", "Step08Curve" };
    std::vector<Change> settings;

    // At most eight steps are set and further pairs are ignored. With { "0.3", "1" } first,
    // Step01Value gets 0.3 and Step01Curve gets 1.
    for (size_t k = 0; k < valuesAndCurves.size() && k < 8; ++k)
    {
        settings.push_back ({ 0, values[k], valuesAndCurves[k].first });
        settings.push_back ({ 0, curves[k], valuesAndCurves[k].second });
    }

    return settings;
}

/** Lists of settings, one after the other. */
template <typename... Lists>
std::vector<Change> joined (std::vector<Change> first, Lists... rest)
{
    (first.insert (first.end(), rest.begin(), rest.end()), ...);
    // The fold appends the lists in argument order, so a later setting of a parameter is applied
    // after an earlier one.
    return first;
}
} // namespace

std::vector<SwitchOnCase> switchOnCases()
{
    const auto slowDownOnly = [] (std::vector<Change> settings) { return switchedOff ({ "SequencerOnOff", "TimeStopOnOff" }, settings); };
    const auto sequencerSteps = stepSettings ({ { "0.3", "1" }, { "0.8", "0" }, { "0.5", "4" }, { "0.15", "2" },
                                         { "0.9", "3" }, { "0.4", "1" }, { "0.65", "4" }, { "0.25", "0" } });

    std::vector<SwitchOnCase> cases;
    cases.reserve (16);

    // A case with its name, switch and settings; the rest of its fields are set where it is added.
    const auto add = [&cases] (const char* name, const char* onOff, std::vector<Change> settings) -> SwitchOnCase&
    {
        // The reference is used only until the next add, because emplace_back may move the cases
        // already stored.
        auto& c = cases.emplace_back();
        c.name = name;
        c.onOff = onOff;
        c.settings = std::move (settings);
        return c;
    };

    add ("slow down, 8-bar loop, transport started at beat 40", "SlowDownOnOff",
         slowDownOnly ({ { 0, "SlowDownLoopSize", "9" } }))
        .songStartQuarters = 40.0;

    {
        auto& c = add ("slow down, transport started in the middle of a 2-bar loop while off", "SlowDownOnOff",
                       slowDownOnly ({ { 0, "SlowDownLoopSize", "6" } }));
        c.songStartQuarters = 13.5;
        // The transport starts stopped at 13.5 quarters, and the change at sample 8820 starts it
        // playing from there.
        c.playingFromStart = false;
        c.transport = { { 8820, true } };
    }

    // The transport stops at sample 8820 and plays again from 15435 after jumping to quarter
    // 20.25.
    add ("slow down, 3-bar loop, stopped and restarted elsewhere while off", "SlowDownOnOff",
         slowDownOnly ({ { 0, "SlowDownLoopSize", "7" }, { 0, "SlowDownFactor", "4" } }))
        .transport = { { 8820, false }, { 15435, true, 20.25 } };

    {
        auto& c = add ("slow down, speed and loop size changed without quantise while off", "SlowDownOnOff",
                       slowDownOnly ({ { 0, "SlowDownQuantize", "0" }, { 0, "SlowDownLoopSize", "3" } }));
        c.changes = { { 6615, "SlowDownFactor", "5" }, { 13230, "SlowDownLoopSize", "2" }, { 19845, "SlowDownFactor", "1" } };
        // With 64-sample blocks a change lands near its sample: the one at 6615 applies from block
        // start 6592.
        c.blockSize = 64;
    }
    {
        // Half-bar loops: the grid falls on 1 s, after the switch.
        auto& c = add ("slow down, quantised loop size still waiting at the switch", "SlowDownOnOff",
                       slowDownOnly ({ { 0, "SlowDownLoopSize", "4" } }));
        c.changes = { { 8820, "SlowDownLoopSize", "3" }, { 13230, "SlowDownFactor", "2" } };
        c.numSamples = 52920;
    }
    {
        auto& c = add ("slow down with its band filter on", "SlowDownOnOff",
                       slowDownOnly ({ { 0, "SlowDownFilterOnOff", "1" }, { 0, "SlowDownLoopSize", "3" },
                                       { 0, "SlowDownLowFrequency", "300" }, { 0, "SlowDownHighFrequency", "3000" } }));
        c.changes = { { 8820, "SlowDownHighFrequency", "5000" } };
        // With 4096-sample blocks the change at 8820 applies from its block start, 8192.
        c.blockSize = 4096;
    }

    add ("slow down, band filter switched on, off and on while off", "SlowDownOnOff",
         slowDownOnly ({ { 0, "SlowDownLoopSize", "2" } }))
        .changes = { { 6615, "SlowDownFilterOnOff", "1" }, { 13230, "SlowDownFilterOnOff", "0" }, { 19845, "SlowDownFilterOnOff", "1" } };

    add ("speed sequencer, one step per bar", "SequencerOnOff",
         joined (switchedOff ({ "SlowDownOnOff", "TimeStopOnOff" }, { { 0, "SequencerStepsPerBeat", "0" } }), sequencerSteps));

    {
        auto& c = add ("speed sequencer, 5 steps of 1/32 changed to 1/16 triplets while off", "SequencerOnOff",
                       joined (switchedOff ({ "SlowDownOnOff", "TimeStopOnOff" },
                                   { { 0, "SequencerStepsPerBeat", "7" }, { 0, "SequencerLength", "5" } }),
                             sequencerSteps));
        c.changes = { { 11025, "SequencerStepsPerBeat", "4" }, { 15435, "SequencerAmount", "60" } };
        // With 448-sample blocks the change at 11025 applies from 10752, and the one at 15435 from
        // 15232.
        c.blockSize = 448;
    }

    // This case switches off only the time stop, not the slow down.
    add ("speed sequencer after the slow down, started between two steps", "SequencerOnOff",
         joined (switchedOff ({ "TimeStopOnOff" }, { { 0, "SequencerStepsPerBeat", "2" }, { 0, "SequencerLength", "7" } }), sequencerSteps))
        .songStartQuarters = 7.37;

    // Down from 0.05 s to a halt at 0.35 s, up from 0.4 s: the switch at 0.6 s falls on the way up.
    add ("time stop, trigger ramps down and back up while off", "TimeStopOnOff",
         switchedOff ({ "SlowDownOnOff", "SequencerOnOff" },
               { { 0, "TriggerRampMode", "1" }, { 0, "TriggerDuration", "0.3" }, { 0, "TriggerCurve", "0.4" } }))
        .changes = { { 2205, "TriggerOnOff", "1" }, { 4410, "TimeStopSpeed", "0.5" }, { 17640, "TriggerOnOff", "0" } };

    // No effect is switched off here; only the trigger and the shared step settings are applied.
    add ("time stop after the other two, held while off", "TimeStopOnOff",
         joined (std::vector<Change> { { 0, "TriggerHold", "1" }, { 0, "TriggerDuration", "0.3" } }, sequencerSteps))
        .changes = { { 2205, "TriggerOnOff", "1" }, { 8820, "TriggerOnOff", "0" }, { 35280, "TriggerHold", "0" } };

    return cases;
}

juce::AudioBuffer<float> renderSwitchOnCase (juce::AudioProcessor& processor, const SwitchOnCase& c, SwitchOnRun run,
                                             const std::function<void()>& beforeFirstBlock)
{
    // The transport lives on this stack frame, so the play head has to be cleared again before
    // returning.
    CaseTransport transport;
    transport.quarters = c.songStartQuarters;
    transport.playing = c.playingFromStart;
    processor.setPlayHead (&transport);

    for (const auto& setting : c.settings)
        setCaseParameter (processor, setting.identifier, setting.value);

    // In the switched-on run the effect is off from the first block; any other run leaves the
    // switch where the settings put it.
    if (run == SwitchOnRun::switchedOn)
        setCaseParameter (processor, c.onOff, "0");

    // The hook runs with every initial setting applied and before any audio is processed.
    if (beforeFirstBlock != nullptr)
        beforeFirstBlock();

    const auto input = makeCaseInput (c.numSamples);
    juce::AudioBuffer<float> output (2, c.numSamples), block (2, c.blockSize);
    juce::MidiBuffer midi;
    size_t nextChange = 0, nextTransport = 0;
    auto switched = false;

    for (int start = 0; start < c.numSamples; start += c.blockSize)
    {
        const auto length = std::min (c.blockSize, c.numSamples - start);
        const auto end = start + length;

        // A change takes effect from the start of the block that contains its sample. Changes must
        // be sorted by sample, because the walk stops at the first one not yet due.
        for (; nextChange < c.changes.size() && c.changes[nextChange].sample < end; ++nextChange)
            setCaseParameter (processor, c.changes[nextChange].identifier, c.changes[nextChange].value);

        for (; nextTransport < c.transport.size() && c.transport[nextTransport].sample < end; ++nextTransport)
        {
            const auto& change = c.transport[nextTransport];
            transport.playing = change.playing;

            // A NaN jump changes only whether the transport is playing.
            if (! std::isnan (change.jumpToQuarters))
                transport.quarters = change.jumpToQuarters;
        }

        // The switch happens at the start of the block containing switchOnAt, which
        // switchOnDifference takes as the switch point.
        if (run == SwitchOnRun::switchedOn && ! switched && c.switchOnAt < end)
        {
            setCaseParameter (processor, c.onOff, "1");
            switched = true;
        }

        // The last block may be shorter than blockSize. Reallocation is avoided, and the copy
        // below fills every sample anyway.
        block.setSize (2, length, false, false, true);

        for (int ch = 0; ch < 2; ++ch)
            block.copyFrom (ch, 0, input, ch, start, length);

        midi.clear();
        processor.processBlock (block, midi);

        for (int ch = 0; ch < 2; ++ch)
            output.copyFrom (ch, start, block, ch, 0, length);

        // Advancing after the block means each block sees the position of its first sample; a
        // stopped transport stays where it is.
        if (transport.playing)
            transport.quarters += (double) length * caseQuartersPerSample;
    }

    processor.setPlayHead (nullptr);
    return output;
}

namespace
{
/** The first sample at or after `from` whose bits differ between the two buffers on any channel, or -1. */
int firstDifferingBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int from)
{
    // Bit patterns are compared rather than values, so 0.0 against -0.0 counts as differing, and
    // two NaNs with equal bits do not.
    for (int i = std::max (0, from); i < a.getNumSamples(); ++i)
        for (int ch = 0; ch < a.getNumChannels(); ++ch)
            if (std::bit_cast<uint32_t> (a.getSample (ch, i)) != std::bit_cast<uint32_t> (b.getSample (ch, i)))
                return i;

    return -1;
}
} // namespace

std::string switchOnDifference (const SwitchOnCase& c, const juce::AudioBuffer<float>& onAllAlong,
                                const juce::AudioBuffer<float>& switchedOn)
{
    jassert (onAllAlong.getNumChannels() == switchedOn.getNumChannels() && onAllAlong.getNumSamples() == switchedOn.getNumSamples());

    // The switch is rounded down to its block start: switchOnAt 22050 with 512-sample blocks gives
    // 22016, and the fade ends 441 samples later at 22457.
    const auto switchBlock = c.switchOnAt / c.blockSize * c.blockSize;
    const auto from = switchBlock + caseFadeLength;
    const auto first = firstDifferingBits (onAllAlong, switchedOn, from);

    // The report gives the first differing sample and the largest absolute difference from there
    // to the end, over all channels.
    if (first >= 0)
    {
        auto worst = 0.0f;

        for (int ch = 0; ch < onAllAlong.getNumChannels(); ++ch)
            for (int i = first; i < onAllAlong.getNumSamples(); ++i)
                worst = std::max (worst, std::abs (onAllAlong.getSample (ch, i) - switchedOn.getSample (ch, i)));

        return std::string (c.name) + ": differs from sample " + std::to_string (first) + " (the fade-in ends at "
               + std::to_string (from) + "), by up to " + std::to_string (worst);
    }

    const auto firstBefore = firstDifferingBits (onAllAlong, switchedOn, 0);

    // The case also fails when the renders agree before the switch block, because then the off
    // period changed nothing. A difference that lies only inside the fade window passes.
    if (firstBefore < 0 || firstBefore >= switchBlock)
        return std::string (c.name) + ": switching the effect off changed nothing before the switch";

    // An empty text means the case passed.
    return {};
}
