/*
 * Checks the rules in PresetNames that decide which names may become preset files. isSafeName
 * judges any file name in a folder. checkPresetName and isValidPresetName judge names a user
 * types, findFileIgnoringCase looks names up on disk, and isDirectChildOf judges paths. Refused
 * names are tabled with the exact message checkPresetName must return, so rewording a message or
 * reordering the checks breaks these tests. The last test ties the two rules together: each name
 * the preset rule accepts, with the extension added, must also pass isSafeName and fit 255 bytes
 * and 255 UTF-16 units.
 */
#include "PresetTestHelpers.h"

#include "presets/PresetNames.h"

TEST (PresetNames, NamesThatCouldLeaveTheirFolderAreRefused)
{
    const char* const unsafe[] = {
        "", ".", "..", "...", " . ", "../evil", "..\\evil", "a/b", "a\\b", "/etc/passwd", "C:\\x",
        "tab\there", "new\nline", "bell\x07", "del\x7f", "CON", "con", "Nul", "COM1", "lpt9", "aux.txt", "CON .x",
    };

    // Each name is quoted in the failure output so that names made only of dots or blanks stay
    // visible.
    for (const auto* name : unsafe)
        EXPECT_FALSE (PresetNames::isSafeName (juce::String::fromUTF8 (name))) << juce::String (name).quoted();

    // The limit sits at 255 characters: 255 'x' pass and one more is refused.
    EXPECT_FALSE (PresetNames::isSafeName (juce::String::repeatedString ("x", 256)));
    EXPECT_TRUE (PresetNames::isSafeName (juce::String::repeatedString ("x", 255)));

    // ".." inside a name cannot lead anywhere: it is a folder only as a whole name.
    const char* const safe[] = { "My Pad", "Drowned", "a.b", "a..b", "..a", "12\" Vinyl", "Nobody\xe2\x80\x99s Home", "CONSOLE", "COM10", "-", ".hidden" };

    // Names that only begin with a reserved word, such as CONSOLE, or that put a number past 9
    // after COM, such as COM10, are not reserved.
    for (const auto* name : safe)
        EXPECT_TRUE (PresetNames::isSafeName (juce::String::fromUTF8 (name))) << name;
}

TEST (PresetNames, FileNamesAreFoundWhateverTheirCase)
{
    TemporaryHome home;
    const auto folder = home.getFolder().getChildFile ("f");
    folder.createDirectory();
    folder.getChildFile ("My Pad.tsprs").create();
    folder.getChildFile ("Exact.tsprs").create();
    folder.getChildFile ("EXACT.tsprs").create();

    // The stored spelling is what comes back, not the spelling asked for.
    EXPECT_EQ (PresetNames::findFileIgnoringCase (folder, "MY PAD.tsprs"), folder.getChildFile ("My Pad.tsprs"));
    // When two files differ only in case, an exact match wins: EXACT.tsprs is found for
    // "EXACT.tsprs", and also for "exact.tsprs", which matches neither file exactly.
    EXPECT_EQ (PresetNames::findFileIgnoringCase (folder, "EXACT.tsprs"), folder.getChildFile ("EXACT.tsprs"));
    EXPECT_EQ (PresetNames::findFileIgnoringCase (folder, "exact.tsprs"), folder.getChildFile ("EXACT.tsprs"));
    EXPECT_EQ (PresetNames::findFileIgnoringCase (folder, "Missing.tsprs"), juce::File());
    // A name holding a path is not followed, even though this one would lead back to an existing
    // file in the same folder.
    EXPECT_EQ (PresetNames::findFileIgnoringCase (folder, "../f/My Pad.tsprs"), juce::File());
}

TEST (PresetNames, OnlyDirectChildrenCount)
{
    // The test expects true for a path that need not exist, so the answer comes from the paths
    // alone.
    const juce::File folder ("/home/u/Presets");
    EXPECT_TRUE (PresetNames::isDirectChildOf (juce::File ("/home/u/Presets/a.tsprs"), folder));
    EXPECT_FALSE (PresetNames::isDirectChildOf (juce::File ("/home/u/Presets/sub/a.tsprs"), folder));
    // The .. step takes the file up to /home/u, so it sits beside the folder rather than in it.
    EXPECT_FALSE (PresetNames::isDirectChildOf (juce::File ("/home/u/Presets/../a.tsprs"), folder));
    // Sharing the folder's path as a text prefix is not enough, because PresetsX is another
    // folder.
    EXPECT_FALSE (PresetNames::isDirectChildOf (juce::File ("/home/u/PresetsX/a.tsprs"), folder));
    // A default-constructed File, which has no path, is not a child.
    EXPECT_FALSE (PresetNames::isDirectChildOf (juce::File(), folder));
}

TEST (PresetNames, TheNameRuleRefusesWhatSomeSystemCannotWriteAndSaysWhy)
{
    // Each refused name is paired with its exact message. Where a name breaks several rules, the
    // table fixes which message wins: " default " reports its leading space before the built-in
    // name, ".." reports its trailing dot, "Pad. " reports its trailing space, and "../evil"
    // reports its forbidden characters. Reserved names are judged on the part before the first
    // dot, with trailing spaces dropped, and are quoted upper-cased.
    const struct { const char* name; const char* reason; } refused[] = {
        { "", "Enter a name for the preset." },
        { "   ", "Enter a name for the preset." },
        { "Default", "\"DEFAULT\" is the name of the built-in preset." },
        { "DEFAULT", "\"DEFAULT\" is the name of the built-in preset." },
        { "a<b", "A preset name cannot contain < > : \" / \\ | ? or *." },
        { "a>b", "A preset name cannot contain < > : \" / \\ | ? or *." },
        { "a:b", "A preset name cannot contain < > : \" / \\ | ? or *." },
        { "12\" Vinyl", "A preset name cannot contain < > : \" / \\ | ? or *." },
        { "../evil", "A preset name cannot contain < > : \" / \\ | ? or *." },
        { "a\\b", "A preset name cannot contain < > : \" / \\ | ? or *." },
        { "a|b", "A preset name cannot contain < > : \" / \\ | ? or *." },
        { "why?", "A preset name cannot contain < > : \" / \\ | ? or *." },
        { "a*", "A preset name cannot contain < > : \" / \\ | ? or *." },
        { "tab\there", "A preset name cannot contain control characters." },
        { "del\x7f", "A preset name cannot contain control characters." },
        { "Slow Mo.", "A preset name cannot end with a dot: Windows would drop it from the file name." },
        { "..", "A preset name cannot end with a dot: Windows would drop it from the file name." },
        { ". .", "A preset name cannot end with a dot: Windows would drop it from the file name." },
        { "Pad ", "A preset name cannot end with a space: Windows would drop it from the file name." },
        { "Pad. ", "A preset name cannot end with a space: Windows would drop it from the file name." },
        { " Glacier", "A preset name cannot start with a space." },
        { " default ", "A preset name cannot start with a space." },
        { "\xc2\xa0" "Alpha", "A preset name cannot start with a space." },
        { "CON", "\"CON\" is a name reserved by the system." },
        { "nul.txt", "\"NUL\" is a name reserved by the system." },
        { "Aux .x", "\"AUX\" is a name reserved by the system." },
        { "com0", "\"COM0\" is a name reserved by the system." },
        { "LPT9", "\"LPT9\" is a name reserved by the system." },
        { "COM\xc2\xb2", "\"COM\xc2\xb2\" is a name reserved by the system." },
        { "conin$", "\"CONIN$\" is a name reserved by the system." },
    };

    for (const auto& c : refused)
    {
        const auto name = juce::String::fromUTF8 (c.name);
        // An empty string from checkPresetName means the name is accepted, and isValidPresetName
        // must give the same verdict as the message does.
        EXPECT_EQ (PresetNames::checkPresetName (name, "Default"), juce::String::fromUTF8 (c.reason)) << name.quoted();
        EXPECT_FALSE (PresetNames::isValidPresetName (name, "Default")) << name.quoted();
    }

    // The length limit counts characters, whatever their bytes.
    const auto longest = juce::String::repeatedString (juce::String::fromUTF8 ("\xf0\x9f\x8e\xb5"), PresetNames::maxPresetNameLength);
    // The longest name has maxPresetNameLength characters and is accepted. One more character is
    // refused, and so are 195 plain 'x'.
    EXPECT_EQ (PresetNames::checkPresetName (longest, "Default"), juce::String());
    EXPECT_EQ (PresetNames::checkPresetName (longest + "x", "Default"), "A preset name can have at most 60 characters.");
    EXPECT_EQ (PresetNames::checkPresetName (juce::String::repeatedString ("x", 195), "Default"), "A preset name can have at most 60 characters.");

    // The built-in name is the manager's, whatever it is.
    EXPECT_EQ (PresetNames::checkPresetName ("init", "Init"), "\"INIT\" is the name of the built-in preset.");
    EXPECT_EQ (PresetNames::checkPresetName ("Default", "Init"), juce::String());

    // Every accepted name makes a file name that every file system here takes.
    for (const auto& name : { longest, juce::String ("My Pad"), juce::String ("Defaults"), juce::String ("Default 2"),
                              juce::String ("a.b"), juce::String ("a..b"), juce::String ("..Lead"), juce::String ("CONSOLE"),
                              juce::String ("COM10"), juce::String ("Inner  Blanks"), juce::String::fromUTF8 ("Nobody\xe2\x80\x99s Home") })
    {
        EXPECT_EQ (PresetNames::checkPresetName (name, "Default"), juce::String()) << name;
        const auto fileName = name + ".tsprs";
        EXPECT_TRUE (PresetNames::isSafeName (fileName)) << name;
        EXPECT_LE (fileName.getNumBytesAsUTF8(), 255u) << name;
        // toUTF16().sizeInBytes() counts the terminating zero, hence the 2 bytes taken off before
        // halving into 16-bit units.
        EXPECT_LE ((fileName.toUTF16().sizeInBytes() - 2) / 2, (size_t) 255) << name << ": UTF-16 units";
    }
}
