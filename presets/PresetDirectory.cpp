/*
 * Holds a directory's name, pack description and member list, and drives a pack's download and
 * install. startPackDownload checks the folders and members, builds the address from the
 * delegate's prefix and starts a PackDownloadTask writing to a fresh file in the pack folder. The
 * task reports through progress and finished, where an oversize transfer is stopped and a good one
 * is handed to PackageInstaller before the file is deleted. stoppedForSize and downloadRunning are
 * shared with that thread; collectStoppedDownload and releaseTask take the task back on the
 * message thread.
 */
#include "presets/PresetDirectory.h"

#include "presets/PackageInstaller.h"
#include "presets/Preset.h"
#include "presets/PresetDirectoryDelegate.h"
#include "presets/PresetFolders.h"
#include "presets/PresetNames.h"

#include <algorithm>

namespace
{
juce::String fixedName (DirectoryKind kind, const juce::String& given)
{
    switch (kind)
    {
        case DirectoryKind::all:        return "ALL";
        case DirectoryKind::user:       return "USER";
        case DirectoryKind::favourites: return "FAVOURITES";
        // Only a pack keeps the name it was given; the three fixed kinds ignore it.
        case DirectoryKind::pack:       break;
    }

    return given;
}
} // namespace

PresetDirectory::PresetDirectory (DirectoryKind kind, const juce::String& nameToUse)
    : PresetObject (Type::directory, fixedName (kind, nameToUse))
{
    packInfo.kind = kind;
}

PresetDirectory::PresetDirectory (const juce::File& folder)
    : PresetObject (Type::directory, folder.getFileName().toUpperCase())
{
    packInfo.kind = DirectoryKind::pack;
    setPath (folder.getFullPathName());
}

PresetDirectory::~PresetDirectory()
{
    releaseTask();
}

void PresetDirectory::setPackInfo (const PackInfo& info)
{
    packInfo = info;
    packInfo.kind = DirectoryKind::pack;
}

void PresetDirectory::addMember (Preset* preset)
{
    members.push_back (preset);
}

void PresetDirectory::removeMember (Preset* preset)
{
    members.erase (std::remove (members.begin(), members.end(), preset), members.end());
}

juce::File PresetDirectory::getPackFolder() const
{
    // Without a package address there is no folder, and a name failing isSafeName is never joined
    // to a path.
    if (packInfo.packageAddress.toString (true).isEmpty() || ! PresetNames::isSafeName (getName()))
        return {};

    const auto packs = PresetFolders::getUserPresetFolder ("Packs");

    if (packs == juce::File())
        return {};

    const auto folder = PresetNames::childFile (packs, getName());

    // The joined path must sit directly inside "Packs", so a name that resolves elsewhere yields
    // the empty path.
    if (! PresetNames::isDirectChildOf (folder, packs))
        return {};

    PresetFolders::ensureFolder (folder);
    return folder;
}

//==============================================================================
bool PresetDirectory::isWebAddressAllowed (const juce::URL& address)
{
    // The scheme is compared in lower case, so an "HTTPS" address passes too; an address without a
    // host never does.
    const auto scheme = address.getScheme().toLowerCase();
    return (scheme == "http" || scheme == "https") && address.getDomain().isNotEmpty();
}

bool PresetDirectory::openWebAddress() const
{
    return isWebAddressAllowed (packInfo.webAddress) && packInfo.webAddress.launchInDefaultBrowser();
}

juce::String PresetDirectory::getDownloadAddress() const
{
    const auto prefix = delegate != nullptr ? delegate->getDownloadAddressPrefix() : juce::String();
    auto package = packInfo.packageAddress.toString (true);
    const auto scheme = package.indexOf ("https://");

    if (scheme >= 0)
        package = package.replaceSection (scheme, 8, {});

    const juce::URL address (prefix + package);
    return isWebAddressAllowed (address) ? address.toString (true) : juce::String();
}

bool PresetDirectory::isDownloading() const
{
    return downloadRunning;
}

void PresetDirectory::startPackDownload()
{
    if (isDownloading())
        return;

    packInfo.status = PackInfo::downloading;

    const juce::File ownFolder (getPath());
    const auto packFolder = getPackFolder();

    // Without a package, a folder of its own or a usable pack folder there is nothing to fetch:
    // the pack goes back to idle so that it may be tried again.
    if (getPath().isEmpty() || ! ownFolder.isDirectory() || packInfo.packageAddress.toString (true).isEmpty()
        || packFolder == juce::File() || ! packFolder.isDirectory())
    {
        packInfo.status = PackInfo::idle;
        return;
    }

    // A member counts when its path names a non-empty file; with no members all_of is true, so the
    // pack is marked installed without fetching.
    const auto present = [] (const Preset* p)
    {
        const juce::File file (p->getPath());
        return p->getPath().isNotEmpty() && file.existsAsFile() && file.getSize() > 0;
    };

    if (std::all_of (members.begin(), members.end(), present))
    {
        packInfo.status = PackInfo::installed;

        if (delegate != nullptr)
            delegate->packInstalled (this);

        return;
    }

    const auto address = getDownloadAddress();

    if (address.isEmpty())
    {
        packInfo.status = PackInfo::idle;
        return;
    }

    // Any earlier task is destroyed and its leftover file deleted before these fields are reused.
    releaseTask();

    // A file of its own for every download: two instances fetching the same pack never share one.
    downloadFile = packFolder.getChildFile (".download-" + juce::Uuid().toString() + ".zip");
    downloadAddress = juce::URL (address);
    stoppedForSize = false;
    packInfo.downloadProgress = 0.0f;
    // Set before the task is made, so the false that finished writes from the task's thread cannot
    // be overwritten afterwards.
    downloadRunning = true;

    // Returns at once: even the connection is made on the task's thread.
    downloadTask = std::make_unique<PackDownloadTask> (downloadAddress, downloadFile, static_cast<PackDownloadTask::Listener&> (*this), downloadTimeoutMs);
}

// Runs on the download thread and only sets flags and the progress.
void PresetDirectory::progress (PackDownloadTask& task, juce::int64 bytesDownloaded, juce::int64 totalLength)
{
    // Past the cap, or announced past it: the download thread is asked to stop; the message
    // thread takes the rest back (collectStoppedDownload).
    if (bytesDownloaded > maxPackageBytes || totalLength > maxPackageBytes)
    {
        stoppedForSize = true;
        task.requestStop();
        return;
    }

    // An unknown size (zero or less) leaves the progress as it was; 3 MB of 12 MB gives 0.25.
    if (totalLength > 0)
        packInfo.downloadProgress = juce::jlimit (0.0f, 1.0f, (float) bytesDownloaded / (float) totalLength);
}

void PresetDirectory::finished (PackDownloadTask& task, bool success)
{
    const auto status = task.statusCode();
    // Installing needs a reported success, no size stop, a 2xx status and a file within the cap; a
    // 404 skips straight to the cleanup.
    const auto transferred = success && ! stoppedForSize && status >= 200 && status < 300
                             && downloadFile.existsAsFile() && downloadFile.getSize() <= maxPackageBytes;

    auto installed = false;

    if (transferred)
        installed = PackageInstaller::install (downloadFile, getPackFolder(), packInfo.packPresetNames,
                                               delegate != nullptr ? delegate->getPresetExtension() : juce::String ("tsprs"))
                        .wasOk();

    // The package is deleted whether or not it installed; only the taken entries stay in the pack
    // folder.
    downloadFile.deleteFile();

    if (installed)
    {
        packInfo.downloadProgress = 1.0f;
        packInfo.status = PackInfo::installed;

        if (delegate != nullptr)
            delegate->packInstalled (this);
    }
    else
    {
        packInfo.status = PackInfo::idle;
    }

    // Cleared last, so isDownloading stays true until the status is final.
    downloadRunning = false;
}

void PresetDirectory::collectStoppedDownload()
{
    // The thread was asked to stop; destroying the task waits for it, then its file goes.
    if (stoppedForSize && downloadTask != nullptr)
    {
        // The flag is cleared only once the task is gone, so no later progress call can set it
        // again.
        releaseTask();
        stoppedForSize = false;
        packInfo.status = PackInfo::idle;
    }
}

void PresetDirectory::cancelDownload()
{
    // The task's thread reports the broken-off transfer (finished, failed) before it ends.
    releaseTask();
}

void PresetDirectory::releaseTask()
{
    // Destroying a task stops its thread and waits for it.
    downloadTask.reset();
    downloadRunning = false;

    if (downloadFile != juce::File())
        downloadFile.deleteFile();
}
