// Draws the kit's drawn views in every mode at the product's design size into sheets
// (build/tests/ui/snapshots/kitviews_*.png) and compares each with its reference.

#include "DrawnViewsTestSupport.h"

#include "engine/GrainExchange.h"
#include "ui/controls/MorvaneViewContainer.h"
#include "ui/controls/MultiOscilloscopeContainer.h"
#include "ui/controls/PelluxaViewContainer.h"
#include "ui/controls/TableWaveshaperViewContainer.h"
#include "ui/controls/WaveshaperViewContainer.h"
#include "ui/controls/WavetableViewContainer.h"
#include "ui/framework/Palette.h"

#include <cmath>

using namespace GalleryKit3;

namespace
{
/** Transfer curves from gentle to hard, and one period of a sine driven towards a square. */
TestTable shaperCurves() { return TestTable (8, [] (int r, int i)
{
    // Row r uses gain k = 1 + 1.5r, with x running from -1 at i = 0 to 1 at i = 399; dividing by
    // tanh(k) makes each curve reach exactly ±1 at the ends, from k = 1 in row 0 to k = 11.5 in
    // row 7.
    const auto k = 1.0f + 1.5f * (float) r;
    const auto x = -1.0f + 2.0f * (float) i / 399.0f;
    return std::tanh (k * x) / std::tanh (k);
}); }

TestTable drivenSines() { return TestTable (10, [] (int f, int i)
{
    // Frame f uses a drive from 1 up to 11.8 over one sine period; dividing by tanh(drive) keeps
    // the peak at 1, so later frames flatten toward a square.
    const auto drive = 1.0f + 1.2f * (float) f;
    return std::tanh (drive * std::sin (juce::MathConstants<float>::twoPi * (float) i / 400.0f)) / std::tanh (drive);
}); }
} // namespace

//==============================================================================
TEST (KitViewsSnapshots, TableWaveshaperAndWavetableInEveryMode)
{
    ScopedDesignUnits units (330.0f, true);
    KitViewsProcessor kit;
    // Six cells filled in the order of add: first the three table waveshaper states, then the
    // three wavetable states.
    GridSheet sheet (360, 240, 3, 2);
    auto shaperTable = shaperCurves();
    auto frames = drivenSines();
    // The views read these through pointers, so they are declared before every view built below
    // and outlive it.
    std::atomic<float> position { 0.4f }, second { 0.0f };

    // Table waveshaper: flat, stacked, and stacked in another accent without a table.
    for (int state = 0; state < 3; ++state)
    {
        auto view = kit.build<TableWaveshaperViewContainer> (tableShaperDrive, 27, { tableShaperBias, tableShaperSymmetry });
        PadWindow window (*view, 360, 240);

        // States 0 and 1 get the table, while state 2 gets only another accent colour.
        if (state < 2)
            view->getWindow().setTableSource (shaperTable.source());
        else
            view->setAccentColour (juce::Colour (Palette::orange));

        view->getWindow().setDisplayValues (&position, &second);

        // Clicking the centre of the mode toggle switches states 1 and 2 to the stacked mode.
        if (state > 0)
            window.click (view->getModeToggle().getBounds().toFloat().getCentre());

        view->refresh();
        sheet.add (*view);
    }

    // Wavetable: stacked, single frame, greyed out.
    for (int state = 0; state < 3; ++state)
    {
        auto view = kit.build<WavetableViewContainer> (wavetablePosition, 26, { wavetableWarp });
        view->setLabelText ("Wavetable");
        PadWindow window (*view, 360, 240);
        view->getWindow().setTableSource (frames.source());
        // Set before the display values are bound, so every wavetable state shows position 0.55.
        position = 0.55f;
        view->getWindow().setDisplayValues (&position, &second);

        if (state == 1)
            window.click (view->getModeToggle().getBounds().toFloat().getCentre());

        view->setGreyedOut (state == 2);
        view->refresh();
        sheet.add (*view);
    }

    sheet.check ("kitviews_tables");
}

TEST (KitViewsSnapshots, WaveshaperInEveryCurveType)
{
    ScopedDesignUnits units (330.0f, true);
    KitViewsProcessor kit;
    GridSheet sheet (200, 200, 4, 4);

    for (int type = 0; type < 12; ++type)
    {
        auto view = kit.build<WaveshaperViewContainer> (shaperAmount, 21, { shaperLevel, shaperShift });
        view->setLabelText ("Type " + std::to_string (type));
        PadWindow window (*view, 200, 200);
        // Only the type, 0 to 11, varies between these cells; the remaining arguments stay the
        // same.
        view->getWindow().setCurve (type, 0.0f, 0.5f, 0.0f, 0.0f);
        sheet.add (*view);
    }

    // Ripple, a level line in another accent, greyed out, and no drag parameters (no level line).
    for (int state = 0; state < 4; ++state)
    {
        // State 3 builds without level and shift, the case in which the waveshaper cannot drag.
        auto view = kit.build<WaveshaperViewContainer> (shaperAmount, 21,
                                                        state == 3 ? std::vector<const char*> {}
                                                                   : std::vector<const char*> { shaperLevel, shaperShift });
        PadWindow window (*view, 200, 200);
        view->getWindow().setCurve (state == 0 ? 1 : 2, state == 1 ? 0.6f : 0.0f, 0.3f, state == 0 ? 0.5f : 0.0f, 0.3f);

        if (state == 1)
            view->setAccentColour (juce::Colour (Palette::green));

        view->setGreyedOut (state == 2);
        sheet.add (*view);
    }

    sheet.check ("kitviews_waveshaper");
}

TEST (KitViewsSnapshots, GranularOscilloscopeAndWingedFigure)
{
    ScopedDesignUnits units (330.0f, true);
    KitViewsProcessor kit;
    GridSheet sheet (300, 220, 3, 2);

    // Granular: empty, and a cloud of grains at every stage of their lives.
    auto* grainExchange = kit.processor.getKernel().getGrainExchange (kit.index (granularCloud));

    for (int state = 0; state < 2; ++state)
    {
        // The gallery's kernel starts with a cloud of its own: the first view shows none.
        if (state == 0)
            grainExchange->publish (nullptr, 0);

        auto view = kit.build<PelluxaViewContainer> (granularCloud, 18);
        view->setLabelText ("Granular");
        PadWindow window (*view, 300, 220);

        if (state == 1)
        {
            // A fixed seed of 3 makes the grains, and so the sheet, the same on every run, which
            // the reference comparison needs.
            juce::Random random (3);
            std::vector<Grain> grains;

            for (int i = 0; i < 40; ++i)
            {
                Grain g;
                g.startDepthCode = random.nextFloat() * 15000.0f;
                g.travel = 2000.0f + random.nextFloat() * 8000.0f;
                g.horizontalPosition = (random.nextFloat() - 0.5f) * 12.0f;
                g.colourIndex = i % 4;
                g.verticalPosition = random.nextFloat();
                g.widthFactor = 0.2f + random.nextFloat() * 0.3f;
                // progress spreads from 0 to 1 across the 40 grains as i / 39, so every stage
                // appears; every third grain is reversed, and the colours cycle through four
                // indices.
                g.progress = (float) i / 39.0f;
                g.reversed = (i % 3) == 0;
                g.fadeShape = random.nextFloat();
                grains.push_back (g);
            }

            grainExchange->publish (grains.data(), grains.size());
        }

        view->refresh();
        sheet.add (*view);
    }

    // Oscilloscope, a moment into its animation.
    {
        auto view = kit.build<MultiOscilloscopeContainer> (scopeDisplay, 17);
        PadWindow window (*view, 300, 220);
        // Pausing, resuming, advancing 250 and pausing again freezes the curves at a fixed point
        // of their animation, so the drawing repeats exactly.
        view->getCurves().setPaused (true);
        view->getCurves().setPaused (false);
        view->getCurves().advance (250);
        view->getCurves().setPaused (true);
        sheet.add (*view);
    }

    // The figure: open, half open and highlighted, and an entry without display values.
    auto* values = kit.processor.getKernel().getDisplayValues (kit.index (morvaneFigure));
    // Four display values per state, written into the kernel's array for the figure before its
    // view refreshes; state 2 writes none.
    const float openings[][4] = { { 0.0f, 0.0f, 440.0f, 110.0f }, { 0.5f, 0.8f, 450.0f, 261.63f } };

    for (int state = 0; state < 3; ++state)
    {
        // State 2 builds the figure on the granular entry, the one without these display values.
        auto view = kit.build<MorvaneViewContainer> (state < 2 ? morvaneFigure : granularCloud, 25);
        view->setLabelText ("Morvane");
        PadWindow window (*view, 300, 220);

        if (state < 2)
            for (int k = 0; k < 4; ++k)
                values[k] = openings[state][k];

        view->setHighlight (state == 1);
        view->refresh();
        sheet.add (*view);
    }

    sheet.check ("kitviews_animated");
}
