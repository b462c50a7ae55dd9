// Where the product's design puts each of its 24 controls: the control's type,
// its parameter, the section that holds it and its bounds in the editor, at the
// design size and at the largest size, so that a misplaced control fails a test
// that names it.

#include "ProductEditorTestSupport.h"

#include "ui/controls/CurveSequencerContainer.h"
#include "ui/controls/DoubleSliderContainer.h"
#include "ui/controls/KnobContainer.h"
#include "ui/controls/OnOffContainer.h"
#include "ui/controls/PeakMeterContainer.h"
#include "ui/controls/RadioContainer.h"
#include "ui/controls/SliderContainer.h"
#include "ui/controls/TimeStopXYControlContainer.h"
#include "ui/framework/ContainerType.h"
#include "ui/framework/Page.h"
#include "ui/framework/PluginDesign.h"
#include "ui/framework/Section.h"

using Index = TimeStretchParameterIndex;

namespace
{
/** Whether a control is of the class its type code names. */
bool isOfType (UIContainer* control, int typeCode)
{
    // Maps a type code to the container class a control of that type must be, by dynamic_cast;
    // unknown codes never match.
    switch (typeCode)
    {
        // A KnobContainer is excluded here, so a knob that also casts to SliderContainer does not
        // count as a slider.
        case ContainerType::slider:            return dynamic_cast<SliderContainer*> (control) != nullptr
                                                      && dynamic_cast<KnobContainer*> (control) == nullptr;
        case ContainerType::doubleSlider:      return dynamic_cast<DoubleSliderContainer*> (control) != nullptr;
        case ContainerType::knob:              return dynamic_cast<KnobContainer*> (control) != nullptr;
        case ContainerType::onOff:             return dynamic_cast<OnOffContainer*> (control) != nullptr;
        case ContainerType::timeStopXYControl: return dynamic_cast<TimeStopXYControlContainer*> (control) != nullptr;
        case ContainerType::radio:             return dynamic_cast<RadioContainer*> (control) != nullptr;
        case ContainerType::peakMeter:         return dynamic_cast<PeakMeterContainer*> (control) != nullptr;
        case ContainerType::curveSequencer:    return dynamic_cast<CurveSequencerContainer*> (control) != nullptr;
        default:                               return false;
    }
}

// One row of the expected layout: the parameter index, the type code, the parameter identifier,
// the section title and colour, the page name, and bounds in editor coordinates at 1000 × 330 and
// at 1500 × 495.
struct Placement
{
    // Used both to fetch the control and to look up its design description.
    int index;
    int typeCode;
    const char* identifier;
    const char* section;
    // Compared with the section colour's ARGB value.
    juce::uint32 sectionColour;
    const char* page;
    juce::Rectangle<int> atDesignSize, atLargestSize;
};

// Section colours from the table: the slow-down sections use the first, and the time-stop and
// sequencer sections use the second. The largest bounds are about 1.5 times the design ones, but
// each is listed rather than computed because the rounding varies: SlowDownLoopSize's 528 becomes
// 791, not 792. The two MIX sections of the DOWN/STOP page differ in colour, and TimeStopOnOff and
// SequencerOnOff share bounds because they sit on different pages.
constexpr juce::uint32 orange = 0xffffa600, blue = 0xff00b8f8;

// clang-format off
const Placement placements[] = {
    { Index::SlowDownLoopSize, ContainerType::radio, "SlowDownLoopSize", "SLOW DOWN", orange, "DOWN/STOP", { 3, 81, 528, 71 }, { 5, 121, 791, 106 } },
    { Index::SlowDownProgressBar, ContainerType::peakMeter, "SlowDownProgressBar", "SLOW DOWN", orange, "DOWN/STOP", { 3, 152, 528, 36 }, { 5, 227, 791, 53 } },
    { Index::SlowDownFactor, ContainerType::radio, "SlowDownFactor", "SLOW DOWN", orange, "DOWN/STOP", { 3, 187, 469, 71 }, { 5, 280, 703, 106 } },
    { Index::SlowDownQuantize, ContainerType::onOff, "SlowDownQuantize", "SLOW DOWN", orange, "DOWN/STOP", { 471, 187, 59, 71 }, { 707, 280, 88, 106 } },
    { Index::SlowDownFilterOnOff, ContainerType::onOff, "SlowDownFilterOnOff", "SLOW DOWN", orange, "DOWN/STOP", { 3, 258, 59, 71 }, { 5, 386, 88, 106 } },
    { Index::SlowDownLowFrequency, ContainerType::doubleSlider, "SlowDownLowFrequency", "SLOW DOWN", orange, "DOWN/STOP", { 61, 258, 410, 71 }, { 92, 386, 615, 106 } },
    { Index::SlowDownFadeSize, ContainerType::knob, "SlowDownFadeSize", "SLOW DOWN", orange, "DOWN/STOP", { 471, 258, 59, 71 }, { 707, 386, 88, 106 } },
    { Index::SlowDownOnOff, ContainerType::onOff, "SlowDownOnOff", "MIX", orange, "DOWN/STOP", { 536, 81, 61, 62 }, { 805, 121, 91, 93 } },
    { Index::SlowDownDryWet, ContainerType::slider, "SlowDownDryWet", "MIX", orange, "DOWN/STOP", { 536, 143, 61, 186 }, { 805, 214, 91, 278 } },
    { Index::TriggerRampMode, ContainerType::radio, "TriggerRampMode", "TIME STOP", blue, "DOWN/STOP", { 603, 81, 47, 186 }, { 905, 121, 71, 278 } },
    { Index::TriggerHold, ContainerType::onOff, "TriggerHold", "TIME STOP", blue, "DOWN/STOP", { 603, 267, 47, 62 }, { 905, 399, 71, 93 } },
    { Index::TriggerCurve, ContainerType::timeStopXYControl, "TriggerCurve", "TIME STOP", blue, "DOWN/STOP", { 649, 81, 234, 248 }, { 975, 121, 351, 371 } },
    { Index::TimeStopSpeed, ContainerType::slider, "TimeStopSpeed", "TIME STOP", blue, "DOWN/STOP", { 883, 81, 47, 248 }, { 1325, 121, 71, 371 } },
    { Index::TimeStopOnOff, ContainerType::onOff, "TimeStopOnOff", "MIX", blue, "DOWN/STOP", { 936, 81, 61, 62 }, { 1405, 121, 91, 93 } },
    { Index::TimeStopDryWet, ContainerType::slider, "TimeStopDryWet", "MIX", blue, "DOWN/STOP", { 936, 143, 61, 186 }, { 1405, 214, 91, 278 } },
    { Index::SequencerLength, ContainerType::knob, "SequencerLength", "SPEED SEQUENCER", blue, "SEQUENCER", { 3, 81, 110, 83 }, { 5, 121, 164, 124 } },
    { Index::SequencerStepsPerBeat, ContainerType::knob, "SequencerStepsPerBeat", "SPEED SEQUENCER", blue, "SEQUENCER", { 3, 163, 110, 83 }, { 5, 245, 164, 124 } },
    { Index::SequencerSnap, ContainerType::onOff, "SequencerSnap", "SPEED SEQUENCER", blue, "SEQUENCER", { 3, 246, 110, 83 }, { 5, 368, 164, 124 } },
    { Index::Step01Value, ContainerType::curveSequencer, "Step01Value", "SPEED SEQUENCER", blue, "SEQUENCER", { 112, 81, 709, 248 }, { 168, 121, 1063, 371 } },
    { Index::SequencerAmount, ContainerType::knob, "SequencerAmount", "SPEED SEQUENCER", blue, "SEQUENCER", { 820, 81, 110, 83 }, { 1231, 121, 164, 124 } },
    { Index::SequencerRandomness, ContainerType::knob, "SequencerRandomness", "SPEED SEQUENCER", blue, "SEQUENCER", { 820, 163, 110, 83 }, { 1231, 245, 164, 124 } },
    { Index::SequencerFadeSize, ContainerType::knob, "SequencerFadeSize", "SPEED SEQUENCER", blue, "SEQUENCER", { 820, 246, 110, 83 }, { 1231, 368, 164, 124 } },
    { Index::SequencerOnOff, ContainerType::onOff, "SequencerOnOff", "MIX", blue, "SEQUENCER", { 936, 81, 61, 62 }, { 1405, 121, 91, 93 } },
    { Index::SequencerDryWet, ContainerType::slider, "SequencerDryWet", "MIX", blue, "SEQUENCER", { 936, 143, 61, 186 }, { 1405, 214, 91, 278 } },
};
// clang-format on
} // namespace

// Fails on the first missing control or missing parameter, naming it; every other mismatch is
// reported and checking goes on.
TEST (ProductPlacement, EachControlHasItsTypeParameterSectionAndBounds)
{
    OpenProductEditor open;
    auto& editor = *open.editor;
    // Guards the table itself, so a row dropped from it cannot shrink the check unnoticed.
    ASSERT_EQ (std::size (placements), 24u);
    EXPECT_EQ (editor.getControls().size(), std::size (placements));

    // 1500 × 495 is the 1000 × 330 design size scaled by 1.5.
    for (const auto& [width, height] : { std::pair { 1000, 330 }, std::pair { 1500, 495 } })
    {
        // Bounds are read right after setSize, so the layout must already be updated by then.
        editor.setSize (width, height);

        for (const auto& p : placements)
        {
            auto* control = editor.getControl (p.index);
            ASSERT_NE (control, nullptr) << p.identifier;

            // The design's description is checked as well as the built control's class, so a
            // mistake in either fails.
            const auto& description = editor.getDesign().getDescriptions().at (p.index);
            EXPECT_EQ (description.typeCode, p.typeCode) << p.identifier;
            EXPECT_TRUE (isOfType (control, p.typeCode)) << p.identifier << " is not of type " << p.typeCode;
            ASSERT_NE (control->getParameter(), nullptr) << p.identifier;
            EXPECT_EQ (control->getParameter()->getIdentifier(), p.identifier);

            // The control's direct parent must be a Section, and that Section's parent a Page.
            auto* section = dynamic_cast<Section*> (control->getParentComponent());
            ASSERT_NE (section, nullptr) << p.identifier;
            EXPECT_EQ (section->getTitle(), p.section) << p.identifier;
            EXPECT_EQ (section->getColour().getARGB(), p.sectionColour) << p.identifier;
            auto* page = dynamic_cast<Page*> (section->getParentComponent());
            ASSERT_NE (page, nullptr) << p.identifier;
            EXPECT_EQ (page->getPageName(), p.page) << p.identifier;

            // Bounds are converted into editor coordinates, so they include the offsets of the
            // section and the page.
            const auto bounds = editor.getLocalArea (control, control->getLocalBounds());
            EXPECT_EQ (bounds, width == 1000 ? p.atDesignSize : p.atLargestSize) << p.identifier << " at " << width << " x " << height;
        }
    }
}

