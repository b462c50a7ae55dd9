/*
 * Describes the third kit page, with six controls. It adds the page's parameters and display
 * entries to the shared table, places six single-cell sections in two rows of three, and maps each
 * returned index to a control type. A shared Kit3Sources builds the generated tables and holds the
 * atomics and flags that the views read through pointers. The prepare callback runs once the
 * editor has built its controls: it hands those pointers out, pauses the oscilloscope, sets the
 * plain waveshaper's curve and writes the figure's four display values. Three clicks then check
 * the table waveshaper's drive and bias, the wavetable's toggle and the oscilloscope restarting.
 */
#include "GalleryEditor.h"
#include "GalleryKit3.h"
#include "GalleryKits.h"
#include "GalleryProcessor.h"

#include "ui/controls/MorvaneViewContainer.h"
#include "ui/controls/MultiOscilloscopeContainer.h"
#include "ui/controls/TableWaveshaperViewContainer.h"
#include "ui/controls/WaveshaperViewContainer.h"
#include "ui/controls/WavetableViewContainer.h"
#include "ui/framework/ContainerType.h"
#include "ui/framework/Palette.h"

#include <cmath>

namespace
{
/** What the product embedding the table views would own: the tables, their counts and flags,
    and the engine's display values for the two table positions. */
struct Kit3Sources
{
    // Each table is stored row after row, `length` floats per row. That makes shaperTable 8 × 400
    // = 3200 floats and wavetable 10 × 400 = 4000.
    static constexpr int shaperRows = 8;
    static constexpr int wavetableFrames = 10;
    static constexpr int length = 400;

    std::vector<float> shaperTable, wavetable;
    // The views get raw pointers to these counts and flags, so this struct must outlive them. The
    // shared_ptr captured by prepare keeps it alive for as long as the page's callback exists.
    std::atomic<int> shaperRowCount { shaperRows }, frameCount { wavetableFrames };
    std::atomic<bool> shaperChanged { true }, wavetableChanged { true };
    // These are the display values the views point at. The second value of each pair stays at 0.
    std::atomic<float> shaperPosition { 0.4f }, shaperSecond { 0.0f };
    std::atomic<float> wavetablePosition { 0.55f }, wavetableSecond { 0.0f };
    // These are handed out by pointer as the views' mode outputs. The wavetable starts in 3D, and
    // the toggle click's check later requires that to be off.
    bool shaperThreeD = false;
    bool wavetableThreeD = true;

    Kit3Sources()
    {
        // Transfer curves from gentle to hard, across the input range -1..1.
        for (int r = 0; r < shaperRows; ++r)
        {
            // The steepness grows by 1.5 per row: 1, 2.5, 4 and so on, up to 11.5 for row 7.
            const auto k = 1.0f + 1.5f * (float) r;

            for (int i = 0; i < length; ++i)
            {
                // The divisor is length - 1, so the ends land exactly on the range: i = 0 gives -1
                // and i = 399 gives 1.
                const auto x = -1.0f + 2.0f * (float) i / (float) (length - 1);
                // Dividing by tanh(k) makes every row reach exactly ±1 at the ends. For example,
                // row 0 at x = 1 gives tanh(1)/tanh(1) = 1.
                shaperTable.push_back (std::tanh (k * x) / std::tanh (k));
            }
        }

        // One period of a sine that is driven harder frame by frame, towards a square.
        for (int f = 0; f < wavetableFrames; ++f)
        {
            // The drive runs from 1 for frame 0 to 11.8 for frame 9.
            const auto drive = 1.0f + 1.2f * (float) f;

            for (int i = 0; i < length; ++i)
            {
                // The divisor here is length, not length - 1, so the period does not repeat its
                // first sample: i = 400 would be 2π again.
                const auto s = std::sin (juce::MathConstants<float>::twoPi * (float) i / (float) length);
                // Normalising by tanh(drive) makes the peak at i = 100, where s = 1, exactly 1 in
                // every frame.
                wavetable.push_back (std::tanh (drive * s) / std::tanh (drive));
            }
        }
    }
};

template <typename Control>
Control* controlOf (GalleryEditor& editor, int index)
{
    // The cast yields null both when no control exists at the index and when the control is of
    // another type. Every caller guards against null for that reason.
    return dynamic_cast<Control*> (editor.getControl (index));
}
} // namespace

std::vector<Grain> GalleryKit3::makeGrains()
{
    // The fixed seed 7 gives the same sequence, and so the same cloud, at every run.
    juce::Random random (7);
    std::vector<Grain> grains;

    for (int i = 0; i < 48; ++i)
    {
        Grain g;
        g.startDepthCode = random.nextFloat() * 15000.0f;
        g.travel = 2000.0f + random.nextFloat() * 8000.0f;
        // Spread around the centre: from -6 to 6.
        g.horizontalPosition = (random.nextFloat() - 0.5f) * 12.0f;
        g.colourIndex = i % 4;
        g.verticalPosition = random.nextFloat();
        g.widthFactor = 0.1f + random.nextFloat() * 0.15f;
        // Progress rises evenly with i, not randomly: 0.1 for grain 0 up to 0.9 for grain 47.
        g.progress = 0.1f + 0.8f * (float) i / 47.0f;
        // Grains 0, 3, 6 and so on, 16 of the 48, are reversed.
        g.reversed = (i % 3) == 0;
        g.fadeShape = random.nextFloat();
        grains.push_back (g);
    }

    return grains;
}

GalleryPage galleryKit3 (GalleryParameterTable& table)
{
    using Range = GalleryParameterTable;
    using namespace GalleryKit3;

    // The indices come back in the order of the adds. This page's eleven entries therefore follow
    // those of kits 1 and 2, and each pass that describes the pages must add them in this order.
    const auto shaperDrive = table.addParameter (tableShaperDrive, Range::makeRange (0, 100, RangeKind::number), 40.0f);
    const auto shaperBias = table.addParameter (tableShaperBias, Range::makeRange (-100, 100, RangeKind::number), 0.0f);
    const auto shaperSymmetry = table.addParameter (tableShaperSymmetry, Range::makeRange (0, 1, RangeKind::onOff, stepped), 0.0f);
    const auto cloud = table.addDisplayEntry (granularCloud, 1);
    const auto scope = table.addDisplayEntry (scopeDisplay, 1);
    const auto position = table.addParameter (wavetablePosition, Range::makeRange (0, 100, RangeKind::number), 55.0f);
    const auto warp = table.addParameter (wavetableWarp, Range::makeRange (0, 100, RangeKind::number), 30.0f);
    const auto amount = table.addParameter (shaperAmount, Range::makeRange (0, 100, RangeKind::number), 50.0f);
    const auto level = table.addParameter (shaperLevel, Range::makeRange (-100, 100, RangeKind::number), 0.0f);
    const auto shift = table.addParameter (shaperShift, Range::makeRange (-2, 2, RangeKind::number), 0.0f);
    // The figure gets four display values, which prepare fills as values[0] to values[3].
    const auto figure = table.addDisplayEntry (morvaneFigure, 4);

    GalleryPage page;

    // Each section holds one column with one cell, for the control at `index`. Its placement
    // carries a width weight within its row.
    auto addSection = [&page] (int index, const char* title, uint32_t colour, float width, int row)
    {
        page.sections.push_back (std::make_unique<Section> (
            std::vector<SectionColumn> { galleryColumn (1, { galleryCell (index) }) }, title, colour));
        page.placements.push_back (galleryPlacement (*page.sections.back(), width, row));
    };

    // Row 0 and row 1 each split their width 4:3:3 across three sections.
    addSection (shaperDrive, "Table waveshaper", Palette::defaultAccent, 4, 0);
    addSection (cloud, "Granular", Palette::purple, 3, 0);
    addSection (scope, "Oscilloscope", Palette::green, 3, 0);
    addSection (position, "Wavetable", Palette::orange, 4, 1);
    addSection (amount, "Waveshaper", Palette::coral, 3, 1);
    addSection (figure, "Morvane", Palette::yellow, 3, 1);

    // The list after the type gives a control further indices. The table waveshaper thus also
    // drives bias and symmetry, although only the drive index has a cell of its own.
    page.descriptors[shaperDrive] = ControlDescriptor ("", ContainerType::tableWaveshaperView, { shaperBias, shaperSymmetry }, {}, {}, {});
    page.descriptors[cloud] = ControlDescriptor ("", ContainerType::pelluxaView, {}, {}, {}, {});
    page.descriptors[scope] = ControlDescriptor ("", ContainerType::multiOscilloscope, {}, {}, {}, {});
    page.descriptors[position] = ControlDescriptor ("", ContainerType::wavetableView, { warp }, {}, {}, {});
    page.descriptors[amount] = ControlDescriptor ("", ContainerType::waveshaperView, { level, shift }, {}, {}, {});
    page.descriptors[figure] = ControlDescriptor ("", ContainerType::morvaneView, {}, {}, {}, {});

    // What the product around these views would supply: the tables, the table positions the
    // engine reports, a cloud of grains and the figure's four display values. The oscilloscope
    // stands still so that the page looks the same at every run.
    auto sources = std::make_shared<Kit3Sources>();

    // The lambda copies the shared_ptr, so the sources live as long as this callback does, even
    // after galleryKit3 has returned.
    page.prepare = [=] (GalleryEditor& editor, GalleryProcessor& processor)
    {
        if (auto* shaper = controlOf<TableWaveshaperViewContainer> (editor, shaperDrive))
        {
            // The row count goes in twice: as a fixed capacity and as an atomic the view reads.
            // The change flag comes with it.
            shaper->getWindow().setTableSource ({ sources->shaperTable.data(), Kit3Sources::shaperRows,
                                                  &sources->shaperRowCount, &sources->shaperChanged });
            shaper->getWindow().setDisplayValues (&sources->shaperPosition, &sources->shaperSecond);
            shaper->setThreeDOutput (&sources->shaperThreeD);
        }

        if (auto* wavetableView = controlOf<WavetableViewContainer> (editor, position))
        {
            wavetableView->getWindow().setTableSource ({ sources->wavetable.data(), Kit3Sources::wavetableFrames,
                                                         &sources->frameCount, &sources->wavetableChanged });
            wavetableView->getWindow().setDisplayValues (&sources->wavetablePosition, &sources->wavetableSecond);
            wavetableView->setModeOutput (&sources->wavetableThreeD);
        }

        if (auto* oscilloscope = controlOf<MultiOscilloscopeContainer> (editor, scope))
        {
            oscilloscope->getCurves().setPaused (true);
        }

        if (auto* shaper = controlOf<WaveshaperViewContainer> (editor, amount))
            shaper->getWindow().setCurve (2, 0.25f, 0.2f, 0.3f, 0.4f);

        // The kernel may return null for this index, hence the check. When it does not, exactly
        // four values are written, matching the count given to addDisplayEntry.
        if (auto* values = processor.getKernel().getDisplayValues (figure))
        {
            values[0].store (0.25f);
            values[1].store (0.5f);
            values[2].store (450.0f);
            values[3].store (261.63f);
        }
    };

    // The click lands a quarter of the way across and down the control. The check passes only if
    // drive rose from its default of 40 past 60 and bias fell from 0 below -30.
    page.clicks.push_back ({ shaperDrive, { 0.25f, 0.25f }, "a click in the table waveshaper sets its drive and bias", {},
                             [shaperDrive, shaperBias] (GalleryProcessor& processor)
                             { return processor.value (shaperDrive) > 60.0f && processor.value (shaperBias) < -30.0f; } });

    // The click lands near the bottom-right corner. Because wavetableThreeD starts true, passing
    // means the click turned 3D display off.
    page.clicks.push_back ({ position, { 0.965f, 0.955f }, "a click on the wavetable's toggle shows the single frame", {},
                             [position] (GalleryProcessor& processor)
                             {
                                 auto* editor = editorOf (processor);
                                 // editorOf gives null while no editor is open, and the check then
                                 // fails rather than dereferencing.
                                 auto* view = editor != nullptr ? controlOf<WavetableViewContainer> (*editor, position) : nullptr;
                                 return view != nullptr && ! view->getWindow().isThreeD();
                             } });

    // prepare paused this oscilloscope, so the check passes only if the click unpaused it.
    page.clicks.push_back ({ scope, { 0.5f, 0.5f }, "a click on the still oscilloscope sets it running", {},
                             [scope] (GalleryProcessor& processor)
                             {
                                 auto* editor = editorOf (processor);
                                 auto* view = editor != nullptr ? controlOf<MultiOscilloscopeContainer> (*editor, scope) : nullptr;
                                 return view != nullptr && ! view->getCurves().isPaused();
                             } });

    return page;
}
