#include "presets/PresetManager.h"

#include "engine/ParameterList.h"
#include "engine/PresetManagerDelegate.h"
#include "presets/PresetFolders.h"
#include "presets/PresetNames.h"

#include <algorithm>
#include <utility>

namespace
{
const char* const presetsFolderName = "Presets";

/** The (directory, name) lines of a favourites text; lines that do not split into exactly two parts are left out. */
juce::StringArray parseFavourites (const juce::String& text)
{
    juce::StringArray lines, keys;
    lines.addTokens (text, "\n", "");

    for (const auto& line : lines)
    {
        juce::StringArray parts;
        parts.addTokens (line, "/", "");

        if (parts.size() == 2)
            keys.addIfNotAlreadyThere (parts[0] + "/" + parts[1]);
    }

    return keys;
}

/** The files with the extension directly in a folder, in name order. */
juce::Array<juce::File> presetFilesIn (const juce::File& folder, const juce::String& extension)
{
    auto files = folder.findChildFiles (juce::File::findFiles, false, "*." + extension);
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
               { return a.getFullPathName().compare (b.getFullPathName()) < 0; });
    return files;
}

/** A preset's name as the messages to the user show it: in double quotes. */
juce::String quoted (const juce::String& name)
{
    return "\"" + name + "\"";
}

/** Whether an entry's path names a file that is there. */
bool hasFile (const Preset& preset)
{
    return preset.getPath().isNotEmpty() && juce::File (preset.getPath()).existsAsFile();
}

/** Removes everything up to and including the first "/" (nothing when there is none). */
juce::String afterFirstSlash (const juce::String& text)
{
    const auto slash = text.indexOfChar ('/');
    return slash < 0 ? text : text.substring (slash + 1);
}
} // namespace

//==============================================================================
PresetManager::PresetManager (std::string fileExtension, const void* factoryArchive, size_t factoryArchiveSize,
                              std::string defaultPresetName, std::unique_ptr<PresetParser> parserToUse)
    : parser (std::move (parserToUse)),
      extension (std::move (fileExtension)),
      defaultName (std::move (defaultPresetName)),
      archiveData (factoryArchive),
      archiveSize (factoryArchiveSize),
      sharedRoot (PresetFolders::getDefaultSharedRoot())
{
    if (parser == nullptr)
        parser = std::make_unique<PresetParser>();

    auto user = std::make_unique<PresetDirectory> (DirectoryKind::user, "USER");
    auto all = std::make_unique<PresetDirectory> (DirectoryKind::all, "ALL");
    auto favourites = std::make_unique<PresetDirectory> (DirectoryKind::favourites, "FAVOURITES");
    userDirectory = user.get();

    directories.push_back (std::move (all));
    directories.push_back (std::move (favourites));
    directories.push_back (std::move (user));
}

PresetManager::~PresetManager()
{
    scanner.stop();

    // Downloads first: their threads report to this manager.
    for (auto& directory : directories)
        directory->cancelDownload();

    {
        const std::lock_guard<std::mutex> lock (installedLock);
        installedPacks.clear();
    }

    currentPreset = selectedPreset = nullptr;
    entries.clear();
    directories.clear();
    archiveReader.reset();
    archiveStream.reset();
    parser.reset();
}

void PresetManager::setFactorySource (FactorySource source, const juce::File& root)
{
    factorySource = source;

    if (root != juce::File())
        sharedRoot = root;
}

void PresetManager::setUserImageData (const void* data, size_t size)
{
    userImageData = data;
    userImageSize = size;
}

void PresetManager::attachKernel (DSPKernel&) {}
void PresetManager::presetLoaded (Preset&, PresetData) {}
void PresetManager::onPresetsScanned() {}
void PresetManager::onInitialised() {}

//==============================================================================
void PresetManager::initialise (PresetManagerDelegate& delegateToUse, DSPKernel& kernel, const juce::ValueTree& state)
{
    delegate = &delegateToUse;
    initialState = state;
    attachKernel (kernel);

    if (factorySource == FactorySource::archive)
    {
        if (archiveData != nullptr && archiveSize > 0)
        {
            archiveStream = std::make_unique<juce::MemoryInputStream> (archiveData, archiveSize, false);
            archiveReader = std::make_unique<juce::ZipFile> (*archiveStream);
        }

        readFactoryArchive();
    }
    else
    {
        readFactoryFolder();
    }

    addDefaultPreset();
    scanUserPresets();
    onPresetsScanned();
    onInitialised();

    auto& userInfo = userDirectory->getPackInfo();
    userInfo.packName = "User Presets";
    userInfo.description = "Your own amazing presets!";

    if (userImageData != nullptr && userImageSize > 0)
        userDirectory->setImage (juce::ImageFileFormat::loadFrom (userImageData, userImageSize));

    if (! defaultName.empty())
        selectPresetByName (defaultName, true);

    std::vector<CategoryScanner::Job> jobs;

    for (const auto& entry : entries)
    {
        jobs.push_back ({ entry->getPath(), entry->getSource() == PresetSource::archive });
        scanStartSerial = std::max (scanStartSerial, entry->getSerial());
    }

    scanner.start (std::move (jobs));
}

//==============================================================================
PresetDirectory& PresetManager::addDirectory (std::unique_ptr<PresetDirectory> directory)
{
    directory->setDelegate (this);
    directories.push_back (std::move (directory));
    return *directories.back();
}

Preset& PresetManager::addPreset (std::unique_ptr<Preset> preset)
{
    entries.push_back (std::move (preset));
    return *entries.back();
}

juce::String PresetManager::readArchiveEntry (int index) const
{
    if (archiveReader == nullptr)
        return {};

    const auto* entry = archiveReader->getEntry (index);

    if (entry == nullptr || entry->uncompressedSize > PresetParser::maxFileBytes)
        return {};

    const std::unique_ptr<juce::InputStream> in (archiveReader->createStreamForEntry (index));

    if (in == nullptr)
        return {};

    juce::MemoryBlock bytes;

    if (in->readIntoMemoryBlock (bytes, PresetParser::maxFileBytes + 1) > (size_t) PresetParser::maxFileBytes)
        return {};

    return juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize());
}

void PresetManager::readFactoryArchive()
{
    if (archiveReader == nullptr)
        return;

    PresetDirectory* pack = nullptr;
    const juce::String ext (extension);

    for (int i = 0; i < archiveReader->getNumEntries(); ++i)
    {
        const auto name = archiveReader->getEntry (i)->filename;

        if (name == "Presets/")
            continue;

        if (name.endsWithChar ('/'))
        {
            const auto directoryName = afterFirstSlash (name.dropLastCharacters (1).toUpperCase());
            pack = &addDirectory (std::make_unique<PresetDirectory> (DirectoryKind::pack, directoryName));
            continue;
        }

        // A file before any folder has no pack to belong to.
        if (pack == nullptr)
            continue;

        if (ext.isEmpty() || name.contains (ext))
        {
            auto presetName = name.length() > ext.length() + 1 ? name.dropLastCharacters (ext.length() + 1) : juce::String();
            presetName = afterFirstSlash (afterFirstSlash (presetName));
            addArchivePreset (i, *pack, presetName.toUpperCase());
        }
        else if (name.contains ("packInfo.plist"))
        {
            const auto document = PresetParser::parseText (readArchiveEntry (i));
            pack->setPackInfo (parser->readPackInfo (document.get()));
            registerPackPresets (*pack);
        }
        else if (name.contains ("packImage.png"))
        {
            if (const std::unique_ptr<juce::InputStream> in (archiveReader->createStreamForEntry (i)); in != nullptr)
                pack->setImage (juce::ImageFileFormat::loadFrom (*in));
        }
    }
}

void PresetManager::addArchivePreset (int index, PresetDirectory& directory, const juce::String& name)
{
    const auto document = PresetParser::parseText (readArchiveEntry (index));
    auto& preset = addPreset (std::make_unique<Preset> (name, directory, juce::StringArray { directory.getName() },
                                                        PresetParser::readCategories (document.get()), PresetSource::archive));
    preset.setArchiveIndex (index);
}

void PresetManager::readFactoryFolder()
{
    const auto folder = PresetFolders::getSharedPresetFolder (sharedRoot, presetsFolderName);

    if (folder == juce::File() || ! folder.isDirectory())
        return;

    auto packFolders = folder.findChildFiles (juce::File::findDirectories, false, "*");
    std::sort (packFolders.begin(), packFolders.end());

    for (const auto& packFolder : packFolders)
    {
        auto& pack = addDirectory (std::make_unique<PresetDirectory> (packFolder));

        for (const auto& file : presetFilesIn (packFolder, juce::String (extension)))
            addFolderPreset (file, pack);

        if (const auto info = packFolder.getChildFile ("packInfo.plist"); info.existsAsFile())
        {
            const auto document = PresetParser::parseFile (info);
            pack.setPackInfo (parser->readPackInfo (document.get()));
            registerPackPresets (pack);
        }

        if (const auto image = packFolder.getChildFile ("packImage.png"); image.existsAsFile())
            pack.setImage (juce::ImageFileFormat::loadFrom (image));
    }
}

Preset& PresetManager::addFolderPreset (const juce::File& file, PresetDirectory& directory)
{
    auto& preset = addPreset (std::make_unique<Preset> (PresetNames::nameWithoutExtension (file).toUpperCase(), directory,
                                                        juce::StringArray { directory.getName() }, CategoryList(),
                                                        PresetSource::folder));
    preset.setPath (file.getFullPathName());
    return preset;
}

void PresetManager::registerPackPresets (PresetDirectory& directory)
{
    const auto packFolder = directory.getPackFolder();

    for (const auto& listedName : directory.getPackInfo().packPresetNames)
    {
        // A listed name becomes a file name: it must not lead out of the pack folder.
        if (! PresetNames::isSafeName (listedName + "." + juce::String (extension)))
            continue;

        const auto fileName = listedName + "." + juce::String (extension);
        const auto existing = PresetNames::findFileIgnoringCase (packFolder, fileName);
        const auto file = packFolder == juce::File() ? juce::File()
                                                      : (existing != juce::File() ? existing : PresetNames::childFile (packFolder, fileName));
        Preset* found = nullptr;

        for (const auto& entry : entries)
            if (&entry->getOwner() == &directory && entry->getName() == listedName)
                found = entry.get();

        if (found != nullptr)
        {
            found->setPath (file.getFullPathName());
            continue;
        }

        auto& preset = addPreset (std::make_unique<Preset> (listedName, directory, juce::StringArray { directory.getName() },
                                                            CategoryList(), PresetSource::folder));
        preset.setPath (file != juce::File() && file.existsAsFile() ? file.getFullPathName() : juce::String());
    }
}

void PresetManager::addDefaultPreset()
{
    std::stable_sort (directories.begin(), directories.end(),
                      [] (const auto& a, const auto& b) { return compareDirectories (a.get(), b.get()); });
    sortPresets();

    entries.insert (entries.begin(), Preset::makeBuiltIn ("DEFAULT", *directories.front()));
}

void PresetManager::scanUserPresets()
{
    // Entries are about to be destroyed: the current and selected entries are found again by their
    // own file afterwards (another file of the same name, such as an older copy, is another preset).
    const auto userFileOf = [] (const Preset* p) { return p != nullptr && p->getSource() == PresetSource::user ? p->getPath() : juce::String(); };
    const auto currentFile = userFileOf (currentPreset);
    const auto selectedFile = userFileOf (selectedPreset);

    if (currentFile.isNotEmpty())
        currentPreset = nullptr;

    if (selectedFile.isNotEmpty())
        selectedPreset = nullptr;

    entries.erase (std::remove_if (entries.begin(), entries.end(),
                                   [] (const auto& p) { return p->getSource() == PresetSource::user; }),
                   entries.end());

    const auto refind = [this] (const juce::String& path) { return findUserPresetAt (juce::File (path)); };

    const auto folder = PresetFolders::getUserPresetFolder (presetsFolderName);

    if (folder != juce::File() && folder.isDirectory())
    {
        // Saves write beside their preset, in either folder (an older preset is replaced where it is).
        PresetFileWriter::removeAbandonedFiles (folder);
        PresetFileWriter::removeAbandonedFiles (PresetFolders::getUserPresetFolder());
        const juce::String ext (extension);
        juce::StringArray names;

        for (const auto& file : presetFilesIn (folder, ext))
        {
            const auto name = PresetNames::nameWithoutExtension (file).toUpperCase();
            names.add (name);
            addUserPreset (file, name);
        }

        for (const auto& file : presetFilesIn (PresetFolders::getUserPresetFolder(), ext))
        {
            const auto name = PresetNames::nameWithoutExtension (file).toUpperCase();

            if (! names.contains (name))
                addUserPreset (file, name);
        }

        sortPresets();

        if (delegate != nullptr)
            delegate->restoreFavourites();
    }

    // A current or selected user preset whose file is no longer listed leaves DEFAULT in its place,
    // so that nothing is saved back onto it; the parameters are still its values: they count as modified.
    if (currentFile.isNotEmpty())
    {
        currentPreset = refind (currentFile);

        if (currentPreset == nullptr)
        {
            currentPreset = getDefaultPreset();
            modified = true;
            presetChanged = true;
        }
    }

    if (selectedFile.isNotEmpty())
    {
        selectedPreset = refind (selectedFile);

        if (selectedPreset == nullptr)
            selectedPreset = getDefaultPreset();
    }
}

void PresetManager::addUserPreset (const juce::File& file, const juce::String& name)
{
    const auto document = PresetParser::parseFile (file);
    auto& preset = addPreset (std::make_unique<Preset> (name, *userDirectory, juce::StringArray { userDirectory->getName() },
                                                        PresetParser::readCategories (document.get()), PresetSource::user));
    preset.setPath (file.getFullPathName());
}

void PresetManager::sortPresets()
{
    std::stable_sort (entries.begin(), entries.end(),
                      [] (const auto& a, const auto& b) { return comparePresets (a.get(), b.get()); });
}

bool PresetManager::comparePresets (const Preset* a, const Preset* b)
{
    const auto aBuiltIn = a->getSource() == PresetSource::builtIn;
    const auto bBuiltIn = b->getSource() == PresetSource::builtIn;

    if (aBuiltIn != bBuiltIn)
        return aBuiltIn;

    if (const auto byName = a->getName().compare (b->getName()); byName != 0)
        return byName < 0;

    const auto& ownerA = a->getOwner();
    const auto& ownerB = b->getOwner();

    if (ownerA.getKind() != ownerB.getKind())
        return ownerA.getKind() < ownerB.getKind();

    if (const auto byOwner = ownerA.getName().compare (ownerB.getName()); byOwner != 0)
        return byOwner < 0;

    return a->getPath().compare (b->getPath()) < 0;
}

bool PresetManager::compareDirectories (const PresetDirectory* a, const PresetDirectory* b)
{
    if (a->getKind() != b->getKind())
        return a->getKind() < b->getKind();

    return a->getName().compare (b->getName()) < 0;
}

//==============================================================================
bool PresetManager::loadPreset (Preset* preset)
{
    // Only an entry of this manager's own list: a list held across a save or delete (which
    // recreate the user entries) may hand back one that no longer exists.
    if (preset == nullptr || delegate == nullptr || ! owns (preset))
        return false;

    // Asking for the loaded entry again loads nothing. (The browser does so itself when it shows
    // the current entry again after a refused load: the refused one stays the last asked for.)
    if (preset == currentPreset)
    {
        selectedPreset = preset;
        return false;
    }

    PresetData data;

    if (const auto problem = readPresetData (*preset, data); problem.isNotEmpty())
    {
        refuseLoad (*preset, problem);
        return false;
    }

    selectPreset (preset);
    delegate->applyPresetState (data.state);
    modified = false;
    presetChanged = true;
    presetLoaded (*preset, std::move (data));
    makeCurrent (selectedPreset);
    return true;
}

juce::String PresetManager::readPresetData (const Preset& preset, PresetData& data) const
{
    auto& parameters = *delegate->getParameterList();

    switch (preset.getSource())
    {
        case PresetSource::user:
        case PresetSource::folder:
        {
            // The file may have gone since the list was read (another instance, the user's file
            // manager), or never have come (a pack not downloaded): nothing is loaded under its name.
            if (! hasFile (preset))
                return isAwaitingDownload (preset) ? "it comes with the pack " + preset.getOwner().getName() + ", which is not downloaded."
                                                   : juce::String ("its file is missing.");

            const auto document = PresetParser::parseFile (juce::File (preset.getPath()));

            if (! PresetParser::isPresetDocument (document.get()))
                return "its file cannot be read.";

            data = parser->readPreset (initialState, document.get(), parameters);
            break;
        }

        case PresetSource::archive:
        {
            const auto document = PresetParser::parseText (readArchiveEntry (preset.getArchiveIndex()));
            data = parser->readPreset (initialState, document.get(), parameters);
            break;
        }

        case PresetSource::builtIn:
            data.state = initialState.createCopy();
            break;
    }

    return {};
}

bool PresetManager::isAwaitingDownload (const Preset& preset) const
{
    return preset.getSource() == PresetSource::folder && preset.getOwner().getPackInfo().packPresetNames.contains (preset.getName());
}

void PresetManager::refuseLoad (Preset& preset, const juce::String& reason)
{
    const auto name = preset.getName();
    auto& owner = preset.getOwner();
    loadProblem = quoted (name) + " could not be loaded: " + reason;

    // The list as it is on disk now; the entry may go with it (its reference dies here).
    if (preset.getSource() == PresetSource::user)
        scanUserPresets();
    else
        rereadPackFolder (owner);

    listChanged = true;

    // While it is still listed (a file that cannot be read, a pack not downloaded), stepping
    // through the list goes on from there, past it.
    refusedName = name;
    refusedOwner = &owner;
}

void PresetManager::selectPreset (Preset* preset)
{
    selectedPreset = preset;
    refusedOwner = nullptr;
    refusedName.clear();
}

Preset* PresetManager::getLastRequestedPreset() const
{
    if (refusedOwner != nullptr)
        for (const auto& entry : entries)
            if (&entry->getOwner() == refusedOwner && entry->getName() == refusedName)
                return entry.get();

    return selectedPreset;
}

void PresetManager::rereadPackFolder (PresetDirectory& pack)
{
    // Files that went leave the list, unless the pack's description lists them: those stay,
    // to come with the pack's next download.
    const auto& listed = pack.getPackInfo().packPresetNames;
    eraseEntries ([&] (const Preset& p)
                  { return &p.getOwner() == &pack && p.getSource() == PresetSource::folder && ! hasFile (p) && ! listed.contains (p.getName()); });

    if (pack.getPath().isNotEmpty())
    {
        const juce::File folder (pack.getPath());

        for (const auto& file : presetFilesIn (folder, juce::String (extension)))
        {
            const auto known = std::any_of (entries.begin(), entries.end(), [&] (const auto& p)
                                            { return &p->getOwner() == &pack && p->getPath() == file.getFullPathName(); });

            // Read as the category scan reads files at start-up, which has passed for this one.
            if (! known)
                addFolderPreset (file, pack).setCategories (PresetParser::readCategories (PresetParser::parseFile (file).get()));
        }
    }

    registerPackPresets (pack);
    sortPresets();

    if (delegate != nullptr)
        delegate->restoreFavourites();
}

void PresetManager::eraseEntries (const std::function<bool (const Preset&)>& doomed)
{
    // The current and selected entries must not dangle: DEFAULT takes their place, and the
    // parameters, which stay, count as changed.
    if (currentPreset != nullptr && doomed (*currentPreset))
    {
        currentPreset = getDefaultPreset();
        modified = true;
        presetChanged = true;
    }

    if (selectedPreset != nullptr && doomed (*selectedPreset))
        selectedPreset = getDefaultPreset();

    entries.erase (std::remove_if (entries.begin(), entries.end(), [&] (const auto& p) { return doomed (*p); }), entries.end());
}

juce::String PresetManager::takeLoadProblem()
{
    return std::exchange (loadProblem, {});
}

bool PresetManager::selectPresetByName (const juce::String& name, bool load)
{
    const auto wanted = name.toUpperCase();

    for (const auto& entry : entries)
    {
        if (entry->getName() != wanted)
            continue;

        if (load)
        {
            loadPreset (entry.get());
        }
        else
        {
            selectPreset (entry.get());
            makeCurrent (entry.get());
        }

        return true;
    }

    return false;
}

void PresetManager::makeCurrent (Preset* preset)
{
    currentPreset = preset;

    if (preset != nullptr)
        unlistedRestore = {};
}

//==============================================================================
PresetReference PresetManager::referenceOf (const Preset& preset) const
{
    using Source = PresetReference::Source;
    PresetReference reference;
    reference.name = preset.getName();

    switch (preset.getSource())
    {
        case PresetSource::builtIn:
            reference.source = Source::builtIn;
            break;

        case PresetSource::archive:
            reference.source = Source::factory;
            reference.pack = preset.getOwner().getName();

            if (archiveReader != nullptr)
                if (const auto* entry = archiveReader->getEntry (preset.getArchiveIndex()))
                    reference.file = entry->filename.fromLastOccurrenceOf ("/", false, false);

            break;

        case PresetSource::folder:
            reference.source = Source::pack;
            reference.pack = preset.getOwner().getName();
            // A preset that its pack's download brings has no file yet: named as its file will be.
            reference.file = hasFile (preset) ? juce::File (preset.getPath()).getFileName()
                                              : preset.getName() + "." + juce::String (extension);
            break;

        case PresetSource::user:
            reference.source = Source::user;
            reference.file = juce::File (preset.getPath()).getFileName();
            break;
    }

    return reference;
}

Preset* PresetManager::findReferenced (const PresetReference& reference) const
{
    using Source = PresetReference::Source;
    const auto wanted = reference.name.toUpperCase();

    // "Default" is what a state names when no preset was current; a state that names none is the same.
    if (wanted.isEmpty())
        return getDefaultPreset();

    if (reference.source == Source::nameOnly)
    {
        // An older state names its preset only. The name rule never let a new user preset take the
        // name of a factory, pack or built-in entry: such a name is that entry's, even where a user
        // file of the same name was made by hand.
        if (auto* entry = findProtectedPreset (wanted))
            return entry;

        return findUserPreset (wanted);
    }

    for (const auto& entry : entries)
        if (referenceOf (*entry).sameEntry (reference))
            return entry.get();

    for (const auto& entry : entries)
    {
        // A factory preset whose pack or file another version of the archive names otherwise is still
        // the factory preset of that name (no user preset can take it).
        if (reference.source == Source::factory && entry->getSource() == PresetSource::archive && entry->getName() == wanted)
            return entry.get();

        // A pack preset that its pack's download brings, not downloaded here: its row in that pack.
        if (reference.source == Source::pack && entry->getSource() == PresetSource::folder && ! hasFile (*entry)
            && entry->getOwner().getName() == reference.pack && entry->getName() == wanted)
            return entry.get();
    }

    return nullptr;
}

bool PresetManager::restorePreset (const PresetReference& reference)
{
    if (auto* entry = findReferenced (reference))
    {
        selectPreset (entry);
        makeCurrent (entry);
        return true;
    }

    // Not listed here (deleted since, or made on another machine): nobody's row. Nothing may be
    // saved onto or deleted as another preset, and the project keeps naming its own.
    selectPreset (nullptr);
    currentPreset = nullptr;
    unlistedRestore = reference;
    return false;
}

PresetReference PresetManager::getStateReference() const
{
    if (currentPreset != nullptr)
        return referenceOf (*currentPreset);

    if (unlistedRestore.name.isNotEmpty())
        return unlistedRestore;

    PresetReference none;
    none.name = juce::String (defaultName);
    return none;
}

juce::String PresetManager::getShownPresetName() const
{
    if (currentPreset != nullptr)
        return currentPreset->getName();

    if (const auto unlisted = getUnlistedPresetName(); unlisted.isNotEmpty())
        return unlisted;

    return juce::String (defaultName).toUpperCase();
}

juce::String PresetManager::getUnlistedPresetSaveName() const
{
    if (currentPreset != nullptr || unlistedRestore.name.isEmpty())
        return {};

    // Saved again as it was on disk, where the state knows its file: "Gamma", not "GAMMA".
    if (unlistedRestore.source == PresetReference::Source::user && unlistedRestore.file.isNotEmpty())
        if (const auto fileName = unlistedRestore.file.upToLastOccurrenceOf ("." + juce::String (extension), false, true);
            fileName.toUpperCase() == unlistedRestore.name.toUpperCase())
            return fileName;

    return unlistedRestore.name.toUpperCase();
}

juce::String PresetManager::getUnlistedPresetName() const
{
    // Shown as every listed name is: upper-case.
    return currentPreset == nullptr ? unlistedRestore.name.toUpperCase() : juce::String();
}

PresetList PresetManager::getFilteredPresets() const
{
    const auto directoryName = selectedDirectory != nullptr ? selectedDirectory->getName() : juce::String ("ALL");
    const auto search = searchText.toLowerCase();
    PresetList list;

    for (const auto& entry : entries)
    {
        if (! entry->isInGroup (directoryName))
            continue;

        if (! selectedCategories.empty())
        {
            const auto& categories = entry->getCategories();
            const auto matches = std::any_of (selectedCategories.begin(), selectedCategories.end(), [&] (const auto& c)
                                              { return std::find (categories.begin(), categories.end(), c) != categories.end(); });

            if (! matches)
                continue;
        }

        if (search.isNotEmpty() && ! entry->getName().toLowerCase().contains (search))
            continue;

        list.push_back (entry.get());
    }

    return list;
}

//==============================================================================
juce::File PresetManager::getUserPresetFile (const juce::String& name) const
{
    if (! PresetNames::isValidPresetName (name, juce::String (defaultName)))
        return {};

    const auto folder = PresetFolders::getUserPresetFolder (presetsFolderName);

    if (folder == juce::File() || ! folder.isDirectory())
        return {};

    // On a file system that tells case apart, "MY PAD" must still reach "My Pad.tsprs".
    const auto fileName = name + "." + juce::String (extension);
    const auto existing = PresetNames::findFileIgnoringCase (folder, fileName);
    return existing != juce::File() ? existing : PresetNames::childFile (folder, fileName);
}

juce::File PresetManager::findUserPresetFile (const juce::String& name) const
{
    const auto fileName = name + "." + juce::String (extension);

    for (const auto& folder : { PresetFolders::getUserPresetFolder (presetsFolderName), PresetFolders::getUserPresetFolder() })
    {
        const auto file = PresetNames::findFileIgnoringCase (folder, fileName);

        if (file != juce::File() && PresetNames::isDirectChildOf (file, folder))
            return file;
    }

    return {};
}

Preset* PresetManager::findProtectedPreset (const juce::String& upperCaseName) const
{
    for (const auto& entry : entries)
        if (entry->getSource() != PresetSource::user && entry->getName() == upperCaseName)
            return entry.get();

    return nullptr;
}

Preset* PresetManager::findUserPresetAt (const juce::File& file) const
{
    for (const auto& entry : entries)
        if (entry->getSource() == PresetSource::user && file != juce::File() && juce::File (entry->getPath()) == file)
            return entry.get();

    return nullptr;
}

Preset* PresetManager::findUserPreset (const juce::String& upperCaseName) const
{
    for (const auto& entry : entries)
        if (entry->getSource() == PresetSource::user && entry->getName() == upperCaseName)
            return entry.get();

    return nullptr;
}

bool PresetManager::holdsValues (const juce::ValueTree& values)
{
    if (delegate == nullptr || ! values.isValid())
        return false;

    // Compared as a preset file stores them: the parameters' values, nothing else of the tree.
    auto& parameters = *delegate->getParameterList();
    const auto wanted = parser->writePreset (values, parameters, {});
    const auto now = parser->writePreset (delegate->copyState(), parameters, {});
    return wanted != nullptr && now != nullptr && wanted->isEquivalentTo (now.get(), false);
}

void PresetManager::rereadUserPresets()
{
    scanUserPresets();
    listChanged = true;
}

PresetRequest PresetManager::makeRequest (PresetRequest::Action action)
{
    if (action != PresetRequest::Action::saveNew)
    {
        if (currentPreset == nullptr || currentPreset->getSource() != PresetSource::user)
        {
            PresetRequest nothing;
            nothing.action = action;
            return nothing;
        }

        return requestFor (action, *currentPreset);
    }

    PresetRequest request;

    if (delegate != nullptr)
        request.values = delegate->copyState();

    return request;
}

PresetRequest PresetManager::requestFor (PresetRequest::Action action, const Preset& entry) const
{
    // Bound to the entry's own file, whatever its name: a listed preset can always be replaced or
    // deleted through the file its row was read from, and through no other. The file is recorded as
    // it is now, so that one put under its name before the answer is not taken for it.
    PresetRequest request;
    request.action = action;
    request.name = entry.getName();
    request.file = juce::File (entry.getPath());
    request.fileIdentity = FileIdentity::of (request.file);

    if (action == PresetRequest::Action::overwrite)
    {
        request.categories = entry.getCategories();

        if (delegate != nullptr)
            request.values = delegate->copyState();
    }

    return request;
}

PresetResult PresetManager::checkOwnFile (const PresetRequest& request, const juce::String& nothingDone)
{
    using Status = PresetResult::Status;
    using Kind = FileIdentity::Kind;
    const auto shown = quoted (request.name.toUpperCase());
    const auto& file = request.file;
    const auto now = FileIdentity::of (file);

    if (now.getKind() == Kind::missing)
    {
        rereadUserPresets();
        return PresetResult::problem (Status::gone, shown + " is no longer there: " + nothingDone);
    }

    const auto inUserFolders = PresetNames::isDirectChildOf (file, PresetFolders::getUserPresetFolder (presetsFolderName))
                               || PresetNames::isDirectChildOf (file, PresetFolders::getUserPresetFolder());

    if (! inUserFolders || ! file.hasFileExtension (juce::String (extension)))
        return PresetResult::problem (Status::refused, shown + " is not one of your presets: " + nothingDone);

    // Only the very file the user was asked about: a preset saved again under the name (another
    // inode), a link or anything else put in its place since is another file, and is left alone.
    // (A preset that is itself a link, and still the same link, is its own file: replacing or
    // deleting it touches the link, never what it leads to.)
    const auto sameFile = now == request.fileIdentity && (now.isRegularFile() || now.getKind() == Kind::symbolicLink);

    if (! sameFile)
    {
        rereadUserPresets();

        if (now.getKind() == Kind::other)
            return PresetResult::problem (Status::gone, shown + " has been replaced by something that is not a file: " + nothingDone);

        return PresetResult::problem (Status::gone, shown + " has changed on disk since you were asked: " + nothingDone);
    }

    return PresetResult::done (file);
}

PresetResult PresetManager::checkName (const PresetRequest& request) const
{
    const auto shown = quoted (request.name.toUpperCase());
    auto reason = PresetNames::checkPresetName (request.name, juce::String (defaultName));

    if (reason.isEmpty())
        if (const auto* other = findProtectedPreset (request.name.toUpperCase()))
            reason = shown + " is a preset of " + other->getOwner().getName() + ": choose another name.";

    if (reason.isEmpty())
        return PresetResult::done();

    return PresetResult::problem (PresetResult::Status::refused, reason);
}

PresetResult PresetManager::writeUserPreset (const PresetRequest& request)
{
    using Status = PresetResult::Status;
    jassert (request.action != PresetRequest::Action::remove);
    const auto shown = quoted (request.name.toUpperCase());

    if (request.action == PresetRequest::Action::remove || delegate == nullptr || ! request.values.isValid())
        return PresetResult::problem (Status::failed, shown + " was not saved: there were no values to save.");

    // The user is asked about the preset file found; the question is bound to that file as it is
    // now. A pipe, a folder or the like under the name is no preset to ask about.
    const auto existsAlready = [this, &shown] (const juce::File& existing)
    {
        rereadUserPresets();
        const auto identity = FileIdentity::of (existing);

        if (identity.getKind() == FileIdentity::Kind::other)
            return PresetResult::problem (Status::failed, shown + " was not saved: its place in the preset folder is taken.");

        auto answer = PresetResult::problem (Status::exists, shown + " exists already.", existing);
        answer.fileIdentity = identity;
        return answer;
    };

    juce::File file;

    if (request.action == PresetRequest::Action::overwrite)
    {
        // The preset's own file, as it is on disk now; its name is not judged again: whatever made
        // it (the user's file manager, an older rule), a listed preset can be replaced.
        const auto own = checkOwnFile (request, "nothing was saved.");

        if (! own.succeeded())
            return own;

        file = own.file;
    }
    else
    {
        if (const auto refused = checkName (request); ! refused.succeeded())
            return refused;

        const auto folder = PresetFolders::getUserPresetFolder (presetsFolderName);

        if (folder == juce::File() || ! folder.isDirectory())
        {
            rereadUserPresets();
            return PresetResult::problem (Status::failed, shown + " was not saved: the preset folder cannot be found or made.");
        }

        // Whether the preset exists is read from disk now: another instance, or the user, may have
        // made it since this list was read. The question that follows is bound to that file.
        if (const auto existing = findUserPresetFile (request.name); existing != juce::File())
            return existsAlready (existing);

        file = getUserPresetFile (request.name);

        if (file == juce::File() || file.isDirectory())
        {
            rereadUserPresets();
            return PresetResult::problem (Status::failed, shown + " was not saved: its place in the preset folder is taken.");
        }
    }

    using Written = PresetFileWriter::Outcome::Status;
    const auto element = parser->writePreset (request.values, *delegate->getParameterList(), request.categories);
    const auto written = fileWriter.write (file, element->toString (PresetParser::getFileFormat()),
                                           request.action == PresetRequest::Action::overwrite ? PresetFileWriter::Mode::replace
                                                                                              : PresetFileWriter::Mode::keepExisting);

    // A new preset's name taken since it was checked (another instance saved it meanwhile): that
    // preset is kept, and the user is asked, as for any name that exists.
    if (written.status == Written::nameTaken)
        return existsAlready (file);

    if (written.status != Written::written && written.status != Written::unconfirmed)
    {
        rereadUserPresets();
        return PresetResult::problem (Status::failed, shown + (written.status == Written::damaged ? " was saved, but " : " was not saved: ")
                                                          + written.reason);
    }

    // An older copy of the preset in the title folder would be listed again, with its old
    // values, once this one is deleted.
    if (const auto older = findOlderCopy (file); older.existsAsFile())
        older.deleteFile();

    rereadUserPresets();
    auto saved = PresetResult::done (file);

    // Saved, and in place for every program; but the disk did not confirm the folder's new entry.
    if (written.status == Written::unconfirmed)
        saved.message = shown + " was saved, but " + written.reason;

    return saved;
}

PresetResult PresetManager::savePreset (const PresetRequest& request)
{
    const auto result = writeUserPreset (request);

    if (! result.succeeded())
        return result;

    // The saved entry becomes current when the parameters are still what was written. Otherwise
    // (the user moved on while asked) the current entry stays; when that is the entry just
    // written, its file now holds other values than the parameters: it is marked changed.
    if (holdsValues (request.values))
    {
        if (auto* saved = findUserPresetAt (result.file))
        {
            makeCurrent (saved);
            selectPreset (saved);
            modified = false;
            presetChanged = true;
        }
    }
    else if (currentPreset != nullptr && currentPreset == findUserPresetAt (result.file))
    {
        modified = true;
        presetChanged = true;
    }

    return result;
}

juce::File PresetManager::findOlderCopy (const juce::File& presetFile) const
{
    if (! PresetNames::isDirectChildOf (presetFile, PresetFolders::getUserPresetFolder (presetsFolderName)))
        return {};

    const auto titleFolder = PresetFolders::getUserPresetFolder();
    const auto older = PresetNames::findFileIgnoringCase (titleFolder, presetFile.getFileName());
    return PresetNames::isDirectChildOf (older, titleFolder) ? older : juce::File();
}

bool PresetManager::owns (const Preset* preset) const
{
    return preset != nullptr
           && std::any_of (entries.begin(), entries.end(), [preset] (const auto& p) { return p.get() == preset; });
}

Preset* PresetManager::getDefaultPreset() const
{
    for (const auto& entry : entries)
        if (entry->getSource() == PresetSource::builtIn)
            return entry.get();

    return nullptr;
}

PresetResult PresetManager::deletePreset (const PresetRequest& request)
{
    using Status = PresetResult::Status;
    jassert (request.action == PresetRequest::Action::remove);
    const auto name = request.name.toUpperCase();
    const auto shown = quoted (name);

    if (request.action != PresetRequest::Action::remove || ! request.isValid())
        return PresetResult::problem (Status::refused, shown + " is not one of your presets: nothing was deleted.");

    const auto own = checkOwnFile (request, "nothing was deleted.");

    if (! own.succeeded())
        return own;

    // A preset of the preset folder may hide an older copy of itself in the title folder, which
    // would be listed again, with its old values, once the preset is gone. That copy goes first,
    // so that a folder that refuses leaves the preset exactly as it was.
    const auto older = findOlderCopy (own.file);
    const auto olderCopy = "its older copy in the folder " + quoted (PresetFolders::titleFolderName);

    if (older != juce::File() && ! older.deleteFile())
    {
        rereadUserPresets();
        return PresetResult::problem (Status::failed, shown + " could not be deleted: " + olderCopy + " cannot be removed, so nothing was deleted.");
    }

    if (! own.file.deleteFile())
    {
        rereadUserPresets();
        return PresetResult::problem (Status::failed, shown + " could not be deleted: the preset folder does not allow it."
                                                          + (older != juce::File() ? " Only " + olderCopy + " was deleted." : juce::String()));
    }

    const auto* entry = findUserPresetAt (own.file);
    const auto favouriteKey = entry != nullptr ? entry->getFavouriteKey() : juce::String();

    // When the deleted entry was current, DEFAULT takes its place (the scan sees to it).
    rereadUserPresets();

    // On a disk that tells case apart, "Alpha" and "ALPHA" are two files of one preset name: only
    // the one asked about is deleted, and the preset is still listed from the other.
    const auto* left = findUserPreset (name);

    if (left == nullptr && favouriteKey.isNotEmpty())
        favouritesToDrop.addIfNotAlreadyThere (favouriteKey);

    saveFavourites();

    if (left != nullptr)
        return PresetResult::problem (Status::failed, "One file of " + shown + " was deleted, but another file of that name, "
                                                          + quoted (juce::File (left->getPath()).getFileName()) + ", is still there.");

    return PresetResult::done (own.file);
}

bool PresetManager::deletePreset (Preset* preset)
{
    if (! owns (preset) || preset->getSource() != PresetSource::user)
        return false;

    return deletePreset (requestFor (PresetRequest::Action::remove, *preset)).succeeded();
}

//==============================================================================
juce::StringArray PresetManager::getFavouriteKeys() const
{
    juce::StringArray keys;

    for (const auto& entry : entries)
        if (entry->isFavourite())
            keys.addIfNotAlreadyThere (entry->getFavouriteKey());

    return keys;
}

void PresetManager::saveFavourites()
{
    if (delegate == nullptr)
        return;

    const auto marked = getFavouriteKeys();
    juce::StringArray added, removed (favouritesToDrop);

    for (const auto& key : marked)
        if (! favouritesBaseline.contains (key))
            added.add (key);

    for (const auto& key : favouritesBaseline)
        if (! marked.contains (key))
            removed.addIfNotAlreadyThere (key);

    // Marks this instance did not change are kept as the file has them: another instance may have set them.
    auto merged = parseFavourites (delegate->readFavourites());

    for (const auto& key : removed)
        merged.removeString (key);

    for (const auto& key : added)
        merged.addIfNotAlreadyThere (key);

    juce::String text;

    for (const auto& key : merged)
        text << key << "\n";

    delegate->storeFavourites (text);
    favouritesBaseline = marked;
    favouritesToDrop.clear();
}

void PresetManager::applyFavourites (const juce::String& favourites)
{
    const auto keys = parseFavourites (favourites);

    for (const auto& entry : entries)
    {
        entry->setFavourite (false);

        if (keys.contains (entry->getFavouriteKey()))
            entry->setFavourite (true);
    }

    favouritesBaseline = getFavouriteKeys();
}

//==============================================================================
void PresetManager::packInstalled (PresetDirectory* directory)
{
    {
        const std::lock_guard<std::mutex> lock (installedLock);

        if (std::find (installedPacks.begin(), installedPacks.end(), directory) == installedPacks.end())
            installedPacks.push_back (directory);
    }

    resortPending = true;
}

void PresetManager::setFileRename (PresetFileWriter::Rename rename)
{
    fileWriter.setRename (std::move (rename));
}

void PresetManager::setNewFilePlacement (PresetFileWriter::PlaceNew placeNew)
{
    fileWriter.setPlaceNew (std::move (placeNew));
}

void PresetManager::setFileSync (PresetFileWriter::Sync sync)
{
    fileWriter.setSync (std::move (sync));
}

void PresetManager::setDownloadAddressPrefix (const juce::String& prefix)
{
    downloadPrefix = prefix;
}

juce::String PresetManager::getDownloadAddressPrefix() const
{
    return downloadPrefix;
}

PresetManager::InstalledPacks PresetManager::takeInstalledPacks()
{
    InstalledPacks taken;
    taken.pending = resortPending.exchange (false);

    {
        const std::lock_guard<std::mutex> lock (installedLock);
        taken.packs.swap (installedPacks);
    }

    return taken;
}

void PresetManager::applyScannedCategories()
{
    auto changed = false;

    for (auto& result : scanner.takeResults())
    {
        if (result.path.isEmpty())
            continue;

        for (const auto& entry : entries)
        {
            // Entries made after the scan started were read afresh when they were made.
            if (entry->getSerial() <= scanStartSerial && entry->getSource() != PresetSource::archive
                && entry->getPath() == result.path && entry->getCategories() != result.categories)
            {
                entry->setCategories (result.categories);
                changed = true;
            }
        }
    }

    if (changed)
        listChanged = true;
}

void PresetManager::performUpkeep()
{
    for (auto& directory : directories)
        directory->collectStoppedDownload();

    // The flag is read before the installed packs are taken: a pack reported from now on
    // raises it again for the next upkeep, so its entries are always sorted and announced.
    const auto resort = takeInstalledPacks();

    for (auto* pack : resort.packs)
        registerPackPresets (*pack);

    applyScannedCategories();

    if (resort.pending)
    {
        sortPresets();

        if (delegate != nullptr)
            delegate->restoreFavourites();

        listChanged = true;
    }
}

//==============================================================================
juce::String PresetManager::getCurrentPresetName() const
{
    return currentPreset != nullptr ? currentPreset->getName() : juce::String();
}

std::vector<Preset*> PresetManager::getPresets() const
{
    std::vector<Preset*> list;

    for (const auto& entry : entries)
        list.push_back (entry.get());

    return list;
}

std::vector<PresetDirectory*> PresetManager::getDirectories() const
{
    std::vector<PresetDirectory*> list;

    for (const auto& directory : directories)
        list.push_back (directory.get());

    return list;
}

PresetDirectory* PresetManager::findDirectory (const juce::String& name) const
{
    for (const auto& directory : directories)
        if (directory->getName() == name)
            return directory.get();

    return nullptr;
}
