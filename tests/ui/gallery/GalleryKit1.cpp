/*
 * Describes gallery kit page 1. It registers the page's parameters and display entry in the shared
 * table, lays out four sections, and gives one control descriptor to each section's lead
 * parameter, with its other parameters as extras. A preparation, run once the editor has built the
 * controls, gives the mutable control its mode table, rows and labels. Each click then names a
 * control by parameter index, a finder for the child component to press, and a check on the
 * resulting processor value. The flag clicks depend on running in their listed order.
 */
#include "GalleryEditor.h"
#include "GalleryKits.h"
#include "GalleryProcessor.h"

#include "ui/controls/BitFlagsGroupContainer.h"
#include "ui/controls/MutableContainer.h"
#include "ui/controls/OnOffGroupContainer.h"
#include "ui/controls/StepSequencerContainer.h"
#include "ui/framework/ContainerType.h"
#include "ui/framework/Palette.h"

#include <cmath>

// The kit's mutable control, button groups, simple button, ADSR envelope and step sequencer.

namespace
{
using Table = GalleryParameterTable;

/** The mutable control's one mode: a gain in decibels, a drive that greys the tone out while it is 0,
    and a tone in hertz. Lives as long as the process, as the control needs. */
const MutableModeTable& mutableModes()
{
    static const MutableModeTable modes {
        { "Volume",
          { { "Gain", { 0.8f, -60.0f, 0.0f, " dB", 0, nullptr, -1 } },
            { "Drive", { 0.0f, 0.0f, 100.0f, " %", 0, nullptr, 2 } },
            { "Tone", { 0.5f, 200.0f, 8000.0f, " Hz", 0, nullptr, -1 } } } },
    };
    // A function-local static keeps the table alive after the call, as the control keeps the
    // pointer given at setModeTable.
    return modes;
}

// Sixteen defaults, one per sequencer step; step 1 starts at 1, so the click that sets it to 0
// makes a visible change.
const float stepValues[] = { 1.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.0f, 0.5f, 0.25f,
                             0.8f, 0.6f, 0.4f, 0.2f, 0.9f, 0.3f, 0.7f, 0.1f };
} // namespace

GalleryPage galleryKit1 (GalleryParameterTable& table)
{
    using Type = ContainerType;
    GalleryPage page;

    // Parameters.
    const auto number = Table::makeRange (0.0f, 1.0f, RangeKind::number);
    const auto onOff = Table::makeRange (0.0f, 1.0f, RangeKind::onOff, stepped);
    const auto milliseconds = Table::makeRange (0.0f, 2000.0f, RangeKind::milliseconds);
    const auto percent = Table::makeRange (0.0f, 100.0f, RangeKind::percent);

    const auto gain = table.addParameter ("Kit1MutableGain", number, 0.8f);
    const auto drive = table.addParameter ("Kit1MutableDrive", number, 0.0f);
    const auto tone = table.addParameter ("Kit1MutableTone", number, 0.5f);

    const auto groupA = table.addParameter ("Kit1GroupA", onOff, 1.0f);
    const auto groupB = table.addParameter ("Kit1GroupB", onOff, 0.0f);
    const auto groupC = table.addParameter ("Kit1GroupC", onOff, 1.0f);
    // Flags range from 0 to 7, three bits; the default 5 is bits 1 and 4 set (binary 101), leaving
    // the 2 switch off.
    const auto flags = table.addParameter ("Kit1Flags", Table::makeRange (0.0f, 7.0f, RangeKind::integer, stepped), 5.0f);
    // The button is a display entry holding one value, not a parameter.
    const auto button = table.addDisplayEntry ("Kit1Button", 1);

    const auto attack = table.addParameter ("Kit1Attack", milliseconds, 200.0f);
    const auto decay = table.addParameter ("Kit1Decay", milliseconds, 500.0f);
    const auto sustain = table.addParameter ("Kit1Sustain", percent, 60.0f);
    const auto release = table.addParameter ("Kit1Release", milliseconds, 1000.0f);
    const auto velocity = table.addParameter ("Kit1Velocity", percent, 50.0f);

    std::vector<int> steps;

    // Names run Kit1Step01 to Kit1Step16: the number is left-padded with '0' to two digits.
    for (int i = 0; i < 16; ++i)
        steps.push_back (table.addParameter ("Kit1Step" + juce::String (i + 1).paddedLeft ('0', 2).toStdString(), number,
                                             stepValues[i]));

    // Sections: the mutable control, the buttons, the envelope; the sequencer below them.
    page.sections.push_back (std::make_unique<Section> (
        std::vector<SectionColumn> { galleryColumn (1, { galleryCell (gain) }) }, "Mutable control", Palette::orange));
    page.sections.push_back (std::make_unique<Section> (
        std::vector<SectionColumn> { galleryColumn (1, { galleryCell (groupA, 3), galleryCell (button, 1) }),
                                     galleryColumn (1, { galleryCell (flags, 3), galleryCell (-1, 1) }) },
        "Button groups", Palette::green));
    page.sections.push_back (std::make_unique<Section> (
        std::vector<SectionColumn> { galleryColumn (1, { galleryCell (attack) }) }, "ADSR envelope", Palette::purple));
    page.sections.push_back (std::make_unique<Section> (
        std::vector<SectionColumn> { galleryColumn (1, { galleryCell (steps[0]) }) }, "Step sequencer", Palette::defaultAccent));

    page.placements = { galleryPlacement (*page.sections[0], 3, 0, 4), galleryPlacement (*page.sections[1], 3, 0, 4),
                        galleryPlacement (*page.sections[2], 4, 0, 4), galleryPlacement (*page.sections[3], 10, 1, 2) };

    // Controls.
    auto describe = [&page] (int index, std::string label, int type, std::vector<int> extra = {},
                             std::vector<std::string> options = {})
    {
        // A later describe call with the same index would replace the earlier descriptor.
        page.descriptors[index] = ControlDescriptor (std::move (label), type, std::move (extra), std::move (options),
                                                     { false, false }, {});
    };

    // The first index is the control's own parameter; gain drives the slider, and drive and tone
    // are the extras shown on the knobs.
    describe (gain, "Mutable", Type::mutableControl, { drive, tone });
    describe (groupA, "Switches", Type::onOffGroup, { groupB, groupC }, { "A", "B", "C" });
    describe (flags, "Flags", Type::bitFlagsGroup, {}, { "1", "2", "4", "ALL" });
    describe (button, "Press", Type::simpleButton);
    describe (attack, "Amp", Type::adsr, { decay, sustain, release, velocity });
    // Steps 2 to 16 become extras of the control built on step 1, fifteen indices in step order.
    describe (steps[0], "Pattern", Type::stepSequencer, std::vector<int> (steps.begin() + 1, steps.end()));

    // The owner's part of the mutable control: its mode table and its rows.
    page.prepare = [gain] (GalleryEditor& editor, GalleryProcessor&)
    {
        // The cast yields null when the control at this index is not a MutableContainer, and the
        // preparation then does nothing.
        auto* control = dynamic_cast<MutableContainer*> (editor.getControl (gain));

        if (control == nullptr)
            return;

        control->setModeTable (&mutableModes());
        control->setRows ({ { &control->getSlider (0), 1 }, { &control->getKnob (1), 1 }, { &control->getKnob (2), 1 } });
        const auto& rows = mutableModes().at ("Volume");

        // Labels are taken by position from the "Volume" rows: three rows were just set, and the
        // mode has three entries.
        for (size_t i = 0; i < control->getRows().size(); ++i)
            control->getRows()[i].child->setLabelText (rows[i].displayName);
    };

    // Clicks.
    auto childOf = [] (int index) -> std::function<juce::Component* (UIContainer&)>
    {
        return [index] (UIContainer& control) -> juce::Component*
        {
            auto* group = dynamic_cast<OnOffGroupContainerBase*> (&control);
            // Null is returned when the control is not an on/off group or the switch index is past
            // its last switch, so the click has nothing to press.
            return group != nullptr && index < group->getNumSwitches() ? &group->getSwitch (index) : nullptr;
        };
    };

    auto valueIs = [] (int index, float expected)
    {
        // Values count as equal within 1e-4, which absorbs float rounding in the stored parameter.
        return [index, expected] (GalleryProcessor& processor) { return std::abs (processor.value (index) - expected) < 1.0e-4f; };
    };

    // Switch A starts at 1, so one click must bring it to 0.
    page.clicks.push_back ({ groupA, { 0.5f, 0.5f }, "a click on switch A of the group turns it off", childOf (0),
                             valueIs (groupA, 0.0f) });
    // Switch index 1 is the 2 flag: 5 plus 2 gives 7.
    page.clicks.push_back ({ flags, { 0.5f, 0.5f }, "a click on the flag 2 switch sets the flags from 5 to 7", childOf (1),
                             valueIs (flags, 7.0f) });
    // Depends on the previous click having set the flags to 7; ALL then clears all three bits to
    // 0.
    page.clicks.push_back ({ flags, { 0.5f, 0.5f }, "a click on ALL with every flag set clears them",
                             [] (UIContainer& control) -> juce::Component*
                             {
                                 auto* group = dynamic_cast<OnOffGroupContainerBase*> (&control);
                                 return group != nullptr ? group->getExtraButton() : nullptr;
                             },
                             valueIs (flags, 0.0f) });
    page.clicks.push_back ({ steps[0], { 0.5f, 0.5f }, "a click on the first step, above its minimum, sets it to 0",
                             [] (UIContainer& control) -> juce::Component*
                             {
                                 auto* sequencer = dynamic_cast<StepSequencerContainer*> (&control);
                                 // A sequencer with no steps yields null instead of calling
                                 // getStep (0).
                                 return sequencer != nullptr && sequencer->getNumSteps() > 0 ? &sequencer->getStep (0) : nullptr;
                             },
                             valueIs (steps[0], 0.0f) });
    return page;
}
