#pragma once

#include "presets/FileIdentity.h"

#include <juce_core/juce_core.h>

//==============================================================================
/**
    What became of a PresetRequest (or a load), with a sentence for the user
    whenever it did not happen as asked, or happened with something the user
    should know. Nothing reports success that did not happen: done means the
    file was written or deleted.
*/
struct PresetResult
{
    enum class Status
    {
        done,    ///< written or deleted
        exists,  ///< a new preset's name is taken by a user preset on disk: nothing written; ask first
        refused, ///< the name is not allowed (the name rule, or a factory, pack or built-in name)
        gone,    ///< the preset asked about is no longer there, or its name now holds another file or no file: nothing written or deleted
        failed   ///< the file system refused (folder missing or read-only, disk full, ...)
    };

    Status status = Status::done;
    /** A sentence that names the preset and says what happened: always when not done; when done,
        only for a save whose file is in place but whose folder the system did not confirm to have
        reached the disk (the preset may not survive a power cut). Empty otherwise. */
    juce::String message;
    /** The preset file concerned: the one written (done, for a save), or the user preset that
        has the name already (exists: an overwrite request for it acts on exactly this file). */
    juce::File file;
    /** exists: what `file` was when the answer was given; an overwrite request for it carries this
        as its PresetRequest::fileIdentity. */
    FileIdentity fileIdentity;

    bool succeeded() const noexcept { return status == Status::done; }

    static PresetResult done (const juce::File& file = {}) { return { Status::done, {}, file, {} }; }
    static PresetResult problem (Status status, const juce::String& message, const juce::File& file = {})
    {
        return { status, message, file, {} };
    }
};
