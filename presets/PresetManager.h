#pragma once

#include "presets/CategoryList.h"
#include "presets/CategoryScanner.h"
#include "presets/Preset.h"
#include "presets/PresetData.h"
#include "presets/PresetDirectory.h"
#include "presets/PresetDirectoryDelegate.h"
#include "presets/PresetFileWriter.h"
#include "presets/PresetList.h"
#include "presets/PresetParser.h"
#include "presets/PresetReference.h"
#include "presets/PresetRequest.h"
#include "presets/PresetResult.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class DSPKernel;
class PresetManagerDelegate;

//==============================================================================
/**
    The preset library of one processor: every preset entry (the built-in
    DEFAULT, the factory presets, user presets and pack presets), the
    directories that group them, the browser's filter, the current and selected
    entry, favourites, and the flags through which the processor and the editor
    learn that something changed.

    Threads: everything here runs on the message thread, except the flags
    (atomics raised by the parameter listener on whatever thread changes a
    parameter, and by pack installation on the download thread) and
    packInstalled(), which only queues the news. The audio thread never touches
    the manager's entries: the processor's timer calls performUpkeep(), which
    takes over installed packs and scanned categories and does the re-sort.
*/
class PresetManager : public PresetDirectoryDelegate
{
public:
    /** Where the factory presets come from. */
    enum class FactorySource
    {
        archive = 3, ///< the embedded archive
        folder  = 4  ///< one folder per pack in the shared preset folder
    };

    /** The archive bytes must outlive the manager; a null archive gives no factory presets. */
    PresetManager (std::string fileExtension, const void* factoryArchive, size_t factoryArchiveSize,
                   std::string defaultPresetName, std::unique_ptr<PresetParser> parser = std::make_unique<PresetParser>());
    /** Stops the category scan and any download, and waits for them. Message thread. */
    ~PresetManager() override;

    //==============================================================================
    /** Reads every source, adds DEFAULT, scans the user presets, loads the default preset and
        starts the category scan. Message thread; once. */
    void initialise (PresetManagerDelegate& delegate, DSPKernel& kernel, const juce::ValueTree& initialState);

    /** Before initialise: read factory presets from the shared folder under `sharedRoot`. */
    void setFactorySource (FactorySource source, const juce::File& sharedRoot = {});
    /** Before initialise: the encoded picture of the USER directory (must outlive the manager). */
    void setUserImageData (const void* data, size_t size);

    //==============================================================================
    /** Loads an entry into the processor; false for null, the current entry, or an entry that
        is not in this manager's list (one destroyed by a save or delete). An entry whose values
        cannot be had is not loaded either (its file is missing or cannot be read, or its pack is
        not downloaded): the parameters and the current entry stay, its source (the user presets,
        or its pack's folder) is read again from disk, listChanged is raised and takeLoadProblem()
        says what happened. Message thread. */
    virtual bool loadPreset (Preset* preset);

    /** Why the last load was refused, as a sentence naming the preset; empty when there is nothing
        to tell. Taking it clears it. Message thread. */
    juce::String takeLoadProblem();

    /** The entry the user last asked for: the selected entry, or one whose load was refused since
        while it is still listed. Stepping through the list goes on from here. Message thread. */
    Preset* getLastRequestedPreset() const;

    /** Finds the first entry whose name equals `name` upper-cased; loads it, or only marks it
        current and selected. False when there is none. Message thread. */
    bool selectPresetByName (const juce::String& name, bool load);

    //==============================================================================
    /** A host state's preset: the entry it names becomes current and selected, without loading
        (the state brings its values). It is found by where it was listed; a reference by name
        only (an older state) takes a factory, pack or built-in entry of that name before a user
        preset of that name. A preset that is not listed here becomes nobody's row: no entry is
        current or selected, and until an entry becomes current again (a load, a save, another
        restore) the header shows its name and every state names it. False then. Message thread. */
    bool restorePreset (const PresetReference& reference);

    /** The preset a saved state names: the current entry, else the restored preset that is not
        listed here, else "Default" by name. Message thread. */
    PresetReference getStateReference() const;
    /** Where an entry is listed, as a state names it. Message thread. */
    PresetReference referenceOf (const Preset& preset) const;

    /** The name the header shows: the current entry's, else that of a restored preset that is not
        listed here, else "DEFAULT". Message thread. */
    juce::String getShownPresetName() const;
    /** The name of a restored preset that is not listed here (no entry is current); empty when the
        state named an entry, or when an entry has become current since. Message thread. */
    juce::String getUnlistedPresetName() const;
    /** The name SAVE AS offers for a restored preset that is not listed here: the name of its user
        file where the state knows it, so that it is saved again as it was, else its name; empty
        when there is none. Message thread. */
    juce::String getUnlistedPresetSaveName() const;

    /** The entries that the selected directory, categories and search text let through. Message thread. */
    PresetList getFilteredPresets() const;

    //==============================================================================
    /** A request bound to what the user is asking about now. saveNew: a copy of the parameter
        values (name and categories are filled in by the caller). overwrite: the current entry's
        own file, name, categories and a copy of the values; remove: the current entry's own file
        and name. For overwrite and remove the current entry must be a user preset, else the
        request is not valid. Message thread; allocates. */
    PresetRequest makeRequest (PresetRequest::Action action);

    /** Carries out a save request. saveNew: the name must pass PresetNames::checkPresetName and must
        not be the name of a factory, pack or built-in entry; whether a user preset of that name
        exists (in any case, in either user folder) is read from disk now: then nothing is written
        and the answer is "exists" with that preset's file and its fileIdentity (ask the user, then
        send the request again as an overwrite of that file, carrying that identity). A new
        preset's file never replaces one: when another instance saves the name between that check
        and the last step, the answer is "exists" with that file too. overwrite: writes exactly the
        request's own file, whatever its name, while its name still holds the very file the request
        was bound to (PresetRequest::fileIdentity): "gone" when it is missing, or when another
        file, a link, a pipe or a folder has taken its place since. The file is written beside its
        place, synced to the disk and checked, then takes its name in one step, and the folder is
        synced (PresetFileWriter): the old preset is never deleted first, and stays whole where
        that step is refused. A save done whose folder the disk did not confirm is done with a
        sentence that says so. The user presets are read again from disk after every attempt that
        reached the folder. The saved entry becomes current (unmodified) when the parameters still
        hold the values written; when the current entry was written with other values, it is
        marked modified. Message thread. */
    PresetResult savePreset (const PresetRequest& request);

    /** Carries out a remove request: deletes exactly the request's own file, while its name still
        holds the very file the request was bound to ("gone" otherwise, as for an overwrite), and
        the older copy that a preset of the preset folder may have in the title folder. That copy
        is deleted first: when it cannot be, nothing is deleted; when the preset itself then cannot
        be, the answer says that only the copy went. The user presets are read again from disk
        after every attempt, and a preset that is still listed afterwards (a second file whose name
        differs only in case) is answered "failed". When it was the current entry, DEFAULT becomes
        current (marked modified: the parameters stay). Message thread. */
    PresetResult deletePreset (const PresetRequest& request);

    /** Deletes a user entry's own file (as deletePreset (request)); false for anything but a user
        entry of this manager whose file lies in the user folders. Message thread. */
    bool deletePreset (Preset* preset);

    /** Stores the favourite marks through the delegate, merged with what other instances stored:
        marks this instance did not change are taken from the file. Message thread. */
    void saveFavourites();

    /** Marks exactly the entries that a favourites text lists. Message thread. */
    void applyFavourites (const juce::String& favourites);

    /** A pack's package is in place: queues its registration for the message thread and asks
        for a re-sort. Any thread. */
    void packInstalled (PresetDirectory* directory) override;

    /** Replaces the step that puts a written preset file in place (the system's rename that
        replaces its target in one step, PresetFileWriter::renameReplacing). A test hook: tests act
        as a file system that refuses that rename, or damages what it moves. Message thread. */
    void setFileRename (PresetFileWriter::Rename rename);

    /** Replaces the step that gives a new preset's file its name only while the name is free
        (PresetFileWriter::placeWithoutReplacing). A test hook: tests act as a file system on which
        another instance saves a preset of that name between the check and that step. Message thread. */
    void setNewFilePlacement (PresetFileWriter::PlaceNew placeNew);

    /** Replaces the syncs of a written preset file and of its folder (PresetFileWriter::setSync).
        A test hook: tests act as a disk that does not confirm them. Message thread. */
    void setFileSync (PresetFileWriter::Sync sync);

    /** The text put before a package address to make its download address (an http or https
        address; the processor passes the settings file's value). Message thread, before downloads. */
    void setDownloadAddressPrefix (const juce::String& prefix);
    juce::String getDownloadAddressPrefix() const override;
    juce::String getPresetExtension() const override { return juce::String (extension); }

    /** The message thread's share of the work of other threads: registers installed packs,
        applies scanned categories, and when a re-sort is pending sorts the entries, restores
        the favourites and raises listChanged. Called by the processor's timer. */
    void performUpkeep();

    //==============================================================================
    /** The name of the current entry, or empty when there is none. */
    juce::String getCurrentPresetName() const;
    Preset* getCurrentPreset() const noexcept { return currentPreset; }
    Preset* getSelectedPreset() const noexcept { return selectedPreset; }
    /** The built-in DEFAULT entry (null before initialise). */
    Preset* getDefaultPreset() const;

    /** Every entry, in list order. */
    std::vector<Preset*> getPresets() const;
    /** The directories: ALL, USER, FAVOURITES, then the packs. */
    std::vector<PresetDirectory*> getDirectories() const;
    /** The directory of a name, or null. */
    PresetDirectory* findDirectory (const juce::String& name) const;
    PresetDirectory& getUserDirectory() const noexcept { return *userDirectory; }

    juce::String getExtension() const { return juce::String (extension); }
    PresetParser& getParser() const noexcept { return *parser; }
    const juce::ValueTree& getInitialState() const noexcept { return initialState; }
    /** Whether the category scan has ended. */
    bool isCategoryScanFinished() const noexcept { return scanner.isFinished(); }

    /** The user preset file for a name the name rule takes: an existing file of that name in any
        case, else the file of exactly that name in the preset folder; empty when the folder is
        missing or the name fails the name rule. */
    juce::File getUserPresetFile (const juce::String& name) const;

    /** The file on disk now of the user preset of a name, in any case: in the preset folder, else
        in the older title folder; the empty path when there is none. */
    juce::File findUserPresetFile (const juce::String& name) const;

    //==============================================================================
    /** Entry order: DEFAULT first, then by name in code-point order; equal names by directory
        kind (USER before packs), directory name and path, so duplicates always resolve alike. */
    static bool comparePresets (const Preset* a, const Preset* b);
    /** Directory order: by kind, then by name. */
    static bool compareDirectories (const PresetDirectory* a, const PresetDirectory* b);

    //==============================================================================
    std::atomic<bool> modified { false };
    std::atomic<bool> presetChanged { true };
    std::atomic<bool> listChanged { false };
    std::atomic<bool> resortPending { true };

    /** The preset name of the last restored host state. Message thread. */
    juce::String restoredName;

    /** The browser's filter; written by the editor before it asks for the filtered list. Message thread. */
    PresetDirectory* selectedDirectory = nullptr;
    CategoryList selectedCategories;
    juce::String searchText;

protected:
    //==============================================================================
    /** Hooks for products that extend the manager. */
    virtual void attachKernel (DSPKernel& kernel);
    virtual void presetLoaded (Preset& preset, PresetData data);
    virtual void onPresetsScanned();
    virtual void onInitialised();

    void readFactoryArchive();
    void addArchivePreset (int index, PresetDirectory& directory, const juce::String& name);
    void readFactoryFolder();
    /** Lists a pack's preset file (its categories come from the category scan); returns the entry. */
    Preset& addFolderPreset (const juce::File& file, PresetDirectory& directory);
    void registerPackPresets (PresetDirectory& directory);
    void addDefaultPreset();
    void scanUserPresets();
    void addUserPreset (const juce::File& file, const juce::String& name);

private:
    PresetDirectory& addDirectory (std::unique_ptr<PresetDirectory> directory);
    Preset& addPreset (std::unique_ptr<Preset> preset);
    void sortPresets();
    /** The older copy that a preset file of the preset folder may have in the title folder (its
        file name in any case); the empty path for none, and for a file of any other folder. */
    juce::File findOlderCopy (const juce::File& presetFile) const;
    /** The first entry of a name that is not a user preset (factory, pack or built-in), or null. */
    Preset* findProtectedPreset (const juce::String& upperCaseName) const;
    Preset* findUserPreset (const juce::String& upperCaseName) const;
    /** The user entry read from a file, or null. */
    Preset* findUserPresetAt (const juce::File& file) const;
    /** A request bound to an entry's own file as it is now (its FileIdentity; overwrite: with its
        categories and the values now). */
    PresetRequest requestFor (PresetRequest::Action action, const Preset& entry) const;
    /** Whether a request's own file is still the user preset file it was bound to: "gone" (the
        list read again) when it is missing, or when its name now holds another file (another
        inode, or the same one changed since), a link or anything that is not a file; "refused"
        outside the user folders; done with the file otherwise. `nothingDone` ends the sentences
        ("nothing was saved."). */
    PresetResult checkOwnFile (const PresetRequest& request, const juce::String& nothingDone);
    /** savePreset (request) without making the saved entry current. */
    PresetResult writeUserPreset (const PresetRequest& request);
    /** Whether a new preset's name may be written: the name rule, then the names of factory, pack
        and built-in entries; refused with the sentence to show. */
    PresetResult checkName (const PresetRequest& request) const;
    /** An entry's values; the reason, as the end of a sentence, when they cannot be had. */
    juce::String readPresetData (const Preset& preset, PresetData& data) const;
    /** Whether an entry is one its pack's package delivers. */
    bool isAwaitingDownload (const Preset& preset) const;
    /** A load that cannot be made: says why, reads the entry's source again, and keeps the entry
        (while it is listed) as the place the user is at. */
    void refuseLoad (Preset& preset, const juce::String& reason);
    /** The selected entry := preset; a refused load is no longer the last one asked for. */
    void selectPreset (Preset* preset);
    /** The current entry := preset; a restored preset that is not listed is no longer named. */
    void makeCurrent (Preset* preset);
    /** The entry a state's reference names, or null. */
    Preset* findReferenced (const PresetReference& reference) const;
    /** A pack's entries as its folder and description give them now. */
    void rereadPackFolder (PresetDirectory& pack);
    /** Destroys the entries a predicate picks; a current or selected one is replaced by DEFAULT. */
    void eraseEntries (const std::function<bool (const Preset&)>& doomed);
    /** Whether the parameters now hold the values of a state (as a preset file would store them). */
    bool holdsValues (const juce::ValueTree& values);
    /** Reads the user presets again and tells the editor to fetch its list. */
    void rereadUserPresets();
    juce::String readArchiveEntry (int index) const;
    void applyScannedCategories();
    /** The re-sort flag (read and cleared first) and the packs installed until then. */
    struct InstalledPacks
    {
        bool pending = false;
        std::vector<PresetDirectory*> packs;
    };

    InstalledPacks takeInstalledPacks();
    bool owns (const Preset* preset) const;
    juce::StringArray getFavouriteKeys() const;

    std::unique_ptr<PresetParser> parser;
    std::string extension;
    std::string defaultName;
    const void* archiveData;
    size_t archiveSize;
    const void* userImageData = nullptr;
    size_t userImageSize = 0;
    FactorySource factorySource = FactorySource::archive;
    juce::File sharedRoot;
    juce::String downloadPrefix;

    PresetManagerDelegate* delegate = nullptr;
    juce::ValueTree initialState;

    std::vector<std::unique_ptr<PresetDirectory>> directories;
    std::vector<std::unique_ptr<Preset>> entries;
    PresetDirectory* userDirectory = nullptr;
    Preset* currentPreset = nullptr;
    Preset* selectedPreset = nullptr;
    /** The preset a restored state named when no entry here is that preset (name empty: none). */
    PresetReference unlistedRestore;

    std::unique_ptr<juce::MemoryInputStream> archiveStream;
    std::unique_ptr<juce::ZipFile> archiveReader;

    /** Favourite marks as this instance last read or stored them, and lines to drop at the next store. */
    juce::StringArray favouritesBaseline;
    juce::StringArray favouritesToDrop;

    std::mutex installedLock;
    std::vector<PresetDirectory*> installedPacks;

    juce::String loadProblem;
    /** The entry of the last refused load (by name and directory: entries may be made again). */
    juce::String refusedName;
    PresetDirectory* refusedOwner = nullptr;

    PresetFileWriter fileWriter;

    CategoryScanner scanner;
    uint64_t scanStartSerial = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
