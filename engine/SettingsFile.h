#pragma once

#include <juce_data_structures/juce_data_structures.h>

//==============================================================================
/**
    The plug-in's settings file: the one place for data that outlives a host
    project (the favourite presets). Every instance of every deliverable opens
    the same file, so a favourite stored by one is read by the others: readers
    always reload the file first.

    Message thread. Saves take the file's own lock.
*/
class SettingsFile
{
public:
    /** Opens (or creates) the file, writes the product key and saves when needed. */
    SettingsFile();
    /** Saves whatever is still pending. */
    ~SettingsFile();

    /** Sets the favourites text and saves the file. */
    void storeFavourites (const juce::String& favourites);
    /** Reloads the file from disk and returns the favourites text (empty when missing or unreadable). */
    juce::String readFavourites();

    /** The address prefix of pack downloads: the stored http or https address, else the default. */
    juce::String getPackAddressPrefix() const;

    /** Where the file lies. */
    juce::File getFile() const;

    /** The options every instance opens the file with. */
    static juce::PropertiesFile::Options getOptions();

    /** The key of the pack download address prefix. */
    static juce::String packAddressPrefixKey();
    /** The prefix used when the file holds none (or one that is not http or https). */
    static constexpr const char* defaultPackAddressPrefix = "https://downloads.velmor.audio/packs/";

    /** The value stored under the product key. */
    static constexpr const char* productName = "VELMOR Tardivo";

private:
    void saveIfNeeded();

    std::unique_ptr<juce::PropertiesFile> file;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsFile)
};
