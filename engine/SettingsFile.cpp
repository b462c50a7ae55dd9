/*
 * Keeps one per-user properties file that every instance shares, holding the product name, the
 * favourites and a pack address prefix. Writes save through the file's lock, and the favourites
 * are reloaded from disk before each read.
 */
#include "engine/SettingsFile.h"

namespace
{
juce::String productKey()    { return juce::String ("velmor") + ".product"; }
juce::String favouritesKey() { return juce::String ("velmor") + ".favourites"; }

/** The folder above the product's own: the user's configuration folder on Linux. */
juce::String makerFolder()
{
   #if JUCE_LINUX || JUCE_BSD
    return juce::String (".config/") + "VELMOR";
   #else
    return "VELMOR";
   #endif
}
} // namespace

juce::PropertiesFile::Options SettingsFile::getOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = productName;
    options.filenameSuffix = juce::String ("settings");
    // On Linux the folder becomes .config/VELMOR/VELMOR Tardivo; elsewhere it is VELMOR/VELMOR
    // Tardivo.
    options.folderName = makerFolder() + "/" + productName;
    options.osxLibrarySubFolder = juce::String ("Application Support");
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    // Changes that are not saved explicitly are written this many milliseconds after the last one.
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    options.processLock = nullptr;
    return options;
}

SettingsFile::SettingsFile()
    : file (std::make_unique<juce::PropertiesFile> (getOptions()))
{
    file->setValue (productKey(), productName);
    saveIfNeeded();
}

SettingsFile::~SettingsFile()
{
    file.reset();
}

juce::File SettingsFile::getFile() const
{
    return file->getFile();
}

void SettingsFile::saveIfNeeded()
{
    // Holding the lock keeps the check and the save together against another save of the same
    // object.
    const juce::ScopedLock lock (file->getLock());

    if (file->needsToBeSaved())
        file->save();
}

void SettingsFile::storeFavourites (const juce::String& favourites)
{
    file->setValue (favouritesKey(), favourites);
    saveIfNeeded();
}

juce::String SettingsFile::packAddressPrefixKey()
{
    return juce::String ("velmor") + ".packAddressPrefix";
}

juce::String SettingsFile::getPackAddressPrefix() const
{
    const auto stored = file->getValue (packAddressPrefixKey()).trim();
    return stored.startsWithIgnoreCase ("https://") || stored.startsWithIgnoreCase ("http://") ? stored
                                                                                                : juce::String (defaultPackAddressPrefix);
}

juce::String SettingsFile::readFavourites()
{
    // Reloading picks up favourites that other instances have stored since this one last read the
    // file.
    file->reload();
    return file->getValue (favouritesKey());
}
