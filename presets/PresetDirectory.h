#pragma once

#include "presets/PackDownloadTask.h"
#include "presets/PackInfo.h"
#include "presets/PresetObject.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

class Preset;
class PresetDirectoryDelegate;

//==============================================================================
/**
    A group of preset entries: one of the three fixed directories (ALL, USER,
    FAVOURITES) or a pack, with its description, picture and member entries.

    Made, changed and destroyed on the message thread. A pack's download runs
    on a thread of its own (connecting included), which writes only the status
    and the progress (atomics), unpacks the package below the pack's folder and
    tells the delegate, which hands the news to the message thread.
*/
class PresetDirectory : public PresetObject,
                        private PackDownloadTask::Listener
{
public:
    /** One of the fixed directories (ALL, USER, FAVOURITES take their fixed names whatever
        `nameToUse` is) or a pack directory of the given name. */
    PresetDirectory (DirectoryKind kind, const juce::String& nameToUse);

    /** A pack directory for a folder: named after the folder's last component, upper-cased. */
    explicit PresetDirectory (const juce::File& folder);

    ~PresetDirectory() override;

    //==============================================================================
    DirectoryKind getKind() const noexcept { return packInfo.kind; }

    PackInfo& getPackInfo() noexcept { return packInfo; }
    const PackInfo& getPackInfo() const noexcept { return packInfo; }
    /** Copies every field of a pack description, keeping the kind a pack. */
    void setPackInfo (const PackInfo& info);

    const juce::Image& getImage() const noexcept { return image; }
    void setImage (const juce::Image& newImage) { image = newImage; }

    PresetDirectoryDelegate* getDelegate() const noexcept { return delegate; }
    void setDelegate (PresetDirectoryDelegate* newDelegate) noexcept { delegate = newDelegate; }

    /** The pack's folder under the user "Packs" folder, named after the directory, made when
        missing; the empty path when the pack has no package address or its name could lead
        out of the "Packs" folder. Any thread; touches the file system. */
    juce::File getPackFolder() const;

    //==============================================================================
    /** Most bytes a pack's package may have. */
    static constexpr juce::int64 maxPackageBytes = 64 * 1024 * 1024;

    /** Starts fetching the pack's package, or marks the pack installed at once when every member
        file is already there. Does nothing while a download of this pack is running. Returns at
        once: connecting and reading happen on the download's own thread. Message thread. */
    void startPackDownload();

    /** The longest wait for a connection, and then for each next bytes, of later downloads (ms). */
    void setDownloadTimeoutMs (int milliseconds) noexcept { downloadTimeoutMs = milliseconds; }

    /** Whether a download of this pack is running. Message thread. */
    bool isDownloading() const;

    /** Takes back a download that was stopped for its size: its task and file go, the pack is
        idle again. Called by the manager's upkeep. Message thread. */
    void collectStoppedDownload();

    /** Stops a running download and waits for its thread, which leaves within one wait of the
        network layer; the pack is idle again unless it was installed already. Message thread. */
    void cancelDownload();

    /** The address the package is fetched from: the delegate's prefix, then the package address
        without its first "https://". Empty when the result is not an http or https address. */
    juce::String getDownloadAddress() const;

    /** Whether a pack's web page may be opened: only http and https addresses. */
    static bool isWebAddressAllowed (const juce::URL& address);
    /** Opens the pack's web page in the browser when its address is allowed; false otherwise. */
    bool openWebAddress() const;

    /** The entries built for this directory, in creation order. */
    const std::vector<Preset*>& getMembers() const noexcept { return members; }

    //==============================================================================
    /** Called by Preset's constructor and destructor. */
    void addMember (Preset* preset);
    void removeMember (Preset* preset);

private:
    void finished (PackDownloadTask& task, bool success) override;
    void progress (PackDownloadTask& task, juce::int64 bytesDownloaded, juce::int64 totalLength) override;
    void releaseTask();

    PackInfo packInfo;
    juce::Image image;
    PresetDirectoryDelegate* delegate = nullptr;
    std::vector<Preset*> members;

    juce::URL downloadAddress;
    juce::File downloadFile;
    std::unique_ptr<PackDownloadTask> downloadTask;
    int downloadTimeoutMs = PackDownloadTask::defaultTimeoutMs;
    std::atomic<bool> stoppedForSize { false };
    std::atomic<bool> downloadRunning { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetDirectory)
};
