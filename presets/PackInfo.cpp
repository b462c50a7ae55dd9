/*
 * Copies the fields one by one, since atomics cannot be copied; the copy constructor goes through
 * this, and each atomic is loaded and stored separately.
 */
#include "presets/PackInfo.h"

PackInfo& PackInfo::operator= (const PackInfo& other)
{
    if (this != &other)
    {
        status.store (other.status.load());
        kind = other.kind;
        packName = other.packName;
        description = other.description;
        webAddress = other.webAddress;
        packageAddress = other.packageAddress;
        packPresetNames = other.packPresetNames;
        downloadProgress.store (other.downloadProgress.load());
    }

    return *this;
}
