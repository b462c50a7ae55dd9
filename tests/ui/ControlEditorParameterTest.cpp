/*
 * Tests the static helpers of ControlEditorParameter, which give the unit text for each range
 * kind, write values and read back a typed number. It also tests the row's layout and colours. The
 * row tests need no overlay or processor: a bare ControlEditorParameter is built and sized
 * directly.
 */
#include "UITestSupport.h"

#include "engine/ParameterRange.h"
#include "ui/framework/ControlEditorParameter.h"
#include "ui/framework/InterfaceTypeface.h"
#include "ui/framework/Palette.h"

// Range kinds are passed as plain integers, so the kinds out of the table, 12, 13 and -1, are
// covered too and must give no unit.
TEST (ControlEditorParameter, ShowsTheUnitOfEachRangeKind)
{
    const struct
    {
        int kind;
        uint32_t flags;
        const char* unit;
    } cases[] = {
        { 0, 0, "" },   { 1, 0, "" },  { 2, 0, "" },    { 3, 0, "%" },   { 4, 0, "s" },
        { 5, 0, "ms" }, { 6, 0, "\xc2\xb0" },           { 7, 0, "ms" },  { 7, RangeFlags::rateInHertz, "Hz" },
        { 7, RangeFlags::stepped, "ms" },               { 8, 0, "Hz" },  { 9, 0, "st" },
        { 10, 0, "dB" }, { 11, 0, "\xc2\xb0" },         { 12, 0, "" },   { 13, 0, "" },  { -1, 0, "" },
    };

    // Only kind 7 reads its flags: rateInHertz switches its unit from "ms" to "Hz", while stepped
    // leaves "ms" in place.
    for (const auto& c : cases)
        EXPECT_EQ (ControlEditorParameter::unitFor (c.kind, c.flags), juce::String::fromUTF8 (c.unit))
            << "kind " << c.kind << ", flags " << c.flags;
}

TEST (ControlEditorParameter, WritesValuesWithAtMostSixSignificantDigits)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        { 0.5, "0.5" },        { 440.0, "440" },    { 1234567.0, "1.23457e+06" }, { 250.0, "250" },
        { -3.25, "-3.25" },    { 0.0, "0" },        { 1.0 / 3.0, "0.333333" },    { 0.0001, "0.0001" },
        { 0.00001, "1e-05" },  { 999999.4, "999999" }, { (double) 0.1f, "0.1" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ControlEditorParameter::formatValue (c.value), c.text) << c.value;
}

// Only a leading number counts. In "0x10", reading stops at the x and gives 0. In "1e", the
// exponent has no digits, so the result is 1. "ms 5" gives nothing because text comes before the
// number.
TEST (ControlEditorParameter, ReadsTheNumberAtTheStartOfTheTextAndNothingElse)
{
    const struct
    {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        { "75", 75.0 },          { "  75", 75.0 },       { "\t-2.5e1", -25.0 },   { "+5", 5.0 },
        { ".5", 0.5 },           { "12abc", 12.0 },      { "62.5 %", 62.5 },     { "1e", 1.0 },
        { "-0", -0.0 },          { "0x10", 0.0 },
        // Finite numbers beyond a float are still numbers; too near 0 for a double reads as 0.
        { "1e39", 1e39 },        { "-1e300", -1e300 },   { "1e-400", 0.0 },      { "-1e-400", -0.0 },
        // No number at all: the value stays as it is.
        { "", std::nullopt },    { "   ", std::nullopt }, { "abc", std::nullopt }, { "-", std::nullopt },
        { "+", std::nullopt },   { "+-5", std::nullopt }, { ".", std::nullopt },  { "ms 5", std::nullopt },
        // Not finite: never a parameter value.
        { "nan", std::nullopt }, { "NaN", std::nullopt }, { "-nan", std::nullopt }, { "inf", std::nullopt },
        { "-inf", std::nullopt }, { "Infinity", std::nullopt }, { "1e999", std::nullopt }, { "-1e400", std::nullopt },
    };

    for (const auto& c : cases)
    {
        const auto parsed = ControlEditorParameter::parseValue (juce::String (c.text));
        // Whether a number was found is checked first. An unexpected nullopt is reported without
        // reading through it.
        EXPECT_EQ (parsed.has_value(), c.value.has_value()) << '"' << c.text << '"';

        if (parsed.has_value() && c.value.has_value())
        {
            // EXPECT_EQ on doubles treats -0.0 and 0.0 as equal, so these cases do not check the
            // sign of zero.
            EXPECT_EQ (*parsed, *c.value) << '"' << c.text << '"';
        }
    }
}

TEST (ControlEditorParameter, LaysItsRowOutInThirds)
{
    ControlEditorParameter row;
    // The row is sized as one panel row: 83 tall, 200 wide.
    row.setSize (200, 83);

    // The name label takes the top third, 27 of the 83 pixels. The value, unit and OK controls
    // share the middle band at y 31, and the default button spans the bottom band at y 59. Both
    // bands are 19 tall and inset 4 from the left edge.
    EXPECT_EQ (row.getNameLabel().getBounds(), juce::Rectangle<int> (0, 0, 200, 27));
    EXPECT_EQ (row.getValueEntry().getBounds(), juce::Rectangle<int> (4, 31, 96, 19));
    EXPECT_EQ (row.getUnitLabel().getBounds(), juce::Rectangle<int> (104, 31, 29, 19));
    EXPECT_EQ (row.getOkButton().getBounds(), juce::Rectangle<int> (137, 31, 58, 19));
    EXPECT_EQ (row.getDefaultButton().getBounds(), juce::Rectangle<int> (4, 59, 192, 19));
    // The font heights scale with the row height: the name at a quarter of it and the unit at a
    // fifth.
    EXPECT_NEAR (row.getNameLabel().getFont().getHeight(), 83.0f * 0.25f, 1.0e-3f);
    EXPECT_NEAR (row.getUnitLabel().getFont().getHeight(), 83.0f * 0.2f, 1.0e-3f);
    EXPECT_EQ (row.getNameLabel().getFont().getTypefacePtr(), InterfaceTypeface::getLight());
}

TEST (ControlEditorParameter, BuildsItsRowInTheEditorsColours)
{
    // The colours are checked on a row that was never laid out, so the constructor alone must set
    // them.
    ControlEditorParameter row;

    EXPECT_EQ (row.getOkButton().getButtonText(), "OK");
    EXPECT_EQ (row.getDefaultButton().getButtonText(), "Set to default value");
    EXPECT_EQ (row.getNameLabel().findColour (juce::Label::textColourId).getARGB(), Palette::white);
    EXPECT_EQ (row.getUnitLabel().findColour (juce::Label::textColourId).getARGB(), Palette::white);
    EXPECT_EQ (row.getNameLabel().getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (row.getUnitLabel().getJustificationType(), juce::Justification::centredLeft);

    auto& entry = row.getValueEntry();
    EXPECT_FALSE (entry.isMultiLine());
    EXPECT_EQ (entry.findColour (juce::TextEditor::backgroundColourId).getARGB(), 0xff252525u);
    EXPECT_EQ (entry.findColour (juce::TextEditor::outlineColourId).getARGB(), Palette::white);
    // The entry's outline uses the accent colour when focused and white otherwise.
    EXPECT_EQ (entry.findColour (juce::TextEditor::focusedOutlineColourId).getARGB(), Palette::defaultAccent);

    EXPECT_EQ (row.getOkButton().findColour (juce::TextButton::textColourOnId).getARGB(), Palette::defaultAccent);
    EXPECT_EQ (row.getDefaultButton().findColour (juce::TextButton::textColourOnId).getARGB(), 0xff808080u);

    // Both buttons share the same fill colours. Only their text colours differ.
    for (auto* button : { &row.getOkButton(), &row.getDefaultButton() })
    {
        EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId).getARGB(), 0xff252525u);
        EXPECT_EQ (button->findColour (juce::TextButton::buttonOnColourId).getARGB(), Palette::background);
    }
}
