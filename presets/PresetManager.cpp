#include "presets/PresetManager.h"

#include "engine/ParameterList.h"
#include "engine/PresetManagerDelegate.h"
#include "presets/PresetFolders.h"
#include "presets/PresetNames.h"

#include <algorithm>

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

void PresetManager::addFolderPreset (const juce::File& file, PresetDirectory& directory)
{
    auto& preset = addPreset (std::make_unique<Preset> (PresetNames::nameWithoutExtension (file).toUpperCase(), directory,
                                                        juce::StringArray { directory.getName() }, CategoryList(),
                                                        PresetSource::folder));
    preset.setPath (file.getFullPathName());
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
                                                      : (existing != juce::File() ? existing : packFolder.getChildFile (fileName));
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
    // Entries are about to be destroyed: the current and selected entries are found again by name afterwards.
    const auto userNameOf = [] (const Preset* p) { return p != nullptr && p->getSource() == PresetSource::user ? p->getName() : juce::String(); };
    const auto currentName = userNameOf (currentPreset);
    const auto selectedName = userNameOf (selectedPreset);

    if (currentName.isNotEmpty())
        currentPreset = nullptr;

    if (selectedName.isNotEmpty())
        selectedPreset = nullptr;

    entries.erase (std::remove_if (entries.begin(), entries.end(),
                                   [] (const auto& p) { return p->getSource() == PresetSource::user; }),
                   entries.end());

    const auto refind = [this] (const juce::String& name) -> Preset*
    {
        for (const auto& entry : entries)
            if (entry->getSource() == PresetSource::user && entry->getName() == name)
                return entry.get();

        return nullptr;
    };

    const auto folder = PresetFolders::getUserPresetFolder (presetsFolderName);

    if (folder != juce::File() && folder.isDirectory())
    {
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

    if (currentName.isNotEmpty())
        currentPreset = refind (currentName);

    if (selectedName.isNotEmpty())
        selectedPreset = refind (selectedName);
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

    selectedPreset = preset;

    if (preset == currentPreset)
        return false;

    PresetData data;
    auto& parameters = *delegate->getParameterList();

    switch (preset->getSource())
    {
        case PresetSource::user:
        case PresetSource::folder:
        {
            const auto document = preset->getPath().isNotEmpty() ? PresetParser::parseFile (juce::File (preset->getPath())) : nullptr;
            data = parser->readPreset (initialState, document.get(), parameters);
            break;
        }

        case PresetSource::archive:
        {
            const auto document = PresetParser::parseText (readArchiveEntry (preset->getArchiveIndex()));
            data = parser->readPreset (initialState, document.get(), parameters);
            break;
        }

        case PresetSource::builtIn:
            data.state = initialState.createCopy();
            break;
    }

    delegate->applyPresetState (data.state);
    modified = false;
    presetChanged = true;
    presetLoaded (*preset, std::move (data));
    currentPreset = selectedPreset;
    return true;
}

bool PresetManager::selectPresetByName (const juce::String& name, bool load)
{
    const auto wanted = name.toUpperCase();

    for (const auto& entry : entries)
    {
        if (entry->getName() != wanted)
            continue;

        if (load)
            loadPreset (entry.get());
        else
            currentPreset = selectedPreset = entry.get();

        return true;
    }

    return false;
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
    const juce::String fileName = name + "." + juce::String (extension);

    if (! PresetNames::isSafeName (fileName) || ! PresetNames::isSafeName (name))
        return {};

    const auto folder = PresetFolders::getUserPresetFolder (presetsFolderName);

    if (folder == juce::File() || ! folder.isDirectory())
        return {};

    // On a file system that tells case apart, "MY PAD" must still reach "My Pad.tsprs".
    const auto existing = PresetNames::findFileIgnoringCase (folder, fileName);
    const auto file = existing != juce::File() ? existing : folder.getChildFile (fileName);
    return PresetNames::isDirectChildOf (file, folder) ? file : juce::File();
}

bool PresetManager::savePreset (const juce::String& name, const CategoryList& categories)
{
    if (delegate == nullptr)
        return false;

    if (PresetNames::checkPresetName (name, juce::String (defaultName)).isNotEmpty())
        return false;

    const auto file = getUserPresetFile (name);

    if (file == juce::File() || file.isDirectory())
        return false;

    const auto element = parser->writePreset (delegate->copyState(), *delegate->getParameterList(), categories);

    // Written beside the target and moved over it: the old preset stays whole until the new one is.
    juce::TemporaryFile temporary (file, file.getSiblingFile ("." + juce::Uuid().toString() + ".saving"));

    {
        juce::FileOutputStream out (temporary.getFile());

        if (out.failedToOpen())
            return false;

        element->writeTo (out, PresetParser::getFileFormat());
        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    if (! temporary.overwriteTargetFileWithTemporary())
        return false;

    deleteLegacyUserPreset (name);
    scanUserPresets();

    // The current entry, found again by its name, is the file just written: the parameters are
    // what it now holds. (Selecting it again would not reload it: it is already current.)
    if (currentPreset != nullptr && currentPreset->getSource() == PresetSource::user && juce::File (currentPreset->getPath()) == file)
    {
        modified = false;
        presetChanged = true;
    }

    return true;
}

void PresetManager::deleteLegacyUserPreset (const juce::String& name)
{
    const auto titleFolder = PresetFolders::getUserPresetFolder();
    const auto legacy = PresetNames::findFileIgnoringCase (titleFolder, name + "." + juce::String (extension));

    if (legacy != juce::File() && PresetNames::isDirectChildOf (legacy, titleFolder) && legacy.existsAsFile())
        legacy.deleteFile();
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

bool PresetManager::deletePreset (Preset* preset)
{
    if (! owns (preset) || preset->getSource() != PresetSource::user)
        return false;

    const auto folder = PresetFolders::getUserPresetFolder (presetsFolderName);
    const auto titleFolder = PresetFolders::getUserPresetFolder();

    if (folder == juce::File() || ! folder.isDirectory())
        return false;

    // Only the entry's own file, and only inside the user folders.
    const juce::File file (preset->getPath());
    const auto inUserFolders = PresetNames::isDirectChildOf (file, folder) || PresetNames::isDirectChildOf (file, titleFolder);

    if (! inUserFolders || ! file.existsAsFile() || ! file.hasFileExtension (juce::String (extension))
        || PresetNames::nameWithoutExtension (file).toUpperCase() != preset->getName())
        return false;

    if (! file.deleteFile())
        return false;

    const auto name = preset->getName();
    const auto wasCurrent = preset == currentPreset;
    const auto wasSelected = preset == selectedPreset;
    favouritesToDrop.addIfNotAlreadyThere (preset->getFavouriteKey());
    deleteLegacyUserPreset (name);
    scanUserPresets();

    // The deleted entry is gone: DEFAULT takes its place, so that nothing can save back onto it.
    // The parameters are still the deleted preset's, not DEFAULT's: they count as modified.
    if (wasCurrent)
    {
        currentPreset = getDefaultPreset();
        modified = true;
        presetChanged = true;
    }

    if (wasSelected)
        selectedPreset = getDefaultPreset();

    saveFavourites();
    return true;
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
