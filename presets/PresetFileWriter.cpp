#include "presets/PresetFileWriter.h"

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <cerrno>
 #include <cstdio>
 #include <cstring>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
/** The ending of the file a write makes before it takes the target's place (after a dot and a unique id). */
const char* const writingSuffix = ".saving";

const char* const diskFull = "the file could not be written whole: is the disk full?";

//==============================================================================
/**
    The file a write makes beside its target: always a new one (never opened over
    an entry that is there, nor through a link), written through a descriptor of
    its own so that what it holds can be synced to the disk before it takes the
    target's place. Closed when it goes.
*/
class NewFile
{
public:
    explicit NewFile (const juce::File& fileToMake) : file (fileToMake) {}
    ~NewFile() { close(); }

    /** Makes the file; empty when made, else the system's reason. */
    juce::String create()
    {
       #if JUCE_WINDOWS
        handle = ::CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        return handle != INVALID_HANDLE_VALUE ? juce::String() : lastError();
       #else
        descriptor = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        return descriptor >= 0 ? juce::String() : juce::String (std::strerror (errno));
       #endif
    }

    /** Writes all the bytes, call after call; empty when written, else why, as the end of a
        sentence. A disk that fills up cuts a write short without an error: each result is read. */
    juce::String write (const juce::MemoryBlock& bytes)
    {
        auto* next = static_cast<const char*> (bytes.getData());
        auto left = bytes.getSize();

        while (left > 0)
        {
           #if JUCE_WINDOWS
            DWORD done = 0;

            if (::WriteFile (handle, next, (DWORD) juce::jmin (left, (size_t) 1 << 20), &done, nullptr) == 0)
            {
                const auto error = ::GetLastError();
                return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL
                           ? juce::String (diskFull) : "the file could not be written whole (" + lastError() + ").";
            }
           #else
            const auto done = ::write (descriptor, next, left);

            if (done < 0)
            {
                if (errno == EINTR)
                    continue;

                return errno == ENOSPC || errno == EFBIG || errno == EDQUOT
                           ? juce::String (diskFull) : "the file could not be written whole (" + juce::String (std::strerror (errno)) + ").";
            }
           #endif

            if (done == 0)
                return diskFull;

            next += done;
            left -= (size_t) done;
        }

        return {};
    }

    /** Gives the file the permissions of the file it is about to replace (where the system has them). */
    void keepPermissionsOf (const juce::File& target)
    {
       #if JUCE_WINDOWS
        juce::ignoreUnused (target);
       #else
        struct stat info {};

        if (::stat (target.getFullPathName().toRawUTF8(), &info) == 0)
            ::fchmod (descriptor, info.st_mode & 07777);
       #endif
    }

    /** Makes what was written reach the disk; false when the system does not confirm it. */
    bool sync()
    {
       #if JUCE_WINDOWS
        return ::FlushFileBuffers (handle) != 0;
       #else
        while (::fsync (descriptor) != 0)
            if (errno != EINTR)
                return false;

        return true;
       #endif
    }

    void close()
    {
       #if JUCE_WINDOWS
        if (handle != INVALID_HANDLE_VALUE)
            ::CloseHandle (std::exchange (handle, INVALID_HANDLE_VALUE));
       #else
        if (descriptor >= 0)
            ::close (std::exchange (descriptor, -1));
       #endif
    }

private:
   #if JUCE_WINDOWS
    static juce::String lastError() { return "system error " + juce::String ((int) ::GetLastError()); }

    HANDLE handle = INVALID_HANDLE_VALUE;
   #else
    int descriptor = -1;
   #endif
    juce::File file;
};

/** Whether a file holds exactly these bytes. */
bool holdsExactly (const juce::File& file, const juce::MemoryBlock& bytes)
{
    juce::MemoryBlock check;
    return file.loadFileAsData (check) && check == bytes;
}

PresetFileWriter::Outcome untouched (const juce::String& reason)
{
    return { PresetFileWriter::Outcome::Status::untouched, reason };
}
} // namespace

//==============================================================================
PresetFileWriter::PresetFileWriter()
    : rename (renameReplacing), placeNew (placeWithoutReplacing)
{
}

void PresetFileWriter::setRename (Rename newRename)
{
    rename = newRename != nullptr ? std::move (newRename) : Rename (renameReplacing);
}

void PresetFileWriter::setPlaceNew (PlaceNew newPlaceNew)
{
    placeNew = newPlaceNew != nullptr ? std::move (newPlaceNew) : PlaceNew (placeWithoutReplacing);
}

void PresetFileWriter::setSync (Sync newSync)
{
    sync = std::move (newSync);
}

bool PresetFileWriter::renameReplacing (const juce::File& from, const juce::File& to)
{
   #if JUCE_WINDOWS
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        if (::MoveFileExW (from.getFullPathName().toWideCharPointer(), to.getFullPathName().toWideCharPointer(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0)
            return true;

        juce::Thread::sleep (100);
    }

    return false;
   #else
    return std::rename (from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0;
   #endif
}

PresetFileWriter::Placement PresetFileWriter::placeWithoutReplacing (const juce::File& from, const juce::File& to)
{
   #if JUCE_WINDOWS
    if (::MoveFileExW (from.getFullPathName().toWideCharPointer(), to.getFullPathName().toWideCharPointer(), MOVEFILE_WRITE_THROUGH) != 0)
        return Placement::placed;

    const auto error = ::GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? Placement::nameTaken : Placement::refused;
   #else
    const auto* source = from.getFullPathName().toRawUTF8();
    const auto* target = to.getFullPathName().toRawUTF8();

    // A second name for the written file, made only while the name is free; the first then goes.
    // (Should that unlink fail, the leftover is one more name of the same file, which the next
    // scan removes as abandoned.)
    if (::link (source, target) == 0)
    {
        ::unlink (source);
        return Placement::placed;
    }

    if (errno == EEXIST)
        return Placement::nameTaken;

   #ifdef RENAME_NOREPLACE
    // File systems without hard links (FAT, some network and FUSE mounts) refuse link(): the
    // rename that never replaces is the other step that fails when the name has been taken.
    if (::renameat2 (AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE) == 0)
        return Placement::placed;

    if (errno == EEXIST)
        return Placement::nameTaken;
   #endif

    return Placement::refused;
   #endif
}

bool PresetFileWriter::syncFolder (const juce::File& folder)
{
   #if JUCE_WINDOWS
    juce::ignoreUnused (folder);
    return true;
   #else
    const auto descriptor = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (descriptor < 0)
        return false;

    auto synced = ::fsync (descriptor) == 0;

    while (! synced && errno == EINTR)
        synced = ::fsync (descriptor) == 0;

    // A file system that cannot sync a folder says so (EINVAL): its entries are as safe as it makes them.
    synced = synced || errno == EINVAL;
    ::close (descriptor);
    return synced;
   #endif
}

PresetFileWriter::Outcome PresetFileWriter::write (const juce::File& file, const juce::String& text, Mode mode) const
{
    const juce::MemoryBlock bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
    const auto replacing = mode == Mode::replace;
    const auto existed = replacing && file.existsAsFile();
    const auto folder = file.getParentDirectory();
    const auto temporary = file.getSiblingFile ("." + juce::Uuid().toString() + writingSuffix);

    struct RemovedUnlessMoved
    {
        const juce::File& file;
        bool moved = false;
        ~RemovedUnlessMoved() { if (! moved) file.deleteFile(); }
    } cleanUp { temporary };

    {
        NewFile out (temporary);

        if (const auto problem = out.create(); problem.isNotEmpty())
            return untouched ("the preset folder cannot be written to (" + problem + ").");

        if (const auto problem = out.write (bytes); problem.isNotEmpty())
            return untouched (problem);

        if (existed)
            out.keepPermissionsOf (file);

        // The bytes reach the disk before the file takes the preset's name: a power cut then leaves
        // the old preset or the whole new one under it, never a file the disk had not written yet.
        if (! (sync != nullptr ? sync (temporary) : out.sync()))
            return untouched (existed ? "the disk did not confirm that the new file reached it; the old preset is kept as it was."
                                      : "the disk did not confirm that the new file reached it.");
    }

    if (! holdsExactly (temporary, bytes))
        return untouched (diskFull);

    if (replacing)
    {
        // One step, or none: the old file is never deleted first, and nothing is copied over it.
        if (! rename (temporary, file))
            return untouched (existed ? "the preset folder refused to put the new file in its place; the old preset is kept as it was."
                                      : "the preset folder refused to put the new file in place.");
    }
    else
    {
        // Only while the name is free: a preset that another instance saved under it since the
        // name was checked is never replaced unasked.
        const auto placed = placeNew (temporary, file);

        if (placed == Placement::nameTaken)
            return { Outcome::Status::nameTaken, "another file took its name meanwhile." };

        if (placed != Placement::placed)
            return untouched ("the preset folder refused to put the new file in place.");
    }

    cleanUp.moved = true;

    // The folder's new entry reaches the disk too; the file is in place whatever the answer.
    const auto folderSynced = sync != nullptr ? sync (folder) : syncFolder (folder);

    if (! holdsExactly (file, bytes))
        return { Outcome::Status::damaged, "its file does not read back as written: the preset may be damaged." };

    if (! folderSynced)
        return { Outcome::Status::unconfirmed, "the disk did not confirm that the preset folder was updated: a power cut now could undo the save." };

    return {};
}

void PresetFileWriter::removeAbandonedFiles (const juce::File& folder)
{
    if (folder == juce::File() || ! folder.isDirectory())
        return;

    const auto before = juce::Time::getCurrentTime() - juce::RelativeTime::minutes (1);

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, juce::String (".*") + writingSuffix))
        if (file.getLastModificationTime() < before)
            file.deleteFile();
}
