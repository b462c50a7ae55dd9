#pragma once

#include <juce_core/juce_core.h>

class PresetDirectory;

//==============================================================================
/** What a pack directory needs of its owner (the preset manager): the address prefix of
    downloads, and someone to tell when its package is in place. */
class PresetDirectoryDelegate
{
public:
    virtual ~PresetDirectoryDelegate() = default;

    /** The pack's files are in its folder. Called on the download thread or the message thread;
        must only hand the news over to the message thread. */
    virtual void packInstalled (PresetDirectory* directory) = 0;

    /** The text put before a package address (without its "https://") to make the download address. */
    virtual juce::String getDownloadAddressPrefix() const = 0;

    /** The preset file extension, without the dot. */
    virtual juce::String getPresetExtension() const = 0;
};
