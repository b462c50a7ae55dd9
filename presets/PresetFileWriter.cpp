#include "presets/PresetFileWriter.h"

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <cstdio>
 #include <sys/stat.h>
#endif

namespace
{
/** The ending of the file a write makes before it takes the target's place (after a dot and a unique id). */
const char* const writingSuffix = ".saving";

/** Gives a new file the permissions of the file it is about to replace (where the system has them). */
void keepPermissions (const juce::File& from, const juce::File& to)
{
   #if JUCE_WINDOWS
    juce::ignoreUnused (from, to);
   #else
    struct stat info;

    if (::stat (from.getFullPathName().toRawUTF8(), &info) == 0)
        ::chmod (to.getFullPathName().toRawUTF8(), info.st_mode & 07777);
   #endif
}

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

PresetFileWriter::PresetFileWriter()
    : rename (renameReplacing)
{
}

void PresetFileWriter::setRename (Rename newRename)
{
    rename = newRename != nullptr ? std::move (newRename) : Rename (renameReplacing);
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

PresetFileWriter::Outcome PresetFileWriter::write (const juce::File& file, const juce::String& text) const
{
    const juce::MemoryBlock bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
    const auto existed = file.existsAsFile();
    const auto temporary = file.getSiblingFile ("." + juce::Uuid().toString() + writingSuffix);

    struct RemovedUnlessMoved
    {
        const juce::File& file;
        bool moved = false;
        ~RemovedUnlessMoved() { if (! moved) file.deleteFile(); }
    } cleanUp { temporary };

    {
        // No buffer: the bytes reach the file in the one write whose result is read here.
        juce::FileOutputStream out (temporary, 0);

        if (out.failedToOpen())
            return untouched ("the preset folder cannot be written to (" + out.getStatus().getErrorMessage() + ").");

        const auto written = out.write (bytes.getData(), bytes.getSize());
        out.flush();

        // A disk that fills up cuts a write short without an error: the check reads the result.
        if (! written || out.getStatus().failed())
            return untouched ("the file could not be written whole"
                              + (out.getStatus().failed() ? " (" + out.getStatus().getErrorMessage() + ")." : juce::String (": is the disk full?")));
    }

    if (! holdsExactly (temporary, bytes))
        return untouched ("the file could not be written whole: is the disk full?");

    if (existed)
        keepPermissions (file, temporary);

    // One step, or none: the old file is never deleted first, and nothing is copied over it.
    if (! rename (temporary, file))
        return untouched (existed ? "the preset folder refused to put the new file in its place; the old preset is kept as it was."
                                  : "the preset folder refused to put the new file in place.");

    cleanUp.moved = true;

    if (! holdsExactly (file, bytes))
        return { Outcome::Status::damaged, "its file does not read back as written: the preset may be damaged." };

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
