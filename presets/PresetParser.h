#pragma once

#include "presets/CategoryList.h"
#include "presets/PackInfo.h"
#include "presets/PresetData.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

class ParameterList;

//==============================================================================
/**
    Reads and writes the preset library's property-list files: preset files
    (parameter states with their categories) and pack descriptions.

    Both preset forms are read: the one this plug-in writes (two-space indent,
    six significant digits) and the factory form (DOCTYPE line, tabs, up to 17
    significant digits, "0.0"). Files are read as text with a size cap and
    parsed from that text with any DOCTYPE removed, so no external entity or
    DTD file is ever opened. Numbers are read and written without the locale.

    The parser keeps no state beyond its constant text keys: any thread.
*/
class PresetParser
{
public:
    /** The largest preset or pack description file that is read, in bytes. */
    static constexpr juce::int64 maxFileBytes = 1 << 20;
    /** The deepest element nesting that is parsed. */
    static constexpr int maxNesting = 64;

    PresetParser();
    virtual ~PresetParser();

    //==============================================================================
    /** A copy of `initialState` whose values are replaced by those `document` names: numbers
        are clamped to their parameter's range, values that are not finite numbers are dropped.
        A null document gives the unchanged copy. */
    virtual PresetData readPreset (const juce::ValueTree& initialState, const juce::XmlElement* document,
                                   const ParameterList& parameters) const;

    /** The file's element tree for a parameter state: "Categories" first (lower-cased, only
        when there are some), then one key and value per state child in tree order. */
    virtual std::unique_ptr<juce::XmlElement> writePreset (const juce::ValueTree& state, const ParameterList& parameters,
                                                           const CategoryList& categories) const;

    /** Hook called with the dictionary after the categories, before the parameters. */
    virtual void customiseDict (juce::XmlElement& dict) const;

    /** The pack description of a "packInfo.plist" document (kind pack, status idle). */
    virtual PackInfo readPackInfo (const juce::XmlElement* document) const;

    /** Hooks around the host state: called with the tree being saved and the element restored. */
    virtual void saveStateHook (juce::ValueTree& state);
    virtual void restoreStateHook (const juce::XmlElement& state);

    /** Keys whose "string" values go into PresetData::texts. */
    const juce::StringArray& getTextKeys() const noexcept { return textKeys; }

    //==============================================================================
    /** The categories of a preset document in file order; empty for none or no document. */
    static CategoryList readCategories (const juce::XmlElement* document);

    /** Makes a "Parameters" tree safe to apply: for every child that names a parameter of the
        list, a value that is not a finite number is removed and others are clamped to the range. */
    static void sanitiseState (juce::ValueTree& state, const ParameterList& parameters);

    //==============================================================================
    /** A file's text, or empty when it is missing, unreadable, not a regular file (a pipe, a
        device, a folder: read through links) or larger than maxFileBytes. */
    static juce::String readTextFile (const juce::File& file);
    /** Parses XML text with its DOCTYPE removed; null when it is not well-formed UTF-8, does not
        parse or nests too deep. */
    static std::unique_ptr<juce::XmlElement> parseText (const juce::String& text);
    /** readTextFile then parseText. */
    static std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);
    /** Whether a parsed document is what a preset file holds: a property list with its dictionary
        (false for null). */
    static bool isPresetDocument (const juce::XmlElement* document);

    /** A "real" value's text: rounded to single precision, six significant digits ("0.5", "100", "1e+06"). */
    static juce::String formatReal (double value);
    /** A decimal number, whole text only, whatever the locale; nothing for other text or non-finite values. */
    static std::optional<double> parseNumber (const juce::String& text);

    /** The text format preset files are written in: JUCE's default (XML header, CR LF, wrap at 60). */
    static juce::XmlElement::TextFormat getFileFormat();

protected:
    juce::StringArray textKeys;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetParser)
};
