#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

//==============================================================================
/** What a PresetDirectory stands for. */
enum class DirectoryKind : uint32_t
{
    all        = 0,
    user       = 1,
    favourites = 2,
    pack       = 3
};

//==============================================================================
/**
    The description of a directory: its kind, the pack's name, text and
    addresses, the presets its package delivers and its download state.

    Copied as a whole on the message thread. The status and the download
    progress are atomics: the download thread writes them while the editor
    reads them.
*/
struct PackInfo
{
    /** Download state of a pack. */
    enum Status : int32_t
    {
        idle        = 0,
        downloading = 2,
        installed   = 3
    };

    PackInfo() = default;
    PackInfo (const PackInfo& other) { *this = other; }
    PackInfo& operator= (const PackInfo& other);

    std::atomic<int32_t> status { idle };
    DirectoryKind kind = DirectoryKind::all;
    juce::String packName;
    juce::String description;
    juce::URL webAddress;
    juce::URL packageAddress;
    /** Upper-case names of the presets that the pack's package delivers. */
    juce::StringArray packPresetNames;
    /** 0 to 1 while downloading. */
    std::atomic<float> downloadProgress { 0.0f };
};
