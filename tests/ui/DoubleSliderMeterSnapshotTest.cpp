// Draws the double slider, the peak meters and the lamps in their states into one sheet
// in the build folder (tests/ui/snapshots), for a person to look at, and compares it with
// its reference in tests/reference.

#include "ControlTestProcessor.h"
#include "DoubleSliderMeterTestSupport.h"

#include "ui/controls/DoubleSliderContainer.h"
#include "ui/controls/LEDContainer.h"
#include "ui/controls/PeakMeterContainer.h"
#include "ui/framework/ColourHelpers.h"
#include "ui/framework/ContainerBuilder.h"
#include "ui/framework/Palette.h"

using Index = TimeStretchParameterIndex;

namespace
{
/** Paints a control with its children at a place on the sheet. */
void drawAt (juce::Graphics& g, juce::Component& control, int x, int y)
{
    juce::Graphics::ScopedSaveState save (g);
    g.setOrigin (x, y);
    control.paintEntireComponent (g, true);
}

template <typename Control>
std::unique_ptr<Control> build (ControlTestProcessor& product, int index, const char* label, int typeCode,
                                std::vector<ParameterBase*> extras = {}, std::vector<float> values = {})
{
    ContainerBuilder builder;
    std::unique_ptr<Control> control (
        dynamic_cast<Control*> (builder.build (product.entry (index), label, typeCode, extras, {}, values).release()));
    control->attachToState (product.state());
    return control;
}
} // namespace

TEST (Snapshots, DoubleSliderAndMeters)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor product;
    juce::Image sheet (juce::Image::ARGB, 900, 312, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (Palette::background));

    // The slow-down "Filter" control: default band, whole range, narrow band, crossed thumbs, greyed.
    auto filter = build<DoubleSliderContainer> (product, Index::SlowDownLowFrequency, "Filter", ContainerType::doubleSlider,
                                                { product.entry (Index::SlowDownHighFrequency) },
                                                { colourToValue (0x00000000), colourToValue (Palette::orange), colourToValue (0x00000000) });
    filter->setBounds (0, 0, 210, 56);

    struct Band
    {
        float low, high;
        bool greyed;
    };

    int x = 12;
    for (const auto& band : { Band { 200.0f, 4000.0f, false }, Band { 20.0f, 20000.0f, false }, Band { 900.0f, 1100.0f, false },
                              Band { 5000.0f, 300.0f, false } })
    {
        product.setValue (Index::SlowDownLowFrequency, band.low);
        product.setValue (Index::SlowDownHighFrequency, band.high);
        filter->refresh();
        filter->setGreyedOut (band.greyed);
        drawAt (g, *filter, x, 12);
        x += 220;
    }

    product.setValue (Index::SlowDownLowFrequency, 200.0f);
    product.setValue (Index::SlowDownHighFrequency, 4000.0f);
    filter->refresh();
    filter->setGreyedOut (true);
    drawAt (g, *filter, 12, 80);

    // The loop progress bar as the product shows it (no caption, horizontal, no decibels), then pulsing.
    auto progress = build<PeakMeterContainer> (product, Index::SlowDownProgressBar, "", ContainerType::peakMeter);
    auto& display = *product.processor.getKernel().getDisplayValues (Index::SlowDownProgressBar);
    progress->hideCaption();
    progress->getView().setHorizontal (true);
    progress->getView().setDecibelScale (false);
    progress->setBounds (0, 0, 210, 22);

    x = 232;
    for (const auto value : { 0.0f, 0.3f, 1.0f })
    {
        display.store (value);
        progress->refresh();
        drawAt (g, *progress, x, 80);
        x += 220;
    }

    display.store (0.6f);
    progress->getView().setPulse (true);
    drawAt (g, *progress, 232, 112);
    for (int tick = 0; tick < 120; ++tick)
        progress->refresh();
    drawAt (g, *progress, 452, 112);
    progress->getView().setPulse (false);
    progress->setAccentColour (juce::Colour (Palette::orange));
    drawAt (g, *progress, 672, 112);

    // Vertical level meters on the decibel scale, narrow, one wide, one greyed.
    auto level = build<PeakMeterContainer> (product, Index::SlowDownProgressBar, "Level", ContainerType::peakMeter);
    level->setBounds (0, 0, 60, 150);

    x = 12;
    for (const auto value : { 20.0f, 55.0f, 66.0f, 73.0f, 100.0f })
    {
        display.store (value);
        level->refresh();
        drawAt (g, *level, x, 150);
        x += 70;
    }

    display.store (50.0f);
    level->refresh();
    level->getView().setNarrow (false);
    drawAt (g, *level, x, 150);
    level->getView().setNarrow (true);
    level->setGreyedOut (true);
    drawAt (g, *level, x + 70, 150);

    // Lamps following the value, then a title lamp fading after a pulse.
    auto lamp = build<LEDContainer> (product, Index::SlowDownProgressBar, "Activity", ContainerType::led);
    lamp->setBounds (0, 0, 70, 60);

    x = 520;
    for (const auto value : { 0.0f, 0.5f, 1.0f })
    {
        display.store (value);
        lamp->refresh();
        drawAt (g, *lamp, x, 150);
        x += 80;
    }

    lamp->setAccentColour (juce::Colour (Palette::green));
    lamp->getView().setDecayMode (true);
    display.store (1.0f);
    x = 520;
    for (int tick = 0; tick < 3; ++tick)
    {
        lamp->refresh();
        drawAt (g, *lamp, x, 240);
        x += 80;
    }

    saveSnapshot (sheet, "double_slider_meters_controls");
    EXPECT_TRUE (matchesReference (sheet, "double_slider_meters_controls"));
}
