/*
 * Hosts one VST3 plug-in for offline use. load creates and prepares an instance; until a load
 * succeeds, describe, findParameter, setParameter and render give empty text, null, false or
 * silence. render drives the instance block by block. It applies timed parameter changes at block
 * starts through setParameter and advances a private play head by each block's length, so the
 * plug-in sees a transport that moves exactly with the audio it is given.
 */
#include "tools/RenderHost.h"

#include <algorithm>

//==============================================================================
/** A transport at a fixed tempo in 4/4 that advances with every rendered block. */
class RenderHost::SteadyPlayHead final : public juce::AudioPlayHead
{
public:
    SteadyPlayHead (double rate, double bpm, bool isPlaying)
        : sampleRate (rate), tempo (bpm), playing (isPlaying) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        // Every position comes from the sample count alone: at 44100 Hz and 120 bpm, sample 22050
        // is 0.5 s and one quarter note in.
        PositionInfo info;
        info.setBpm (tempo);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setTimeInSamples (samplePosition);
        info.setTimeInSeconds ((double) samplePosition / sampleRate);
        info.setPpqPosition ((double) samplePosition / sampleRate * tempo / 60.0);
        info.setIsPlaying (playing);
        return info;
    }

    void advance (int numSamples) { samplePosition += numSamples; }

private:
    double sampleRate, tempo;
    bool playing;
    // 64-bit so that long renders do not wrap; only advance moves it.
    int64_t samplePosition = 0;
};

//==============================================================================
RenderHost::RenderHost()
{
    // The manager creates the instances and owns the format passed to it.
    formats.addFormat (new juce::VST3PluginFormat());
}

RenderHost::~RenderHost()
{
    // Pairs with the prepareToPlay in load.
    if (instance != nullptr)
        instance->releaseResources();
}

juce::String RenderHost::load (const juce::File& bundle, double sampleRate, int blockSize, int numChannels)
{
    if (! bundle.exists())
        return "no plug-in at " + bundle.getFullPathName();

    juce::OwnedArray<juce::PluginDescription> found;
    juce::VST3PluginFormat vst3;
    // Scans the bundle with a separate format object; only the first class found is loaded.
    vst3.findAllTypesForFile (found, bundle.getFullPathName());

    if (found.isEmpty())
        return "no VST3 class in " + bundle.getFullPathName();

    description = *found.getFirst();

    juce::String error;
    instance = formats.createPluginInstance (description, sampleRate, blockSize, error);

    if (instance == nullptr)
        return error.isNotEmpty() ? error : juce::String ("the plug-in could not be created");

    // Any count other than 1 asks for stereo, and input and output get the same set.
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);

    if (! instance->setBusesLayout (layout))
        return "the plug-in refuses " + set.getDescription();

    // Set once the layout is accepted; the instance is then prepared for that rate and block size.
    instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
    instance->prepareToPlay (sampleRate, blockSize);
    return {};
}

juce::String RenderHost::describe() const
{
    if (instance == nullptr)
        return {};

    juce::String text;
    text << "name:       " << description.name << "\n"
         << "vendor:     " << description.manufacturerName << "\n"
         << "version:    " << description.version << "\n"
         << "category:   " << description.category << "\n"
         << "format:     " << description.pluginFormatName << "\n"
         << "unique id:  " << juce::String::toHexString (description.uniqueId) << "\n"
         << "midi in:    " << (instance->acceptsMidi() ? "yes" : "no") << "\n"
         << "midi out:   " << (instance->producesMidi() ? "yes" : "no") << "\n"
         << "latency:    " << instance->getLatencySamples() << " samples\n"
         << "tail:       " << instance->getTailLengthSeconds() << " s\n"
         << "parameters: " << instance->getParameters().size() << "\n";

    int index = 0;

    // Each line holds the index padded to 4, the identifier padded to 24 and the current value
    // text. Parameters that are not hosted ones show their index in place of an identifier. main
    // relies on the "parameters:" line to cut off the header.
    for (auto* p : instance->getParameters())
    {
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p);
        const auto id = hosted != nullptr ? hosted->getParameterID() : juce::String (index);
        text << juce::String (index++).paddedLeft (' ', 4) << "  " << id.paddedRight (' ', 24)
             << p->getCurrentValueAsText() << "\n";
    }

    return text;
}

juce::HostedAudioProcessorParameter* RenderHost::findParameter (const juce::String& identifier) const
{
    if (instance == nullptr)
        return nullptr;

    // All identifiers are searched before any name, so an exact identifier wins even when another
    // parameter's name matches.
    for (auto* p : instance->getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p); hosted != nullptr && hosted->getParameterID() == identifier)
            return hosted;

    for (auto* p : instance->getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p); hosted != nullptr && hosted->getName (256) == identifier)
            return hosted;

    return nullptr;
}

bool RenderHost::setParameter (const juce::String& identifier, const juce::String& valueText)
{
    auto* parameter = findParameter (identifier);

    if (parameter == nullptr)
        return false;

    // The plug-in's own parser turns the text into the normalised value that setValue takes.
    parameter->setValue (parameter->getValueForText (valueText));
    return true;
}

juce::AudioBuffer<float> RenderHost::render (const juce::AudioBuffer<float>& input, const RenderSettings& settings)
{
    // Same size as the input and cleared, so a missing instance yields silence.
    juce::AudioBuffer<float> output (input.getNumChannels(), input.getNumSamples());
    output.clear();

    if (instance == nullptr)
        return output;

    SteadyPlayHead playHead (settings.sampleRate, settings.tempo, settings.playing);
    instance->setPlayHead (&playHead);

    auto changes = settings.changes;
    // Sorted by time on a copy; the sort is stable, so changes at the same time keep their given
    // order and the last one wins.
    std::stable_sort (changes.begin(), changes.end(), [] (const auto& a, const auto& b) { return a.seconds < b.seconds; });
    size_t nextChange = 0;

    // The block uses the plug-in's larger channel count; channels the input lacks stay zero.
    const auto channels = std::max (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels());
    juce::AudioBuffer<float> block (channels, settings.blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < input.getNumSamples(); start += settings.blockSize)
    {
        const auto length = std::min (settings.blockSize, input.getNumSamples() - start);

        // A change takes effect at the first block that starts at or after its time, so timing is
        // quantised to the block size: at 44100 Hz with 512-sample blocks, a change at 0.01 s (441
        // samples) lands at sample 512.
        while (nextChange < changes.size() && changes[nextChange].seconds * settings.sampleRate <= (double) start)
        {
            setParameter (changes[nextChange].identifier, changes[nextChange].valueText);
            ++nextChange;
        }

        // Keeps the allocation when the last block is shorter.
        block.setSize (channels, length, false, false, true);
        block.clear();

        for (int c = 0; c < std::min (channels, input.getNumChannels()); ++c)
            block.copyFrom (c, 0, input, c, start, length);

        midi.clear();
        instance->processBlock (block, midi);

        for (int c = 0; c < std::min (channels, output.getNumChannels()); ++c)
            output.copyFrom (c, start, block, c, 0, length);

        playHead.advance (length);
    }

    // The play head is a local object, so the instance must drop its pointer before returning.
    instance->setPlayHead (nullptr);
    return output;
}
