/*
 * Checks the peak meter and the LED lamp, which ContainerBuilder builds on the progress-bar
 * display entry of a ControlTestProcessor. Each test writes a number into the kernel's display
 * value through progressOf and calls refresh, as a timer tick would. It then counts repaints with
 * ScopedRepaintCounter, or paints the view into an image and measures the pixels with inkBounds,
 * countPixels or getPixelAt. Repaint counts are read only after a refresh, because refresh is
 * where a changed value is noticed. The builder tests also fix which entries get a meter at all,
 * and where the view sits inside the caption and margins.
 */
#include "ControlTestProcessor.h"
#include "DoubleSliderMeterTestSupport.h"

#include "engine/ParameterUI.h"
#include "ui/controls/LEDContainer.h"
#include "ui/controls/PeakMeterContainer.h"
#include "ui/framework/ContainerBuilder.h"
#include "ui/framework/Palette.h"

#include <cmath>

using Index = TimeStretchParameterIndex;

namespace
{

// Matches the opaque accent fill by channel thresholds rather than by one exact colour, which
// keeps it apart from the faint track and the white pulse.
bool isFullAccent (juce::Colour c) { return c.getAlpha() == 255 && c.getRed() < 20 && c.getGreen() > 170 && c.getBlue() > 230; }

/** The faint track; colours this faint are stored premultiplied, a few steps off per channel. */
::testing::AssertionResult isTrack (juce::Colour c) { return coloursNear (c, accent.withAlpha (PeakMeterView::trackAlpha), 4); }

/** A control built from its type code for the product's display-only entry, bound to a real processor,
    visible, without caption or margins. */
template <typename Control>
std::unique_ptr<Control> buildMeter (ControlTestProcessor& product, int typeCode, int width, int height)
{
    ContainerBuilder builder;
    // The caption and the remaining arguments are empty; the result is cast to the wanted control
    // type, so null comes back when the builder made nothing or made a control of another type.
    auto built = builder.build (product.entry (Index::SlowDownProgressBar), "", typeCode, {}, {}, {});
    std::unique_ptr<Control> control (dynamic_cast<Control*> (built.release()));

    if (control != nullptr)
    {
        // Hiding the caption and switching off all four margins lets the view fill the whole width
        // × height, so the pixel coordinates the tests check are the control's own.
        control->attachToState (product.state());
        control->hideCaption();
        control->setMarginSwitches (false, false, false, false);
        control->setBounds (0, 0, width, height);
        control->setVisible (true);
    }

    return control;
}

/** The loop progress as the kernel publishes it. */
std::atomic<float>& progressOf (ControlTestProcessor& product)
{
    // Dereferences the kernel's display values at the progress-bar index, so it relies on the
    // kernel having values there; the tests write into it as the engine would.
    return *product.processor.getKernel().getDisplayValues (Index::SlowDownProgressBar);
}

/** The product's progress bar: horizontal, without the decibel scale. */
std::unique_ptr<PeakMeterContainer> buildProgressBar (ControlTestProcessor& product)
{
    auto bar = buildMeter<PeakMeterContainer> (product, ContainerType::peakMeter, 200, 20);
    // Horizontal and linear, so a stored progress p fills p × 200 pixels from the left edge.
    bar->getView().setHorizontal (true);
    bar->getView().setDecibelScale (false);
    return bar;
}
} // namespace

//==============================================================================
TEST (PeakMeter, TurnsValuesIntoLevels)
{
    struct Row
    {
        float value;
        bool decibels;
        float level;
    };

    const auto nan = std::numeric_limits<float>::quiet_NaN();

    // On the decibel scale, 20 or below gives a full level, 60 gives 0.75 and 100 gives none;
    // linear values are clamped to 0..1; a value that is not a number gives 0 on either scale.
    for (const auto& row : { Row { 0.5f, true, 1.0f }, Row { 20.0f, true, 1.0f }, Row { 60.0f, true, 0.75f },
                             Row { 100.0f, true, 0.0f }, Row { 0.25f, false, 0.25f }, Row { -0.5f, false, 0.0f },
                             Row { 2.0f, false, 1.0f }, Row { nan, false, 0.0f }, Row { nan, true, 0.0f } })
        EXPECT_FLOAT_EQ (PeakMeterView::levelOf (row.value, row.decibels), row.level) << row.value << " " << row.decibels;
}

TEST (PeakMeter, ThePulseStartsBrightAndSlowlyDims)
{
    // 153 is 60 % of 255; at counter 196 the alpha reaches its lowest point, 51, which is 20 % of
    // 255; at 393 the cycle is back at its start.
    EXPECT_EQ (PeakMeterView::pulseAlpha (0), 153);
    EXPECT_EQ (PeakMeterView::pulseAlpha (196), 51); // 0.016 × 196 ≈ π
    EXPECT_LT (PeakMeterView::pulseAlpha (100), PeakMeterView::pulseAlpha (50));
    EXPECT_EQ (PeakMeterView::pulseAlpha (393), 153); // a whole period later
}

TEST (PeakMeter, TheProgressBarGrowsFromTheLeftEdgeToTheFullWidth)
{
    ControlTestProcessor product;
    auto bar = buildProgressBar (product);
    ASSERT_NE (bar, nullptr);

    for (const auto progress : { 0.0f, 0.25f, 0.5f, 1.0f })
    {
        progressOf (product).store (progress);
        bar->refresh();
        const auto filled = inkBounds (paintComponent (bar->getView()), isFullAccent);

        // At zero nothing is filled, so the bounds are empty and there is no rectangle to compare;
        // 0.25, 0.5 and 1 give widths of 50, 100 and 200 at the full height of 20.
        if (progress == 0.0f)
        {
            EXPECT_TRUE (filled.isEmpty());
            continue;
        }

        EXPECT_EQ (filled, juce::Rectangle<int> (0, 0, (int) (200 * progress), 20)) << progress;
    }

    // The unfilled rest is the faint track.
    progressOf (product).store (0.5f);
    // x = 150 lies past the 100 pixels that half progress fills.
    EXPECT_TRUE (isTrack (paintComponent (bar->getView()).getPixelAt (150, 10)));
}

TEST (PeakMeter, RepaintsOnlyWhenTheValueMoves)
{
    ControlTestProcessor product;
    auto bar = buildProgressBar (product);
    ScopedRepaintCounter repaints (*bar);

    // Nothing has been shown yet, so even the unchanged initial value counts as new.
    bar->refresh(); // the first value shown
    EXPECT_EQ (repaints.getCount(), 1);

    repaints.reset();
    bar->refresh();
    bar->refresh();
    EXPECT_EQ (repaints.getCount(), 0);

    progressOf (product).store (0.3f);
    bar->refresh();
    EXPECT_EQ (repaints.getCount(), 1);

    // A NaN always counts as a change.
    progressOf (product).store (std::numeric_limits<float>::quiet_NaN());
    // Both refreshes repaint, and the count was not reset after the 0.3 step, so it reaches 1 + 2
    // = 3.
    bar->refresh();
    bar->refresh();
    EXPECT_EQ (repaints.getCount(), 3);

    // Colouring the meter repaints nothing.
    progressOf (product).store (0.3f);
    bar->refresh();
    repaints.reset();
    // Setting the accent repaints nothing by itself, and neither does the next refresh with the
    // value unchanged; the view still records the new colour.
    bar->setAccentColour (juce::Colour (Palette::orange));
    bar->refresh();
    EXPECT_EQ (repaints.getCount(), 0);
    EXPECT_EQ (bar->getView().accentColour, juce::Colour (Palette::orange));
}

TEST (PeakMeter, WhilePulsingItRepaintsEveryTickAndStopsWithThePulse)
{
    ControlTestProcessor product;
    auto bar = buildProgressBar (product);
    auto& view = bar->getView();
    progressOf (product).store (0.25f);
    bar->refresh();
    ScopedRepaintCounter repaints (*bar);

    // Starting a pulse resets its counter to 0, so the unfilled part at x = 150 is white at
    // pulseAlpha (0), which is 153.
    view.setPulse (true);
    EXPECT_EQ (view.getPulseCounter(), 0);
    EXPECT_TRUE (coloursNear (paintComponent (view).getPixelAt (150, 10), juce::Colours::white.withAlpha ((juce::uint8) 153)));

    repaints.reset();
    // While the pulse runs, every refresh repaints and advances the counter, even though the value
    // stays at 0.25.
    for (int tick = 0; tick < 5; ++tick)
        bar->refresh();

    EXPECT_EQ (repaints.getCount(), 5);
    EXPECT_EQ (view.getPulseCounter(), 5);

    // A new pulse starts bright again; a pulse that stops leaves the plain track.
    view.setPulse (true);
    EXPECT_EQ (view.getPulseCounter(), 0);

    repaints.reset();
    view.setPulse (false); // the value stands still, yet the white track must go
    EXPECT_EQ (repaints.getCount(), 1);
    EXPECT_TRUE (isTrack (paintComponent (view).getPixelAt (150, 10)));

    repaints.reset();
    // Once the pulse has stopped, a refresh with the value unchanged and a second setPulse (false)
    // both leave the repaint count at 0.
    bar->refresh();
    view.setPulse (false);
    EXPECT_EQ (repaints.getCount(), 0);
}

TEST (PeakMeter, AVerticalMeterIsANarrowBarGrowingDownFromTheTop)
{
    ControlTestProcessor product;
    // The builder's default meter is vertical on the decibel scale; 60 gives level 0.75, so 75 of
    // the 100 rows fill from the top, in a narrow bar 30 wide with 10 free on each side of the 50.
    auto meter = buildMeter<PeakMeterContainer> (product, ContainerType::peakMeter, 50, 100);
    ASSERT_NE (meter, nullptr);
    ASSERT_TRUE (meter->getView().usesDecibelScale());

    progressOf (product).store (60.0f); // level 0.75
    meter->refresh();
    const auto image = paintComponent (meter->getView());

    EXPECT_EQ (inkBounds (image, isFullAccent), juce::Rectangle<int> (10, 0, 30, 75));
    EXPECT_TRUE (isTrack (image.getPixelAt (25, 90)));
    EXPECT_EQ (image.getPixelAt (5, 50).getAlpha(), 0); // beside the bar

    // Without narrowing, the fill spans the whole width of 50.
    meter->getView().setNarrow (false);
    EXPECT_EQ (inkBounds (paintComponent (meter->getView()), isFullAccent), juce::Rectangle<int> (0, 0, 50, 75));
}

TEST (PeakMeter, WithoutADisplayValueItShowsAnEmptyTrackAndNeverRepaints)
{
    ControlTestProcessor product;
    ParameterUI elsewhere (Index::SlowDownDryWet, "NoDisplay", 1); // an index without display values

    // Both an entry whose index has no display values and a null entry leave the view with none:
    // refresh repaints nothing and no accent is drawn.
    for (auto* entry : { &elsewhere, static_cast<ParameterUI*> (nullptr) })
    {
        PeakMeterContainer meter (entry, "");
        meter.attachToState (product.state());
        meter.setBounds (0, 0, 60, 60);
        meter.setVisible (true);
        EXPECT_EQ (meter.getView().getDisplayValue(), nullptr);

        ScopedRepaintCounter repaints (meter);
        meter.refresh();
        EXPECT_EQ (repaints.getCount(), 0);
        EXPECT_EQ (countPixels (paintComponent (meter.getView()), isFullAccent), 0);
    }
}

//==============================================================================
TEST (LED, ALampShowsItsValueFromFaintToOpaque)
{
    // 0 gives 102, which is 40 % of 255; 0.5 gives 102 + 0.5 × 153 = 178.5, expected as 179; a
    // negative value gives 0, and a value that is not a number gives the same as 0.
    EXPECT_EQ (LEDView::lampAlpha (0.0f), 102);
    EXPECT_EQ (LEDView::lampAlpha (1.0f), 255);
    EXPECT_EQ (LEDView::lampAlpha (0.5f), 179);
    EXPECT_EQ (LEDView::lampAlpha (-1.0f), 0);
    EXPECT_EQ (LEDView::lampAlpha (std::numeric_limits<float>::quiet_NaN()), 102);

    ControlTestProcessor product;
    auto lamp = buildMeter<LEDContainer> (product, ContainerType::led, 40, 30);
    ASSERT_NE (lamp, nullptr);

    lamp->refresh();
    auto image = paintComponent (lamp->getView());
    EXPECT_TRUE (coloursNear (image.getPixelAt (20, 15), accent.withAlpha ((juce::uint8) 102)));
    // The lamp is a disc of 24 = 0.6 × 40 centred in 40 × 30, so it starts at (40 − 24) / 2 = 8
    // and (30 − 24) / 2 = 3; a threshold of alpha above 50 keeps even the faint lamp inside the
    // bounds.
    EXPECT_EQ (inkBounds (image, [] (juce::Colour c) { return c.getAlpha() > 50; }), juce::Rectangle<int> (8, 3, 24, 24)); // d = 0.6 × 40

    progressOf (product).store (1.0f);
    lamp->refresh();
    EXPECT_TRUE (coloursNear (paintComponent (lamp->getView()).getPixelAt (20, 15), accent));
}

TEST (LED, WithoutDecayItFollowsTheValueAndRepaintsOnlyOnAChange)
{
    ControlTestProcessor product;
    auto lamp = buildMeter<LEDContainer> (product, ContainerType::led, 40, 30);
    ScopedRepaintCounter repaints (*lamp);

    lamp->refresh();
    EXPECT_EQ (repaints.getCount(), 0); // 0 shown, 0 published

    progressOf (product).store (0.6f);
    lamp->refresh();
    lamp->refresh();
    // Two refreshes after one store repaint once, because the second refresh sees the value the
    // lamp already shows.
    EXPECT_EQ (repaints.getCount(), 1);
    EXPECT_FLOAT_EQ (lamp->getView().getShownValue (0), 0.6f);
    EXPECT_FLOAT_EQ (progressOf (product).load(), 0.6f); // left as published
}

TEST (LED, ATitleLampTakesEachPulseAndFades)
{
    ControlTestProcessor product;
    auto lamp = buildMeter<LEDContainer> (product, ContainerType::led, 40, 30);
    // In decay mode each refresh takes the published value and clears it, and the shown value then
    // fades through 1, 0.88, about 0.52, then 0; only the first four ticks change it, hence four
    // repaints.
    lamp->getView().setDecayMode (true);
    ScopedRepaintCounter repaints (*lamp);

    progressOf (product).store (1.0f);
    std::vector<float> levels;

    for (int tick = 0; tick < 6; ++tick)
    {
        lamp->refresh();
        levels.push_back (lamp->getView().getShownValue (0));
    }

    ASSERT_EQ (levels.size(), 6u);
    EXPECT_FLOAT_EQ (levels[0], 1.0f);
    EXPECT_FLOAT_EQ (levels[1], 0.88f);
    EXPECT_NEAR (levels[2], 0.52f, 0.005f);
    EXPECT_EQ (levels[3], 0.0f);
    EXPECT_EQ (levels[4], 0.0f);
    EXPECT_EQ (progressOf (product).load(), 0.0f); // the pulse was consumed
    EXPECT_EQ (repaints.getCount(), 4);            // dark and still: no more repaints

    // A new pulse in the middle of a fade restarts it.
    progressOf (product).store (1.0f);
    lamp->refresh();
    lamp->refresh();
    progressOf (product).store (0.7f);
    lamp->refresh();
    // The 0.7 pulse replaces the fade in progress outright, whatever level that fade had reached.
    EXPECT_FLOAT_EQ (lamp->getView().getShownValue (0), 0.7f);
}

TEST (LED, WithoutDisplayValuesItDrawsNothing)
{
    ControlTestProcessor product;
    ParameterUI elsewhere (Index::SlowDownDryWet, "NoDisplay", 1);
    LEDContainer lamp (&elsewhere, "");
    lamp.attachToState (product.state());
    lamp.setBounds (0, 0, 40, 40);
    lamp.setVisible (true);

    ScopedRepaintCounter repaints (lamp);
    lamp.refresh();
    EXPECT_EQ (repaints.getCount(), 0);
    // Counting any alpha above 0 catches any ink at all, so not even the faint lamp colour is
    // drawn.
    EXPECT_EQ (countPixels (paintComponent (lamp.getView()), [] (juce::Colour c) { return c.getAlpha() > 0; }), 0);

    // Fewer values than lamps count as none.
    std::atomic<float> one { 1.0f };
    LEDView view;
    // A count of 0 is fewer than the view's one lamp, so the pointer is dropped; a count of 1 is
    // kept.
    view.setDisplayValues (&one, 0);
    EXPECT_EQ (view.getDisplayValues(), nullptr);
    view.setDisplayValues (&one, 1);
    EXPECT_EQ (view.getDisplayValues(), &one);
}

//==============================================================================
TEST (Meters, TheBuilderMakesThemForDisplayOnlyEntriesOnly)
{
    ControlTestProcessor product;
    ContainerBuilder builder;
    auto* progress = product.entry (Index::SlowDownProgressBar);
    auto* dryWet = product.entry (Index::SlowDownDryWet);

    // The progress-bar entry is display-only, so both kinds of control are built for it and both
    // ask to be refreshed; the dry/wet entry and a null entry get no control.
    auto meter = builder.build (progress, "", ContainerType::peakMeter, {}, {}, {});
    ASSERT_NE (dynamic_cast<PeakMeterContainer*> (meter.get()), nullptr);
    EXPECT_TRUE (meter->needsRefresh());
    EXPECT_EQ (meter->getParameter(), progress);

    auto lamp = builder.build (progress, "Activity", ContainerType::led, {}, {}, {});
    ASSERT_NE (dynamic_cast<LEDContainer*> (lamp.get()), nullptr);
    EXPECT_TRUE (lamp->needsRefresh());

    EXPECT_EQ (builder.build (dryWet, "", ContainerType::peakMeter, {}, {}, {}), nullptr);
    EXPECT_EQ (builder.build (dryWet, "", ContainerType::led, {}, {}, {}), nullptr);
    EXPECT_EQ (builder.build (nullptr, "", ContainerType::peakMeter, {}, {}, {}), nullptr);
}

TEST (Meters, ViewsFillTheAreaBelowTheCaptionInsideTheMargins)
{
    // At the product's design size: caption 18.34, margins 1.68 at the sides and 3.36 above and below.
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor product;
    ContainerBuilder builder;
    auto meter = builder.build (product.entry (Index::SlowDownProgressBar), "Loop", ContainerType::peakMeter, {}, {}, {});
    auto lamp = builder.build (product.entry (Index::SlowDownProgressBar), "Loop", ContainerType::led, {}, {}, {});

    for (auto* control : { meter.get(), lamp.get() })
    {
        control->setBounds (0, 0, 100, 80);
        ASSERT_EQ (control->getNumChildComponents(), 2); // the caption and the view
        // x: 1.68 → 1; y: 18.34 + 3.36 = 21.7 → 21; width: 100 − 2 × 1.68 = 96.64 → 96; height: 80
        // − 21.7 − 3.36 = 54.94 → 54. Each figure has its fraction dropped.
        EXPECT_EQ (control->getChildComponent (1)->getBounds(), juce::Rectangle<int> (1, 21, 96, 54));
    }

    // Without a caption the bar takes the whole height between the margins.
    auto* bar = dynamic_cast<PeakMeterContainer*> (meter.get());
    bar->hideCaption();
    bar->setBounds (0, 0, 100, 30);
    // y: 3.36 → 3; height: 30 − 2 × 3.36 = 23.28 → 23, by the same dropping of the fraction.
    EXPECT_EQ (bar->getView().getBounds(), juce::Rectangle<int> (1, 3, 96, 23));
}
