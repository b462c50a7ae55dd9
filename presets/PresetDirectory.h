#pragma once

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

    Made, changed and destroyed on the message thread.
*/
class PresetDirectory : public PresetObject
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

    /** The entries built for this directory, in creation order. */
    const std::vector<Preset*>& getMembers() const noexcept { return members; }

    //==============================================================================
    /** Called by Preset's constructor and destructor. */
    void addMember (Preset* preset);
    void removeMember (Preset* preset);

private:
    PackInfo packInfo;
    juce::Image image;
    PresetDirectoryDelegate* delegate = nullptr;
    std::vector<Preset*> members;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetDirectory)
};
