// Draws the mutable control, the button groups, the simple button, the ADSR control
// and the step sequencer in their states at the product's design size into one sheet
// (tests/ui/snapshots/kit1_controls.png) and compares it with its reference.

#include "Kit1TestSupport.h"

#include "ui/controls/ADSRContainer.h"
#include "ui/controls/BitFlagsGroupContainer.h"
#include "ui/controls/MutableContainer.h"
#include "ui/controls/OnOffGroupContainer.h"
#include "ui/controls/SimpleButtonContainer.h"
#include "ui/controls/StepSequencerContainer.h"
#include "ui/framework/Palette.h"

namespace
{
/** Sizes a control to its cell, tints it and draws it there. */
void addTinted (SnapshotSheet& sheet, UIContainer& control, juce::Rectangle<int> cell, juce::Colour colour)
{
    control.setBounds (cell.withZeroOrigin());
    control.setAccentColour (colour);
    sheet.drawInto (cell, [&] (juce::Graphics& g)
    {
        g.setColour (colour.withAlpha (0.12f));
        g.fillRect (cell.withZeroOrigin());
        control.paintEntireComponent (g, false);
    });
}

const MutableModeTable& sheetModes()
{
    static const MutableModeTable modes {
        { "Volume",
          { { "Gain", { 0.8f, -60.0f, 0.0f, " dB", 0, nullptr, -1 } },
            { "Drive", { 0.0f, 0.0f, 100.0f, " %", 0, nullptr, 2 } },
            { "Tone", { 0.5f, 200.0f, 8000.0f, " Hz", 0, nullptr, -1 } } } },
        { "Pitch",
          { { "Shift", { 0.5f, -24.0f, 24.0f, " st", 0, nullptr, -1 } },
            { "Scale", { 0.0f, 0.0f, 1.0f, "", 0, nullptr, -1 } },
            { "Fine", { 0.5f, -50.0f, 50.0f, " ct", 0, nullptr, -1 } } } },
    };
    return modes;
}
} // namespace

TEST (Kit1Snapshots, EveryControlInItsStates)
{
    ScopedDesignUnits units (330.0f, true);
    Kit1Fixture f;
    constexpr auto gap = SnapshotSheet::gap;
    SnapshotSheet sheet (gap + 4 * (220 + gap), gap + 2 * (260 + gap));
    auto cell = [] (int column, int row, int columnsWide = 1)
    {
        return juce::Rectangle<int> (gap + column * (220 + gap), gap + row * (260 + gap), columnsWide * 220 + (columnsWide - 1) * gap, 260);
    };

    const std::vector<std::string> mutableExtras { "Kit1MutableDrive", "Kit1MutableTone" };

    // The mutable control in its two modes: sliders and knobs, then a slider, the scale choice and a knob.
    auto volume = f.build<MutableContainer> ("Kit1MutableGain", "Mutable", ContainerType::mutableControl, mutableExtras);
    volume->setModeTable (&sheetModes());
    volume->setRows ({ { &volume->getSlider (0), 1 }, { &volume->getKnob (1), 1 }, { &volume->getKnob (2), 1 } });
    volume->refresh();
    addTinted (sheet, *volume, cell (0, 0), juce::Colour (Palette::orange));

    auto pitch = f.build<MutableContainer> ("Kit1MutableGain", "Mutable", ContainerType::mutableControl, mutableExtras);
    pitch->setModeTable (&sheetModes());
    pitch->setModeName ("Pitch");
    pitch->getScaleRadio().setOneRow (true);
    pitch->setRows ({ { &pitch->getSlider (0), 2 }, { &pitch->getScaleRadio(), 1 }, { &pitch->getKnob (2), 2 } });
    pitch->refresh();
    addTinted (sheet, *pitch, cell (1, 0), juce::Colour (Palette::orange));

    // The flags group at 5 with its "all" button, and the switch group greyed out.
    f.setValue ("Kit1Flags", 5.0f);
    auto flags = f.build<BitFlagsGroupContainer> ("Kit1Flags", "Flags", ContainerType::bitFlagsGroup, {}, { "1", "2", "4", "ALL" });
    addTinted (sheet, *flags, cell (2, 0), juce::Colour (Palette::green));

    auto group = f.build<OnOffGroupContainer> ("Kit1GroupA", "Switches", ContainerType::onOffGroup, { "Kit1GroupB", "Kit1GroupC" },
                                               { "A", "B", "C" });
    group->setGreyedOut (true);
    addTinted (sheet, *group, cell (3, 0).withHeight (180), juce::Colour (Palette::green));

    auto button = f.build<SimpleButtonContainer> ("Kit1Button", "Press", ContainerType::simpleButton);
    addTinted (sheet, *button, cell (3, 0).withTrimmedTop (200), juce::Colour (Palette::green));

    // The envelope with its velocity column, and the sequencer with one step flashing.
    auto envelope = f.build<ADSRContainer> ("Kit1Attack", "Amp", ContainerType::adsr,
                                            { "Kit1Decay", "Kit1Sustain", "Kit1Release", "Kit1Velocity" });
    addTinted (sheet, *envelope, cell (0, 1, 2), juce::Colour (Palette::purple));

    std::vector<std::string> steps;

    for (int step = 2; step <= 16; ++step)
        steps.push_back (kit1StepId (step));

    auto sequencer = f.build<StepSequencerContainer> (kit1StepId (1), "Pattern", ContainerType::stepSequencer, steps);
    sequencer->getStep (4).startFlash();
    sequencer->refresh();
    addTinted (sheet, *sequencer, cell (2, 1, 2), juce::Colour (Palette::defaultAccent));

    sheet.check ("kit1_controls");
}
