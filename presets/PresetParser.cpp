/*
 * Reads and writes presets as property-list XML. A file is read only when it is a regular file
 * within maxFileBytes, then checked for well-formed UTF-8, stripped of DOCTYPE declarations and
 * screened for processing instructions and deep nesting before JUCE's XmlDocument sees it.
 * readPreset, readPackInfo and readCategories all use walkDictionary, which pairs each <key> with
 * the value element after it. readPreset fills a copy of a state tree whose children are matched
 * by their "id" and hold their setting under "value"; writePreset turns such a tree back into
 * key/value pairs. Numbers pass through parseNumber and formatReal, which use std::from_chars and
 * std::to_chars, so the current locale has no effect on them.
 */
#include "presets/PresetParser.h"

#include "engine/ParameterList.h"

#include <charconv>
#include <cmath>
#include <string>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace
{
// readPreset, writePreset and sanitiseState all find a state child by this property and keep its
// setting under valueProperty.
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");

/** Whether a path leads (through links) to a file that holds data. juce::File counts a pipe or a
    device as a file: opening a pipe of a preset's name would wait for a writer for ever. */
bool leadsToRegularFile (const juce::File& file)
{
   #if JUCE_WINDOWS
    return file.existsAsFile();
   #else
    // stat follows symbolic links, so a link to a regular file passes and a link to a pipe does
    // not; a stat that fails, such as for a missing file, gives false.
    struct stat info {};
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
   #endif
}

/** The text of an element: the text of its first child; empty when that is no text. */
juce::String textOf (const juce::XmlElement& element)
{
    auto* first = element.getFirstChildElement();
    // Only the first child counts: <real>1.5</real> gives "1.5", while <string/>, or an element
    // whose first child is an element, gives an empty string.
    return first != nullptr && first->isTextElement() ? first->getText() : juce::String();
}

/** The dictionary of a property-list document: the first child of the document element. */
const juce::XmlElement* dictionaryOf (const juce::XmlElement* document)
{
    // The tag names are not checked here; isPresetDocument checks them.
    return document != nullptr ? document->getFirstChildElement() : nullptr;
}

/** Calls visit (key, valueElement) for every value element of the dictionary. */
template <typename Visitor>
void walkDictionary (const juce::XmlElement* document, Visitor&& visit)
{
    auto* dict = dictionaryOf (document);

    if (dict == nullptr)
        return;

    // The last key stays in force until the next <key>, so two value elements in a row are both
    // reported under it, and a value before any key gets an empty key. A visitor that returns
    // false ends the walk.
    juce::String key;

    for (auto* child : dict->getChildIterator())
    {
        // Text between the elements of the dictionary is neither a key nor a value.
        if (child->isTextElement())
            continue;

        if (child->hasTagName ("key"))
            key = textOf (*child);
        else if (! visit (key, *child))
            return;
    }
}

/** Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
    JUCE's XML reader walks its text as UTF-8 and would read past the end of a broken sequence. */
bool isValidUtf8 (const std::string& text)
{
    const auto size = text.size();

    for (size_t i = 0; i < size;)
    {
        const auto lead = (unsigned char) text[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        size_t length = 0;
        uint32_t codePoint = 0;

        // The lead byte gives the sequence length and its own payload bits; a stray continuation
        // byte (10xxxxxx) or a lead of 0xf8 or above cannot start a sequence.
        if ((lead & 0xe0) == 0xc0)      { length = 2; codePoint = lead & 0x1fu; }
        else if ((lead & 0xf0) == 0xe0) { length = 3; codePoint = lead & 0x0fu; }
        else if ((lead & 0xf8) == 0xf0) { length = 4; codePoint = lead & 0x07u; }
        else                            return false;

        // A sequence cut off by the end of the text.
        if (i + length > size)
            return false;

        for (size_t k = 1; k < length; ++k)
        {
            const auto next = (unsigned char) text[i + k];

            if ((next & 0xc0) != 0x80)
                return false;

            codePoint = (codePoint << 6) | (next & 0x3fu);
        }

        // The smallest code point each length may carry, indexed by length. C0 80 decodes to 0
        // with length 2, below 0x80, so it is refused as overlong; ED A0 80 decodes to 0xD800, a
        // surrogate; F4 90 80 80 decodes to 0x110000, past the limit.
        const uint32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };

        if (codePoint < smallest[length] || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return false;

        i += length;
    }

    return true;
}

/** Removes every DOCTYPE declaration (with its internal subset); false when one never ends. */
bool removeDoctype (std::string& text)
{
    for (;;)
    {
        // The search starts again from the beginning after each erase, so every declaration goes.
        // "<!DOCTYPE" is 9 characters long, which is why the scan begins at start + 9.
        const auto start = text.find ("<!DOCTYPE");

        if (start == std::string::npos)
            return true;

        // Quotes hide brackets and '>', and depth counts the internal subset. In <!DOCTYPE a
        // [<!ENTITY e "x">]> the '>' after "x" is at depth 1, so only the final '>' ends the
        // declaration.
        char quote = 0;
        int depth = 0;
        auto end = std::string::npos;

        for (auto i = start + 9; i < text.size(); ++i)
        {
            const auto c = text[i];

            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '[')
                ++depth;
            else if (c == ']')
                --depth;
            else if (c == '>' && depth <= 0)
            {
                end = i;
                break;
            }
        }

        // A declaration without an end makes parseText refuse the whole text.
        if (end == std::string::npos)
            return false;

        text.erase (start, end - start + 1);
    }
}

/** Whether JUCE's XML reader may be given the text: no processing instruction after the XML
    declaration (JUCE's reader loops for ever on one that is followed by text inside an element;
    a literal "<?" is never part of well-formed text or attribute values), and an element nesting
    within `limit` (comments and CDATA are skipped). */
bool isSafeToParse (const std::string& text, int limit)
{
    auto declarationEnd = std::string::size_type (0);
    const auto first = text.find_first_not_of (" \t\r\n");

    // When the first non-blank text starts with "<?", it is taken as the XML declaration and
    // skipped up to its "?>"; one that never ends is refused.
    if (first != std::string::npos && text.compare (first, 2, "<?") == 0)
    {
        const auto end = text.find ("?>", first + 2);

        if (end == std::string::npos)
            return false;

        declarationEnd = end + 2;
    }

    // Any "<?" after the declaration is refused.
    if (text.find ("<?", declarationEnd) != std::string::npos)
        return false;

    int depth = 0;
    const auto size = text.size();

    // Each opening tag adds one to depth and each "</" takes one away. Comments and CDATA sections
    // are jumped over, so a '<' inside them does not count.
    for (auto i = declarationEnd; i < size; ++i)
    {
        if (text[i] != '<' || i + 1 >= size)
            continue;

        if (text.compare (i, 4, "<!--") == 0)
        {
            const auto end = text.find ("-->", i + 4);
            // end + 2 points at the final '>', and the loop's ++i moves past it; a comment that
            // never ends ends the scan.
            i = end == std::string::npos ? size : end + 2;
            continue;
        }

        if (text.compare (i, 9, "<![CDATA[") == 0)
        {
            const auto end = text.find ("]]>", i + 9);
            i = end == std::string::npos ? size : end + 2;
            continue;
        }

        const auto next = text[i + 1];

        if (next == '/')
        {
            --depth;
            continue;
        }

        // Other "<!" constructs do not nest.
        if (next == '!')
            continue;

        const auto close = text.find ('>', i + 1);

        // A tag whose '>' follows a '/' closes itself and adds no depth. With a limit of 3,
        // <a><b><c><d> is refused at <d>; a tag with no '>' still counts, and then the scan ends.
        if (close == std::string::npos || text[close - 1] != '/')
            if (++depth > limit)
                return false;

        if (close == std::string::npos)
            break;

        // Scanning resumes after the tag's '>'.
        i = close;
    }

    return true;
}
} // namespace

//==============================================================================
PresetParser::PresetParser() = default;
PresetParser::~PresetParser() = default;

// These default hooks do nothing.
void PresetParser::customiseDict (juce::XmlElement&) const {}
void PresetParser::saveStateHook (juce::ValueTree&) {}
void PresetParser::restoreStateHook (const juce::XmlElement&) {}

//==============================================================================
PresetData PresetParser::readPreset (const juce::ValueTree& initialState, const juce::XmlElement* document,
                                     const ParameterList& parameters) const
{
    PresetData data;
    // The copy leaves initialState untouched, and any child the document does not name keeps its
    // initial value.
    data.state = initialState.createCopy();

    walkDictionary (document, [&] (const juce::String& key, const juce::XmlElement& value)
    {
        if (value.hasTagName ("real") || value.hasTagName ("integer"))
        {
            // A number is stored only when a child has this id and the text parses. It is clamped
            // into the parameter's range when the key names a parameter: for a range of 0 to 1,
            // "1.7" stores 1.0. Without a parameter it is stored as read.
            auto child = data.state.getChildWithProperty (idProperty, key);
            const auto number = parseNumber (textOf (value));

            if (child.isValid() && number.has_value())
            {
                auto v = *number;

                if (auto* parameter = parameters.findParameter (key.toStdString()))
                    v = juce::jlimit ((double) parameter->getMinimum(), (double) parameter->getMaximum(), v);

                child.setProperty (valueProperty, v, nullptr);
            }
        }
        else if (value.hasTagName ("string"))
        {
            const auto text = textOf (value);

            // Text keys are recorded even when no parameter or state child has that name.
            if (textKeys.contains (key))
                data.texts[key] = text;

            auto* parameter = parameters.findParameter (key.toStdString());
            auto child = data.state.getChildWithProperty (idProperty, key);

            if (parameter == nullptr || ! child.isValid())
                return true;

            // A linked parameter stores, as text, the index of the link whose identifier equals
            // the string; when none matches, the value stays as it was.
            if (auto* links = parameter->getLinks(); links != nullptr && ! links->empty())
            {
                for (size_t i = 0; i < links->size(); ++i)
                {
                    if (juce::String ((*links)[i].identifier) == text)
                    {
                        child.setProperty (valueProperty, juce::String ((int) i), nullptr);
                        break;
                    }
                }
            }
            else if ((parameter->getFlags() & RangeFlags::storedAsText) != 0)
            {
                // Each integer from the minimum to floor(maximum) is tried, at most 100000 of
                // them, until valueToText gives the string. For a range of 0 to 3 where
                // valueToText (2) matches, "2" is stored.
                auto found = 0;
                const auto last = (int) std::floor (parameter->getMaximum());

                for (auto v = (int) parameter->getMinimum(); v <= last && v - (int) parameter->getMinimum() < 100000; ++v)
                {
                    if (juce::String (parameter->valueToText ((float) v)) == text)
                    {
                        found = v;
                        break;
                    }
                }

                child.setProperty (valueProperty, juce::String (found), nullptr);
            }
        }

        return true;
    });

    return data;
}

std::unique_ptr<juce::XmlElement> PresetParser::writePreset (const juce::ValueTree& state, const ParameterList& parameters,
                                                             const CategoryList& categories) const
{
    // The output is <plist version="1.0"><dict>: first the categories in lower case, then whatever
    // customiseDict adds, then one pair for each state child in tree order.
    auto root = std::make_unique<juce::XmlElement> ("plist");
    root->setAttribute ("version", "1.0");
    auto* dict = root->createNewChildElement ("dict");

    const auto addPair = [dict] (const juce::String& key, const juce::String& kind, const juce::String& text)
    {
        dict->createNewChildElement ("key")->addTextElement (key);
        dict->createNewChildElement (kind)->addTextElement (text);
    };

    if (! categories.empty())
    {
        dict->createNewChildElement ("key")->addTextElement ("Categories");
        auto* array = dict->createNewChildElement ("array");

        for (const auto& category : categories)
            array->createNewChildElement ("string")->addTextElement (category.toLowerCase());
    }

    customiseDict (*dict);

    for (const auto& child : state)
    {
        const auto id = child.getProperty (idProperty).toString();
        // A child without a value property gives 0.
        const auto value = (double) child.getProperty (valueProperty);
        auto* parameter = parameters.findParameter (id.toStdString());

        if (parameter != nullptr && parameter->getLinks() != nullptr && ! parameter->getLinks()->empty())
        {
            const auto& links = *parameter->getLinks();
            // The value is truncated and clamped to a valid link index: 2.7 with three links gives
            // index 2, and -1 gives index 0.
            const auto index = (size_t) juce::jlimit (0, (int) links.size() - 1, (int) value);
            addPair (id, "string", juce::String (links[index].identifier));
        }
        else if (parameter != nullptr && (parameter->getFlags() & RangeFlags::storedAsText) != 0)
        {
            // The value is truncated to an integer before it becomes text, matching the integer
            // steps readPreset tries.
            addPair (id, "string", juce::String (parameter->valueToText ((float) (int) value)));
        }
        else
        {
            // Children with no matching parameter are written as reals too.
            addPair (id, "real", formatReal (value));
        }
    }

    return root;
}

PackInfo PresetParser::readPackInfo (const juce::XmlElement* document) const
{
    PackInfo info;
    info.kind = DirectoryKind::pack;
    info.status = PackInfo::idle;
    // Once PackDescription_desktop is seen, a later PackDescription no longer replaces it, and it
    // replaces an earlier one, so it wins in either order.
    auto desktopDescription = false;

    walkDictionary (document, [&] (const juce::String& key, const juce::XmlElement& value)
    {
        if (value.hasTagName ("string"))
        {
            const auto text = textOf (value);

            if (key == "PackName")
                info.packName = text;
            else if (key == "PackDescription" && ! desktopDescription)
                info.description = text;
            else if (key == "PackDescription_desktop")
            {
                info.description = text;
                desktopDescription = true;
            }
            else if (key == "WebURL")
                info.webAddress = juce::URL (text);
            else if (key == "PackageURL")
                info.packageAddress = juce::URL (text);
        }
        else if (value.hasTagName ("array") && key == "IAPPresets")
        {
            for (auto* item : value.getChildIterator())
            {
                if (! item->hasTagName ("string"))
                    continue;

                const auto text = textOf (*item);

                if (text.isNotEmpty())
                    info.packPresetNames.add (text.toUpperCase());
            }
        }

        return true;
    });

    return info;
}

CategoryList PresetParser::readCategories (const juce::XmlElement* document)
{
    CategoryList categories;

    walkDictionary (document, [&] (const juce::String& key, const juce::XmlElement& value)
    {
        // Only the first "Categories" array is read; returning false after it ends the walk.
        if (! value.hasTagName ("array") || key != "Categories")
            return true;

        for (auto* item : value.getChildIterator())
        {
            const auto text = textOf (*item);

            // Text nodes among the items are skipped, and names keep the case they were written
            // in.
            if (! item->isTextElement() && text.isNotEmpty())
                categories.push_back (text);
        }

        return false;
    });

    return categories;
}

void PresetParser::sanitiseState (juce::ValueTree& state, const ParameterList& parameters)
{
    // For a child with a value and a known parameter, a string is parsed, and a number or bool is
    // converted. Anything else, or a value that is not finite, loses its value property; the rest
    // is clamped. For example, " +0.5 " becomes 0.5, "nan" is removed and true becomes 1.0 before
    // clamping.
    for (auto child : state)
    {
        if (! child.hasProperty (valueProperty))
            continue;

        auto* parameter = parameters.findParameter (child.getProperty (idProperty).toString().toStdString());

        if (parameter == nullptr)
            continue;

        const auto& value = child.getProperty (valueProperty);
        std::optional<double> number;

        if (value.isString())
            number = parseNumber (value.toString());
        else if (value.isDouble() || value.isInt() || value.isInt64() || value.isBool())
            number = (double) value;

        if (! number.has_value() || ! std::isfinite (*number))
            child.removeProperty (valueProperty, nullptr);
        else
            child.setProperty (valueProperty,
                               juce::jlimit ((double) parameter->getMinimum(), (double) parameter->getMaximum(), *number),
                               nullptr);
    }
}

//==============================================================================
juce::String PresetParser::readTextFile (const juce::File& file)
{
    // The file's type and size are checked before it is opened. Every failure gives an empty
    // string, which parseFile treats as no document.
    if (! leadsToRegularFile (file) || file.getSize() > maxFileBytes)
        return {};

    juce::FileInputStream in (file);

    if (in.failedToOpen())
        return {};

    juce::MemoryBlock bytes;

    // Reading at most one byte past the limit catches a file that grew after the size check.
    if (in.readIntoMemoryBlock (bytes, maxFileBytes + 1) > (size_t) maxFileBytes)
        return {};

    return juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize());
}

std::unique_ptr<juce::XmlElement> PresetParser::parseText (const juce::String& text)
{
    auto utf8 = text.toStdString();

    // The checks run on the UTF-8 bytes in this order, and it is the checked text with its DOCTYPE
    // removed, not the original, that is parsed.
    if (! isValidUtf8 (utf8) || ! removeDoctype (utf8) || ! isSafeToParse (utf8, maxNesting))
        return nullptr;

    juce::XmlDocument document (juce::String::fromUTF8 (utf8.data(), (int) utf8.size()));
    return document.getDocumentElement();
}

std::unique_ptr<juce::XmlElement> PresetParser::parseFile (const juce::File& file)
{
    const auto text = readTextFile (file);
    // An unreadable, oversized or empty file gives nullptr.
    return text.isEmpty() ? nullptr : parseText (text);
}

bool PresetParser::isPresetDocument (const juce::XmlElement* document)
{
    const auto* dict = dictionaryOf (document);
    // The root must be <plist> and its first child <dict>.
    return dict != nullptr && document->hasTagName ("plist") && dict->hasTagName ("dict");
}

juce::String PresetParser::formatReal (double value)
{
    char buffer[64];
    // The value is first rounded to float, then written with 6 significant digits in fixed or
    // scientific form, whichever is shorter: 0.1 gives "0.1", and 1234567.0 gives "1.23457e+06".
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), (double) (float) value, std::chars_format::general, 6);
    return juce::String (buffer, (size_t) (result.ptr - buffer));
}

std::optional<double> PresetParser::parseNumber (const juce::String& text)
{
    // Surrounding blanks are trimmed and a single leading '+' is dropped, since from_chars takes
    // no '+'. The whole text must be used up: "+2" gives 2, while "++2", "1.5x" and "1e400" (out
    // of range) give nothing, and so does "inf", which is not finite.
    auto utf8 = text.trim().toStdString();

    if (! utf8.empty() && utf8.front() == '+')
        utf8.erase (0, 1);

    if (utf8.empty())
        return std::nullopt;

    double value = 0.0;
    const auto* end = utf8.data() + utf8.size();
    const auto result = std::from_chars (utf8.data(), end, value, std::chars_format::general);

    if (result.ec != std::errc() || result.ptr != end || ! std::isfinite (value))
        return std::nullopt;

    return value;
}

juce::XmlElement::TextFormat PresetParser::getFileFormat()
{
    return {};
}
