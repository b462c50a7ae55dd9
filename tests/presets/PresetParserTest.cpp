/*
 * Tests PresetParser, which turns the processor's state tree into a plist preset document and
 * reads plist documents back into a state tree. Writing is checked against a golden file byte for
 * byte and against the six-significant-digit number format. Reading is checked on the factory
 * form, on the parser's own output, on bad or out-of-range values, on categories and on pack
 * descriptions. Further tests cover the guards in front of the XML reader: no DOCTYPE or entity is
 * expanded, and oversized, deeply nested or broken UTF-8 text gives no document. sanitiseState is
 * checked to leave only finite values in range.
 */
#include "PresetTestHelpers.h"

#include "engine/TimeStretchParameterList.h"
#include "presets/PresetParser.h"

#include <cmath>

namespace
{
/** The state tree of a fresh processor: one "PARAM" per host parameter, alphabetical. */
juce::ValueTree defaultState()
{
    // The processor is built only on the first call, and later calls reuse the stored tree.
    static const juce::ValueTree state = []
    {
        TimeStretchProcessor processor;
        return processor.copyState();
    }();

    // A deep copy is handed out, so a test that edits its tree cannot change the tree that later
    // calls copy.
    return state.createCopy();
}

double valueOf (const juce::ValueTree& state, const juce::String& id)
{
    return (double) state.getChildWithProperty ("id", id).getProperty ("value");
}

// Wraps a dict body in the plist prologue, so a case only has to spell out its keys and values.
std::unique_ptr<juce::XmlElement> plist (const juce::String& dictBody)
{
    return PresetParser::parseText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                    + dictBody + "</dict></plist>");
}

juce::File testData (const juce::String& name)
{
    // Test files are looked up under the folder named by TARDIVO_TEST_DATA_DIR.
    return juce::File (TARDIVO_TEST_DATA_DIR).getChildFile (name);
}

// One list is shared by every test here and passed to each read, write and sanitise.
const TimeStretchParameterList parameters;
} // namespace

TEST (PresetParser, WritesThePresetFileByteForByte)
{
    auto state = defaultState();
    // Three values differ from the defaults. Under the six-digit rule, 123.456789 must come out as
    // 123.457, and the negative curve value checks how the sign is written.
    state.getChildWithProperty ("id", "SlowDownFactor").setProperty ("value", 5.0, nullptr);
    state.getChildWithProperty ("id", "TriggerCurve").setProperty ("value", -0.25, nullptr);
    state.getChildWithProperty ("id", "SlowDownLowFrequency").setProperty ("value", 123.456789, nullptr);

    PresetParser parser;
    const auto element = parser.writePreset (state, parameters, { "Bass", "Pad" });

    juce::MemoryOutputStream written;
    element->writeTo (written, PresetParser::getFileFormat());

    juce::MemoryBlock golden;
    ASSERT_TRUE (testData ("Golden.tsprs").loadFileAsData (golden));
    // The text comparison gives a readable diff on failure, and the byte comparison then catches
    // any byte the text comparison passed over.
    EXPECT_EQ (written.toString(), golden.toString());
    EXPECT_TRUE (written.getMemoryBlock() == golden);
}

TEST (PresetParser, RealsHaveSixSignificantDigits)
{
    // The cases follow printf's %g with precision six. 1e6 would need seven digits and so becomes
    // 1e+06, 123456.7 rounds to 123457, and 0.00001 switches to exponent form while 0.0001 does
    // not.
    const std::pair<double, const char*> cases[] = {
        { 0.5, "0.5" }, { 100.0, "100" }, { 0.0, "0" }, { 1.0e6, "1e+06" }, { 0.1, "0.1" },
        { 1.0 / 3.0, "0.333333" }, { 123456.7, "123457" }, { 0.0001, "0.0001" }, { 0.00001, "1e-05" },
        { -2.5, "-2.5" }, { 4000.0, "4000" }, { 20000.0, "20000" },
    };

    for (const auto& [value, text] : cases)
        EXPECT_EQ (PresetParser::formatReal (value), text) << value;
}

TEST (PresetParser, ReadsTheFactoryFormAndItsOwnForm)
{
    // The factory form carries a DOCTYPE, an empty Categories array, an integer for the loop size,
    // and a real printed with seventeen significant digits, and each must be read.
    const auto factory = PresetParser::parseText (
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n\t<key>Categories</key>\n\t<array/>\n"
        "\t<key>SequencerAmount</key>\n\t<real>0.0</real>\n"
        "\t<key>Step02Value</key>\n\t<real>0.66000000000000003</real>\n"
        "\t<key>SlowDownLoopSize</key>\n\t<integer>7</integer>\n"
        "\t<key>TriggerDuration</key>\n\t<real>1.2</real>\n"
        "</dict>\n</plist>\n");
    ASSERT_NE (factory, nullptr);

    PresetParser parser;
    const auto data = parser.readPreset (defaultState(), factory.get(), parameters);
    EXPECT_EQ (valueOf (data.state, "SequencerAmount"), 0.0);
    // The tolerance is 1e-12 because the text is a full double printing of 0.66.
    EXPECT_NEAR (valueOf (data.state, "Step02Value"), 0.66, 1.0e-12);
    EXPECT_EQ (valueOf (data.state, "SlowDownLoopSize"), 7.0);
    EXPECT_NEAR (valueOf (data.state, "TriggerDuration"), 1.2, 1.0e-12);

    // The keys the file does not name keep the initial values.
    EXPECT_EQ (valueOf (data.state, "SlowDownFactor"), 3.0);
    EXPECT_EQ (valueOf (data.state, "SlowDownDryWet"), 100.0);

    // What this parser writes reads back to the same values (to single precision).
    auto state = defaultState();
    state.getChildWithProperty ("id", "Step02Value").setProperty ("value", 0.66, nullptr);
    // The written element is turned to text and parsed again, so the round trip goes through the
    // same path as a saved file.
    const auto written = PresetParser::parseText (parser.writePreset (state, parameters, {})->toString());
    const auto reread = parser.readPreset (defaultState(), written.get(), parameters);
    // The tolerance is 1e-6 because only six significant digits are written.
    EXPECT_NEAR (valueOf (reread.state, "Step02Value"), 0.66, 1.0e-6);
    // After reading, the tree must hold exactly 57 children.
    EXPECT_EQ (reread.state.getNumChildren(), 57);
}

TEST (PresetParser, ValuesThatAreNotFiniteNumbersAreDroppedAndOthersClamped)
{
    struct Case { const char* id; const char* text; double expected; };
    // Each case is a single real in an otherwise empty dict. Text that is not a finite number
    // leaves the default 100: "1e999" overflows to infinity and "12,5" uses a comma. Blanks around
    // a number and a leading plus are accepted. Out-of-range numbers are clamped: loop size 99
    // becomes 9 and -5 becomes 0, trigger duration 100 becomes 2, and high frequency 1e+06 becomes
    // 20000.
    const Case cases[] = {
        { "SlowDownDryWet", "nan", 100.0 },
        { "SlowDownDryWet", "inf", 100.0 },
        { "SlowDownDryWet", "-inf", 100.0 },
        { "SlowDownDryWet", "1e999", 100.0 },
        { "SlowDownDryWet", "abc", 100.0 },
        { "SlowDownDryWet", "", 100.0 },
        { "SlowDownDryWet", "12,5", 100.0 },
        { "SlowDownDryWet", " 42.5 ", 42.5 },
        { "SlowDownDryWet", "+7", 7.0 },
        { "SlowDownLoopSize", "99", 9.0 },
        { "SlowDownLoopSize", "-5", 0.0 },
        { "TriggerDuration", "100", 2.0 },
        { "SlowDownHighFrequency", "1e+06", 20000.0 },
    };

    PresetParser parser;

    for (const auto& c : cases)
    {
        const auto document = plist (juce::String ("<key>") + c.id + "</key><real>" + c.text + "</real>");
        // A fresh default state for each case keeps one case's value from leaking into the next.
        const auto data = parser.readPreset (defaultState(), document.get(), parameters);
        EXPECT_EQ (valueOf (data.state, c.id), c.expected) << c.id << " = '" << c.text << "'";
    }
}

TEST (PresetParser, CategoriesAreWrittenLowerCaseAndOnlyWhenThereAreSome)
{
    PresetParser parser;
    // Categories are written lower-cased, so Bass and Pad read back as bass and pad.
    const auto withCategories = parser.writePreset (defaultState(), parameters, { "Bass", "Pad" });
    const auto reread = PresetParser::parseText (withCategories->toString());
    EXPECT_EQ (PresetParser::readCategories (reread.get()), (CategoryList { "bass", "pad" }));

    const auto without = parser.writePreset (defaultState(), parameters, {});
    // With no categories, the Categories key is left out of the file altogether.
    EXPECT_FALSE (without->toString().contains ("Categories"));
    EXPECT_TRUE (PresetParser::readCategories (PresetParser::parseText (without->toString()).get()).empty());

    // The factory form's array with one empty string holds no category.
    const auto factory = plist ("<key>Categories</key><array><string></string></array><key>SlowDownFactor</key><real>1</real>");
    EXPECT_TRUE (PresetParser::readCategories (factory.get()).empty());
    // Reading a null document gives an empty list.
    EXPECT_TRUE (PresetParser::readCategories (nullptr).empty());
}

TEST (PresetParser, PackDescriptionsPreferTheDesktopTextInEitherOrder)
{
    PresetParser parser;

    // The same keys appear in both orders, so the desktop text must win whichever key comes first.
    for (const auto& body : { juce::String ("<key>PackDescription</key><string>phone</string>"
                                            "<key>PackDescription_desktop</key><string>desktop</string>"),
                              juce::String ("<key>PackDescription_desktop</key><string>desktop</string>"
                                            "<key>PackDescription</key><string>phone</string>") })
    {
        const auto document = plist ("<key>PackName</key><string>Dust Pack</string>" + body
                                     + "<key>WebURL</key><string>https://velmor.audio/packs/dust</string>"
                                       "<key>PackageURL</key><string>https://velmor.audio/packs/dust.zip</string>"
                                       "<key>IAPPresets</key><array><string>Grit One</string><string></string>"
                                       "<string>grit two</string></array>"
                                       "<key>Unknown</key><string>ignored</string>");
        const auto info = parser.readPackInfo (document.get());
        EXPECT_EQ (info.kind, DirectoryKind::pack);
        EXPECT_EQ (info.status.load(), PackInfo::idle);
        EXPECT_EQ (info.packName, "Dust Pack");
        EXPECT_EQ (info.description, "desktop");
        EXPECT_EQ (info.webAddress.toString (true), "https://velmor.audio/packs/dust");
        EXPECT_EQ (info.packageAddress.toString (true), "https://velmor.audio/packs/dust.zip");
        // Pack preset names are upper-cased, the empty string between them is skipped, and the
        // unknown key is ignored.
        EXPECT_EQ (info.packPresetNames, (juce::StringArray { "GRIT ONE", "GRIT TWO" }));
    }

    // A null document still yields a PackInfo of kind pack, with no name.
    const auto empty = parser.readPackInfo (nullptr);
    EXPECT_EQ (empty.kind, DirectoryKind::pack);
    EXPECT_TRUE (empty.packName.isEmpty());
}

TEST (PresetParser, NoDoctypeOrEntityEverOpensAFile)
{
    TemporaryHome home;
    // The secret file holds 0.125 and the external DTD declares x as 0.25. If any entity were
    // expanded, SlowDownDryWet would read one of these instead of its default 100.
    const auto secret = home.getFolder().getChildFile ("secret.txt");
    secret.replaceWithText ("0.125");
    const auto dtd = home.getFolder().getChildFile ("evil.dtd");
    dtd.replaceWithText ("<!ENTITY x \"0.25\">");

    const auto url = juce::URL (secret).toString (false);
    // The four documents reach outside files by a system path, by a file URL, through an external
    // DTD subset and through a parameter entity.
    const juce::String documents[] = {
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM \"" + secret.getFullPathName() + "\">]>"
            "<plist><dict><key>SlowDownDryWet</key><real>&x;</real></dict></plist>",
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM \"" + url + "\">]>"
            "<plist><dict><key>SlowDownDryWet</key><real>&x;</real></dict></plist>",
        "<?xml version=\"1.0\"?><!DOCTYPE plist SYSTEM \"" + dtd.getFullPathName() + "\">"
            "<plist><dict><key>SlowDownDryWet</key><real>&x;</real></dict></plist>",
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY % p SYSTEM \"" + dtd.getFullPathName() + "\"> %p;]>"
            "<plist><dict><key>SlowDownDryWet</key><real>&x;</real></dict></plist>",
    };

    PresetParser parser;

    for (const auto& text : documents)
    {
        const auto document = PresetParser::parseText (text);
        const auto data = parser.readPreset (defaultState(), document.get(), parameters);
        // Whether parseText refuses a document or returns it without expansion, the value must
        // stay at its default.
        EXPECT_EQ (valueOf (data.state, "SlowDownDryWet"), 100.0) << text;
    }

    // Entities that expand into each other are never expanded.
    juce::String laughs = "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"ha\">";

    // Entities b to k each repeat the previous one ten times, so &k; would expand to 10^10 copies
    // of "ha", which is 2×10^10 characters.
    for (char c = 'b'; c <= 'k'; ++c)
    {
        laughs << "<!ENTITY " << juce::String::charToString (c) << " \""
               << juce::String::repeatedString ("&" + juce::String::charToString ((juce::juce_wchar) (c - 1)) + ";", 10) << "\">";
    }

    laughs << "]><plist><dict><key>Categories</key><array><string>&k;</string></array></dict></plist>";
    const auto categories = PresetParser::readCategories (PresetParser::parseText (laughs).get());
    // At most one category may come back, and any that does must be shorter than 100 characters,
    // far short of a full expansion.
    ASSERT_LE (categories.size(), 1u);

    if (! categories.empty())
    {
        EXPECT_LT (categories.front().length(), 100);
    }
}

TEST (PresetParser, OversizedOrDeeplyNestedFilesAreNotRead)
{
    TemporaryHome home;
    const auto big = home.getFolder().getChildFile ("big.tsprs");
    // 60000 key and real pairs make a file that is asserted to exceed maxFileBytes. readTextFile
    // then gives empty text and parseFile gives no document, so the file is refused before its
    // content reaches the XML reader.
    big.replaceWithText ("<plist><dict>" + juce::String::repeatedString ("<key>x</key><real>1</real>", 60000) + "</dict></plist>");
    ASSERT_GT (big.getSize(), PresetParser::maxFileBytes);
    EXPECT_TRUE (PresetParser::readTextFile (big).isEmpty());
    EXPECT_EQ (PresetParser::parseFile (big), nullptr);

    // 200000 nested open elements must be refused, while 10 levels must still parse.
    const auto deep = juce::String::repeatedString ("<a>", 200000) + juce::String::repeatedString ("</a>", 200000);
    EXPECT_EQ (PresetParser::parseText (deep), nullptr);

    const auto fine = juce::String::repeatedString ("<a>", 10) + "x" + juce::String::repeatedString ("</a>", 10);
    EXPECT_NE (PresetParser::parseText (fine), nullptr);

    // A processing instruction followed by text inside an element sent JUCE's reader round for ever.
    EXPECT_EQ (PresetParser::parseText ("<?xml version=\"1.0\"?>\n<Parameters><PARAM/><?pi x?>\"/></Parameters>"), nullptr);
    // Blank lines and spaces before the XML declaration do not stop a document from parsing.
    EXPECT_NE (PresetParser::parseText ("\n <?xml version=\"1.0\"?>\n<Parameters><PARAM/></Parameters>"), nullptr);
}

TEST (PresetParser, SanitisedStatesHoldOnlyFiniteValuesInRange)
{
    auto state = defaultState();
    // The values mix strings, an infinity and out-of-range numbers.
    state.getChildWithProperty ("id", "SlowDownDryWet").setProperty ("value", "nan", nullptr);
    state.getChildWithProperty ("id", "SlowDownFactor").setProperty ("value", std::numeric_limits<double>::infinity(), nullptr);
    state.getChildWithProperty ("id", "SlowDownLoopSize").setProperty ("value", "42", nullptr);
    state.getChildWithProperty ("id", "TriggerCurve").setProperty ("value", -3.0, nullptr);
    state.getChildWithProperty ("id", "SequencerAmount").setProperty ("value", "50", nullptr);

    PresetParser::sanitiseState (state, parameters);
    // Values that are not finite have their property removed rather than replaced. The string "42"
    // is read as a number and clamped to 9, -3 is clamped to -1, and the string "50" becomes 50.
    EXPECT_FALSE (state.getChildWithProperty ("id", "SlowDownDryWet").hasProperty ("value"));
    EXPECT_FALSE (state.getChildWithProperty ("id", "SlowDownFactor").hasProperty ("value"));
    EXPECT_EQ (valueOf (state, "SlowDownLoopSize"), 9.0);
    EXPECT_EQ (valueOf (state, "TriggerCurve"), -1.0);
    EXPECT_EQ (valueOf (state, "SequencerAmount"), 50.0);
}

TEST (PresetParser, BrokenUtf8IsRefusedBeforeTheXmlReaderSeesIt)
{
    // JUCE's reader walks text as UTF-8: a cut sequence made it read past the end of its buffer.
    const char* const broken[] = {
        "<Parameters a=\"1\">x\xfa",
        "<plist><dict><key>\xc0\xaf</key></dict></plist>",
        "<plist><dict><key>\xed\xa0\x80</key></dict></plist>",
        "<plist><dict><key>\xf4\x90\x80\x80</key></dict></plist>",
        "<plist><dict><key>x</key><real>1\xe2\x80</real></dict></plist>",
    };

    // Each string holds invalid UTF-8 in a different place: at the end of text, in a key, and
    // inside a real value.
    for (const auto* bytes : broken)
        EXPECT_EQ (PresetParser::parseText (juce::String::fromUTF8 (bytes)), nullptr) << bytes;

    // Valid multi-byte UTF-8 must still pass, with its text unchanged.
    const auto fine = PresetParser::parseText (juce::String::fromUTF8 ("<plist><dict><key>Nobody\xe2\x80\x99s</key></dict></plist>"));
    ASSERT_NE (fine, nullptr);
    // Child 0 of plist is dict, and child 0 of dict is key.
    EXPECT_EQ (fine->getChildElement (0)->getChildElement (0)->getAllSubText(), juce::String::fromUTF8 ("Nobody\xe2\x80\x99s"));
}
