/*
 * Tests the plug-in processor through two processors: a RecordingProcessor, whose kernel logs
 * every process call, MIDI event and parameter change, and the TimeStretchProcessor itself. The
 * recording one checks how processBlock cuts a host block into kernel calls at note events and
 * into pieces of at most 4096 samples, how the play head's transport is copied, and which bus
 * layouts are accepted. The TimeStretchProcessor checks the host parameters built from the
 * parameter table, their texts and resolution, randomizing with undo, and preset loading with
 * quantisation. It also checks that an effect switched on part-way sounds as if it had been on all
 * along. Each test builds its own processor.
 */
#include "RecordingKernel.h"
#include "SwitchOnCases.h"

#include "engine/SharedRandom.h"
#include "engine/TimeStretchParameterIndex.h"
#include "engine/TimeStretchDSPKernel.h"
#include "engine/TimeStretchProcessor.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

using Index = TimeStretchParameterIndex;

namespace
{
// Play head that hands back whatever is stored in info on every call, so a test sets the transport
// by writing to info between blocks.
class FixedPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return info; }
    PositionInfo info;
};

// Builds a layout of exactly one input bus and one output bus, the shape checkBusesLayoutSupported
// is asked about below.
juce::AudioProcessor::BusesLayout layoutOf (juce::AudioChannelSet in, juce::AudioChannelSet out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return layout;
}

// Feeds one block of silence on two channels; midi is passed by reference so callers can see
// afterwards what the processor left in it.
void runBlock (PluginProcessor& processor, int numSamples, juce::MidiBuffer& midi)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();
    processor.processBlock (buffer, midi);
}
} // namespace

TEST (PluginProcessor, AcceptsOnlyMonoToMonoAndStereoToStereo)
{
    RecordingProcessor processor;
    using Set = juce::AudioChannelSet;

    struct Case { Set in, out; bool accepted; };
    const Case cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::stereo(), Set::disabled(), false },
    };

    // Accepted only when input and output are the same mono or stereo set; a disabled bus on
    // either side, or a wider set such as 5.1, is refused. The streamed descriptions name the
    // failing pair.
    for (const auto& c : cases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (layoutOf (c.in, c.out)), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
}

TEST (PluginProcessor, RampLengthIsTwentyMillisecondsRoundedDown)
{
    RecordingProcessor processor;

    // The expected lengths sit one sample below 0.02 × rate: 44100 Hz gives 882, checked as 881;
    // 48000 gives 960 → 959; 96000 gives 1920 → 1919. Each prepareToPlay must update the kernel
    // and its parameter list alike.
    for (auto [rate, expected] : { std::pair { 44100.0, 881u }, { 48000.0, 959u }, { 96000.0, 1919u } })
    {
        processor.prepareToPlay (rate, 512);
        EXPECT_EQ (processor.getKernel().getRampLength(), expected) << rate;
        EXPECT_EQ (processor.getKernel().getParameterList()->getRampLength(), expected) << rate;
        EXPECT_EQ (processor.getKernel().getSampleRate(), rate);
        EXPECT_EQ (processor.getKernel().getNyquist(), (float) rate * 0.5f);
    }

    // Two channels follow from the stereo input and output buses that RecordingProcessor declares.
    EXPECT_EQ (processor.getKernel().getChannelCount(), 2);
}

TEST (PluginProcessor, HostParametersFollowTheTableInHostOrder)
{
    TimeStretchProcessor processor;
    const auto& hostParameters = processor.getParameters();
    const auto& ordered = processor.getKernel().getParameterList()->getOrderedParameters();

    // One host parameter per table entry; a fixed count makes an added or dropped entry fail here,
    // before the per-index comparison.
    ASSERT_EQ (hostParameters.size(), 57);

    for (int i = 0; i < hostParameters.size(); ++i)
    {
        auto* hosted = dynamic_cast<juce::RangedAudioParameter*> (hostParameters[i]);
        ASSERT_NE (hosted, nullptr);
        // Index i of the host list must be index i of the table's order, with the table identifier
        // used both as parameter ID and as the name, read up to 64 characters.
        EXPECT_EQ (hosted->getParameterID().toStdString(), ordered[(size_t) i]->getIdentifier());
        EXPECT_EQ (hosted->getName (64).toStdString(), ordered[(size_t) i]->getIdentifier());

        // Integer kinds must become AudioParameterInt, on/off kinds AudioParameterBool, and every
        // other kind a float parameter.
        switch (ordered[(size_t) i]->getKind())
        {
            case RangeKind::integer: EXPECT_NE (dynamic_cast<juce::AudioParameterInt*> (hosted), nullptr); break;
            case RangeKind::onOff:   EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (hosted), nullptr); break;
            default:                 EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (hosted), nullptr); break;
        }
    }
}

TEST (PluginProcessor, HostTextsAndDefaults)
{
    TimeStretchProcessor processor;
    auto& state = processor.getParameterState();

    auto* duration = state.getParameter ("TriggerDuration");
    // Default values here are normalised: 1.0 is the top of the duration range, which must read as
    // two seconds.
    EXPECT_EQ (duration->getDefaultValue(), 1.0f);
    EXPECT_EQ (duration->getText (duration->getDefaultValue(), 16), "2.0s");

    auto* rate = state.getParameter ("SequencerStepsPerBeat");
    // A value of 0 on the steps-per-beat range must read as one bar, while the current default
    // reads as a sixteenth.
    EXPECT_EQ (rate->getText (rate->convertTo0to1 (0.0f), 16), "1 bar");
    EXPECT_EQ (rate->getCurrentValueAsText(), "1/16");

    EXPECT_EQ (state.getParameter ("SlowDownFadeSize")->getCurrentValueAsText(), "5ms");
    EXPECT_EQ (state.getParameter ("SlowDownHighFrequency")->getCurrentValueAsText(), "4000Hz");
    EXPECT_EQ (state.getParameter ("SequencerAmount")->getCurrentValueAsText(), "100%");
}

TEST (PluginProcessor, ConvertedParametersOnlyEverShowTheHostThousandths)
{
    TimeStretchProcessor processor;

    for (const char* id : { "SlowDownLowFrequency", "SlowDownHighFrequency", "SlowDownFadeSize", "SequencerFadeSize" })
    {
        auto* p = processor.getParameterState().getParameter (id);

        for (float v : { 20.0f, 123.4f, 777.7f, 1.0f, 3.3f, 499.0f })
        {
            const auto normalised = p->convertTo0to1 (v);
            // The normalised value times 1000 must land on a whole number. If 123.4 Hz mapped to
            // 0.1234, the product would be 123.4 and the check would fail, so only thousandths of
            // the normalised range are ever shown to the host.
            EXPECT_NEAR (normalised * 1000.0f, std::round (normalised * 1000.0f), 1.0e-3f) << id << " " << v;
        }
    }
}

TEST (PluginProcessor, IntegerHostParameterTruncatesItsRange)
{
    // Single-entry list whose integer range has fractional ends, built only to see how
    // createHostParameter converts it.
    class HalfList final : public ParameterList
    {
    public:
        HalfList() : ParameterList (1)
        {
            ParameterRange r;
            r.minimum = 0.5f;
            r.maximum = 7.9f;
            r.kind = RangeKind::integer;
            addParameter (0, "Half", r, 2.7f);
        }

        std::vector<int64_t> getMixIndices() const override { return {}; }
    } list;

    auto parameter = PluginProcessor::createHostParameter (*list.getParameter (0));
    auto* integer = dynamic_cast<juce::AudioParameterInt*> (parameter.get());
    ASSERT_NE (integer, nullptr);
    // The ends 0.5 and 7.9 must become 0 and 7, and the default 2.7 must become 2, not 3: the
    // values are truncated, not rounded.
    EXPECT_EQ (integer->getRange().getStart(), 0);
    EXPECT_EQ (integer->getRange().getEnd(), 7);
    EXPECT_EQ (integer->get(), 2);
}

TEST (PluginProcessor, BlocksAreCutAtNoteEventsOnly)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, juce::MidiMessage>> events;
        std::vector<std::pair<int, int>> expected; // (start, length)
    };

    // Only note-ons and note-offs may cut the block. A note at sample 0 leaves nothing before it
    // to cut, two notes at 100 make one cut, a controller never cuts, and a note-on with velocity
    // 0 cuts like any other note event.
    const Case cases[] = {
        { "no events", {}, { { 0, 512 } } },
        { "note-on at 0", { { 0, juce::MidiMessage::noteOn (1, 60, 0.5f) } }, { { 0, 512 } } },
        { "note-on and note-off at 100",
          { { 100, juce::MidiMessage::noteOn (1, 60, 0.5f) }, { 100, juce::MidiMessage::noteOff (1, 62) } },
          { { 0, 100 }, { 100, 412 } } },
        { "controller at 50", { { 50, juce::MidiMessage::controllerEvent (1, 7, 3) } }, { { 0, 512 } } },
        { "zero-velocity note-on at 300", { { 300, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 0) } }, { { 0, 300 }, { 300, 212 } } },
    };

    for (const auto& c : cases)
    {
        RecordingProcessor processor;
        processor.prepareToPlay (44100.0, 512);
        juce::MidiBuffer midi;

        for (const auto& [position, message] : c.events)
            midi.addEvent (message, position);

        runBlock (processor, 512, midi);

        std::vector<std::pair<int, int>> calls;

        for (const auto& call : processor.kernel().calls)
            calls.emplace_back (call.startSample, call.numSamples);

        EXPECT_EQ (calls, c.expected) << c.name;
        // Every event must still be delivered, controllers included, whether or not it caused a
        // cut.
        EXPECT_EQ (processor.kernel().events.size(), c.events.size()) << c.name;
        // The processor must empty the host's MIDI buffer, so nothing is passed on as MIDI output.
        EXPECT_TRUE (midi.isEmpty()) << c.name;
    }
}

TEST (PluginProcessor, EventsTravelWithTheSegmentTheyFallIn)
{
    RecordingProcessor processor;
    processor.prepareToPlay (44100.0, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 3), 50);
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 200);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 4), 250);

    runBlock (processor, 512, midi);

    // Each event reaches the kernel before the audio of its own segment.
    const auto& events = processor.kernel().events;
    // callsBefore counts the process calls logged when the event arrived. The controller at 50
    // must come before the first segment, and both the note at 200 and the controller at 250
    // before the second segment, which starts at 200.
    ASSERT_EQ (events.size(), 3u);
    EXPECT_EQ (events[0].callsBefore, 0u);
    EXPECT_EQ (events[1].callsBefore, 1u);
    EXPECT_EQ (events[2].callsBefore, 1u);
    ASSERT_EQ (processor.kernel().calls.size(), 2u);
    EXPECT_EQ (processor.kernel().calls[1].startSample, 200);
}

TEST (PluginProcessor, LongBlocksReachTheKernelInPiecesOfAtMost4096)
{
    RecordingProcessor processor;
    processor.prepareToPlay (44100.0, 10000);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 5000);
    runBlock (processor, 10000, midi);

    std::vector<std::pair<int, int>> calls;

    for (const auto& call : processor.kernel().calls)
        calls.emplace_back (call.startSample, call.numSamples);

    // The cut at the note gives 0..5000 and 5000..10000, and each piece must then be split into
    // 4096 plus the 904 left over.
    EXPECT_EQ (calls, (std::vector<std::pair<int, int>> { { 0, 4096 }, { 4096, 904 }, { 5000, 4096 }, { 9096, 904 } }));
}

TEST (PluginProcessor, WithoutPlayHeadTheTransportKeepsItsDefaults)
{
    RecordingProcessor processor;
    processor.prepareToPlay (44100.0, 256);
    juce::MidiBuffer midi;

    // Several blocks with no play head set, so the transport has had chances to change if it were
    // going to.
    for (int i = 0; i < 4; ++i)
        runBlock (processor, 256, midi);

    const auto& t = processor.getKernel().getTransport();
    EXPECT_EQ (t.tempo, 120.0);
    EXPECT_EQ (t.numerator, 4.0);
    EXPECT_EQ (t.denominator, 4);
    EXPECT_FALSE (t.playing);
}

TEST (PluginProcessor, TransportIsCopiedAndUnusableTempiAreIgnored)
{
    RecordingProcessor processor;
    processor.prepareToPlay (44100.0, 256);
    FixedPlayHead head;
    processor.setPlayHead (&head);
    juce::MidiBuffer midi;

    // Every field is set to a value unlike its default, so a missing copy of any one field shows.
    head.info.setBpm (90.0);
    head.info.setPpqPosition (12.5);
    head.info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 7, 8 });
    head.info.setTimeInSamples (4410);
    head.info.setLoopPoints (juce::AudioPlayHead::LoopPoints { 4.0, 8.0 });
    head.info.setIsPlaying (true);
    runBlock (processor, 256, midi);

    const auto& t = processor.getKernel().getTransport();
    EXPECT_EQ (t.tempo, 90.0);
    EXPECT_EQ (t.position, 12.5);
    EXPECT_EQ (t.numerator, 7.0);
    EXPECT_EQ (t.denominator, 8);
    EXPECT_EQ (t.timeInSamples, 4410.0);
    EXPECT_EQ (t.loopStart, 4.0);
    EXPECT_EQ (t.loopEnd, 8.0);
    EXPECT_TRUE (t.playing);

    // Zero, negative, NaN and infinite tempi must all leave the last usable 90 in place, while the
    // playing flag is still copied: only the tempo is dropped.
    for (double bad : { 0.0, -120.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        head.info.setBpm (bad);
        head.info.setIsPlaying (false);
        runBlock (processor, 256, midi);
        EXPECT_EQ (t.tempo, 90.0) << bad;
        EXPECT_FALSE (t.playing);
        // Set back to playing so that the next iteration's false is again a change.
        head.info.setIsPlaying (true);
    }

    // head is declared after processor and so is destroyed first; clearing the pointer keeps
    // processor from holding it past that point.
    processor.setPlayHead (nullptr);
}

TEST (PluginProcessor, ParameterValuesByTableIndex)
{
    TimeStretchProcessor processor;
    // Values are read by table index in the parameter's own units, not normalised.
    EXPECT_EQ (processor.getParameterValue (Index::SlowDownProgressBar), 0.0f);
    EXPECT_EQ (processor.getParameterValue (Index::SlowDownLoopSize), 5.0f);
    EXPECT_NEAR (processor.getParameterValue (Index::SlowDownLowFrequency), 200.0f, 1.0f); // host resolution
    // parameterHasId must be true only when the ID and the index name the same table entry.
    EXPECT_TRUE (processor.parameterHasId ("SlowDownFactor", Index::SlowDownFactor));
    EXPECT_FALSE (processor.parameterHasId ("SlowDownFactor", Index::SlowDownLoopSize));
}

TEST (PluginProcessor, ParameterChangesReachTheKernelAndMarkThePresetModified)
{
    RecordingProcessor processor;
    // Flags and the change log are cleared, so only the change made below is counted.
    processor.getPresetManager().modified = false;
    processor.getPresetManager().presetChanged = false;
    processor.kernel().changes.clear();

    auto* loopSize = processor.getParameterState().getParameter ("SlowDownLoopSize");
    loopSize->setValueNotifyingHost (loopSize->convertTo0to1 (7.0f));

    ASSERT_EQ (processor.kernel().changes.size(), 1u);
    EXPECT_EQ (processor.kernel().changes[0].index, (int) Index::SlowDownLoopSize);
    // The kernel must receive the value in the parameter's own units, 7, not the normalised value
    // the host set.
    EXPECT_EQ (processor.kernel().changes[0].value, 7.0f);
    EXPECT_TRUE (processor.getPresetManager().modified);
    EXPECT_TRUE (processor.getPresetManager().presetChanged);
}

TEST (PluginProcessor, DiceBeginsAnUndoTransactionAndLeavesExclusionsAlone)
{
    TimeStretchProcessor processor;
    auto& state = processor.getParameterState();
    const auto exclusions = processor.getKernel().getParameterList()->getRandomizeExclusions();

    std::map<juce::String, float> before;

    // A change of our own first, in the transaction that is open when the dice is thrown.
    auto* factor = state.getParameter ("SlowDownFactor");
    factor->setValueNotifyingHost (factor->convertTo0to1 (0.0f));
    processor.copyState(); // flushes the values into the undoable state

    // Normalised values of every host parameter after the factor change; these are the baseline
    // for both the dice and the undo.
    for (auto* p : processor.getParameters())
        if (auto* r = dynamic_cast<juce::RangedAudioParameter*> (p))
            before[r->getParameterID()] = r->getValue();

    // A fixed seed makes the draw the same on every run of the test.
    SharedRandom::seed (11);
    processor.randomizeParameters();
    processor.copyState();

    int changed = 0;

    for (auto* parameter : processor.getKernel().getParameterList()->getOrderedParameters())
    {
        auto* host = state.getParameter (parameter->getIdentifier());
        // Parameters listed in the exclusions must keep their value; every other parameter is
        // counted if it moved.
        const auto excluded = std::count (exclusions.begin(), exclusions.end(), parameter->getIndex()) > 0;

        if (excluded)
            EXPECT_EQ (host->getValue(), before[host->getParameterID()]) << parameter->getIdentifier();
        else
            changed += host->getValue() != before[host->getParameterID()] ? 1 : 0;
    }

    // More than 20 of the 57 moving shows that the dice reached many entries, not just a handful.
    EXPECT_GT (changed, 20);

    // One undo takes back the dice and nothing before it.
    ASSERT_TRUE (processor.getUndoManager().undo());

    for (auto* p : processor.getParameters())
    {
        if (auto* r = dynamic_cast<juce::RangedAudioParameter*> (p))
        {
            // Everything must equal the baseline: the factor change made before the dice survives
            // the undo, and everything the dice moved is restored.
            EXPECT_EQ (r->getValue(), before[r->getParameterID()]) << r->getParameterID();
        }
    }
}

TEST (TimeStretchProcessor, LoadingAPresetSwitchesQuantisationOffFirst)
{
    TimeStretchProcessor processor;

    // Logs each value SlowDownQuantize takes while the preset is applied.
    struct Recorder final : juce::AudioProcessorValueTreeState::Listener
    {
        void parameterChanged (const juce::String&, float v) override { values.push_back (v); }
        std::vector<float> values;
    } recorder;

    auto& state = processor.getParameterState();
    // Quantisation is on by default, so the preset copied from this state also has it on.
    ASSERT_EQ (state.getParameter ("SlowDownQuantize")->getValue(), 1.0f);

    auto preset = processor.copyState();
    state.addParameterListener ("SlowDownQuantize", &recorder);
    processor.applyPresetState (preset);
    // Removed here because recorder, declared after processor, is destroyed before it.
    state.removeParameterListener ("SlowDownQuantize", &recorder);

    // Two notifications, off and then on, show that quantisation was switched off before the
    // preset's values went in and took the preset's value again afterwards.
    EXPECT_EQ (recorder.values, (std::vector<float> { 0.0f, 1.0f }));
    EXPECT_EQ (state.getParameter ("SlowDownQuantize")->getValue(), 1.0f);
}

TEST (TimeStretchProcessor, APresetLoadedWhileQuantisedAndPlayingRephasesItsNewLoop)
{
    TemporaryHome home;
    TimeStretchProcessor processor;
    processor.prepareToPlay (44100.0, 512);
    FixedPlayHead head;
    processor.setPlayHead (&head);
    head.info.setBpm (120.0);
    head.info.setIsPlaying (true);
    juce::MidiBuffer midi;
    int64_t played = 0;

    const auto play = [&] (int numSamples)
    {
        for (int done = 0; done < numSamples; done += 512)
        {
            // At 120 bpm, two quarter notes pass per second, so the song position in quarter notes
            // is played × 2 / 44100.
            head.info.setPpqPosition ((double) played * 2.0 / 44100.0);
            juce::AudioBuffer<float> buffer (2, 512);
            buffer.clear();
            processor.processBlock (buffer, midi);
            played += 512;
        }
    };

    // The same state with the loop size changed from one bar to a quarter note.
    auto preset = processor.copyState();
    // Value 3 selects a quarter-note loop; at 120 bpm and 44100 Hz that is 22050 samples.
    preset.getChildWithProperty ("id", "SlowDownLoopSize").setProperty ("value", 3.0f, nullptr);
    ASSERT_EQ (processor.getParameterState().getParameter ("SlowDownQuantize")->getValue(), 1.0f);

    // 60928 samples is 119 blocks of 512, well into the old loop before the preset arrives.
    play (60928);
    processor.applyPresetState (preset);
    play (512);

    const auto& kernel = static_cast<const TimeStretchDSPKernel&> (processor.getKernel());
    EXPECT_EQ (kernel.getSlowDown().getPlayer().getLoopLength(), 22050);
    // The new loop must be rephased to the song position, not started at zero: after 61440
    // samples, 61440 % 22050 = 17340, a progress of about 0.786.
    EXPECT_EQ (kernel.getSlowDown().getPlayer().getChannel (0)->loopPosition, (60928 + 512) % 22050);
    EXPECT_NEAR (kernel.getSlowDownProgress(), (float) ((60928 + 512) % 22050) / 22050.0f, 1.0e-6f);
    EXPECT_EQ (processor.getParameterState().getParameter ("SlowDownQuantize")->getValue(), 1.0f);
    processor.setPlayHead (nullptr);
}

TEST (TimeStretchProcessor, AnEffectSwitchedOnSoundsAsIfItHadPlayedAllAlong)
{
    TemporaryHome home;
    auto cases = switchOnCases();

    // The sequencer's random deviations: both runs draw the same sequence from the same seed.
    SwitchOnCase random;
    random.name = "speed sequencer with randomness";
    random.onOff = "SequencerOnOff";
    random.settings = { { 0, "SlowDownOnOff", "0" },          { 0, "TimeStopOnOff", "0" },     { 0, "SequencerRandomness", "70" },
                        { 0, "SequencerStepsPerBeat", "3" }, { 0, "Step02Value", "0.2" },    { 0, "Step03Curve", "4" } };
    cases.push_back (random);

    for (const auto& c : cases)
    {
        juce::AudioBuffer<float> runs[2];

        for (auto run : { SwitchOnRun::onAllAlong, SwitchOnRun::switchedOn })
        {
            TimeStretchProcessor processor;
            processor.setRateAndBufferSizeDetails (44100.0, c.blockSize);
            processor.prepareToPlay (44100.0, c.blockSize);
            // Index 0 holds the run with the effect on all along and index 1 the run where it is
            // switched on. An empty string from switchOnDifference means the two renders match.
            runs[run == SwitchOnRun::switchedOn ? 1 : 0] = renderSwitchOnCase (processor, c, run, [] { SharedRandom::seed (5); });
            processor.releaseResources();
        }

        EXPECT_EQ (switchOnDifference (c, runs[0], runs[1]), "");
    }
}

TEST (TimeStretchProcessor, DeclaresNoMidiNoLatencyNoTailAndOneNamedProgram)
{
    TimeStretchProcessor processor;
    // Identity and capabilities a host reads before use: no MIDI in or out, no MPE, no tail or
    // latency, one program named Default, and an editor.
    EXPECT_EQ (processor.getName(), "VELMOR Tardivo");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.supportsMPE());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getPluginCode(), "vlmrtardivo");
}
