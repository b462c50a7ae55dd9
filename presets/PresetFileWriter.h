#pragma once

#include <juce_core/juce_core.h>

#include <functional>

//==============================================================================
/**
    Writes a preset file so that the preset it replaces stays whole until the
    new one is safely in place, and so that a preset it must not replace is
    never replaced.

    The steps, in this order: the text goes into a file of its own beside the
    target (".<unique id>.saving"), written in checked calls; that file is synced
    to the disk (fsync; FlushFileBuffers on Windows) and read back; only then
    does it take the target's name in one step; then the folder is synced, so
    that its new entry reaches the disk too; the final file is read back once
    more. The old file is never deleted first and nothing is copied.

    How the last step treats a file already under the target's name is the
    write's Mode: `replace` renames over it in one step (where the file system
    refuses that rename, as some network and FUSE mounts do, the old file stays
    as it was); `keepExisting` puts the new file there only while the name is
    free (a hard link, or a rename that never replaces where the file system
    has no hard links), and leaves a file that took the name meanwhile alone.

    Message thread; touches the file system and allocates.
*/
class PresetFileWriter
{
public:
    /** What the last step does to a file already under the target's name. */
    enum class Mode
    {
        replace,     ///< replace it in one step: a preset the user chose to overwrite
        keepExisting ///< never replace it: a new preset, whose name must still be free
    };

    /** What putting a new file under a free name came to. */
    enum class Placement
    {
        placed,    ///< the file has the name now
        nameTaken, ///< an entry had the name already: it is left as it was, and the file was not moved
        refused    ///< the system refused for another reason: nothing has the file's new name
    };

    /** Puts the file `from` in the place of `to` in one step, replacing what `to` held;
        false when the system refuses. */
    using Rename = std::function<bool (const juce::File& from, const juce::File& to)>;

    /** Gives the file `from` the name `to` in one step, only while nothing has that name. */
    using PlaceNew = std::function<Placement (const juce::File& from, const juce::File& to)>;

    /** Makes what a file holds, or a folder's entries, reach the disk; false when the system does
        not confirm that they did. */
    using Sync = std::function<bool (const juce::File& fileOrFolder)>;

    /** What a write came to. */
    struct Outcome
    {
        enum class Status
        {
            written,     ///< the target holds exactly the new text, and the disk confirmed it
            unconfirmed, ///< the target holds exactly the new text, but the folder's sync failed: a power cut may undo it
            untouched,   ///< nothing was replaced: the target is as it was (or still missing)
            nameTaken,   ///< keepExisting: the name was taken before the last step; that file is as it was
            damaged      ///< the target was replaced, but does not read back as written
        };

        Status status = Status::written;
        /** Empty when written; otherwise why, as the end of a sentence. */
        juce::String reason;
    };

    PresetFileWriter();

    /** Makes `file` hold exactly `text` (UTF-8), as described above. */
    Outcome write (const juce::File& file, const juce::String& text, Mode mode) const;

    /** The system's own rename that replaces its target in one step: rename(2), or on Windows
        MoveFileExW with MOVEFILE_REPLACE_EXISTING (tried a few times, as a virus scanner or a
        second instance reading the preset holds a file open for a moment). */
    static bool renameReplacing (const juce::File& from, const juce::File& to);

    /** The system's own step that gives a file a name only while it is free: link(2) and then
        unlink(2) of `from`, or where the file system refuses hard links renameat2(2) with
        RENAME_NOREPLACE; on Windows MoveFileExW without MOVEFILE_REPLACE_EXISTING. */
    static Placement placeWithoutReplacing (const juce::File& from, const juce::File& to);

    /** The system's own sync of a folder's entries: fsync(2) of the folder opened O_RDONLY |
        O_DIRECTORY. A file system that cannot sync folders counts as done. On Windows the renames
        are written through (MOVEFILE_WRITE_THROUGH): nothing to do. */
    static bool syncFolder (const juce::File& folder);

    /** Replaces the rename of the last step of a `replace` write. A test hook: tests pass a rename
        that fails, or one that damages what it moves, to act as a file system that does. */
    void setRename (Rename newRename);

    /** Replaces the last step of a `keepExisting` write. A test hook: tests act as a file system
        on which another instance takes the name between the check and the last step. */
    void setPlaceNew (PlaceNew newPlaceNew);

    /** Replaces both syncs: of the new file (before the last step) and of its folder (after it).
        A test hook: tests record the order of the steps, or act as a disk that does not confirm a
        sync. Null gives back the system's own: fsync of the descriptor that wrote the file, and
        syncFolder(). */
    void setSync (Sync newSync);

    /** Removes the files that writes broken off (by a crash or a power cut) left in a folder.
        A file younger than a minute may belong to a write that another instance is making now. */
    static void removeAbandonedFiles (const juce::File& folder);

private:
    Rename rename;
    PlaceNew placeNew;
    Sync sync;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetFileWriter)
};
