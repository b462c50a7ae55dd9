/*
 * Builds preset entries and keeps each listed one in its directory's member list. Both
 * constructors pass through the private one, which takes a serial from a process-wide counter and
 * puts "ALL" first. Only the public constructor adds the given groups and registers with the
 * owner, so the entry from makeBuiltIn is never listed and its destructor leaves the owner alone.
 */
#include "presets/Preset.h"

#include "presets/PresetDirectory.h"

#include <atomic>

namespace
{
std::atomic<uint64_t> nextSerial { 1 };
const juce::String favouritesGroup ("FAVOURITES");
} // namespace

Preset::Preset (const juce::String& nameToUse, PresetDirectory& ownerToUse, PresetSource sourceToUse)
    : PresetObject (Type::preset, nameToUse), source (sourceToUse), owner (&ownerToUse), serial (nextSerial++)
{
    groups.add ("ALL");
}

Preset::Preset (const juce::String& nameToUse, PresetDirectory& ownerToUse, const juce::StringArray& groupsToUse,
                const CategoryList& categoriesToUse, PresetSource sourceToUse)
    : Preset (nameToUse, ownerToUse, sourceToUse)
{
    groups.addArray (groupsToUse);
    categories = categoriesToUse;
    owner->addMember (this);
    listedInOwner = true;
}

std::unique_ptr<Preset> Preset::makeBuiltIn (const juce::String& nameToUse, PresetDirectory& ownerToUse)
{
    return std::unique_ptr<Preset> (new Preset (nameToUse, ownerToUse, PresetSource::builtIn));
}

Preset::~Preset()
{
    if (listedInOwner)
        owner->removeMember (this);
}

void Preset::setFavourite (bool shouldBeFavourite)
{
    favourite = shouldBeFavourite;

    if (shouldBeFavourite)
        groups.add (favouritesGroup);
    else
        groups.removeString (favouritesGroup);
}

juce::String Preset::getFavouriteKey() const
{
    // For directory "BASS" and entry "WARM" the key is "BASS/WARM".
    return owner->getName() + "/" + getName();
}
