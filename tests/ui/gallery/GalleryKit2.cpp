/*
 * Describes gallery kit page 2. It registers filter, phaser, compressor, multiband and curve
 * parameters together with display entries that stand in for engine output. It lays these out as
 * three sections and describes one control per section lead. Its preparation writes fixed values
 * into the display entries and wires the phaser's notch sources to them. Two clicks check that the
 * curve's form button and the filter's handle change the parameters they should.
 */
#include "GalleryKits.h"

#include "GalleryEditor.h"
#include "GalleryProcessor.h"

#include "ui/controls/PhaserViewContainer.h"
#include "ui/framework/ContainerType.h"

#include <array>

namespace
{
constexpr uint32_t filterColour = 0xff00b8f8;
constexpr uint32_t dynamicsColour = 0xffffa600;
constexpr uint32_t curveColour = 0xff977be4;

std::string formText (int value)
{
    // 0 reads as Unipolar and any other value as Bipolar.
    return value == 0 ? "Unipolar" : "Bipolar";
}

ControlDescriptor describe (std::string label, int typeCode, std::vector<int> extra = {})
{
    // Descriptors here carry no option labels, and the last three arguments are left empty.
    return ControlDescriptor (std::move (label), typeCode, std::move (extra), {}, {}, {});
}

/** Writes values into a display entry's array, as the engine would. */
void publish (GalleryProcessor& processor, int index, std::initializer_list<float> values)
{
    // getDisplayValues returns null for an index with no display array, and then nothing is
    // written. Values are stored in order from slot 0, so a list must not be longer than the
    // entry: the calls below pass 4, 5, 1, 6 and 3 values, matching the sizes given at
    // registration.
    if (auto* display = processor.getKernel().getDisplayValues (index))
    {
        size_t k = 0;

        for (auto v : values)
            display[k++].store (v);
    }
}
} // namespace

// The kit's double filter, phaser, compressor views, multiband compressor and simple curve.
GalleryPage galleryKit2 (GalleryParameterTable& table)
{
    using Table = GalleryParameterTable;

    // Double filter: a low-pass and a high-pass, each with frequency, resonance and switch.
    const auto lowPassFrequency = table.addParameter ("LowPassFrequency", Table::makeRange (20.0f, 20000.0f, RangeKind::frequency), 2500.0f);
    const auto lowPassResonance = table.addParameter ("LowPassRes", Table::makeRange (-24.0f, 24.0f, RangeKind::decibels), 6.0f);
    const auto lowPassOnOff = table.addParameter ("LowPassOnOff", Table::makeRange (0.0f, 1.0f, RangeKind::onOff), 1.0f);
    const auto highPassFrequency = table.addParameter ("HighPassFrequency", Table::makeRange (20.0f, 20000.0f, RangeKind::frequency), 120.0f);
    const auto highPassResonance = table.addParameter ("HighPassRes", Table::makeRange (-24.0f, 24.0f, RangeKind::decibels), 3.0f);
    const auto highPassOnOff = table.addParameter ("HighPassOnOff", Table::makeRange (0.0f, 1.0f, RangeKind::onOff), 1.0f);

    // Phaser: its depth (the control's own parameter) and the frequency the drag moves; the
    // notch values are published by the page.
    const auto phaserDepth = table.addParameter ("PhaserDepth", Table::makeRange (0.0f, 100.0f, RangeKind::percent), 50.0f);
    const auto phaserFrequency = table.addParameter ("PhaserFrequency", Table::makeRange (20.0f, 20000.0f, RangeKind::frequency), 800.0f);
    const auto phaserNotches = table.addDisplayEntry ("PhaserNotches", 4);

    // Compressor: five published curve values, threshold and ratio to drag.
    const auto compressorCurve = table.addDisplayEntry ("CompressorCurve", 5);
    const auto compressorThreshold = table.addParameter ("CompressorThreshold", Table::makeRange (-60.0f, 0.0f, RangeKind::decibels), -24.0f);
    const auto compressorRatio = table.addParameter ("CompressorRatio", Table::makeRange (1.0f, 20.0f, RangeKind::number), 4.0f);

    // Double compressor: its published level.
    const auto doubleCompressorLevel = table.addDisplayEntry ("DoubleCompressorLevel", 1);

    // Multiband compressor: a lower and an upper level per band, two published values per band.
    const auto multibandMeters = table.addDisplayEntry ("MultibandMeters", 6);
    std::vector<int> bandLevels;

    // Each band adds a lower and then an upper level, so bandLevels runs Low lower, Low upper, Mid
    // lower and so on: six indices, matching the six meter values.
    for (const auto* band : { "Low", "Mid", "High" })
    {
        bandLevels.push_back (table.addParameter (std::string (band) + "BandLower", Table::makeRange (-60.0f, 0.0f, RangeKind::decibels), -42.0f));
        bandLevels.push_back (table.addParameter (std::string (band) + "BandUpper", Table::makeRange (-60.0f, 0.0f, RangeKind::decibels), -12.0f));
    }

    // Simple curve: the bend, three published points and the form.
    const auto curveBend = table.addParameter ("CurveBend", Table::makeRange (-1.0f, 1.0f, RangeKind::number), 0.4f);
    const auto curvePoints = table.addDisplayEntry ("CurvePoints", 3);
    // A stepped integer range over 0 to 1, so the form holds exactly 0 or 1, and formText turns
    // that into its label.
    auto formRange = Table::makeRange (0.0f, 1.0f, RangeKind::integer, stepped);
    formRange.textFunction = formText;
    const auto curveForm = table.addParameter ("CurveForm", formRange, 0.0f);

    GalleryPage page;
    page.sections.push_back (std::make_unique<Section> (
        std::vector<SectionColumn> { galleryColumn (3, { galleryCell (lowPassFrequency) }), galleryColumn (2, { galleryCell (phaserDepth) }) },
        "FILTERS", filterColour));
    page.sections.push_back (std::make_unique<Section> (
        std::vector<SectionColumn> { galleryColumn (1, { galleryCell (curveBend) }) }, "CURVE", curveColour));
    page.sections.push_back (std::make_unique<Section> (
        std::vector<SectionColumn> { galleryColumn (1, { galleryCell (compressorCurve) }),
                                     galleryColumn (1, { galleryCell (doubleCompressorLevel) }),
                                     galleryColumn (2, { galleryCell (multibandMeters) }) },
        "DYNAMICS", dynamicsColour));

    page.placements = { galleryPlacement (*page.sections[0], 5), galleryPlacement (*page.sections[1], 2),
                        galleryPlacement (*page.sections[2], 7, 1) };

    page.descriptors[lowPassFrequency] = describe ("Double filter", ContainerType::doubleFilter,
                                                   { lowPassResonance, lowPassOnOff, highPassFrequency, highPassResonance, highPassOnOff });
    page.descriptors[phaserDepth] = describe ("Phaser", ContainerType::phaserView, { phaserFrequency });
    page.descriptors[compressorCurve] = describe ("Compressor", ContainerType::compressorView, { compressorThreshold, compressorRatio });
    page.descriptors[doubleCompressorLevel] = describe ("Expander", ContainerType::doubleCompressorView);
    page.descriptors[multibandMeters] = describe ("Multiband", ContainerType::multibandCompressor, bandLevels);
    page.descriptors[curveBend] = describe ("Curve", ContainerType::simpleCurve, { curvePoints, curveForm });

    // Captures by value because the preparation runs after galleryKit2 has returned.
    page.prepare = [=] (GalleryEditor& editor, GalleryProcessor& processor)
    {
        publish (processor, phaserNotches, { 60.0f, 84.0f, 0.0f, -8.0f });
        // Five values are written, matching the size of the compressor curve entry.
        publish (processor, compressorCurve, { -24.0f, 0.25f, 6.0f, 80.0f, 6.0f });
        publish (processor, doubleCompressorLevel, { -14.0f });
        publish (processor, multibandMeters, { -20.0f, -30.0f, -8.0f, -18.0f, -50.0f, -36.0f });
        publish (processor, curvePoints, { 0.25f, 0.5f, 0.8f });

        // The notch sources are wired only when the control built for phaserDepth is a
        // PhaserViewContainer.
        if (auto* phaser = dynamic_cast<PhaserViewContainer*> (editor.getControl (phaserDepth)))
        {
            auto* notches = processor.getKernel().getDisplayValues (phaserNotches);
            // Both sources read the same display array: the second starts two values into it.
            phaser->setNotchSources (notches, PhaserViewContainer::rowCount, notches + 2, PhaserViewContainer::rowCount);
            phaser->setNotchStyle (4, 4.0f, 1.0f);
        }
    };

    // A click on the curve's lower form button makes the curve bipolar; a click on the
    // filter's lower left moves the nearer handle (the high-pass's) there.
    GalleryClick formClick;
    formClick.parameterIndex = curveBend;
    formClick.position = { 0.9f, 0.85f };
    formClick.what = "a click on the curve's second form button makes it bipolar";
    // Exact comparison is enough here because the stepped range only holds 0 or 1.
    formClick.check = [curveForm] (GalleryProcessor& processor) { return processor.value (curveForm) == 1.0f; };
    page.clicks.push_back (formClick);

    GalleryClick filterClick;
    filterClick.parameterIndex = lowPassFrequency;
    filterClick.position = { 0.05f, 0.8f };
    filterClick.what = "a click on the double filter's lower left moves the high-pass handle there";
    // The high-pass starts at 120 Hz, so a value under 60 shows that the click moved it down.
    filterClick.check = [highPassFrequency] (GalleryProcessor& processor) { return processor.value (highPassFrequency) < 60.0f; };
    page.clicks.push_back (filterClick);

    return page;
}
