#pragma once

#include "presets/CategoryList.h"
#include "presets/PresetObject.h"

class PresetDirectory;

//==============================================================================
/** Where a preset entry's values come from. */
enum class PresetSource : uint32_t
{
    user    = 1, ///< a file in the user's preset folder (or the older title folder)
    builtIn = 2, ///< the DEFAULT entry: the parameter state at construction
    archive = 3, ///< an entry of the embedded factory archive
    folder  = 4  ///< a file on disk in a pack or factory folder
};

//==============================================================================
/**
    One preset entry of the preset manager.

    An entry belongs to one directory and appears in its member list for as long
    as it lives (except the DEFAULT entry, which is built without one). Entries
    are made, changed and destroyed on the message thread only.
*/
class Preset final : public PresetObject
{
public:
    /** Builds an entry listed under "ALL" then `groups`, and appends it to the owner's members. */
    Preset (const juce::String& name, PresetDirectory& owner, const juce::StringArray& groups,
            const CategoryList& categories, PresetSource source);

    /** The DEFAULT entry: listed under "ALL" only and not added to the owner's members. */
    static std::unique_ptr<Preset> makeBuiltIn (const juce::String& name, PresetDirectory& owner);

    /** Leaves the owner's member list. */
    ~Preset() override;

    //==============================================================================
    PresetSource getSource() const noexcept { return source; }
    PresetDirectory& getOwner() const noexcept { return *owner; }

    bool isFavourite() const noexcept { return favourite; }
    /** Stores the mark; true appends "FAVOURITES" to the groups, false removes every "FAVOURITES". */
    void setFavourite (bool shouldBeFavourite);

    /** The directory names the entry is listed under: "ALL" first, then its own directory, maybe "FAVOURITES". */
    const juce::StringArray& getGroups() const noexcept { return groups; }
    bool isInGroup (const juce::String& group) const { return groups.contains (group); }

    const CategoryList& getCategories() const noexcept { return categories; }
    void setCategories (CategoryList newCategories) { categories = std::move (newCategories); }

    /** Index of the entry in the factory archive; -1 for every other source. */
    int getArchiveIndex() const noexcept { return archiveIndex; }
    void setArchiveIndex (int index) noexcept { archiveIndex = index; }

    /** The favourites line of this entry: directory name, "/", entry name. */
    juce::String getFavouriteKey() const;

    /** A number that grows with every entry made in the process; tells older entries from newer ones. */
    uint64_t getSerial() const noexcept { return serial; }

private:
    Preset (const juce::String& name, PresetDirectory& owner, PresetSource source);

    PresetSource source;
    PresetDirectory* owner;
    bool favourite = false;
    bool listedInOwner = false;
    juce::StringArray groups;
    CategoryList categories;
    int archiveIndex = -1;
    uint64_t serial;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Preset)
};
