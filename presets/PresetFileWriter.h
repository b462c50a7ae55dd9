#pragma once

#include <juce_core/juce_core.h>

#include <functional>

//==============================================================================
/**
    Writes a preset file so that the preset it replaces stays whole until the
    new one is safely in place: the text goes into a file of its own beside the
    target (".<unique id>.saving"), is written in one checked call, synced and
    read back, and only then takes the target's place in a single rename. The
    old file is never deleted first and nothing is copied: where the file system
    refuses that rename (some network and FUSE mounts do), the old file stays as
    it was. The final file is read back once more afterwards.

    Message thread; touches the file system and allocates.
*/
class PresetFileWriter
{
public:
    /** Puts the file `from` in the place of `to` in one step, replacing what `to` held;
        false when the system refuses. */
    using Rename = std::function<bool (const juce::File& from, const juce::File& to)>;

    /** What a write came to. */
    struct Outcome
    {
        enum class Status
        {
            written,   ///< the target holds exactly the new text
            untouched, ///< nothing was replaced: the target is as it was (or still missing)
            damaged    ///< the target was replaced, but does not read back as written
        };

        Status status = Status::written;
        /** Empty when written; otherwise why, as the end of a sentence. */
        juce::String reason;
    };

    PresetFileWriter();

    /** Makes `file` hold exactly `text` (UTF-8), as described above. */
    Outcome write (const juce::File& file, const juce::String& text) const;

    /** The system's own rename that replaces its target in one step: rename(2), or on Windows
        MoveFileExW with MOVEFILE_REPLACE_EXISTING (tried a few times, as a virus scanner or a
        second instance reading the preset holds a file open for a moment). */
    static bool renameReplacing (const juce::File& from, const juce::File& to);

    /** Replaces the rename of the last step. A test hook: tests pass a rename that fails, or one
        that damages what it moves, to act as a file system that does. */
    void setRename (Rename newRename);

    /** Removes the files that writes broken off (by a crash or a power cut) left in a folder.
        A file younger than a minute may belong to a write that another instance is making now. */
    static void removeAbandonedFiles (const juce::File& folder);

private:
    Rename rename;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetFileWriter)
};
