// Draws each look-and-feel's pictures at the product's design size into PNG
// files in the build folder (tests/ui/snapshots), for a person to look at, and
// compares each sheet with its reference in tests/reference.

#include "UITestSupport.h"

#include "engine/Parameter.h"

#include "ui/framework/ButtonLookAndFeel.h"
#include "ui/framework/ComboBoxLookAndFeel.h"
#include "ui/framework/IconPath.h"
#include "ui/framework/Palette.h"
#include "ui/framework/PresetButtonLookAndFeel.h"
#include "ui/framework/SliderLookAndFeel.h"

namespace
{
/** A snapshot sheet on which cells of any size are drawn left to right, top to bottom. */
struct FlowingSheet : public SnapshotSheet
{
    using SnapshotSheet::SnapshotSheet;

    /** Draws into the next cell of the given size, translated to its origin. */
    template <typename Draw>
    void cell (int w, int h, Draw&& draw)
    {
        // A cell that would cross the right edge starts a new row first, so a row holds as many
        // cells as fit across the sheet's width.
        if (x + w > image.getWidth())
            newRow();

        // A cell below the sheet's edge would silently be missing from the picture.
        EXPECT_LE (y + h, image.getHeight()) << "the sheet is too short for its drawings";

        // The drawing is translated to the cell's top-left corner, so each draw call below works
        // in coordinates starting at 0, 0.
        drawInto ({ x, y, w, h }, std::forward<Draw> (draw));
        // The next cell starts one gap to the right, and the row's height grows to its tallest
        // cell so that the next row clears it.
        x += w + gap;
        rowHeight = juce::jmax (rowHeight, h);
    }

    // Moves below the tallest cell of the current row; on a row with no cells it still advances by
    // one gap, so two calls in a row leave extra space.
    void newRow()
    {
        x = gap;
        y += rowHeight + gap;
        rowHeight = 0;
    }

    // The top-left corner of the next cell and the height of the tallest cell in the current row.
    int x = gap, y = gap, rowHeight = 0;
};

} // namespace

TEST (Snapshots, ButtonLookAndFeel)
{
    // Held for the whole test, so every cell below is drawn under the same design units.
    ScopedDesignUnits units (330.0f, true);
    // Sized so that all the rows below fit; the check in cell fails the test if they do not.
    FlowingSheet sheet (1000, 760);
    juce::ToggleButton toggle;
    juce::TextButton text;

    // One toggle serves every cell, so its text, toggle state and size are set afresh before each
    // draw, and the look-and-feel is asked to draw it directly rather than through the component.
    auto drawToggle = [&] (ButtonLookAndFeel& lookAndFeel, const juce::String& label, bool on, int w, int h)
    {
        toggle.setButtonText (label);
        toggle.setToggleState (on, juce::dontSendNotification);
        toggle.setSize (w, h);
        sheet.cell (w, h, [&] (juce::Graphics& g) { lookAndFeel.drawToggleButton (g, toggle, false, false); });
    };

    // On/off switches, plain and greyed, in the product's accents.
    for (const auto accentArgb : { Palette::defaultAccent, Palette::orange })
        for (const bool greyed : { false, true })
        {
            // A fresh look-and-feel for each accent and greyed combination, so no setting carries
            // over into the next group of four cells.
            ButtonLookAndFeel lookAndFeel;
            lookAndFeel.accentColour = juce::Colour (accentArgb);
            lookAndFeel.greyedOut = greyed;
            drawToggle (lookAndFeel, {}, true, 70, 40);
            drawToggle (lookAndFeel, {}, false, 70, 40);
            drawToggle (lookAndFeel, "1/8T", true, 70, 40);
            drawToggle (lookAndFeel, "2 bars", false, 70, 40);
        }
    sheet.newRow();

    // The page selector's buttons, a square switch, power and record icons, a cut text.
    {
        ButtonLookAndFeel selector;
        selector.customColours = true;
        selector.onTextColour = juce::Colour (0xff1d1d1d);
        selector.offTextColour = juce::Colour (0xffffffff);
        selector.onFillColour = juce::Colour (0xffeee2df);
        selector.offFillColour = juce::Colour (0xff00b8f8);
        selector.offOutline = false;
        selector.offGradient = true;
        selector.largeText = true;
        drawToggle (selector, "DOWN/STOP", true, 160, 23);
        drawToggle (selector, "SEQUENCER", false, 160, 23);

        ButtonLookAndFeel square;
        square.square = true;
        drawToggle (square, {}, true, 100, 40);
        drawToggle (square, {}, false, 100, 40);

        ButtonLookAndFeel power;
        power.powerIcon = true;
        power.iconMode = true;
        drawToggle (power, {}, true, 40, 40);
        drawToggle (power, {}, false, 40, 40);

        ButtonLookAndFeel record;
        record.recordIcon = true;
        record.iconMode = true;
        drawToggle (record, {}, true, 60, 60);
        drawToggle (record, {}, false, 60, 60);

        ButtonLookAndFeel cut;
        // A limit of three characters, so the long label shows how the text is cut.
        cut.maximumTextLength = 3;
        drawToggle (cut, "Lowpass", true, 70, 40);
    }
    sheet.newRow();

    // Every mode word, on and off, and greyed.
    const char* words[] = { "sin", "tri", "saw", "isaw", "sqr", "rand", "lowpass", "hipass", "bandpass", "notch",
                            "lowshelf", "stop", "rampUpAndDown", "rampDown", "rampUp", "serial", "parallel2",
                            "parallel4", "forward", "forward/forward", "forward/backward" };

    // Each pass ends in a break, so the on words and the off words start on separate rows even
    // after wrapping.
    for (const bool on : { true, false })
    {
        ButtonLookAndFeel icons;
        icons.iconMode = true;

        for (const auto* word : words)
            drawToggle (icons, word, on, 80, 40);

        sheet.newRow();
    }

    {
        ButtonLookAndFeel greyedIcons;
        greyedIcons.iconMode = true;
        greyedIcons.greyedOut = true;

        for (const auto* word : { "stop", "rampUpAndDown", "rampDown", "rampUp" })
        {
            drawToggle (greyedIcons, word, true, 80, 40);
            drawToggle (greyedIcons, word, false, 80, 40);
        }
    }
    sheet.newRow();

    // Text buttons: normal, hovered, pressed, greyed.
    {
        ButtonLookAndFeel lookAndFeel;
        text.setButtonText ("RANDOMIZE");
        text.setSize (120, 30);

        // Four states in order: plain, hovered, hovered and pressed, and greyed without hover.
        for (const auto& [highlighted, down, greyed] : { std::tuple { false, false, false }, std::tuple { true, false, false },
                                                        std::tuple { true, true, false }, std::tuple { false, false, true } })
        {
            // The greyed flag is set on the shared look-and-feel in every pass, so only the fourth
            // cell is greyed.
            lookAndFeel.greyedOut = greyed;
            // The structured bindings are copied into named captures because a C++17 lambda cannot
            // capture a structured binding.
            sheet.cell (120, 30, [&, isHighlighted = highlighted, isDown = down] (juce::Graphics& g)
                        {
                            lookAndFeel.drawButtonBackground (g, text, {}, isHighlighted, isDown);
                            lookAndFeel.drawButtonText (g, text, isHighlighted, isDown);
                        });
        }
    }

    sheet.check ("button_lookandfeel");
}

TEST (Snapshots, SliderLookAndFeel)
{
    ScopedDesignUnits units (330.0f, true);
    // Rows: nine vertical sliders, three horizontal ones, ten knobs and eleven decorations.
    FlowingSheet sheet (1000, 672);
    juce::Slider slider;
    slider.setRange (0.0, 100.0);

    // A percentage range with a maximum of 100, for the parameter that the look-and-feels below
    // point to.
    ParameterRange percent;
    percent.maximum = 100.0f;
    percent.kind = RangeKind::percent;
    Parameter dryWet (8, "SlowDownDryWet", percent, 100.0f);

    // Sets the slider's value and passes the matching thumb position, measured from the top for a
    // vertical slider and from the left for a horizontal one.
    auto linear = [&] (SliderLookAndFeel& lookAndFeel, bool vertical, double value, int w, int h)
    {
        slider.setValue (value, juce::dontSendNotification);
        const auto proportion = (float) value / 100.0f;
        // Value 30 on a 180-high vertical slider gives proportion 0.3 and position 180 × 0.7 =
        // 126; value 50 on a 300-wide horizontal one gives 150.
        const auto position = vertical ? (float) h * (1.0f - proportion) : (float) w * proportion;
        sheet.cell (w, h, [&] (juce::Graphics& g)
                    {
                        lookAndFeel.drawLinearSlider (g, 0, 0, w, h, position, 0, 0,
                                                      vertical ? juce::Slider::LinearVertical : juce::Slider::LinearHorizontal, slider);
                    });
    };

    // The rotary start and end angles, 1.2π and 2.8π, span 1.6π; the proportion is passed apart
    // from the value, so each caller keeps the two consistent.
    auto knob = [&] (SliderLookAndFeel& lookAndFeel, double value, float proportion)
    {
        slider.setValue (value, juce::dontSendNotification);
        sheet.cell (90, 90, [&] (juce::Graphics& g)
                    { lookAndFeel.drawRotarySlider (g, 0, 0, 90, 90, proportion, 1.2f * pi, 2.8f * pi, slider); });
    };

    for (const bool greyed : { false, true })
        for (const double value : { 0.0, 30.0, 70.0, 100.0 })
        {
            SliderLookAndFeel lookAndFeel;
            lookAndFeel.parameter = &dryWet;
            lookAndFeel.greyedOut = greyed;
            lookAndFeel.accentColour = juce::Colour (Palette::orange);
            linear (lookAndFeel, true, value, 40, 180);
        }

    {
        SliderLookAndFeel live;
        live.parameter = &dryWet;
        // A live value of 0.8 while the slider stands at 40, so the two values differ in one
        // picture.
        live.liveFlag = true;
        live.liveValue = 0.8f;
        linear (live, true, 40.0, 40, 180);
    }
    sheet.newRow();

    for (const double value : { 3.0, 50.0, 95.0 })
    {
        SliderLookAndFeel lookAndFeel;
        lookAndFeel.parameter = &dryWet;
        linear (lookAndFeel, false, value, 300, 36);
    }
    sheet.newRow();

    // Knobs at four proportions, first plain and then greyed; the slider value is kept at 100
    // times the proportion to match the 0..100 range.
    for (const bool greyed : { false, true })
        for (const float proportion : { 0.0f, 0.25f, 0.5f, 1.0f })
        {
            SliderLookAndFeel lookAndFeel;
            lookAndFeel.parameter = &dryWet;
            lookAndFeel.greyedOut = greyed;
            knob (lookAndFeel, 100.0 * proportion, proportion);
        }

    {
        SliderLookAndFeel labelled;
        labelled.optionLabels = { "1 bar", "1/2", "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32" };
        // The range is narrowed to 0..7 so that value 5 gives proportion 5/7 ≈ 0.714, index 5 of
        // the eight labels; the range goes back to 0..100 for the knobs after it.
        slider.setRange (0.0, 7.0);
        knob (labelled, 5.0, 5.0f / 7.0f);
        slider.setRange (0.0, 100.0);

        SliderLookAndFeel live;
        live.liveFlag = true;
        live.liveValue = 0.9f;
        knob (live, 30.0, 0.3f);
    }
    sheet.newRow();

    // Decorations: the slider value is what each word expects (0..1 or a percentage).
    const std::tuple<const char*, double, float> decorations[] = {
        { "doublefilter", 0.2, 0.2f }, { "doublefilter", 0.8, 0.8f }, { "shape", 0.0, 0.0f }, { "shape", 80.0, 0.8f },
        { "warmth", 10.0, 0.1f },      { "warmth", 90.0, 0.9f },      { "waveform", 0.0, 0.0f }, { "waveform", 0.5, 0.5f },
        { "waveform", 1.0, 1.0f },     { "waveform|sin|saw", 0.5, 0.5f }, { "waveform|sin|sqr|duty", 1.0, 1.0f },
    };

    slider.setRange (0.0, 100.0);

    // Each decoration is drawn by a fresh look-and-feel with its word, the value and proportion
    // taken from the table.
    for (const auto& [word, value, proportion] : decorations)
    {
        SliderLookAndFeel lookAndFeel;
        lookAndFeel.decoration = true;
        lookAndFeel.decorationWord = word;
        knob (lookAndFeel, value, proportion);
    }

    sheet.check ("slider_lookandfeel");
}

TEST (Snapshots, ComboBoxAndPresetButtonLookAndFeels)
{
    ScopedDesignUnits units (330.0f, true);
    // The first row holds the popup menu and the four preset buttons; the toggles go on the next.
    FlowingSheet sheet (700, 420);

    ComboBoxLookAndFeel combo;
    combo.itemColour = juce::Colour (Palette::orange);
    // The section header takes the top 30 pixels; items start at 36 and step by 48, so the fourth
    // spans 180 to 220 inside the 240-high cell.
    sheet.cell (220, 240, [&] (juce::Graphics& g)
                {
                    combo.drawPopupMenuBackground (g, 220, 240);
                    combo.drawPopupMenuSectionHeader (g, { 8, 0, 212, 30 }, "Waveforms");
                    const std::tuple<const char*, bool, bool> items[] = { { "Sine", false, true }, { "Triangle", true, false },
                                                                          { "Sawtooth", false, false }, { "A much longer item name than fits", false, false } };
                    int top = 36;

                    for (const auto& [name, highlighted, ticked] : items)
                    {
                        // Arguments after the area: not a separator, active, the highlighted and
                        // ticked flags, no submenu, the name, no shortcut text, no icon and no
                        // text colour.
                        combo.drawPopupMenuItem (g, { 0, top, 220, 40 }, false, true, highlighted, ticked, false, name, {}, nullptr, nullptr);
                        top += 48;
                    }
                });

    PresetButtonLookAndFeel preset;
    juce::TextButton button ("SAVE AS");
    button.setSize (120, 32);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff252525));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff00b8f8));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff003d52));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffffffff));
    button.setLookAndFeel (&preset);

    for (const auto& [highlighted, down, enabled] : { std::tuple { false, false, true }, std::tuple { true, false, true },
                                                     std::tuple { true, true, true }, std::tuple { false, false, false } })
    {
        // The fourth state is disabled, which is set on the button itself since the draw calls
        // take only the highlighted and down flags.
        button.setEnabled (enabled);
        sheet.cell (120, 32, [&, isHighlighted = highlighted, isDown = down] (juce::Graphics& g)
                    {
                        preset.drawButtonBackground (g, button, {}, isHighlighted, isDown);
                        preset.drawButtonText (g, button, isHighlighted, isDown);
                    });
    }

    button.setLookAndFeel (nullptr);
    sheet.newRow();

    juce::ToggleButton toggle ("FAVOURITES");
    toggle.setSize (140, 30);
    toggle.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff252525));
    toggle.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff977be4));

    for (const bool outlined : { false, true })
        for (const bool on : { false, true })
        {
            // Only the outlined pass gives the text-off colour an opaque value; the plain pass
            // sets it to transparent black.
            toggle.setColour (juce::TextButton::textColourOffId, outlined ? juce::Colour (0xffeee2df) : juce::Colours::transparentBlack);
            toggle.setToggleState (on, juce::dontSendNotification);
            sheet.cell (140, 30, [&] (juce::Graphics& g) { preset.drawToggleButton (g, toggle, false, false); });
        }

    sheet.check ("combobox_presetbutton_lookandfeel");
}

TEST (Snapshots, IconPaths)
{
    FlowingSheet sheet (620, 124);
    const UndoPath undo;
    const DicePath dice;
    const WebUrlPath web;
    const PresetPackPath pack;
    const StarPath star;

    // Each pointer is cast to the base type so the braced list deduces one element type; pointers
    // to different derived types would not deduce.
    for (const IconPath* icon : { static_cast<const IconPath*> (&undo), static_cast<const IconPath*> (&dice),
                                  static_cast<const IconPath*> (&web), static_cast<const IconPath*> (&pack),
                                  static_cast<const IconPath*> (&star) })
        sheet.cell (100, 100, [&] (juce::Graphics& g)
                    {
                        g.setColour (juce::Colour (Palette::lightAccent));
                        // Each icon's path is built for the whole 100 × 100 cell and stroked 3
                        // pixels wide in the light accent.
                        g.strokePath (icon->getPath (0, 0, 100, 100), juce::PathStrokeType (3.0f));
                    });

    sheet.check ("icon_paths");
}
