#include "presets/PresetDirectory.h"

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

PresetDirectory::~PresetDirectory() = default;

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
    if (packInfo.packageAddress.toString (true).isEmpty() || ! PresetNames::isSafeName (getName()))
        return {};

    const auto packs = PresetFolders::getUserPresetFolder ("Packs");

    if (packs == juce::File())
        return {};

    const auto folder = packs.getChildFile (getName());

    if (! PresetNames::isDirectChildOf (folder, packs))
        return {};

    PresetFolders::ensureFolder (folder);
    return folder;
}
