/*
 * Stores a preset reference as attributes on a state's root and reads it back. writeTo always sets
 * the name, and sets or removes the source, pack and file attributes. The source is written as a
 * word from a fixed table. readFrom maps that word back, and any word it does not find gives
 * nameOnly, in which case pack and file are ignored. sameEntry decides whether two references name
 * the same listed entry.
 */
#include "presets/PresetReference.h"

namespace
{
using Source = PresetReference::Source;

/** How each source is written: words that read the same in every version. */
const std::pair<Source, const char*> sourceTexts[] = {
    { Source::builtIn, "default" },
    { Source::factory, "factory" },
    { Source::pack, "pack" },
    { Source::user, "user" },
};

// nameOnly has no word in the table, so it gives empty text, and writeTo then removes the source
// attribute.
juce::String textOf (Source source)
{
    for (const auto& [s, text] : sourceTexts)
        if (s == source)
            return text;

    return {};
}

// Any text not in the table, a missing attribute included, gives nameOnly.
Source sourceOf (const juce::String& text)
{
    for (const auto& [s, t] : sourceTexts)
        if (text == t)
            return s;

    return Source::nameOnly;
}

// Removing rather than writing an empty value keeps attributes that an earlier reference left on
// the same tree from surviving.
void setOrRemove (juce::ValueTree& state, const char* attribute, const juce::String& value)
{
    if (value.isNotEmpty())
        state.setProperty (attribute, value, nullptr);
    else
        state.removeProperty (attribute, nullptr);
}
} // namespace

void PresetReference::writeTo (juce::ValueTree& state) const
{
    state.setProperty (nameAttribute, name, nullptr);
    setOrRemove (state, sourceAttribute, textOf (source));
    setOrRemove (state, packAttribute, pack);
    setOrRemove (state, fileAttribute, file);
}

PresetReference PresetReference::readFrom (const juce::XmlElement& state)
{
    PresetReference reference;
    reference.name = state.getStringAttribute (nameAttribute);
    reference.source = sourceOf (state.getStringAttribute (sourceAttribute));

    // A name-only reference keeps pack and file empty even when the state holds them.
    if (reference.source != Source::nameOnly)
    {
        reference.pack = state.getStringAttribute (packAttribute);
        reference.file = state.getStringAttribute (fileAttribute);
    }

    return reference;
}

bool PresetReference::sameEntry (const PresetReference& other) const
{
    if (source != other.source)
        return false;

    // Name-only references compare names exactly, case included: "Bass" and "BASS" differ here,
    // but would match for another source with no file.
    if (source == Source::nameOnly)
        return name == other.name;

    // Without a file (DEFAULT, a hand-made state), the name tells entries apart.
    return pack == other.pack && file == other.file
           && (file.isNotEmpty() || name.toUpperCase() == other.name.toUpperCase());
}
