#pragma once

#include "TestHelpers.h"
#include "engine/PresetManagerDelegate.h"
#include "engine/TimeStretchProcessor.h"
#include "presets/PresetFolders.h"
#include "presets/PresetManager.h"
#include "presets/PresetNames.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace juce
{
/** Lets failures show the names. */
inline void PrintTo (const StringArray& names, std::ostream* os) { *os << names.joinIntoString (" | ").quoted(); }
} // namespace juce

//==============================================================================
/** A test with a home folder of its own: every processor made in it shares that
    folder (its presets, packs and settings file), and no other test sees them. */
class FreshHome : public ::testing::Test
{
public:
    TemporaryHome home;

    juce::File documents() const { return home.getFolder().getChildFile ("Documents"); }
    juce::File titleFolder() const { return documents().getChildFile ("VELMOR").getChildFile ("VELMOR Tardivo"); }
    juce::File userPresets() const { return titleFolder().getChildFile ("Presets"); }
    juce::File packsFolder() const { return titleFolder().getChildFile ("Packs"); }
};

/** A stand-in processor for a manager of its own: keeps the applied state and the favourites. */
struct RecordingDelegate final : PresetManagerDelegate
{
    explicit RecordingDelegate (ParameterList& l) : parameters (l) {}
    void applyPresetState (const juce::ValueTree& s) override { applied = s; }
    void storeFavourites (const juce::String& f) override { stored = f; }
    void restoreFavourites() override {}
    juce::String readFavourites() override { return stored; }
    ParameterList* getParameterList() override { return &parameters; }
    juce::ValueTree copyState() override { return applied.createCopy(); }

    ParameterList& parameters;
    juce::ValueTree applied;
    juce::String stored;
};

/** Saves the parameters of now under a name, as the save-as dialog does (saveNew: a preset of
    that name is not replaced), or as the save-as dialog and then its confirmed overwrite question
    do (overwrite: a preset of that name is replaced, through the file the manager found for it). */
inline PresetResult saveUnder (PresetManager& manager, const juce::String& name, const CategoryList& categories = {},
                               PresetRequest::Action action = PresetRequest::Action::saveNew)
{
    auto request = manager.makeRequest (PresetRequest::Action::saveNew);
    request.name = name;
    request.categories = categories;
    auto result = manager.savePreset (request);

    if (action == PresetRequest::Action::overwrite && result.status == PresetResult::Status::exists)
    {
        request.action = action;
        request.file = result.file;
        request.fileIdentity = result.fileIdentity;
        result = manager.savePreset (request);
    }

    return result;
}

/** Whether a save or delete was done; its message when it was not. */
inline testing::AssertionResult succeeded (const PresetResult& result)
{
    if (result.succeeded())
        return testing::AssertionSuccess();

    return testing::AssertionFailure() << "status " << (int) result.status << ": " << result.message;
}

/** Waits until a condition holds, asking it every 5 ms (it may do work of its own, such as the
    message thread's share); false when it still does not hold after the cap, which only a machine
    far slower than any test machine reaches. */
inline bool waitUntil (const std::function<bool()>& condition, int capMs = 60000)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + capMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return false;

        juce::Thread::sleep (5);
    }

    return true;
}

/** Limits how large a file this process may write, for its lifetime, as a disk that is nearly full
    would: a write past the limit is cut short (and the one after it fails). The limit signal is
    ignored meanwhile, so that the process is told by the write's result instead. */
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit (rlim_t bytes)
    {
        getrlimit (RLIMIT_FSIZE, &previous);
        previousHandler = signal (SIGXFSZ, SIG_IGN);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        effective = setrlimit (RLIMIT_FSIZE, &limited) == 0;
    }

    ~ScopedFileSizeLimit()
    {
        setrlimit (RLIMIT_FSIZE, &previous);
        signal (SIGXFSZ, previousHandler);
    }

    bool isEffective() const noexcept { return effective; }

private:
    rlimit previous {};
    sighandler_t previousHandler = SIG_DFL;
    bool effective = false;
};

/** Writes a text file, making its folder. */
inline void writeTextFile (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithText (text, false, false, "\n")) << file.getFullPathName();
}

/** The names of a list of entries. */
inline juce::StringArray namesOf (const std::vector<Preset*>& presets)
{
    juce::StringArray names;

    for (auto* p : presets)
        names.add (p->getName());

    return names;
}

inline juce::StringArray namesOf (const PresetList& presets)
{
    juce::StringArray names;

    for (auto* p : presets)
        names.add (p->getName());

    return names;
}

/** The entry of a name in a directory, or null. */
inline Preset* findPreset (PresetManager& manager, const juce::String& name, const juce::String& directory)
{
    for (auto* p : manager.getPresets())
        if (p->getName() == name && p->getOwner().getName() == directory)
            return p;

    return nullptr;
}

/** The host parameter's value in its own units. */
inline float hostValue (PluginProcessor& processor, const juce::String& identifier)
{
    auto* p = processor.getParameterState().getParameter (identifier);
    return p->convertFrom0to1 (p->getValue());
}

/** Sets a host parameter in its own units, as the host would. */
inline void setHostValue (PluginProcessor& processor, const juce::String& identifier, float value)
{
    auto* p = processor.getParameterState().getParameter (identifier);
    p->setValueNotifyingHost (p->convertTo0to1 (value));
}

/** All files below a folder (recursive), as paths relative to it. */
inline juce::StringArray filesBelow (const juce::File& folder)
{
    juce::StringArray paths;

    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
        paths.add (f.getRelativePathFrom (folder));

    paths.sort (false);
    return paths;
}

/** The text of a preset file that gives the named parameters these values (the rest keep their defaults). */
inline juce::String presetFileText (const std::map<juce::String, double>& values)
{
    juce::String dict;

    for (const auto& [identifier, value] : values)
        dict << "<key>" << identifier << "</key><real>" << value << "</real>";

    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + dict + "</dict></plist>\n";
}

/** The value a preset file gives a parameter; NaN when the file or the key is missing. */
inline double presetFileValue (const juce::File& file, const juce::String& identifier)
{
    const auto document = juce::parseXML (file);
    auto* dict = document != nullptr ? document->getChildByName ("dict") : nullptr;

    if (dict != nullptr)
        for (auto* key = dict->getFirstChildElement(); key != nullptr; key = key->getNextElement())
            if (key->hasTagName ("key") && key->getAllSubText() == identifier && key->getNextElement() != nullptr)
                return key->getNextElement()->getAllSubText().getDoubleValue();

    return std::nan ("");
}

/** Makes a folder refuse new and removed entries for its lifetime: by its permissions for an
    ordinary user, by the file system's immutable mark for the super-user (whom permissions do not
    stop). isEffective() tells whether it worked here (it may not on every file system). */
class ScopedUnwritableFolder
{
public:
    explicit ScopedUnwritableFolder (const juce::File& folderToLock) : folder (folderToLock)
    {
        if (geteuid() != 0)
            usedPermissions = folder.setReadOnly (true, false);
        else
            usedImmutable = setImmutable (true);

        const auto probe = folder.getChildFile (".probe-" + juce::Uuid().toString());
        effective = (usedPermissions || usedImmutable) && probe.create().failed();
        probe.deleteFile();
    }

    ~ScopedUnwritableFolder()
    {
        if (usedImmutable)
            setImmutable (false);

        if (usedPermissions)
            folder.setReadOnly (false, false);
    }

    bool isEffective() const noexcept { return effective; }

private:
    bool setImmutable (bool on)
    {
        const auto fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY);

        if (fd < 0)
            return false;

        int flags = 0;
        auto ok = ::ioctl (fd, FS_IOC_GETFLAGS, &flags) == 0;

        if (ok)
        {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl (fd, FS_IOC_SETFLAGS, &flags) == 0;
        }

        ::close (fd);
        return ok;
    }

    juce::File folder;
    bool usedPermissions = false, usedImmutable = false, effective = false;
};

/** What a path names, as lstat tells it (a link is not followed): its kind, where a link leads, its
    inode and the moment its status last changed; "missing" for nothing. An entry that is written,
    replaced, moved over or deleted no longer gives the same description. Never opens the entry (a
    pipe would block a read). */
inline juce::String entryOnDisk (const juce::File& file)
{
    struct stat info {};

    if (::lstat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return "missing";

    const auto kind = S_ISREG (info.st_mode)    ? juce::String ("file")
                      : S_ISLNK (info.st_mode)  ? "link to " + file.getNativeLinkedTarget()
                      : S_ISFIFO (info.st_mode) ? juce::String ("pipe")
                      : S_ISDIR (info.st_mode)  ? juce::String ("folder")
                                                : juce::String ("other");

    return kind + ", inode " + juce::String ((juce::int64) info.st_ino) + ", changed "
           + juce::String ((juce::int64) info.st_ctim.tv_sec) + "." + juce::String ((juce::int64) info.st_ctim.tv_nsec);
}

/** Something that takes a user preset's name while a question about the preset is open (another
    instance, the user's file manager, another program), and what the user is told then. */
struct TakenPlaceCase
{
    const char* id;
    /** Puts another entry under `preset`'s name; `another` is a second user preset. */
    std::function<void (const juce::File& preset, const juce::File& another)> takePlace;
    /** What the notice says after the preset's quoted name, before ": nothing was saved." */
    const char* said;
};

inline void PrintTo (const TakenPlaceCase& c, std::ostream* os) { *os << c.id; }

/** Every way the tests put another entry in a user preset file's place. */
inline std::vector<TakenPlaceCase> takenPlaceCases()
{
    return {
        { "DeletedAndSavedAgainByAnotherInstance",
          [] (const juce::File& preset, const juce::File&)
          {
              // Another instance on the same home; its new file may well be given the old one's inode number.
              TimeStretchProcessor other;
              auto& manager = other.getPresetManager();
              const auto name = PresetNames::nameWithoutExtension (preset);
              ASSERT_TRUE (manager.deletePreset (findPreset (manager, name.toUpperCase(), "USER")));
              setHostValue (other, "SlowDownFactor", 3.0f);
              ASSERT_TRUE (succeeded (saveUnder (manager, name)));
              ASSERT_EQ (presetFileValue (preset, "SlowDownFactor"), 3.0);
          },
          "has changed on disk since you were asked" },
        { "ReplacedByALinkToAnotherPreset",
          [] (const juce::File& preset, const juce::File& another)
          {
              ASSERT_TRUE (preset.deleteFile());
              ASSERT_TRUE (another.createSymbolicLink (preset, false));
          },
          "has changed on disk since you were asked" },
        { "ReplacedByAPipe",
          [] (const juce::File& preset, const juce::File&)
          {
              ASSERT_TRUE (preset.deleteFile());
              ASSERT_EQ (::mkfifo (preset.getFullPathName().toRawUTF8(), 0644), 0);
          },
          "has been replaced by something that is not a file" },
    };
}
