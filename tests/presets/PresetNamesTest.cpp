#include "PresetTestHelpers.h"

#include "presets/PresetNames.h"

TEST (PresetNames, NamesThatCouldLeaveTheirFolderAreRefused)
{
    const char* const unsafe[] = {
        "", ".", "..", "...", " . ", "../evil", "..\\evil", "a/b", "a\\b", "/etc/passwd", "C:\\x", "a..b",
        "tab\there", "new\nline", "bell\x07", "del\x7f", "CON", "con", "Nul", "COM1", "lpt9", "aux.txt", "CON .x",
    };

    for (const auto* name : unsafe)
        EXPECT_FALSE (PresetNames::isSafeName (juce::String::fromUTF8 (name))) << juce::String (name).quoted();

    EXPECT_FALSE (PresetNames::isSafeName (juce::String::repeatedString ("x", 201)));

    const char* const safe[] = { "My Pad", "Drowned", "a.b", "12\" Vinyl", "Nobody\xe2\x80\x99s Home", "CONSOLE", "COM10", "-", ".hidden" };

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

    EXPECT_EQ (PresetNames::findFileIgnoringCase (folder, "MY PAD.tsprs"), folder.getChildFile ("My Pad.tsprs"));
    EXPECT_EQ (PresetNames::findFileIgnoringCase (folder, "EXACT.tsprs"), folder.getChildFile ("EXACT.tsprs"));
    EXPECT_EQ (PresetNames::findFileIgnoringCase (folder, "exact.tsprs"), folder.getChildFile ("EXACT.tsprs"));
    EXPECT_EQ (PresetNames::findFileIgnoringCase (folder, "Missing.tsprs"), juce::File());
    EXPECT_EQ (PresetNames::findFileIgnoringCase (folder, "../f/My Pad.tsprs"), juce::File());
}

TEST (PresetNames, OnlyDirectChildrenCount)
{
    const juce::File folder ("/home/u/Presets");
    EXPECT_TRUE (PresetNames::isDirectChildOf (juce::File ("/home/u/Presets/a.tsprs"), folder));
    EXPECT_FALSE (PresetNames::isDirectChildOf (juce::File ("/home/u/Presets/sub/a.tsprs"), folder));
    EXPECT_FALSE (PresetNames::isDirectChildOf (juce::File ("/home/u/Presets/../a.tsprs"), folder));
    EXPECT_FALSE (PresetNames::isDirectChildOf (juce::File ("/home/u/PresetsX/a.tsprs"), folder));
    EXPECT_FALSE (PresetNames::isDirectChildOf (juce::File(), folder));
}

TEST (PresetNames, TheNameCheckGivesAReasonForEveryRefusedName)
{
    const char* const refused[] = { "", "   ", "Default", "DEFAULT", "default", " Default ", "a:b", ":", "a/b", "..",
                                    "../evil", ". .", "tab\there", "CON", "lpt1.x" };

    for (const auto* name : refused)
    {
        const auto reason = PresetNames::checkPresetName (juce::String::fromUTF8 (name));
        EXPECT_TRUE (reason.isNotEmpty()) << juce::String (name).quoted();
        EXPECT_TRUE (reason.endsWithChar ('.')) << reason;
    }

    EXPECT_TRUE (PresetNames::checkPresetName (juce::String::repeatedString ("x", 201)).isNotEmpty());
    EXPECT_TRUE (PresetNames::checkPresetName ("Init", "Init").isNotEmpty());

    for (const auto* name : { "My Pad", "Defaults", "Default 2", "a.b", "CONSOLE", "Nobody\xe2\x80\x99s Home" })
        EXPECT_EQ (PresetNames::checkPresetName (juce::String::fromUTF8 (name)), juce::String()) << name;
}
