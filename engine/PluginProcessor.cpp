/*
 * Runs the kit's shared processor. It turns the kernel's parameter table into host parameters and
 * mirrors each host parameter change into the kernel through its value-tree listener. It feeds
 * audio to the subclass's processSubBlock in segments cut at note events and capped at the
 * kernel's maximum block size. The constructor fills the identifier and index arrays in the
 * table's host order, and parameterChanged searches them side by side. State save and restore, and
 * prepareToPlay, run under HostCallLock, while queued parameter updates and preset upkeep run on
 * the 16 ms timer; user edits go into a separate undo manager that preset loads and state restores
 * clear.
 */
#include "engine/PluginProcessor.h"

#include "engine/HostCallLock.h"
#include "engine/ParameterEdit.h"
#include "engine/SettingsFile.h"
#include "engine/SharedRandom.h"
#include "presets/PresetManager.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int processorTimerIntervalMs = 16;

/** The first four bytes of a state blob, read as a little-endian integer ("VC2!"). */
constexpr juce::uint32 stateMagic = 0x21324356;

// True for note-on and note-off on any channel: the mask drops the channel nibble of the status
// byte, and an event with no bytes is never a note.
bool isNoteEvent (const juce::MidiMessageMetadata& event) noexcept
{
    if (event.numBytes < 1)
        return false;

    const auto status = event.data[0] & 0xf0;
    return status == 0x90 || status == 0x80;
}

/** Rounds x to a multiple of 0.001, as the host sees every converted parameter. */
float roundToThousandth (float x) noexcept
{
    // Example: 0.12345 divided by 0.001 is 123.45, which rounds to 123 and comes back as about
    // 0.123; halves round away from zero.
    return std::round (x / 0.001f) * 0.001f;
}

} // namespace

// Each host parameter uses the entry's identifier as both its ID (version hint 1) and its name;
// the lambdas capture a pointer to the table entry, not a copy, so text and range conversion read
// the entry itself for as long as the host parameter calls them.
std::unique_ptr<juce::RangedAudioParameter> PluginProcessor::createHostParameter (const Parameter& p)
{
    const juce::ParameterID id { p.getIdentifier(), 1 };
    const juce::String name (p.getIdentifier());
    const auto* entry = &p;

    switch (p.getKind())
    {
        case RangeKind::integer:
        {
            auto text = [entry] (int value, int)
            {
                const auto& range = entry->getRange();
                // An integer entry's own text function wins; otherwise the value goes through the
                // entry's float formatter.
                return juce::String (range.textFunction != nullptr ? range.textFunction (value)
                                                                   : entry->valueToText ((float) value));
            };

            return std::make_unique<juce::AudioParameterInt> (id, name, (int) p.getMinimum(), (int) p.getMaximum(),
                                                              (int) p.getDefault(),
                                                              juce::AudioParameterIntAttributes().withStringFromValueFunction (text));
        }

        case RangeKind::onOff:
            // A NaN default counts as on, as does any nonzero default; only an exact 0 starts off.
            return std::make_unique<juce::AudioParameterBool> (id, name, p.getDefault() != 0.0f || std::isnan (p.getDefault()));

        default:
        {
            // Without converters the range is linear between the entry's minimum and maximum, with
            // no step.
            juce::NormalisableRange<float> range (p.getMinimum(), p.getMaximum());

            if (p.hasConverters())
            {
                // Both directions round the normalised value to 0.001, so the host works on a grid
                // of 1001 positions: a normalised 0.4567 from convertToNormalised is stored as
                // 0.457, and the value shown is convertFromNormalised of 0.457.
                range = juce::NormalisableRange<float> (
                    p.getMinimum(), p.getMaximum(),
                    [entry] (float, float, float normalised) { return entry->convertFromNormalised (roundToThousandth (normalised)); },
                    [entry] (float, float, float value) { return roundToThousandth (entry->convertToNormalised (value)); });
            }

            auto text = [entry] (float value, int) { return juce::String (entry->valueToText (value)); };

            return std::make_unique<juce::AudioParameterFloat> (id, name, range, p.getDefault(),
                                                                juce::AudioParameterFloatAttributes().withStringFromValueFunction (text));
        }
    }
}

//==============================================================================
PluginProcessor::PluginProcessor (std::unique_ptr<DSPKernel> kernelToUse, std::string pluginCodeToUse,
                                  std::unique_ptr<PresetManager> presetManagerToUse, const BusesProperties& buses)
    : juce::AudioProcessor (buses),
      kernel (std::move (kernelToUse)),
      // No undo manager for the state: it would record whatever it copies into its tree, the
      // host's automation included. The history holds what recordUserEdit is given.
      parameters (*this, nullptr, "Parameters", createParameterLayout (*kernel->getParameterList())),
      presetManager (std::move (presetManagerToUse))
{
    // The settings file must exist before the preset manager is given its pack address prefix,
    // which is read from it.
    settings = std::make_unique<SettingsFile>();
    presetManager->setDownloadAddressPrefix (settings->getPackAddressPrefix());
    creationStamp = juce::Time::getMillisecondCounterHiRes() * 10.0;
    startTimer (processorTimerIntervalMs);

    for (auto* parameter : kernel->getParameterList()->getOrderedParameters())
    {
        // Identifiers and indices are pushed in the same order, so position i in both arrays names
        // one parameter; parameterChanged relies on that pairing.
        const juce::String id (parameter->getIdentifier());
        parameterIdentifiers.add (id);
        parameterIndices.push_back (parameter->getIndex());
        parameters.addParameterListener (id, this);
        // Each kernel parameter starts at its table default, ramped over whatever ramp length the
        // kernel holds before prepareToPlay sets one.
        kernel->setParameter (parameter->getIndex(), parameter->getDefault(), kernel->getRampLength());
    }

    // Momentary indices whose entry is missing or has no host parameter are skipped, so
    // momentaryParameters may hold fewer entries than the list.
    for (const auto index : kernel->getParameterList()->getMomentaryIndices())
        if (auto* entry = kernel->getParameterList()->getParameter ((int) index))
            if (auto* hostParameter = parameters.getParameter (juce::String (entry->getIdentifier())))
                momentaryParameters.push_back (hostParameter);

    // The preset manager receives a copy of the state only after every host parameter and listener
    // exists.
    presetManager->initialise (*this, *kernel, copyState());
    pluginCode = std::move (pluginCodeToUse);
}

PluginProcessor::~PluginProcessor()
{
    // The timer stops first so no timerCallback touches the preset manager or pending updates
    // during teardown; favourites are saved while the preset manager still exists, and listeners
    // are removed before the kernel goes.
    stopTimer();
    presetManager->saveFavourites();

    for (const auto& id : parameterIdentifiers)
        parameters.removeParameterListener (id, this);

    kernel.reset();
    settings.reset();
    pendingUpdates.clear();
    pluginCode.clear();
    presetManager.reset();
}

//==============================================================================
const juce::String PluginProcessor::getName() const { return "VELMOR Tardivo"; }
void PluginProcessor::releaseResources() {}
double PluginProcessor::getTailLengthSeconds() const { return 0.0; }
bool PluginProcessor::acceptsMidi() const { return false; }
bool PluginProcessor::producesMidi() const { return false; }
bool PluginProcessor::supportsMPE() const { return false; }
bool PluginProcessor::hasEditor() const { return true; }
int PluginProcessor::getNumPrograms() { return 1; }
int PluginProcessor::getCurrentProgram() { return 0; }
void PluginProcessor::setCurrentProgram (int) {}
void PluginProcessor::changeProgramName (int, const juce::String&) {}
bool PluginProcessor::passesMidiThrough() const { return false; }
void PluginProcessor::emitMidiOutput (juce::MidiBuffer&) {}

const juce::String PluginProcessor::getProgramName (int)
{
    // A program list whose only program has no name is refused by VST3 validation: name it after the default preset.
    return "Default";
}

bool PluginProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    // Only mono or stereo output is accepted, and the input must match it: mono in with stereo out
    // is refused.
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

//==============================================================================
void PluginProcessor::prepareToPlay (double sampleRate, int)
{
    // The kernel's buffers and rates change here, which the editor reads.
    const HostCallLock hostCall;

    // The shared random generator is reseeded on every prepare.
    SharedRandom::seedFromTime();

    const auto* outputBus = getBus (false, 0);
    // Without an output bus the kernel is told zero channels.
    kernel->setChannelCount (outputBus != nullptr ? outputBus->getNumberOfChannels() : 0);

    // The rate passes through float precision first, so the kernel sees the value a float would
    // hold; 44100 and 48000 pass unchanged.
    const auto rate = (double) (float) sampleRate;
    kernel->setSampleRate (rate);

    // Nyquist is half that rate, and is set only when it differs from the kernel's current value.
    if (const auto nyquist = (float) (rate * 0.5); nyquist != kernel->getNyquist())
        kernel->setNyquist (nyquist);

    // The ramp is 20 ms of samples, floored; 0.02f widened to double is slightly below 0.02, so
    // 48000 Hz gives 959 samples, not 960, and 44100 Hz gives 881.
    kernel->setRampLength ((uint64_t) std::floor (rate * (double) 0.02f));
    kernel->prepare();
}

void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;

    readHostTransport();

    // The host is told the kernel's latency only when it changes, checked at each block.
    if (const auto latency = kernel->getLatencySamples(); latency != getLatencySamples())
        setLatencySamples (latency);

    // Cut the block at every note event that does not fall on the current segment's start.
    const auto numSamples = buffer.getNumSamples();
    // Example with a 512-sample block and note events at 0, 100, 100 and 300: the event at 0 lies
    // on the segment start and is skipped; the first 100 closes segment 0–100, which handles the
    // event at 0; the second 100 is skipped; 300 closes 100–300 with both events at 100; the last
    // call covers 300–512 with the event at 300.
    auto segmentStart = 0;
    auto segmentEvents = midiMessages.cbegin();

    for (auto it = midiMessages.cbegin(); it != midiMessages.cend(); ++it)
    {
        const auto event = *it;

        // Non-note events are never cut points; they travel with whichever segment's iterator
        // range contains them.
        if (! isNoteEvent (event))
            continue;

        // Positions are clamped into [segmentStart, numSamples]: an event before the segment start
        // joins the current segment, and one past the block's end closes the segment at
        // numSamples, leaving a last segment of no samples that still hands its events to
        // handleMidiInput.
        const auto position = juce::jlimit (segmentStart, numSamples, event.samplePosition);

        if (position == segmentStart)
            continue;

        processSegment (buffer, segmentEvents, it, segmentStart, position);
        segmentStart = position;
        segmentEvents = it;
    }

    processSegment (buffer, segmentEvents, midiMessages.cend(), segmentStart, numSamples);

    // The incoming buffer ends up holding only what emitMidiOutput writes; after the swap
    // outgoingMidi holds the input events until the clear at the next block. The base
    // emitMidiOutput writes nothing, so by default the block leaves with no MIDI.
    outgoingMidi.clear();
    emitMidiOutput (outgoingMidi);
    midiMessages.swapWith (outgoingMidi);
}

void PluginProcessor::processSegment (juce::AudioBuffer<float>& buffer, juce::MidiBufferIterator eventsBegin,
                                      juce::MidiBufferIterator eventsEnd, int start, int end)
{
    // Events reach the kernel before any audio of the segment, all at once, even when the segment
    // is then split; with a maximum of 4096, a 10000-sample segment goes as 4096, 4096 and 1808.
    handleMidiInput (eventsBegin, eventsEnd);

    // The kernel's buffers hold maxBlockSize samples: longer segments go in pieces.
    for (auto pieceStart = start; pieceStart < end; pieceStart += DSPKernel::maxBlockSize)
        processSubBlock (buffer, std::min (DSPKernel::maxBlockSize, end - pieceStart), pieceStart);
}

void PluginProcessor::handleMidiInput (juce::MidiBufferIterator begin, juce::MidiBufferIterator end)
{
    for (auto it = begin; it != end; ++it)
    {
        const auto event = *it;
        // The sample position is passed as the host gave it, relative to the host block, not to
        // the segment.
        kernel->handleMidiEvent (event.data, event.numBytes, (double) event.samplePosition, event.samplePosition);
    }
}

void PluginProcessor::readHostTransport()
{
    auto* currentPlayHead = getPlayHead();

    if (currentPlayHead == nullptr)
        return;

    const auto position = currentPlayHead->getPosition();

    if (! position.hasValue())
        return;

    // Each field is updated on its own, so a host that reports only some values leaves the others
    // as they were.
    auto& transport = kernel->getTransport();

    // Values that later divisions or positions could not survive are ignored: the last good one stays.
    if (const auto bpm = position->getBpm(); bpm.hasValue() && std::isfinite (*bpm) && *bpm > 0.0)
        transport.tempo = *bpm;

    if (const auto ppq = position->getPpqPosition(); ppq.hasValue() && std::isfinite (*ppq))
        transport.position = *ppq;

    if (const auto signature = position->getTimeSignature(); signature.hasValue() && signature->numerator > 0
                                                             && signature->denominator > 0)
    {
        transport.numerator = signature->numerator;
        transport.denominator = signature->denominator;
    }

    if (const auto samples = position->getTimeInSamples(); samples.hasValue())
        transport.timeInSamples = (double) *samples;

    if (const auto loop = position->getLoopPoints(); loop.hasValue())
    {
        transport.loopStart = loop->ppqStart;
        transport.loopEnd = loop->ppqEnd;
    }

    // The playing flag is copied on every call that yields a position.
    transport.playing = position->getIsPlaying();
}

//==============================================================================
void PluginProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // Linear search over the identifiers; a match sets the kernel parameter at the paired index
    // with the current ramp length. The two preset flags are raised on every call, matched or not,
    // for host automation as well as user edits.
    for (int i = 0; i < parameterIdentifiers.size(); ++i)
        if (parameterIdentifiers.getReference (i) == parameterID)
            kernel->setParameter (parameterIndices[(size_t) i], newValue, kernel->getRampLength());

    presetManager->modified = true;
    presetManager->presetChanged = true;
}

void PluginProcessor::setParameterNotifyingHost (juce::RangedAudioParameter& parameter, float value)
{
    // The value is first snapped to a legal value of the host parameter's range, so an
    // out-of-range value lands on the nearer end before normalising.
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (parameter.getNormalisableRange().snapToLegalValue (value)));
}

void PluginProcessor::randomizeParameters()
{
    // One transaction for the whole draw, so a single undo reverts every parameter the dice
    // changed.
    beginUserEdit();

    for (const auto& pair : kernel->randomizeParameterValues())
    {
        auto* hostParameter = parameters.getParameter (pair.parameter->getIdentifier());

        // Drawn entries with no host parameter are skipped.
        if (hostParameter == nullptr)
            continue;

        const auto current = hostParameter->convertFrom0to1 (hostParameter->getValue());

        // Unchanged values are left alone, so they neither notify the host nor enter the history.
        if (current != pair.value)
        {
            setParameterNotifyingHost (*hostParameter, pair.value);
            // The after value is read back from the host parameter rather than taken from
            // pair.value, so the history holds what snapping and normalising actually stored.
            recordUserEdit (*hostParameter, current, hostParameter->convertFrom0to1 (hostParameter->getValue()));
        }
    }
}

void PluginProcessor::beginUserEdit()
{
    undoManager.beginNewTransaction();
}

bool PluginProcessor::entersUserHistory (const juce::RangedAudioParameter& parameter, float valueBefore, float valueAfter) const
{
    // Momentary parameters are matched by pointer identity against those collected in the
    // constructor.
    return valueBefore != valueAfter
           && std::find (momentaryParameters.begin(), momentaryParameters.end(), &parameter) == momentaryParameters.end();
}

void PluginProcessor::recordUserEdit (juce::RangedAudioParameter& parameter, float valueBefore, float valueAfter)
{
    if (! entersUserHistory (parameter, valueBefore, valueAfter))
        return;

    // The undo manager takes ownership of the edit and runs its perform as it records it.
    undoManager.perform (new ParameterEdit (parameter, valueBefore, valueAfter));
}

float PluginProcessor::getParameterValue (int index) const
{
    auto* entry = kernel->getParameterList()->getEntry (index);

    if (entry == nullptr)
        return 0.0f;

    // The state's tree follows its parameters only on a timer of its own: the parameter's own
    // value is the current one.
    const auto* value = parameters.getRawParameterValue (juce::String (entry->getIdentifier()));
    return value != nullptr ? value->load() : 0.0f;
}

bool PluginProcessor::parameterHasId (const juce::String& id, int index) const
{
    // Reached from parameter listeners on the audio thread: compares in place, builds no string.
    auto* entry = kernel->getParameterList()->getEntry (index);
    // The juce::String is compared against the entry's characters in place; an index with no entry
    // gives false.
    return entry != nullptr && id == entry->getIdentifier().c_str();
}

void PluginProcessor::queueParameterUpdate (const std::string& identifier, float value)
{
    // A later call for the same identifier overwrites the earlier value, so only the last one per
    // identifier reaches the host at the next tick.
    pendingUpdates[identifier] = value;
}

void PluginProcessor::timerCallback()
{
    for (const auto& [identifier, value] : pendingUpdates)
    {
        if (auto* parameter = parameters.getParameter (identifier))
        {
            // Each queued value goes out as its own begin-change-end gesture; identifiers with no
            // host parameter are dropped.
            parameter->beginChangeGesture();
            setParameterNotifyingHost (*parameter, value);
            parameter->endChangeGesture();
        }
    }

    pendingUpdates.clear();

    // Preset upkeep runs on every tick, after the queue is flushed.
    presetManager->performUpkeep();
}

//==============================================================================
void PluginProcessor::applyPresetState (const juce::ValueTree& state)
{
    // The kernel is marked loading before replaceState fires the parameter listeners; the history
    // is cleared because its edits refer to values the preset has replaced.
    kernel->setLoading();
    parameters.replaceState (state);
    undoManager.clearUndoHistory();
}

void PluginProcessor::storeFavourites (const juce::String& favourites)
{
    settings->storeFavourites (favourites);
}

void PluginProcessor::restoreFavourites()
{
    // An empty favourites text leaves the preset manager's favourites untouched.
    if (const auto favourites = readFavourites(); favourites.isNotEmpty())
        presetManager->applyFavourites (favourites);
}

juce::String PluginProcessor::readFavourites()
{
    return settings->readFavourites();
}

ParameterList* PluginProcessor::getParameterList()
{
    return kernel->getParameterList();
}

juce::ValueTree PluginProcessor::copyState()
{
    return parameters.copyState();
}

//==============================================================================
void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const HostCallLock hostCall;
    // The saved tree is the live parameter state plus the parser's hook data, the current preset
    // reference and the modified flag, all read back by setStateInformation.
    auto state = parameters.copyState();
    presetManager->getParser().saveStateHook (state);
    presetManager->getStateReference().writeTo (state);
    state.setProperty ("HasPresetBeenModified", presetManager->modified.load(), nullptr);

    // If the tree gives no XML, destData is left as the host passed it.
    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

std::unique_ptr<juce::XmlElement> PluginProcessor::readStateXml (const void* data, int sizeInBytes)
{
    // "VC2!", the text length, the UTF-8 text: only the bytes that are there and that the length names are
    // read, so a record a host client appends behind the blob is never part of it.
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != stateMagic)
        return nullptr;

    // Example: a 100-byte blob whose length field says 50 yields 50 bytes of text and ignores the
    // other 42; if it says 200, only the 92 bytes present are read. A length with the top bit set
    // turns negative in the cast and is refused below.
    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (length <= 0)
        return nullptr;

    const auto text = juce::String::fromUTF8 (static_cast<const char*> (data) + 8, juce::jmin (sizeInBytes - 8, length));
    return PresetParser::parseText (text);
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The blob is parsed before the lock is taken, so the message thread is held only while the
    // state is replaced.
    const auto xml = readStateXml (data, sizeInBytes);

    if (xml == nullptr)
        return;

    // The parameter state's tree is replaced by preset loads on the message thread: read under the lock.
    const HostCallLock hostCall;

    // A document whose root tag is not the state's type is ignored whole.
    if (! xml->hasTagName (parameters.state.getType()))
        return;

    auto state = juce::ValueTree::fromXml (*xml);
    // The tree is sanitised against the parameter table before it replaces the live state.
    PresetParser::sanitiseState (state, *kernel->getParameterList());

    // Order matters: kernel marked loading, tree replaced, history cleared, then preset data read
    // from the XML; the modified flag is set from the blob after replaceState, so any raising of
    // it by the listener during the replacement is overwritten.
    kernel->setLoading();
    parameters.replaceState (state);
    undoManager.clearUndoHistory();
    presetManager->getParser().restoreStateHook (*xml);
    presetManager->restoredName = xml->getStringAttribute (PresetReference::nameAttribute);
    presetManager->modified = xml->getBoolAttribute ("HasPresetBeenModified", false);
    presetManager->restorePreset (PresetReference::readFrom (*xml));

    // The restored values may equal those of before (then no parameter listener raised the flags),
    // while the current preset or its modified mark changed: the header and the browser show
    // them again at the editor's next tick.
    presetManager->presetChanged = true;
    presetManager->listChanged = true;
}

//==============================================================================
juce::AudioProcessorValueTreeState::ParameterLayout PluginProcessor::createParameterLayout (const ParameterList& list)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // The order here matches the constructor's walk of the same list, so host parameter i pairs
    // with identifier i.
    for (auto* parameter : list.getOrderedParameters())
        layout.add (createHostParameter (*parameter));

    return layout;
}
