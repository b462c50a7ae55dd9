#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    What became of a PresetRequest (or a load), with a sentence for the user
    whenever it did not happen as asked. Nothing reports success that did not
    happen: done means the file was written or deleted.
*/
struct PresetResult
{
    enum class Status
    {
        done,    ///< written or deleted
        exists,  ///< a new preset's name is taken by a user preset on disk: nothing written; ask first
        refused, ///< the name is not allowed (the name rule, or a factory, pack or built-in name)
        gone,    ///< the preset asked about is no longer there (or no longer a file): nothing written or deleted
        failed   ///< the file system refused (folder missing or read-only, disk full, ...)
    };

    Status status = Status::done;
    /** Empty when done; otherwise a sentence that names the preset and says what happened. */
    juce::String message;
    /** The preset file concerned: the one written (done, for a save), or the user preset that
        has the name already (exists: an overwrite request for it acts on exactly this file). */
    juce::File file;

    bool succeeded() const noexcept { return status == Status::done; }

    static PresetResult done (const juce::File& file = {}) { return { Status::done, {}, file }; }
    static PresetResult problem (Status status, const juce::String& message, const juce::File& file = {})
    {
        return { status, message, file };
    }
};
