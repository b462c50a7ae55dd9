/*
 * Checks PresetFileWriter's write path by wrapping its sync, rename and new-file placement hooks
 * in a recorder. The recorder logs each call together with what the new file and the target hold
 * at that moment, then forwards to the writer's own static steps. WriterFolder gives each test a
 * private folder, seeded with an old preset when replacing, and lists the folder's entries
 * afterwards so a leftover temporary file shows up. Three parameterised suites cover the usual
 * order of steps in both modes, a sync that reports failure at the file or the folder stage, and a
 * keep-existing write whose name is taken before the write or just before placement.
 */
#include "TemporaryFolder.h"
#include "presets/PresetFileWriter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

// The writer's steps and their order, as a disk and a second writer would see them: the new file
// is written and synced before it takes the preset's name, the folder is synced after; a new
// preset's file never replaces an entry that has its name.

namespace
{
using Mode = PresetFileWriter::Mode;
using Status = PresetFileWriter::Outcome::Status;

// The two texts differ only in the slow-down value, so describe() can tell them apart by comparing
// whole texts.
const juce::String newText ("<plist version=\"1.0\"><dict><key>SlowDownFactor</key><real>4</real></dict></plist>\n");
const juce::String oldText ("<plist version=\"1.0\"><dict><key>SlowDownFactor</key><real>1</real></dict></plist>\n");

/** A folder of its own holding (for a replacing write) the preset "Alpha" to write over. */
struct WriterFolder
{
    // Only a replacing write gets an existing target; for keepExisting the folder starts empty, so
    // the target name is free when the write begins.
    explicit WriterFolder (Mode mode)
    {
        if (mode == Mode::replace)
        {
            EXPECT_TRUE (target.replaceWithText (oldText, false, false, "\n"));
        }
    }

    /** Every entry of the folder, by name. */
    juce::StringArray entries() const
    {
        juce::StringArray names;

        // Non-recursive, with directories included and links not followed, so a folder or a
        // dangling link holding the name is listed by its own name, and so is any temporary file
        // left beside it.
        for (const auto& f : folder.getFolder().findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no))
            names.add (f.getFileName());

        // Sorted case-sensitively so that comparing with a fixed expected array does not depend on
        // the order the directory returns.
        names.sort (false);
        return names;
    }

    // Declared before target on purpose: members initialise in declaration order, and target's
    // initialiser needs the folder to exist already.
    TemporaryFolder folder { "tardivo-writer" };
    juce::File target = folder.getFolder().getChildFile ("Alpha.tsprs");
};

/** The writer with every step recorded; the steps themselves are the system's own. */
struct RecordingWriter
{
    // Each hook appends a readable step and then calls the writer's own static function, so the
    // real file-system work still happens and only the order is observed.
    explicit RecordingWriter (const WriterFolder& w) : where (w)
    {
        writer.setSync ([this] (const juce::File& f)
        {
            // The folder sync is recognised by path equality with the test folder; failFolderSync
            // makes it report failure without syncing anything.
            if (f == where.folder.getFolder())
            {
                steps.add ("sync the folder, the target holding " + describe (where.target));
                return failFolderSync ? false : PresetFileWriter::syncFolder (f);
            }

            // The temporary file's exact name is not fixed, so any ".saving" file in the test
            // folder is logged generically; any other path is logged in full, which would make a
            // step list comparison fail visibly.
            const auto beside = f.getParentDirectory() == where.folder.getFolder() && f.getFileName().endsWith (".saving");
            steps.add (juce::String ("sync ") + (beside ? "a new file beside the target" : f.getFullPathName()) + " holding "
                       + describe (f) + ", the target holding " + describe (where.target));
            // No real sync is done for files: the hook only reports success or, with failFileSync
            // set, failure.
            return ! failFileSync;
        });

        // Reached in replace mode, as the step lists of the first suite show.
        writer.setRename ([this] (const juce::File& from, const juce::File& to)
        {
            steps.add ("rename over the target");
            return PresetFileWriter::renameReplacing (from, to);
        });

        // Reached in keepExisting mode, where the new file must not replace an entry that already
        // has the name.
        writer.setPlaceNew ([this] (const juce::File& from, const juce::File& to)
        {
            steps.add ("place under the free name");
            return PresetFileWriter::placeWithoutReplacing (from, to);
        });
    }

    // A missing path and anything that is not a regular file, such as a directory or dangling
    // link, both give "nothing".
    static juce::String describe (const juce::File& f)
    {
        if (! f.existsAsFile())
            return "nothing";

        const auto text = f.loadFileAsString();
        return text == newText ? "the new text" : text == oldText ? "the old text" : "other text";
    }

    // Held by reference, so the WriterFolder must outlive the recorder; each test declares it
    // first.
    const WriterFolder& where;
    PresetFileWriter writer;
    juce::StringArray steps;
    bool failFileSync = false, failFolderSync = false;
};

// targetBefore is what the target holds when the new file is synced; lastStep is the placement
// step expected for the mode.
struct ModeCase
{
    const char* id;
    Mode mode;
    const char* targetBefore;
    const char* lastStep;
};

class PresetFileWriterSteps : public testing::TestWithParam<ModeCase>
{
};

// GoogleTest calls this to print a parameter in failure messages, so a failing case shows its id
// rather than raw bytes.
void PrintTo (const ModeCase& c, std::ostream* os) { *os << c.id; }
} // namespace

// Exactly three steps are expected: the file sync, then placement, then the folder sync, with the
// target already holding the new text by the last.
TEST_P (PresetFileWriterSteps, WriteSyncTheFileThenPutItInPlaceThenSyncTheFolder)
{
    const auto& c = GetParam();
    const WriterFolder where (c.mode);
    RecordingWriter recording (where);

    const auto outcome = recording.writer.write (where.target, newText, c.mode);

    EXPECT_EQ (outcome.status, Status::written) << outcome.reason;
    EXPECT_EQ (recording.steps, (juce::StringArray { "sync a new file beside the target holding the new text, the target holding " + juce::String (c.targetBefore),
                                                     c.lastStep,
                                                     "sync the folder, the target holding the new text" }));
    // Only the preset's own name is left, so the temporary file was moved into place rather than
    // copied.
    EXPECT_EQ (where.entries(), juce::StringArray { "Alpha.tsprs" });
}

// The name generator turns each case's id into the test's name suffix.
INSTANTIATE_TEST_SUITE_P (PresetFileWriter, PresetFileWriterSteps,
                          testing::Values (ModeCase { "Replace", Mode::replace, "the old text", "rename over the target" },
                                           ModeCase { "KeepExisting", Mode::keepExisting, "nothing", "place under the free name" }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.id); });

//==============================================================================
// A sync the disk does not confirm: of the new file, nothing is put in place; of the folder, the
// file is in place and the outcome says that a power cut may undo it.
namespace
{
// stepsTaken counts recorded hook calls: 1 when the file sync fails (nothing is placed and the
// folder is not synced), 3 when only the folder sync fails.
struct SyncCase
{
    const char* id;
    Mode mode;
    bool fileSyncFails;
    Status status;
    const char* reason;
    const char* targetAfter;
    int stepsTaken;
};

class PresetFileWriterSync : public testing::TestWithParam<SyncCase>
{
};

void PrintTo (const SyncCase& c, std::ostream* os) { *os << c.id; }
} // namespace

TEST_P (PresetFileWriterSync, ThatTheDiskDoesNotConfirmIsTold)
{
    const auto& c = GetParam();
    const WriterFolder where (c.mode);
    RecordingWriter recording (where);
    // Exactly one of the two syncs fails in each case: the file's when fileSyncFails, otherwise
    // the folder's.
    recording.failFileSync = c.fileSyncFails;
    recording.failFolderSync = ! c.fileSyncFails;

    const auto outcome = recording.writer.write (where.target, newText, c.mode);

    EXPECT_EQ (outcome.status, c.status);
    EXPECT_EQ (outcome.reason, c.reason);
    EXPECT_EQ (RecordingWriter::describe (where.target), c.targetAfter);
    EXPECT_EQ (recording.steps.size(), c.stepsTaken) << recording.steps.joinIntoString (" | ");
    // The old preset remains after a failed replace; after a failed new-name write nothing may be
    // left; a failed folder sync still leaves the new file in place.
    EXPECT_EQ (where.entries(), c.mode == Mode::replace || ! c.fileSyncFails ? juce::StringArray { "Alpha.tsprs" } : juce::StringArray())
        << "no temporary file is left";
}

// Four cases: file or folder sync failing, in each mode, with the reason text and resulting target
// content each case must produce.
INSTANTIATE_TEST_SUITE_P (
    PresetFileWriter, PresetFileWriterSync,
    testing::Values (
        SyncCase { "TheNewFileOverAPreset", Mode::replace, true, Status::untouched,
                   "the disk did not confirm that the new file reached it; the old preset is kept as it was.", "the old text", 1 },
        SyncCase { "TheNewFileUnderAFreeName", Mode::keepExisting, true, Status::untouched,
                   "the disk did not confirm that the new file reached it.", "nothing", 1 },
        SyncCase { "TheFolderAfterAReplace", Mode::replace, false, Status::unconfirmed,
                   "the disk did not confirm that the preset folder was updated: a power cut now could undo the save.", "the new text", 3 },
        SyncCase { "TheFolderAfterANewFile", Mode::keepExisting, false, Status::unconfirmed,
                   "the disk did not confirm that the preset folder was updated: a power cut now could undo the save.", "the new text", 3 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.id); });

//==============================================================================
// A new preset's file is put in place only under a free name: whatever has the name, by then or
// by the last step (another instance saved it meanwhile), is left exactly as it is.
namespace
{
// take puts something at the target's name, either before the write or from inside the placement
// hook.
struct TakenNameCase
{
    const char* id;
    bool takenMeanwhile; // by the last step only, else before the write
    std::function<void (const juce::File& target)> take;
};

class PresetFileWriterTakenName : public testing::TestWithParam<TakenNameCase>
{
};

void PrintTo (const TakenNameCase& c, std::ostream* os) { *os << c.id; }

/** What a path names, without following a link: its kind, inode and change time. */
juce::String entryOf (const juce::File& file)
{
    // lstat, not stat, so a symbolic link is described as itself and a dangling link still counts
    // as present.
    struct stat info {};

    if (::lstat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return "missing";

    // File type, inode and change time together: a rename over the path gives a new inode, and a
    // change to the entry's metadata moves its change time, so equal strings mean the entry was
    // left as it was.
    return juce::String ((int) (info.st_mode & S_IFMT)) + " " + juce::String ((juce::int64) info.st_ino) + " "
           + juce::String ((juce::int64) info.st_ctim.tv_sec) + "." + juce::String ((juce::int64) info.st_ctim.tv_nsec);
}
} // namespace

TEST_P (PresetFileWriterTakenName, IsNeverReplacedByANewFile)
{
    const auto& c = GetParam();
    const WriterFolder where (Mode::keepExisting);
    // A plain writer with the system's own steps, except for the placement hook installed below.
    PresetFileWriter writer;

    if (c.takenMeanwhile)
    {
        // The hook creates the entry at the destination immediately before the real placement, as
        // a second writer saving the same name in between would.
        writer.setPlaceNew ([&c] (const juce::File& from, const juce::File& to)
        {
            c.take (to);
            return PresetFileWriter::placeWithoutReplacing (from, to);
        });
    }
    else
    {
        // Otherwise the name is taken before the write starts.
        c.take (where.target);
    }

    // Taken after take() has run, so the comparison below is against the entry as it stood when
    // the write began.
    const auto before = entryOf (where.target);
    const auto outcome = writer.write (where.target, newText, Mode::keepExisting);

    EXPECT_EQ (outcome.status, Status::nameTaken);
    EXPECT_EQ (outcome.reason, "another file took its name meanwhile.");
    // In every case the target must not end up holding the new text.
    EXPECT_NE (RecordingWriter::describe (where.target), "the new text");

    if (c.takenMeanwhile)
    {
        // The entry made from inside the hook holds oldText, so finding it there shows the other
        // writer's file survived.
        EXPECT_EQ (RecordingWriter::describe (where.target), "the old text") << "what the other writer wrote";
    }
    else
    {
        // Same type, inode and change time: the folder, link or file was neither replaced nor
        // touched.
        EXPECT_EQ (entryOf (where.target), before);
    }

    // The name's own entry remains, whether a file, a link or a directory, and no ".saving" file
    // is left beside it.
    EXPECT_EQ (where.entries(), juce::StringArray { "Alpha.tsprs" }) << "no temporary file is left";
}

// Four holders of the name: a preset saved during the write, a preset saved before it, a link
// pointing at a missing sibling, and a directory.
INSTANTIATE_TEST_SUITE_P (
    PresetFileWriter, PresetFileWriterTakenName,
    testing::Values (
        TakenNameCase { "ByAPresetSavedMeanwhile", true, [] (const juce::File& target) { ASSERT_TRUE (target.replaceWithText (oldText, false, false, "\n")); } },
        TakenNameCase { "ByAPresetBefore", false, [] (const juce::File& target) { ASSERT_TRUE (target.replaceWithText (oldText, false, false, "\n")); } },
        TakenNameCase { "ByALinkLeadingNowhere", false,
                        [] (const juce::File& target) { ASSERT_TRUE (target.getSiblingFile ("nowhere").createSymbolicLink (target, false)); } },
        TakenNameCase { "ByAFolder", false, [] (const juce::File& target) { ASSERT_TRUE (target.createDirectory().wasOk()); } }),
    [] (const auto& testInfo) { return std::string (testInfo.param.id); });
