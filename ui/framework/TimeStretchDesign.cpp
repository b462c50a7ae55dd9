/*
 * Builds the product's fixed layout from parameter indices. Small factories turn indices and
 * weights into cells, columns and page placements. The constructor assembles six sections, two
 * pages that point into them, and one enable rule. getControlDescriptors maps each index to its
 * label, control type, extra indices, option texts and values. Pages hold raw section pointers, so
 * sections are built first and released last, and the getters hand out pointers that the design
 * keeps owning.
 */
#include "ui/framework/TimeStretchDesign.h"

#include "engine/TimeStretchParameterIndex.h"
#include "ui/framework/ColourHelpers.h"
#include "ui/framework/ContainerType.h"
#include "ui/framework/Page.h"
#include "ui/framework/Section.h"

#include <HeaderImageData.h>

using Index = TimeStretchParameterIndex;

namespace
{
// Used by the slow-down section, its mix section and the middle value of the filter band's
// descriptor; blueColour serves the time-stop and sequencer sections and their mixes.
constexpr uint32_t slowDownColour = 0xffffa600;
constexpr uint32_t blueColour = 0xff00b8f8;

/** A cell: parameter index, height weight, gap before, width factor. */
SectionCell cell (int index, float height, float gap = 0.0f, float widthFactor = 1.0f)
{
    // Gap defaults to 0 and width factor to 1, so most cells give only an index and a height
    // weight.
    SectionCell c;
    c.parameterIndex = index;
    c.heightWeight = height;
    c.gapBefore = gap;
    c.widthFactor = widthFactor;
    return c;
}

SectionColumn column (float widthWeight, std::vector<SectionCell> cells)
{
    SectionColumn c;
    c.cells = std::move (cells);
    c.widthWeight = widthWeight;
    return c;
}

// Keeps only the section's address; the section must outlive the page built from it, which the
// destructor's order ensures.
PagePlacement placement (Section& section, float widthWeight)
{
    PagePlacement p;
    p.section = &section;
    p.widthWeight = widthWeight;
    return p;
}

/** A mix section: the effect's on/off switch over its dry/wet slider. */
std::unique_ptr<Section> mixSection (int onOff, int dryWet, uint32_t colour)
{
    // One column of weight 1: the switch with height weight 1 above the slider with height weight
    // 3.
    return std::make_unique<Section> (std::vector<SectionColumn> { column (1, { cell (onOff, 1), cell (dryWet, 3) }) },
                                      "MIX", colour);
}
} // namespace

TimeStretchDesign::TimeStretchDesign() : PluginDesign (1000, 330, 0.8f, 1.5f)
{
    // A logo that fails to parse leaves logo null, so getLogoDrawable returns null.
    if (auto document = createLogoDocument())
        logo = juce::Drawable::createFromSVG (*document);

    sections[0] = std::make_unique<Section> (
        std::vector<SectionColumn> {
            column (1, { cell (Index::SlowDownLoopSize, 2, 0, 9), cell (Index::SlowDownProgressBar, 1, 0, 9),
                         cell (Index::SlowDownFactor, 2, 0, 8), cell (Index::SlowDownFilterOnOff, 2, 0, 1) }),
            column (7, { cell (Index::SlowDownLowFrequency, 2, 5, 1) }),
            column (1, { cell (Index::SlowDownQuantize, 2, 3, 1), cell (Index::SlowDownFadeSize, 2, 0, 1) }) },
        "SLOW DOWN", slowDownColour);
    sections[1] = mixSection (Index::SlowDownOnOff, Index::SlowDownDryWet, slowDownColour);
    sections[2] = std::make_unique<Section> (
        std::vector<SectionColumn> {
            column (1, { cell (Index::TriggerRampMode, 3), cell (Index::TriggerHold, 1) }),
            column (5, { cell (Index::TriggerCurve, 4) }),
            column (1, { cell (Index::TimeStopSpeed, 4) }) },
        "TIME STOP", blueColour);
    sections[3] = mixSection (Index::TimeStopOnOff, Index::TimeStopDryWet, blueColour);
    // Step01Value stands for the whole step grid; the other step indices reach that control
    // through the extra list built in getControlDescriptors.
    sections[4] = std::make_unique<Section> (
        std::vector<SectionColumn> {
            column (2, { cell (Index::SequencerLength, 1), cell (Index::SequencerStepsPerBeat, 1),
                         cell (Index::SequencerSnap, 1) }),
            column (13, { cell (Index::Step01Value, 3) }),
            column (2, { cell (Index::SequencerAmount, 1), cell (Index::SequencerRandomness, 1),
                         cell (Index::SequencerFadeSize, 1) }) },
        "SPEED SEQUENCER", blueColour);
    sections[5] = mixSection (Index::SequencerOnOff, Index::SequencerDryWet, blueColour);

    // Both pages' placement weights sum to 30 (16 + 2 + 10 + 2 and 28 + 2), so each mix section
    // gets the same 2 shares on either page.
    pages[0] = std::make_unique<Page> (std::vector<PagePlacement> { placement (*sections[0], 16), placement (*sections[1], 2),
                                                                    placement (*sections[2], 10), placement (*sections[3], 2) },
                                       "DOWN/STOP");
    pages[1] = std::make_unique<Page> (std::vector<PagePlacement> { placement (*sections[4], 28), placement (*sections[5], 2) },
                                       "SEQUENCER");

    // The filter band is greyed out while the filter or slow down is off. This rule alone decides
    // it: the band's greying never has two owners that could take the two halves of a change on
    // different ticks.
    rule = std::make_unique<EnableRule> (std::vector<RuleCondition> { RuleCondition { Index::SlowDownFilterOnOff, {}, 0 },
                                                                      RuleCondition { Index::SlowDownOnOff, {}, 0 } },
                                         std::vector<int> { Index::SlowDownLowFrequency });
}

TimeStretchDesign::~TimeStretchDesign()
{
    // Pages go first because they hold raw pointers to sections.
    pages[1].reset();
    pages[0].reset();

    // Counting with i-- > 0 runs from 5 down to 0 without unsigned wrap: the test sees 1, then i
    // becomes 0 for the last pass.
    for (auto i = sections.size(); i-- > 0;)
        sections[i].reset();
}

std::vector<EnableRule*> TimeStretchDesign::getEnableRules()
{
    // A single pointer; the rule stays owned by the design and dies with it.
    return { rule.get() };
}

std::vector<Page*> TimeStretchDesign::getPages()
{
    return { pages[0].get(), pages[1].get() };
}

// Builds a fresh map on each call; describing an index twice keeps the last descriptor, and every
// descriptor gets the same { false, false } pair.
std::map<int, ControlDescriptor> TimeStretchDesign::getControlDescriptors()
{
    using Type = ContainerType;
    std::map<int, ControlDescriptor> map;

    auto describe = [&map] (int index, std::string label, int type, std::vector<int> extra = {},
                            std::vector<std::string> options = {}, std::vector<float> values = {})
    {
        map[index] = ControlDescriptor (std::move (label), type, std::move (extra), std::move (options), { false, false },
                                        std::move (values));
    };

    // Option texts are listed by choice index: 0 is "1/16", 9 is "8 bars".
    describe (Index::SlowDownLoopSize, "Loop Size", Type::radio, {},
              { "1/16", "1/8T", "1/8", "1/4", "1/2", "1 bar", "2 bars", "3 bars", "4 bars", "8 bars" });
    describe (Index::SlowDownFactor, "Speed", Type::radio, {}, { "OFF", "3/4", "2/3", "1/2", "1/3", "1/4" });
    describe (Index::SlowDownQuantize, "Quant.", Type::onOff);
    describe (Index::SlowDownFadeSize, "Fade", Type::knob);
    describe (Index::SlowDownFilterOnOff, "", Type::onOff);
    // The band pairs its low index with the high one as extra, and carries three colour values
    // with slowDownColour in the middle.
    describe (Index::SlowDownLowFrequency, "Filter", Type::doubleSlider, { Index::SlowDownHighFrequency }, {},
              { colourToValue (0x00000000), colourToValue (slowDownColour), colourToValue (0x00000000) });
    describe (Index::SlowDownProgressBar, "", Type::peakMeter);
    describe (Index::SlowDownOnOff, "State", Type::onOff);
    describe (Index::SlowDownDryWet, "Dry/Wet", Type::slider);

    describe (Index::TriggerRampMode, "Mode", Type::radio, {}, { "stop", "rampUpAndDown", "rampDown", "rampUp" });
    describe (Index::TriggerHold, "Hold", Type::onOff);
    // The trigger pad also controls duration and on/off, given as extra indices.
    describe (Index::TriggerCurve, "Trigger", Type::timeStopXYControl, { Index::TriggerDuration, Index::TriggerOnOff });
    describe (Index::TimeStopSpeed, "Speed", Type::slider);
    describe (Index::TimeStopOnOff, "State", Type::onOff);
    describe (Index::TimeStopDryWet, "Dry/Wet", Type::slider);

    describe (Index::SequencerLength, "Length", Type::knob);
    describe (Index::SequencerStepsPerBeat, "Resolution", Type::knob, {},
              { "1 bar", "1/2", "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32" });
    describe (Index::SequencerSnap, "Grid Snap", Type::onOff);

    // The grid: the values of steps 2 to 16, then the curves of steps 1 to 16.
    std::vector<int> steps;

    // Step 1's value is the control's own index, so it is skipped: with 16 steps the list holds 15
    // values then 16 curves, 31 entries.
    for (int step = 2; step <= Index::numSteps; ++step)
        steps.push_back (Index::stepValue (step));

    for (int step = 1; step <= Index::numSteps; ++step)
        steps.push_back (Index::stepCurve (step));

    describe (Index::Step01Value, "Sequencer", Type::curveSequencer, steps);
    describe (Index::SequencerAmount, "Amount", Type::knob);
    describe (Index::SequencerRandomness, "Randomness", Type::knob);
    describe (Index::SequencerFadeSize, "Fade", Type::knob);
    describe (Index::SequencerOnOff, "State", Type::onOff);
    describe (Index::SequencerDryWet, "Dry/Wet", Type::slider);

    return map;
}

// Null when the logo document did not parse in the constructor.
juce::Drawable* TimeStretchDesign::getLogoDrawable()
{
    return logo.get();
}

std::unique_ptr<juce::XmlElement> TimeStretchDesign::createLogoDocument()
{
    // Reads the embedded bytes as UTF-8 text; a parse failure yields null instead of throwing.
    return juce::XmlDocument::parse (juce::String::fromUTF8 (HeaderImageData::Logo_svg, HeaderImageData::Logo_svgSize));
}
