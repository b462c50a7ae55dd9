// tardivo-render: loads the VELMOR Tardivo VST3 as a host does, prints its class
// information and parameters, and renders a WAV file through it.

#include "engine/TimeStretchParameterList.h"
#include "tools/DemoSignal.h"
#include "tools/ParameterValueText.h"
#include "tools/RenderHost.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstdlib>
#include <iostream>

#ifndef TARDIVO_DEFAULT_BUNDLE
 // Empty unless the build defines it; defaultBundle then falls back to the home-directory path.
 #define TARDIVO_DEFAULT_BUNDLE ""
#endif

namespace
{
void printUsage()
{
    std::cout <<
        "usage: tardivo-render [options]\n"
        "  --plugin PATH        the .vst3 bundle (default: the build's, else ~/.vst3/VELMOR Tardivo.vst3)\n"
        "  --info               print class information and parameters, render nothing\n"
        "  --input FILE         audio file to process (default: a generated demo groove)\n"
        "  --output FILE        WAV file to write (default: tardivo-demo.wav)\n"
        "  --seconds N          length of the demo groove (default 8)\n"
        "  --tempo BPM          host tempo (default 120)\n"
        "  --sample-rate HZ     sample rate for the demo groove (default 44100)\n"
        "  --block N            host block size (default 512)\n"
        "  --mono               process one channel\n"
        "  --stopped            render with the host transport stopped\n"
        "  --set ID=VALUE       set a parameter before rendering, in its own units\n"
        "  --at SECONDS ID=VALUE  change a parameter at a time (automation)\n";
}

// Splits at the first '=', so "A=b=c" gives the value "b=c", and both sides are trimmed. Fails
// when there is no '=' or the identifier is empty; an empty value passes here and is judged later.
bool splitAssignment (const juce::String& text, juce::String& id, juce::String& value)
{
    if (! text.containsChar ('='))
        return false;

    id = text.upToFirstOccurrenceOf ("=", false, false).trim();
    value = text.fromFirstOccurrenceOf ("=", false, false).trim();
    return id.isNotEmpty();
}

/** Reads a time given after --at: a plain number of seconds, finite and not below 0, and nothing else. */
bool readTime (const juce::String& text, double& seconds)
{
    const auto trimmed = text.trim().toStdString();
    char* end = nullptr;
    // strtod must consume the whole trimmed text, so "1.5s", an empty text, "-1" and "inf" are all
    // refused.
    const auto value = std::strtod (trimmed.c_str(), &end);

    if (trimmed.empty() || end != trimmed.c_str() + trimmed.size() || ! std::isfinite (value) || value < 0.0)
        return false;

    seconds = value;
    return true;
}

juce::File defaultBundle()
{
    const juce::String built (TARDIVO_DEFAULT_BUNDLE);

    if (built.isNotEmpty() && juce::File (built).exists())
        return juce::File (built);

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".vst3/VELMOR Tardivo.vst3");
}

juce::File fileFromArgument (const juce::String& path)
{
    // Relative paths resolve against the working directory.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}
} // namespace

int main (int argc, char* argv[])
{
    // Initialises JUCE's GUI and message state for the whole of main; the plug-in instance is
    // created and destroyed within it.
    juce::ScopedJuceInitialiser_GUI juce;

    juce::File bundle = defaultBundle();
    juce::File inputFile, outputFile = fileFromArgument ("tardivo-demo.wav");
    bool infoOnly = false, mono = false;
    double seconds = 8.0, demoRate = 44100.0;
    RenderHost::RenderSettings settings;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        // Consumes the following argument by advancing i. At the end of the list it gives an empty
        // text, which numeric options read as 0 and the check after the loop refuses.
        const auto next = [&]() -> juce::String { return i + 1 < argc ? juce::String (argv[++i]) : juce::String(); };

        if (arg == "--help" || arg == "-h")             { printUsage(); return 0; }
        else if (arg == "--plugin")                     bundle = fileFromArgument (next());
        else if (arg == "--info")                       infoOnly = true;
        else if (arg == "--input")                      inputFile = fileFromArgument (next());
        else if (arg == "--output")                     outputFile = fileFromArgument (next());
        else if (arg == "--seconds")                    seconds = next().getDoubleValue();
        else if (arg == "--tempo")                      settings.tempo = next().getDoubleValue();
        else if (arg == "--sample-rate")                demoRate = next().getDoubleValue();
        else if (arg == "--block")                      settings.blockSize = next().getIntValue();
        else if (arg == "--mono")                       mono = true;
        else if (arg == "--stopped")                    settings.playing = false;
        else if (arg == "--set" || arg == "--at")
        {
            RenderHost::ParameterChange change;

            // --at takes its time first and then the ID=VALUE; --set keeps time 0, so it applies
            // before the first block.
            if (arg == "--at")
            {
                const auto time = next();

                if (! readTime (time, change.seconds))
                {
                    std::cerr << "--at " << time << ": not a time; it takes a number of seconds from 0 up\n";
                    return 2;
                }
            }

            if (! splitAssignment (next(), change.identifier, change.valueText))
            {
                std::cerr << "expected ID=VALUE after " << arg << "\n";
                return 2;
            }

            settings.changes.push_back (change);
        }
        else
        {
            std::cerr << "unknown option " << arg << "\n";
            printUsage();
            return 2;
        }
    }

    // Written as ! (x > 0) so that NaN is refused as well as 0 and negative values.
    if (settings.blockSize <= 0 || ! (settings.tempo > 0.0) || ! (seconds > 0.0) || ! (demoRate > 0.0))
    {
        std::cerr << "block size, tempo, seconds and sample rate must be above 0\n";
        return 2;
    }

    juce::AudioBuffer<float> input;
    // --sample-rate only sets the demo's rate; an input file replaces it with its own.
    settings.sampleRate = demoRate;

    if (inputFile != juce::File())
    {
        juce::AudioFormatManager readers;
        readers.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (readers.createReaderFor (inputFile));

        if (reader == nullptr)
        {
            std::cerr << "cannot read " << inputFile.getFullPathName() << "\n";
            return 1;
        }

        settings.sampleRate = reader->sampleRate;
        input.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
        // Reads the whole file into the buffer; the two trailing flags ask the reader for its left
        // and right channels.
        reader->read (&input, 0, (int) reader->lengthInSamples, 0, true, true);
    }
    else
    {
        input = makeDemoSignal (settings.sampleRate, settings.tempo, seconds);
    }

    const auto numChannels = mono ? 1 : 2;

    // Fits the input to the channel count asked for. A mono file is copied into both stereo
    // channels, since min (c, 0) picks channel 0; a file with more channels keeps only its first
    // one or two.
    if (input.getNumChannels() != numChannels)
    {
        juce::AudioBuffer<float> adapted (numChannels, input.getNumSamples());

        for (int c = 0; c < numChannels; ++c)
            adapted.copyFrom (c, 0, input, std::min (c, input.getNumChannels() - 1), 0, input.getNumSamples());

        input = std::move (adapted);
    }

    RenderHost host;

    // The plug-in is loaded with the same rate, block size and channel count that the render uses.
    if (const auto error = host.load (bundle, settings.sampleRate, settings.blockSize, numChannels); error.isNotEmpty())
    {
        std::cerr << error << "\n";
        return 1;
    }

    // Every value is read as its parameter reads it and must lie in its range: the plug-in itself
    // would read "abc" as 0 and clamp 99 to the range without a word.
    const TimeStretchParameterList table;

    for (auto& change : settings.changes)
    {
        // Every change, whether from --set or --at, is checked before any audio is processed.
        auto* hosted = host.findParameter (change.identifier);

        if (hosted == nullptr)
        {
            std::cerr << "no parameter " << change.identifier << "\n";
            return 2;
        }

        const auto* entry = table.findParameter (change.identifier.toStdString());

        // The host side's own parameters (the bypass switch) are not in the table: a two-state one is a switch.
        if (entry == nullptr && hosted->getNumSteps() != 2)
            continue;

        // A table entry is read with its own kind and range; a two-state host parameter takes only
        // on/off words.
        const auto read = entry != nullptr ? ParameterValueText::read (*entry, change.valueText)
                                           : ParameterValueText::readOnOff (change.identifier, change.valueText);

        if (! read.isValid())
        {
            std::cerr << read.error << "\n";
            return 2;
        }

        // The checked plain number replaces the given text, and render later hands it to
        // setParameter.
        change.valueText = read.valueText;
    }

    // With --info the changes are checked but never applied, since only render sets parameters, so
    // describe shows the values as loaded.
    if (infoOnly)
    {
        std::cout << host.describe();
        return 0;
    }

    // Prints the class information without the parameter list.
    std::cout << host.describe().upToFirstOccurrenceOf ("parameters:", false, false);

    const auto output = host.render (input, settings);

    // Deleted first because an output stream opened on an existing file writes at its end.
    outputFile.deleteFile();
    juce::WavAudioFormat wav;
    // 24-bit WAV at the rate the render used; the writer takes over the released stream.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (outputFile.createOutputStream().release(), settings.sampleRate,
                             (unsigned int) output.getNumChannels(), 24, {}, 0));

    if (writer == nullptr || ! writer->writeFromAudioSampleBuffer (output, 0, output.getNumSamples()))
    {
        std::cerr << "cannot write " << outputFile.getFullPathName() << "\n";
        return 1;
    }

    // Length is samples over rate to two decimals: 352800 samples at 44100 Hz print as 8.00.
    std::cout << "rendered " << juce::String ((double) output.getNumSamples() / settings.sampleRate, 2)
              << " s at " << settings.tempo << " bpm into " << outputFile.getFullPathName() << "\n";
    return 0;
}
