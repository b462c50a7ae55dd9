/*
 * Checks how a Page lays out its sections. Each placement gives a section a width weight, a row, a
 * height weight and, for later rows, an anchor in the row before. setBounds turns those weights
 * into whole-pixel bounds relative to the page. The helpers build placements and bare sections so
 * the arithmetic can be traced with round numbers. The last test draws real sections with
 * dropdowns below a PageSelector and compares the picture with a stored reference image.
 */
#include "UITestSupport.h"

#include "ControlTestProcessor.h"
#include "ui/controls/DropdownListContainer.h"
#include "ui/framework/Page.h"
#include "ui/framework/PageSelector.h"
#include "ui/framework/Palette.h"
#include "ui/framework/Section.h"

#include <memory>

using Index = TimeStretchParameterIndex;

namespace
{
// The placement holds the section by pointer, so the section must outlive the page. By default the
// section sits in row 0 with height weight 1 and anchor 0.
PagePlacement place (Section& section, float widthWeight, int row = 0, float heightWeight = 1.0f, int anchor = 0)
{
    PagePlacement p;
    p.section = &section;
    p.widthWeight = widthWeight;
    p.row = row;
    p.heightWeight = heightWeight;
    p.anchor = anchor;
    return p;
}

/** Sections without cells, for page layouts. */
struct Sections
{
    // Sections are titled A, B, C and so on in order. Each is held by unique_ptr, so its address
    // stays fixed while the vector grows; the placements and the child checks rely on that
    // address.
    explicit Sections (int count)
    {
        for (int i = 0; i < count; ++i)
            list.push_back (std::make_unique<Section> (std::vector<SectionColumn>(), std::string (1, (char) ('A' + i)), Palette::grey));
    }

    Section& operator[] (size_t i) { return *list[i]; }
    std::vector<std::unique_ptr<Section>> list;
};
} // namespace

TEST (Page, ShowsEverySectionAndKeepsItsName)
{
    Sections s (2);
    Page page ({ place (s[0], 1.0f), place (s[1], 1.0f) }, "DOWN/STOP");

    EXPECT_EQ (page.getPageName(), "DOWN/STOP");
    ASSERT_EQ (page.getNumChildComponents(), 2);
    EXPECT_EQ (page.getChildComponent (0), &s[0]);
    EXPECT_EQ (page.getChildComponent (1), &s[1]);
    EXPECT_TRUE (s[0].isVisible());
}

TEST (Page, GivesOneRowItsWidthByWeightAtFullHeight)
{
    Sections s (4);
    // The total width is the sum of the weights, 16 + 2 + 10 + 2 = 30, and one row of height
    // weight 1 gives a total height of 1.
    Page page ({ place (s[0], 16.0f), place (s[1], 2.0f), place (s[2], 10.0f), place (s[3], 2.0f) }, "One row");
    EXPECT_EQ (page.getTotalWidth(), 30.0f);
    EXPECT_EQ (page.getTotalHeight(), 1.0f);

    page.setBounds (0, 0, 600, 275);

    // 600 px over 30 weights is 20 px a weight, so the widths are 320, 40, 200 and 40. Each
    // section starts where the one before ends, and all take the full 275 px height.
    const juce::Rectangle<int> expected[] = { { 0, 0, 320, 275 }, { 320, 0, 40, 275 }, { 360, 0, 200, 275 }, { 560, 0, 40, 275 } };

    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (s[i].getBounds(), expected[i]) << "section " << i;
}

TEST (Page, StartsTheNextRowUnderItsAnchor)
{
    // Row 0: A (width 2, height 2) and B (width 1, height 1); row 1 under B: C (width 1, height 1).
    Sections s (3);
    // At 300 by 200 with totals of 3 and 2, one weight is 100 px in each direction. A takes 200 by
    // 200, B takes 100 by 100 at x 200, and C, anchored to B, starts at y 100.
    Page page ({ place (s[0], 2.0f, 0, 2.0f), place (s[1], 1.0f, 0, 1.0f), place (s[2], 1.0f, 1, 1.0f, 1) }, "Two rows");
    EXPECT_EQ (page.getTotalWidth(), 3.0f);
    EXPECT_EQ (page.getTotalHeight(), 2.0f);

    page.setBounds (0, 0, 300, 200);

    EXPECT_EQ (s[0].getBounds(), juce::Rectangle<int> (0, 0, 200, 200)) << "A at full height on the left";
    EXPECT_EQ (s[1].getBounds(), juce::Rectangle<int> (200, 0, 100, 100)) << "B the top right quarter";
    EXPECT_EQ (s[2].getBounds(), juce::Rectangle<int> (200, 100, 100, 100)) << "C below B";
}

TEST (Page, TruncatesEveryEdgeOfThePlacements)
{
    Sections s (3);
    Page page ({ place (s[0], 1.0f), place (s[1], 1.0f), place (s[2], 1.0f) }, "Thirds");
    // A weight is 33.33 px here. x and width are each truncated on their own, which gives x 0, 33
    // and 66 and a width of 33 for every section, so column 99 stays uncovered.
    page.setBounds (0, 0, 100, 33);

    EXPECT_EQ (s[0].getBounds(), juce::Rectangle<int> (0, 0, 33, 33));
    EXPECT_EQ (s[1].getBounds(), juce::Rectangle<int> (33, 0, 33, 33));
    EXPECT_EQ (s[2].getBounds(), juce::Rectangle<int> (66, 0, 33, 33));
}

TEST (Page, DesignErrorsInRowsAndAnchorsStillGiveEverySectionAPlace)
{
    {
        // The first placement is not in row 0: the row starts at the page's corner.
        Sections s (2);
        // There is no row 0, yet the row still starts at the page's corner and splits the 200 px
        // evenly.
        Page page ({ place (s[0], 1.0f, 1), place (s[1], 1.0f, 1) }, "Late row");
        page.setBounds (0, 0, 200, 100);
        EXPECT_EQ (s[0].getBounds(), juce::Rectangle<int> (0, 0, 100, 100));
        EXPECT_EQ (s[1].getBounds(), juce::Rectangle<int> (100, 0, 100, 100));
    }
    {
        // An anchor outside the previous row takes its nearest placement.
        Sections s (3);
        // Row 0 has two placements, so anchor 7 falls back to B, the last of them. With a total
        // height of 2 each row is 50 px, which puts C at (100, 50).
        Page page ({ place (s[0], 1.0f), place (s[1], 1.0f), place (s[2], 1.0f, 1, 1.0f, 7) }, "Far anchor");
        page.setBounds (0, 0, 200, 100);
        EXPECT_EQ (s[2].getBounds(), juce::Rectangle<int> (100, 50, 100, 50));
    }
    {
        // With no placements the total width is 0, and setBounds must still run.
        Page empty ({}, "Empty");
        EXPECT_EQ (empty.getTotalWidth(), 0.0f);
        empty.setBounds (0, 0, 200, 100);
    }
}

TEST (Page, DrawsAPageOfSectionsBelowThePageSelector)
{
    // The content area of the editor at its design size, below the header: the selector
    // 22 px tall, the page 275 px.
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor product;
    auto& state = product.state();

    auto box = [] (std::vector<SectionCell> cells, float widthWeight)
    {
        SectionColumn c;
        c.cells = std::move (cells);
        c.widthWeight = widthWeight;
        return c;
    };
    auto cell = [] (int index, float heightWeight, float gap = 0.0f, float widthFactor = 1.0f)
    {
        SectionCell c;
        c.parameterIndex = index;
        c.heightWeight = heightWeight;
        c.gapBefore = gap;
        c.widthFactor = widthFactor;
        return c;
    };

    // The second sequencer cell has a gap of 0.5 before it, and the trigger's only cell has a gap
    // of 1.0.
    Section sequencer ({ box ({ cell (Index::SequencerStepsPerBeat, 1.0f), cell (Index::Step01Curve, 1.0f, 0.5f) }, 1.0f),
                         box ({ cell (Index::TriggerRampMode, 1.0f) }, 1.0f) },
                       "Sequencer", Palette::green);
    Section trigger ({ box ({ cell (Index::SlowDownLoopSize, 1.0f, 1.0f) }, 1.0f) }, "Trigger", Palette::orange);
    Section hidden ({ box ({ cell (Index::SlowDownFactor, 1.0f) }, 1.0f) }, "No title", Palette::coral);
    hidden.setTitleHidden (true);

    Page page ({ place (sequencer, 16.0f), place (trigger, 10.0f), place (hidden, 4.0f) }, "SEQUENCER");

    std::vector<std::unique_ptr<DropdownListContainer>> controls;
    auto add = [&] (Section& section, int index, std::string label, std::vector<std::string> options)
    {
        // Sections get only raw pointers to the containers, which controls owns. Each container is
        // attached to the state before its section receives it.
        controls.push_back (std::make_unique<DropdownListContainer> (product.entry (index), label, std::move (options), std::vector<float>()));
        controls.back()->attachToState (state);
        section.addContainer (index, controls.back().get());
    };
    add (sequencer, Index::SequencerStepsPerBeat, "Steps per beat", {});
    add (sequencer, Index::Step01Curve, "Step 1 curve", { "Flat", "RampUp", "RampDown", "Sine", "Random" });
    add (sequencer, Index::TriggerRampMode, "Ramp", { "Linear", "EaseIn", "EaseOut", "SmoothStep" });
    add (trigger, Index::SlowDownLoopSize, "Loop size", { "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten" });
    add (hidden, Index::SlowDownFactor, "Speed", { "Half", "Third", "Quarter", "Fifth", "Sixth", "Seventh" });

    for (auto* section : { &sequencer, &trigger, &hidden })
        section->finishLayout();

    // Once finishLayout has run, refresh makes each dropdown show the state's current value before
    // painting.
    for (auto& control : controls)
        control->refresh();

    PageSelector selector;
    // Index 1 selects SEQUENCER, the page drawn below the selector.
    selector.setPages ({ "DOWN/STOP", "SEQUENCER" }, 1);

    juce::Component content;
    content.setBounds (0, 0, 1000, 297);
    content.addAndMakeVisible (selector);
    content.addAndMakeVisible (page);
    selector.setBounds (0, 0, 1000, 22);
    page.setBounds (0, 22, 1000, 275);

    // Section bounds are relative to the page, so y is 0. 1000 / 30 is 33.33 px a weight: 16
    // weights give 533, trigger starts at 533.33 and is truncated to 533 with width 333, and
    // hidden starts at 866.67, truncated to 866, with width 133.
    EXPECT_EQ (sequencer.getBounds(), juce::Rectangle<int> (0, 0, 533, 275));
    EXPECT_EQ (trigger.getBounds(), juce::Rectangle<int> (533, 0, 333, 275));
    EXPECT_EQ (hidden.getBounds(), juce::Rectangle<int> (866, 0, 133, 275));

    auto image = makeCanvas (1000, 297);
    {
        juce::Graphics g (image);
        // Filling the canvas with the background first keeps the snapshot free of whatever the
        // components leave unpainted.
        g.fillAll (juce::Colour (Palette::background));
        content.paintEntireComponent (g, true);
    }

    saveSnapshot (image, "pages_page_with_sections");
    EXPECT_TRUE (matchesReference (image, "pages_page_with_sections"));
}
