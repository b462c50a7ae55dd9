#pragma once

#include <juce_data_structures/juce_data_structures.h>

//==============================================================================
/**
    A preset as a host state names it: its name, and where it was listed (the
    kind of list, the pack's directory and the file's name), so that a restore
    finds exactly that entry, and a project opened where the preset is missing
    still knows, and keeps, which preset it used.

    In a state it is the root's attributes "PresetName" (the name, which hosts
    and older versions read), "PresetSource", "PresetPack" and "PresetFile". A
    state of an older version has the name only.

    A plain value, copied freely. Any thread.
*/
struct PresetReference
{
    /** The kind of list the entry was listed in. */
    enum class Source
    {
        nameOnly, ///< not known (a state of an older version): the name is all there is
        builtIn,  ///< the DEFAULT entry
        factory,  ///< an entry of the embedded factory archive
        pack,     ///< a file of a pack's folder (or of a factory folder)
        user      ///< a user preset file
    };

    /** The entry's name as listed (upper-case), or as an older state wrote it. */
    juce::String name;
    Source source = Source::nameOnly;
    /** The name of the pack directory of a factory or pack entry; empty for the others. */
    juce::String pack;
    /** The file's name (without its folder) of a factory, pack or user entry; empty for the others. */
    juce::String file;

    /** Sets the attributes on a state's root, removing those this reference leaves empty. */
    void writeTo (juce::ValueTree& state) const;
    /** The reference that a state's root holds; a source this version does not know reads as
        name only. */
    static PresetReference readFrom (const juce::XmlElement& state);

    /** Whether two references name the same entry: the same source, pack and file, and without a
        file the same name upper-cased (a reference by name only compares names exactly). */
    bool sameEntry (const PresetReference& other) const;

    /** The attribute names. */
    static constexpr const char* nameAttribute = "PresetName";
    static constexpr const char* sourceAttribute = "PresetSource";
    static constexpr const char* packAttribute = "PresetPack";
    static constexpr const char* fileAttribute = "PresetFile";
};
