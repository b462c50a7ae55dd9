/*
 * Tests the Section container: its title, the order of parameter indices it asks controls for,
 * where finishLayout and setBounds put each cell's control, the title switch and lamp, the tint it
 * paints, and its rule. Column width weights split the content width, and cell height weights with
 * gaps split the height below the title. The helpers build columns from plain values.
 * FilledSection creates one control for every listed index, hands each to addContainer and then
 * calls finishLayout; the layout tests do this before setBounds. The last test adds real controls
 * from a test processor to check what a title switch and lamp get.
 */
#include "ControlTestProcessor.h"
#include "UITestSupport.h"

#include "engine/ParameterUI.h"
#include "ui/controls/LEDContainer.h"
#include "ui/controls/OnOffContainer.h"

#include "ui/framework/Palette.h"
#include "ui/framework/Section.h"
#include "ui/framework/UIContainer.h"

#include <map>
#include <memory>

namespace
{
// A control that binds to no state, so a section can be filled and laid out without a processor or
// parameters.
class BoxControl final : public UIContainer
{
public:
    using UIContainer::UIContainer;
    // Nothing to bind: the section only sizes, colours and shows it.
    void attachToState (juce::AudioProcessorValueTreeState&) override {}
};

// Builds one cell. By default there is no gap, a width factor of 1 and no alternates. A width
// factor of 9 lets a first-column cell span 1 + 7 + 1 width units, which is all three columns.
SectionCell cell (int index, float heightWeight, float gapBefore = 0.0f, float widthFactor = 1.0f,
                  std::vector<int> alternates = {})
{
    SectionCell c;
    c.parameterIndex = index;
    c.heightWeight = heightWeight;
    c.gapBefore = gapBefore;
    c.widthFactor = widthFactor;
    // Alternates are listed after their cell by getControlIds and share its place, as indices 12
    // and 14 do below.
    c.alternates = std::move (alternates);
    return c;
}

SectionColumn column (std::vector<SectionCell> cells, float widthWeight)
{
    SectionColumn c;
    c.cells = std::move (cells);
    c.widthWeight = widthWeight;
    return c;
}

/** Columns of width weights 1, 7 and 1. The first column's cell spans all three; the middle
    column holds a tall cell and, after a gap, a short one with an alternate; the last one
    tall cell. Four height units in every column. */
std::vector<SectionColumn> threeColumns()
{
    // Middle column: 2 units for cell 11, 1 unit of gap, then 1 unit for cell 12, which is 4 in
    // all. The last column's single cell takes weight 4.
    return { column ({ cell (10, 1.0f, 0.0f, 9.0f) }, 1.0f),
             column ({ cell (11, 2.0f), cell (12, 1.0f, 1.0f, 1.0f, { 14 }) }, 7.0f),
             column ({ cell (13, 4.0f) }, 1.0f) };
}

/** A section with a control for every index it lists. */
struct FilledSection
{
    explicit FilledSection (std::vector<SectionColumn> columns, std::string title = "Slow down")
        : section (std::move (columns), std::move (title), Palette::coral)
    {
    }

    void fill()
    {
        // getControlIds includes the title switch and lamp when they were set first, so those get
        // controls too.
        for (const auto index : section.getControlIds())
        {
            auto control = std::make_unique<BoxControl> ("Control");
            // The section keeps only the pointer; the map below owns each control.
            section.addContainer (index, control.get());
            controls[index] = std::move (control);
        }

        // Called once every index has its control, as each layout test expects.
        section.finishLayout();
    }

    Section section;
    std::map<int, std::unique_ptr<BoxControl>> controls;
};
} // namespace

TEST (Section, StoresItsTitleUpperCasedAndShowsItInItsColour)
{
    // No columns: only the title is tested here.
    Section section ({}, "Time stop", Palette::orange);

    // The title given in mixed case comes back upper-cased, both stored and on the label.
    EXPECT_EQ (section.getTitle(), "TIME STOP");
    EXPECT_EQ (section.getTitleLabel().getText(), "TIME STOP");
    EXPECT_EQ (section.getTitleLabel().findColour (juce::Label::textColourId).getARGB(), Palette::orange);
    EXPECT_EQ (section.getTitleLabel().getJustificationType(), juce::Justification::centred);
    EXPECT_TRUE (section.getTitleLabel().isVisible());
    // A new section has no rule until setRule gives it one.
    EXPECT_EQ (section.getRule(), nullptr);
}

TEST (Section, ListsTheTitleControlsThenEveryCellAndItsAlternatesInOrder)
{
    Section section (threeColumns(), "Sequencer", Palette::green);
    // Cells come column by column, and each cell is followed by its alternates: 12 then 14, before
    // the last column's 13.
    EXPECT_EQ (section.getControlIds(), (std::vector<int> { 10, 11, 12, 14, 13 }));

    section.setTitleControls (20, 21, false);
    // With the switch not enabled, index 20 is left out but lamp 21 still comes first.
    EXPECT_EQ (section.getControlIds(), (std::vector<int> { 21, 10, 11, 12, 14, 13 })) << "switch not enabled";

    section.setTitleControls (20, 21, true);
    // Enabled, the switch comes before the lamp, ahead of every cell.
    EXPECT_EQ (section.getControlIds(), (std::vector<int> { 20, 21, 10, 11, 12, 14, 13 }));
}

TEST (Section, PlacesEveryCellAsTheWeightsGive)
{
    // Margin 2.5 px: content bounds inset by 5 px at the sides and 2 px at top and bottom.
    // Text size 20 px: a title font of 30 px, a title 33 px tall. 370 x 237 px leaves 360 x 200 px
    // below the title: 40 px per width unit (9 in all), 50 px per height unit (4 in all).
    ScopedDesignUnits units (1.0f, 2.5f, 20.0f);

    struct Case
    {
        bool titleHidden;
        int index;
        juce::Rectangle<int> bounds;
    };

    // Tracing the first row: x 5, y 2 + 33 = 35, width 360 + 1, height 50 + 1. Cell 11 starts one
    // width unit in (5 + 40) and is 7 × 40 + 1 wide. Cell 12 sits 100 + 50 below 35. Without a
    // title a unit is 233 / 4 = 58.25 px, so cell 12's top, 2 + 116.5 + 58.25 = 176.75, is
    // expected as 176.
    const Case cases[] = {
        // The first column's cell spans the full content width, plus the one pixel of overlap.
        { false, 10, { 5, 35, 361, 51 } },
        { false, 11, { 45, 35, 281, 101 } },
        // One height unit of gap above the second cell of the middle column.
        { false, 12, { 45, 185, 281, 51 } },
        { false, 14, { 45, 185, 281, 51 } },
        { false, 13, { 325, 35, 41, 201 } },
        // Without a title the cells start at the top of the content area: 233 px for 4 units.
        { true, 10, { 5, 2, 361, 59 } },
        { true, 11, { 45, 2, 281, 117 } },
        { true, 12, { 45, 176, 281, 59 } },
        { true, 13, { 325, 2, 41, 234 } },
    };

    for (const auto& c : cases)
    {
        // A fresh section for every case, because the title must be hidden before fill and layout
        // run.
        FilledSection filled (threeColumns());
        filled.section.setTitleHidden (c.titleHidden);
        filled.fill();
        filled.section.setBounds (0, 0, 370, 237);

        // The content area does not depend on the title: only the cells move.
        EXPECT_EQ (filled.section.getContentBounds(), juce::Rectangle<int> (5, 2, 360, 233));
        EXPECT_EQ (filled.section.getTitleHeight(), c.titleHidden ? 0.0f : 33.0f);
        EXPECT_EQ (filled.controls.at (c.index)->getBounds(), c.bounds)
            << "cell " << c.index << (c.titleHidden ? " without title" : " with title");
    }
}

// Checks that the layout follows the global design units instead of fixed sizes.
TEST (Section, TakesItsMarginsAndTitleFromTheDesignUnits)
{
    // At the product's size the unit margin is about 1.68 px and the text size about 15.28 px.
    ScopedDesignUnits units (330.0f, true);
    FilledSection filled (threeColumns());
    filled.fill();
    filled.section.setBounds (0, 0, 400, 270);

    EXPECT_EQ (filled.section.getContentBounds(), juce::Rectangle<int> (3, 1, 394, 268));
    // The same factors that turn a 20 px text size into a 33 px title above, 1.5 for the font and
    // 1.1 for its height.
    EXPECT_NEAR (filled.section.getTitleHeight(), 1.5f * 1.1f * getDesignFont().getHeight(), 1.0e-3f);
    // The title label spans the content width at its top, with the title height truncated to whole
    // pixels.
    EXPECT_EQ (filled.section.getTitleLabel().getBounds(),
               juce::Rectangle<int> (3, 1, 394, (int) filled.section.getTitleHeight()));
    // The first cell starts at the content top, 1 px, plus the title height, truncated.
    EXPECT_EQ (filled.controls.at (10)->getY(), (int) (1.0f + filled.section.getTitleHeight()));
}

TEST (Section, ASectionWithoutCellsOrSizeLaysOutWithoutFault)
{
    ScopedDesignUnits units (330.0f, true);

    // No columns at all: the content bounds are still inset by the margins.
    Section empty ({}, "Empty", Palette::grey);
    empty.setBounds (0, 0, 100, 50);
    EXPECT_EQ (empty.getContentBounds(), juce::Rectangle<int> (3, 1, 94, 48));

    // A column and a cell whose weights are all zero; this only has to lay out without a crash.
    Section noWeights ({ column ({ cell (1, 0.0f) }, 0.0f) }, "Zero", Palette::grey);
    noWeights.setBounds (0, 0, 100, 50);

    FilledSection tiny (threeColumns());
    tiny.fill();
    // Bounds smaller than the margins: the content area keeps its inset origin and shrinks to 0 ×
    // 0 instead of going negative.
    tiny.section.setBounds (0, 0, 2, 1);
    EXPECT_EQ (tiny.section.getContentBounds(), juce::Rectangle<int> (3, 1, 0, 0));
}

TEST (Section, GivesItsColourToEveryControlAndHidesTheAlternates)
{
    FilledSection filled (threeColumns());
    filled.fill();

    // The section's colour reaches every control, alternate 14 included.
    for (const auto index : { 10, 11, 12, 13, 14 })
        EXPECT_EQ (filled.controls.at (index)->getAccentColour().getARGB(), Palette::coral) << index;

    for (const auto index : { 10, 11, 12, 13 })
        EXPECT_TRUE (filled.controls.at (index)->isVisible()) << index;

    // The alternate is hidden but stays a child of the section, so it can be shown in its cell's
    // place.
    EXPECT_FALSE (filled.controls.at (14)->isVisible());
    EXPECT_EQ (filled.controls.at (14)->getParentComponent(), &filled.section);
}

TEST (Section, ACellWithoutAControlStaysEmpty)
{
    ScopedDesignUnits units (330.0f, true);
    // The section has four cell indices plus one alternate, but only index 11 gets a control.
    Section section (threeColumns(), "Missing", Palette::grey);
    BoxControl only ("Only");
    section.addContainer (11, &only);
    section.finishLayout();
    section.setBounds (0, 0, 370, 237);

    // A cell with no control gives null and is skipped in layout, while the one control present
    // still gets a size.
    EXPECT_EQ (section.getControl (10), nullptr);
    EXPECT_EQ (section.getControl (11), &only);
    EXPECT_GT (only.getWidth(), 0);
}

TEST (Section, TheTitleSwitchAndLampSitAtTheTitlesEndsWithoutCaptions)
{
    ScopedDesignUnits units (1.0f, 2.5f, 20.0f);
    FilledSection filled (threeColumns());
    // Set before fill, so controls are created for 20 and 21 too.
    filled.section.setTitleControls (20, 21, true);
    filled.fill();
    filled.section.setBounds (0, 0, 370, 237);

    auto* titleSwitch = filled.section.getTitleSwitch();
    auto* titleLamp = filled.section.getTitleLamp();
    ASSERT_EQ (titleSwitch, filled.controls.at (20).get());
    ASSERT_EQ (titleLamp, filled.controls.at (21).get());
    // Title controls are kept apart from the cell controls, so getControl does not find them.
    EXPECT_EQ (filled.section.getControl (20), nullptr) << "the title controls are not cells";

    for (auto* control : { titleSwitch, titleLamp })
    {
        EXPECT_FALSE (control->isCaptionShown());
        EXPECT_EQ (control->getCaptionHeight(), 0.0f);
        EXPECT_FALSE (control->getCaption().isVisible());
        EXPECT_EQ (control->getAccentColour().getARGB(), Palette::coral);
    }

    // Both are squares as tall as the 33 px title at the content top, y 2. They sit at the
    // section's own edges, x 0 and 370 − 33 = 337, not inside the 5 px side margin.
    EXPECT_EQ (titleSwitch->getBounds(), juce::Rectangle<int> (0, 2, 33, 33));
    EXPECT_EQ (titleLamp->getBounds(), juce::Rectangle<int> (337, 2, 33, 33));
}

TEST (Section, AnUnenabledTitleSwitchIndexIsAnOrdinaryCell)
{
    FilledSection filled ({ column ({ cell (20, 1.0f) }, 1.0f) });
    // The lamp index −1 and false for the switch leave index 20 to the cells.
    filled.section.setTitleControls (20, -1, false);
    filled.fill();

    EXPECT_EQ (filled.section.getTitleSwitch(), nullptr);
    EXPECT_EQ (filled.section.getControl (20), filled.controls.at (20).get());
    // As a cell it keeps its caption, unlike a title switch.
    EXPECT_TRUE (filled.controls.at (20)->isCaptionShown());
}

// The tint is checked pixel by pixel on a 60 × 100 canvas.
TEST (Section, PaintsAFadingTintOfItsColourInsideAOnePixelBorder)
{
    Section section ({}, "Tint", Palette::green);
    section.setSize (60, 100);

    auto image = makeCanvas (60, 100);
    {
        juce::Graphics g (image);
        section.paint (g);
    }

    // Row 0 and column 0 stay clear: the one pixel border.
    EXPECT_EQ (image.getPixelAt (0, 50).getAlpha(), 0) << "the border stays clear";
    EXPECT_EQ (image.getPixelAt (30, 0).getAlpha(), 0);
    // The tint is strongest just inside the top border and fades to about 0x03 near the bottom.
    EXPECT_NEAR (image.getPixelAt (30, 1).getAlpha(), 0x36, 2);
    EXPECT_NEAR (image.getPixelAt (30, 97).getAlpha(), 0x03, 2);
    EXPECT_GT (image.getPixelAt (30, 20).getAlpha(), image.getPixelAt (30, 80).getAlpha());
    // With its alpha set to full, the tint's colour is the section's green.
    EXPECT_TRUE (coloursNear (image.getPixelAt (30, 2).withAlpha ((juce::uint8) 255), juce::Colour (Palette::green), 6));

    // With the background off, paint draws nothing at all.
    section.setBackgroundShown (false);
    auto plain = makeCanvas (60, 100);
    {
        juce::Graphics g (plain);
        section.paint (g);
    }
    EXPECT_EQ (countPixels (plain, [] (juce::Colour c) { return c.getAlpha() > 0; }), 0);
}

TEST (Section, OwnsItsRule)
{
    Section section ({}, "Rule", Palette::grey);
    // The section takes ownership through the unique_ptr; the raw pointer is kept only to compare.
    auto rule = std::make_unique<EnableRule> (std::vector<RuleCondition> { RuleCondition { 7, {}, 0 } }, std::vector<int> { 1, 2 });
    auto* raw = rule.get();
    section.setRule (std::move (rule));
    EXPECT_EQ (section.getRule(), raw);
}

TEST (Section, ATitleSwitchShowsAPowerSymbolAndATitleLampDecays)
{
    ControlTestProcessor processor;
    // A real processor's entries, so the title controls can be the switch and lamp types the
    // product uses.
    Section section ({ column ({ cell (TimeStretchParameterIndex::SlowDownDryWet, 1.0f) }, 1.0f) }, "Slow down",
                     Palette::coral);
    section.setTitleControls (TimeStretchParameterIndex::SlowDownOnOff, TimeStretchParameterIndex::SlowDownProgressBar, true);

    OnOffContainer onOff (processor.parameter (TimeStretchParameterIndex::SlowDownOnOff), "State", {});
    // The lamp takes its entry as a ParameterUI, cast from the processor's entry.
    LEDContainer lamp (dynamic_cast<ParameterUI*> (processor.entry (TimeStretchParameterIndex::SlowDownProgressBar)), "");
    // The title controls are set up by addContainer alone: no finishLayout is called in this test.
    section.addContainer (TimeStretchParameterIndex::SlowDownOnOff, &onOff);
    section.addContainer (TimeStretchParameterIndex::SlowDownProgressBar, &lamp);

    // A title switch is shown as an icon only: a power symbol with its on and off texts emptied.
    auto& lookAndFeel = onOff.getButtonLookAndFeel();
    EXPECT_TRUE (lookAndFeel.powerIcon);
    EXPECT_TRUE (lookAndFeel.iconMode);
    EXPECT_TRUE (lookAndFeel.onText.isEmpty());
    EXPECT_TRUE (lookAndFeel.offText.isEmpty());
    // A title lamp is switched to decay mode.
    EXPECT_TRUE (lamp.getView().isDecayMode());

    // The section is declared before the two local controls, so it would be destroyed after them.
    // This detaches them while all three still exist.
    section.removeAllChildren();
}
