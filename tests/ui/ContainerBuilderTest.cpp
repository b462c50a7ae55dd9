/*
 * Checks ContainerType's table of least extra parameters for each type code and its further
 * description checks, ContainerBuilder's refusal of unknown codes and short lists, how it sorts
 * double-filter parameters by range kind, its casts between parameters and display entries, and
 * that copies of a ControlDescriptor keep colour values bit for bit. Test parameters come from
 * makeParameter, whose range kind is the only thing sorting reads here. codeTable serves both the
 * type tests and the builder test, one row per code.
 */
#include "engine/Parameter.h"
#include "engine/ParameterUI.h"
#include "ui/framework/ColourHelpers.h"
#include "ui/framework/ContainerBuilder.h"
#include "ui/framework/ControlDescriptor.h"

#include <gtest/gtest.h>

namespace
{
ParameterRange rangeOfKind (RangeKind kind)
{
    ParameterRange range;
    range.kind = kind;
    // Frequency ranges reach 20000 and every other kind 1.
    range.maximum = kind == RangeKind::frequency ? 20000.0f : 1.0f;
    return range;
}

std::unique_ptr<Parameter> makeParameter (int index, const char* identifier, RangeKind kind)
{
    return std::make_unique<Parameter> (index, identifier, rangeOfKind (kind), 0.0f);
}

/** The least list length of every type code, and what else a description of it must hold. */
struct CodeRow
{
    int code;
    size_t leastExtras;
};

// One row per type code from 0 up, in order; the size check below ties the table to
// ContainerType::count, so a new code needs a new row here.
const CodeRow codeTable[] = {
    { 0, 0 }, { 1, 1 }, { 2, 0 }, { 3, 0 }, { 4, 0 }, { 5, 0 }, { 6, 0 }, { 7, 0 }, { 8, 1 }, { 9, 2 }, { 10, 1 },
    { 11, 1 }, { 12, 0 }, { 13, 0 }, { 14, 0 }, { 15, 0 }, { 16, 0 }, { 17, 0 }, { 18, 0 }, { 19, 0 }, { 20, 15 },
    { 21, 0 }, { 22, 1 }, { 23, 0 }, { 24, 0 }, { 25, 0 }, { 26, 1 }, { 27, 2 }, { 28, 0 }, { 29, 2 }, { 30, 0 },
    { 31, 0 }, { 32, 8 },
};
} // namespace

TEST (ContainerType, EveryCodeNeedsItsLeastListLength)
{
    ASSERT_EQ (std::size (codeTable), (size_t) ContainerType::count);

    for (const auto& row : codeTable)
    {
        EXPECT_EQ (ContainerType::getLeastExtraParameters (row.code), (int) row.leastExtras) << row.code;
        // Enough extras, together with one word and three values, must be accepted for every code.
        EXPECT_TRUE (ContainerType::acceptsDescription (row.code, row.leastExtras, 1, 3)) << row.code;

        if (row.leastExtras > 0)
        {
            // One extra fewer than the least must be refused.
            EXPECT_FALSE (ContainerType::acceptsDescription (row.code, row.leastExtras - 1, 1, 3)) << row.code;
        }
    }
}

TEST (ContainerType, ListsThatNothingElseWouldCheckAreCheckedToo)
{
    // The curve sequencer reads 15 extra parameters and the sample view 8.
    EXPECT_FALSE (ContainerType::acceptsDescription (ContainerType::curveSequencer, 14, 0, 0));
    // More extras than the least are accepted.
    EXPECT_TRUE (ContainerType::acceptsDescription (ContainerType::curveSequencer, 31, 0, 0));
    EXPECT_FALSE (ContainerType::acceptsDescription (ContainerType::sampleView, 7, 0, 0));

    // The waveform knob's decoration word and the double slider's three zone colours.
    EXPECT_FALSE (ContainerType::acceptsDescription (ContainerType::waveformKnob, 0, 0, 0));
    // Two values are too few for the double slider's three zone colours.
    EXPECT_FALSE (ContainerType::acceptsDescription (ContainerType::doubleSlider, 1, 0, 2));

    // The waveshaper takes none or two; the simple curve at most two.
    EXPECT_TRUE (ContainerType::acceptsDescription (ContainerType::waveshaperView, 0, 0, 0));
    // The waveshaper takes none or two extras, so one is refused.
    EXPECT_FALSE (ContainerType::acceptsDescription (ContainerType::waveshaperView, 1, 0, 0));
    EXPECT_TRUE (ContainerType::acceptsDescription (ContainerType::waveshaperView, 2, 0, 0));
    EXPECT_TRUE (ContainerType::acceptsDescription (ContainerType::simpleCurve, 2, 0, 0));
    EXPECT_FALSE (ContainerType::acceptsDescription (ContainerType::simpleCurve, 3, 0, 0));
}

TEST (ContainerBuilder, UnknownCodesAndShortListsBuildNothing)
{
    auto parameter = makeParameter (0, "Value", RangeKind::number);
    ContainerBuilder builder;

    // 33 is the first code past the table's last row.
    for (const int code : { -2, -1, 33, 1000 })
        EXPECT_EQ (builder.build (parameter.get(), "Label", code, {}, {}, {}), nullptr) << code;

    for (const auto& row : codeTable)
    {
        if (row.leastExtras > 0)
        {
            // A list one shorter than the code's least, filled with the same parameter, and given
            // the word and values, so only the list length can cause the refusal.
            const std::vector<ParameterBase*> shortList (row.leastExtras - 1, parameter.get());
            EXPECT_EQ (builder.build (parameter.get(), "Label", row.code, shortList, { "word" }, { 0.0f, 0.0f, 0.0f }), nullptr)
                << row.code;
        }
    }
}

TEST (ContainerBuilder, SortsTheDoubleFiltersParametersByKind)
{
    auto low = makeParameter (0, "LowFrequency", RangeKind::frequency);
    auto high = makeParameter (1, "HighFrequency", RangeKind::frequency);
    auto onOff = makeParameter (2, "FilterOnOff", RangeKind::onOff);
    auto resonance = makeParameter (3, "FilterRes", RangeKind::decibels);
    auto gain = makeParameter (4, "FilterGain", RangeKind::decibels);
    auto percent = makeParameter (5, "Mix", RangeKind::percent);
    ParameterUI display (6, "Display", 1);

    // The first argument fills set 0's frequency. In the list, the second frequency goes to set 1,
    // the first decibel range becomes the resonance and the second the gain, while the display
    // entry and the percent range are skipped.
    const auto sets = ContainerBuilder::sortFilterParameters (low.get(), { onOff.get(), high.get(), &display, resonance.get(),
                                                                           percent.get(), gain.get() });

    EXPECT_EQ (sets[0].frequency, low.get());
    EXPECT_EQ (sets[0].onOff, onOff.get());
    EXPECT_EQ (sets[0].resonance, resonance.get());
    EXPECT_EQ (sets[0].gain, gain.get());
    EXPECT_EQ (sets[1].frequency, high.get());
    EXPECT_EQ (sets[1].onOff, nullptr);
    EXPECT_EQ (sets[1].resonance, nullptr);
    EXPECT_EQ (sets[1].gain, nullptr);

    // A third of a kind overwrites the second.
    auto third = makeParameter (7, "ThirdFrequency", RangeKind::frequency);
    // A third frequency replaces set 1's frequency instead of starting a new set.
    const auto overwritten = ContainerBuilder::sortFilterParameters (low.get(), { high.get(), third.get() });
    EXPECT_EQ (overwritten[0].frequency, low.get());
    EXPECT_EQ (overwritten[1].frequency, third.get());
}

TEST (ContainerBuilder, CastsEntriesByTheirClass)
{
    auto parameter = makeParameter (0, "Value", RangeKind::number);
    ParameterUI display (1, "Display", 1);

    EXPECT_EQ (ContainerBuilder::asParameter (parameter.get()), parameter.get());
    // Each cast returns nullptr for an entry of the other class and for nullptr itself.
    EXPECT_EQ (ContainerBuilder::asParameter (&display), nullptr);
    EXPECT_EQ (ContainerBuilder::asDisplayEntry (&display), &display);
    EXPECT_EQ (ContainerBuilder::asDisplayEntry (parameter.get()), nullptr);
    EXPECT_EQ (ContainerBuilder::asParameter (nullptr), nullptr);
}

TEST (ControlDescriptor, CarriesZoneColoursThroughCopiesBitForBit)
{
    // Three zone colours are carried as floats through colourToValue.
    const ControlDescriptor description ("Filter", ContainerType::doubleSlider, { 6 }, {}, { false, false },
                                         { colourToValue (0x00000000), colourToValue (0xffffa600), colourToValue (0x00000000) });
    const auto copy = description;

    ASSERT_EQ (copy.values.size(), 3u);
    EXPECT_EQ (colourFromValue (copy.values[0]).getARGB(), 0x00000000u);
    EXPECT_EQ (colourFromValue (copy.values[1]).getARGB(), 0xffffa600u);
    // A copy keeps colour at 0xff000000, its ready-made container at nullptr, and its values bit
    // for bit; a default descriptor's type code is -1.
    EXPECT_EQ (copy.colour, 0xff000000u);
    EXPECT_EQ (copy.readyMadeContainer, nullptr);
    EXPECT_EQ (ControlDescriptor().typeCode, -1);
}
