#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

//==============================================================================
/**
    What the sample view hands an audio file dropped on it to: the loader that
    turns a reader into samples for the view's rows.

    The view creates one reader per drop, only for a file that a registered
    format reads, and never hands on a null reader. Message thread.
*/
class SampleViewFileHandler
{
public:
    virtual ~SampleViewFileHandler() = default;

    /** Whether the handler takes the file this reader reads (its length, channels, rate ...).
        The reader stays the view's: the handler only looks at it. */
    virtual bool acceptsReader (juce::AudioFormatReader& reader) = 0;

    /** Loads an accepted file; the handler becomes the reader's owner. */
    virtual void loadReader (std::unique_ptr<juce::AudioFormatReader> reader) = 0;
};
