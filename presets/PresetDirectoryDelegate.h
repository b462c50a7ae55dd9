#pragma once

class PresetDirectory;

//==============================================================================
/** Told by a pack directory when its package is in place (the preset manager). */
class PresetDirectoryDelegate
{
public:
    virtual ~PresetDirectoryDelegate() = default;

    /** The pack's files are in its folder. Called on the download thread or the message thread;
        must only hand the news over to the message thread. */
    virtual void packInstalled (PresetDirectory* directory) = 0;
};
