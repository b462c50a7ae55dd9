// The button groups and the simple button on the kit gallery's parameters: switches
// per bit, bit values from clicks with their undo steps, the "all" button, the grid,
// greying, the simple button's delegate, and the builder's guards.

#include "Kit1TestSupport.h"
#include "ParameterSetProcessor.h"

#include "ui/controls/BitFlagsContainer.h"
#include "ui/controls/BitFlagsGroupContainer.h"
#include "ui/controls/OnOffContainer.h"
#include "ui/controls/OnOffGroupContainer.h"
#include "ui/controls/SimpleButtonContainer.h"
#include "ui/controls/SimpleButtonContainerDelegate.h"

namespace
{
// Three bit labels, then one more. As the tests below show, a label beyond the last switch becomes
// the "all" button.
const std::vector<std::string> flagLabels { "1", "2", "4", "ALL" };

/** A standalone integer parameter from 0 to `maximum`, for groups that only read its range. */
std::unique_ptr<Parameter> integerParameter (float maximum)
{
    ParameterRange range;
    range.maximum = maximum;
    range.kind = RangeKind::integer;
    range.flags = stepped;
    // Id 0 and default 0. Groups built on this are never attached, so only the range matters.
    return std::make_unique<Parameter> (0, "Flags", range, 0.0f);
}

// Counts delegate calls, to prove that each click of the simple button reaches it once.
struct CountingButtonDelegate final : public SimpleButtonContainerDelegate
{
    void buttonClicked (SimpleButtonContainer&) override { ++clicks; }
    int clicks = 0;
};

/** The flags group of the gallery, shown and settled at a value. */
struct FlagsGroup
{
    // The value is written before the group is built, so the switches open on its bits. Refresh
    // and settle then let the attachment finish.
    explicit FlagsGroup (float initialValue)
    {
        f.setValue ("Kit1Flags", initialValue);
        group = f.build<BitFlagsGroupContainer> ("Kit1Flags", "Flags", ContainerType::bitFlagsGroup, {}, flagLabels);
        shown = std::make_unique<ShownControl> (*group, 200, 200);
        group->refresh();
        f.settle();
    }

    // Each helper refreshes afterwards, because the switches show the parameter only on refresh.
    void clickBit (int index) { shown->window.click (ShownControl::centreOf (group->getSwitch (index))); group->refresh(); }
    void clickAll() { shown->window.click (ShownControl::centreOf (*group->getExtraButton())); group->refresh(); }
    void undo() { f.undoManager().undo(); group->refresh(); }

    Kit1Fixture f;
    ScopedDesignUnits units { 330.0f, true };
    std::unique_ptr<BitFlagsGroupContainer> group;
    std::unique_ptr<ShownControl> shown;
};

// Every switch is an OnOffContainer. On anything else the reference cast throws std::bad_cast,
// which fails the test.
bool switchOn (UIContainer& control)
{
    return dynamic_cast<OnOffContainer&> (control).getButton().getToggleState();
}
} // namespace

//==============================================================================
TEST (BitFlagsGroup, HasOneSwitchPerWholeBitOfTheRange)
{
    struct Case { float maximum; int switches; };

    // The switch count is the largest n with 2^n - 1 at most the maximum. So 7 gives 3, and 5
    // gives only 2, since three bits can reach 7. 0 gives none and 255 gives 8.
    for (const auto c : { Case { 7, 3 }, Case { 5, 2 }, Case { 1, 1 }, Case { 0, 0 }, Case { 15, 4 }, Case { 255, 8 } })
    {
        auto parameter = integerParameter (c.maximum);
        BitFlagsGroupContainer group (parameter.get(), "Flags", { "a", "b", "c", "d", "e", "f", "g", "h" });
        EXPECT_EQ (group.getNumSwitches(), c.switches) << "maximum " << c.maximum;

        for (int i = 0; i < group.getNumSwitches(); ++i)
            EXPECT_EQ (dynamic_cast<BitFlagsContainer&> (group.getSwitch (i)).getBitValue(), 1 << i);
    }
}

TEST (BitFlagsGroup, ShowsTheBitsOfTheValueAndEachClickSetsOrClearsOneBitAsOneUndoStep)
{
    FlagsGroup g (5.0f);
    ASSERT_EQ (g.group->getNumSwitches(), 3);
    // 5 is binary 101: switches 0 and 2 on, switch 1 off.
    EXPECT_TRUE (switchOn (g.group->getSwitch (0)));
    EXPECT_FALSE (switchOn (g.group->getSwitch (1)));
    EXPECT_TRUE (switchOn (g.group->getSwitch (2)));

    // Switch 1 sets bit 2 (5 to 7), then switch 2 clears bit 4 (7 to 3). Two undos walk back
    // through 7 to 5, one step per click.
    g.clickBit (1);
    EXPECT_EQ (g.f.value ("Kit1Flags"), 7.0f);
    EXPECT_TRUE (switchOn (g.group->getSwitch (1)));

    g.clickBit (2);
    EXPECT_EQ (g.f.value ("Kit1Flags"), 3.0f);
    EXPECT_FALSE (switchOn (g.group->getSwitch (2)));

    g.undo();
    EXPECT_EQ (g.f.value ("Kit1Flags"), 7.0f);
    g.undo();
    EXPECT_EQ (g.f.value ("Kit1Flags"), 5.0f);
    EXPECT_FALSE (switchOn (g.group->getSwitch (1)));
}

TEST (BitFlagsGroup, TheAllButtonSetsEveryBitOrClearsThemAllInOneUndoStep)
{
    FlagsGroup g (5.0f);
    ASSERT_NE (g.group->getExtraButton(), nullptr);
    EXPECT_EQ (g.group->getExtraButton()->getButton().getButtonText(), "ALL");

    // A bit click first, so that a press merged into the gesture before it would show.
    g.clickBit (2);
    // Clearing bit 4 of 5 leaves 1.
    ASSERT_EQ (g.f.value ("Kit1Flags"), 1.0f);

    // From 1, not every switched bit is on, so "all" sets 1 + 2 + 4 = 7. A second press, with all
    // of them on, clears to 0. Three undos pass through 7, 1 and 5, so each press was its own
    // step.
    g.clickAll();
    EXPECT_EQ (g.f.value ("Kit1Flags"), 7.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (switchOn (g.group->getSwitch (i)));

    g.clickAll();
    EXPECT_EQ (g.f.value ("Kit1Flags"), 0.0f);

    g.undo();
    EXPECT_EQ (g.f.value ("Kit1Flags"), 7.0f);
    g.undo();
    EXPECT_EQ (g.f.value ("Kit1Flags"), 1.0f);
    g.undo();
    EXPECT_EQ (g.f.value ("Kit1Flags"), 5.0f);
}

TEST (BitFlagsGroup, TheAllButtonSetsTheBitsThatHaveASwitchNotTheRangeMaximum)
{
    // A maximum of 5 gives two switches (bits 1 and 2); bit 4 has none.
    ParameterSetProcessor processor ({ { "Flags", 0.0f, 5.0f, RangeKind::integer, 1.0f, stepped } });
    ScopedDesignUnits units (330.0f, true);
    // Three labels for two switches, so the third becomes the "all" button.
    BitFlagsGroupContainer group (processor.parameter ("Flags"), "Flags", { "1", "2", "ALL" });
    group.attachToState (processor.state);
    ASSERT_EQ (group.getNumSwitches(), 2);
    ASSERT_NE (group.getExtraButton(), nullptr);
    ShownControl shown (group, 200, 200);
    group.refresh();

    auto clickAll = [&]
    {
        shown.window.click (ShownControl::centreOf (*group.getExtraButton()));
        group.refresh();
    };

    struct Step
    {
        float before, after;
    };

    // All bits with a switch on, or every one off when they all are; a bit without a switch goes.
    for (const auto step : { Step { 1.0f, 3.0f }, Step { 3.0f, 0.0f }, Step { 4.0f, 3.0f }, Step { 5.0f, 3.0f } })
    {
        // Traces: 1 goes to 3 by setting both switched bits, and 3 goes to 0 since both were on.
        // 4, which holds only the bit without a switch, goes to 3, and so does 5, so bit 4 is
        // dropped either way.
        processor.setValue ("Flags", step.before);
        group.refresh();
        clickAll();
        EXPECT_EQ (processor.value ("Flags"), step.after) << "from " << step.before;
        // After each press both switches are on exactly when the result is non-zero.
        EXPECT_EQ (switchOn (group.getSwitch (0)), step.after != 0.0f);
        EXPECT_EQ (switchOn (group.getSwitch (1)), step.after != 0.0f);
    }
}

TEST (BitFlagsGroup, WithoutAnExtraLabelHasNoAllButtonAndWithoutAHostParameterIsAnEmptyFrame)
{
    Kit1Fixture f;
    // No label beyond the bits, so no "all" button.
    auto noAll = f.build<BitFlagsGroupContainer> ("Kit1Flags", "Flags", ContainerType::bitFlagsGroup, {}, { "1", "2", "4" });
    ASSERT_NE (noAll, nullptr);
    EXPECT_EQ (noAll->getExtraButton(), nullptr);

    // A display-only entry casts to no parameter: nothing to show, nothing to click.
    auto empty = f.build<BitFlagsGroupContainer> ("Kit1Button", "Flags", ContainerType::bitFlagsGroup, {}, flagLabels);
    ASSERT_NE (empty, nullptr);
    EXPECT_EQ (empty->getNumSwitches(), 0);
    EXPECT_EQ (empty->getExtraButton(), nullptr);
    // No assertion here: layout and refresh of the empty frame must simply not crash.
    empty->setBounds (0, 0, 100, 100);
    empty->refresh();
}

TEST (BitFlagsGroup, BitsWithoutALabelStillGetASwitch)
{
    auto parameter = integerParameter (7);
    // One label for three switches: the unlabelled bits still get a switch, and no label is left
    // for an "all" button.
    BitFlagsGroupContainer group (parameter.get(), "Flags", { "1" });
    EXPECT_EQ (group.getNumSwitches(), 3);
    EXPECT_EQ (group.getExtraButton(), nullptr);
}

//==============================================================================
TEST (OnOffGroup, OneSwitchPerParameterEachWritingItsOwnAsOneUndoStep)
{
    Kit1Fixture f;
    ScopedDesignUnits units (330.0f, true);
    // A first parameter plus two extras, one switch each, labelled A, B and C.
    auto group = f.build<OnOffGroupContainer> ("Kit1GroupA", "Switches", ContainerType::onOffGroup, { "Kit1GroupB", "Kit1GroupC" },
                                               { "A", "B", "C" });
    ASSERT_NE (group, nullptr);
    ASSERT_EQ (group->getNumSwitches(), 3);
    ShownControl shown (*group, 200, 200);
    f.settle();

    // Each label reaches its switch's look-and-feel as onText.
    EXPECT_EQ (dynamic_cast<OnOffContainer&> (group->getSwitch (1)).getButtonLookAndFeel().onText, "B");
    EXPECT_TRUE (switchOn (group->getSwitch (0)));
    EXPECT_FALSE (switchOn (group->getSwitch (1)));

    // Clicking switch 1 writes only Kit1GroupB, and the other two still read 1.
    shown.window.click (ShownControl::centreOf (group->getSwitch (1)));
    EXPECT_EQ (f.value ("Kit1GroupB"), 1.0f);
    EXPECT_EQ (f.value ("Kit1GroupA"), 1.0f);
    EXPECT_EQ (f.value ("Kit1GroupC"), 1.0f);

    // One undo restores B alone.
    f.undoManager().undo();
    EXPECT_EQ (f.value ("Kit1GroupB"), 0.0f);

    // Automation shows on the next refresh.
    f.setValue ("Kit1GroupC", 0.0f);
    // The value is set past the group, so switch 2 shows it only once refreshed.
    group->refresh();
    EXPECT_FALSE (switchOn (group->getSwitch (2)));
}

TEST (OnOffGroup, GreyingTheGroupGreysEverySwitchAndTheAllButton)
{
    // The bit flags group is used so that there is an "all" button to check as well.
    FlagsGroup g (5.0f);
    g.group->setGreyedOut (true);

    for (int i = 0; i < g.group->getNumSwitches(); ++i)
        EXPECT_TRUE (g.group->getSwitch (i).isGreyedOut());

    EXPECT_TRUE (g.group->getExtraButton()->isGreyedOut());
    // Greying reaches the all button's look-and-feel flag, not only its container.
    EXPECT_TRUE (g.group->getExtraButton()->getButtonLookAndFeel().greyedOut);

    g.group->setGreyedOut (false);
    EXPECT_FALSE (g.group->getSwitch (0).isGreyedOut());
}

TEST (OnOffGroup, LaysItemsOutInTwoColumnsWithALastItemAloneSpanningItsRow)
{
    ScopedDesignUnits units (1.0f, 2.0f, 10.0f);
    auto parameter = integerParameter (7);
    BitFlagsGroupContainer group (parameter.get(), "Flags", flagLabels); // three switches and the "all" button
    // 200 by 124 with four items, three switches and the "all" button, in two columns.
    group.setBounds (0, 0, 200, 124);

    std::vector<juce::Component*> items { &group.getSwitch (0), &group.getSwitch (1), &group.getSwitch (2),
                                          group.getExtraButton() };

    // Four items: two full rows of equal cells.
    EXPECT_EQ (items[0]->getY(), items[1]->getY());
    EXPECT_EQ (items[2]->getY(), items[3]->getY());
    EXPECT_GT (items[2]->getY(), items[0]->getBottom());
    EXPECT_EQ (items[3]->getWidth(), items[2]->getWidth());
    EXPECT_EQ (items[0]->getX(), items[2]->getX());

    // Three items: the third alone in the second row spans both columns.
    group.setItemCount (3);
    EXPECT_FALSE (items[3]->isVisible());
    EXPECT_EQ (items[2]->getX(), items[0]->getX());
    EXPECT_NEAR (items[2]->getRight(), items[1]->getRight(), 1);

    // One item: one column of the full width, less the margins.
    group.setItemCount (1);
    EXPECT_TRUE (items[0]->isVisible());
    EXPECT_FALSE (items[1]->isVisible());
    // The single item is 200 wide less three margins of 2, so 194 within a pixel.
    EXPECT_NEAR (items[0]->getWidth(), 200 - 2 - 2 - 2, 1);

    // Three columns of five: the last item spans the rest of its row and stays inside the control.
    group.setItemCount (0);
    group.setMaximumColumns (3);
    EXPECT_EQ (items[2]->getY(), items[0]->getY());
    EXPECT_GT (items[3]->getY(), items[0]->getBottom());
    EXPECT_EQ (items[3]->getX(), items[0]->getX());
    // Row one holds three items. The fourth starts row two at the left and stretches to the third
    // item's right edge, inside the control.
    EXPECT_LE (items[3]->getRight(), group.getWidth());
    EXPECT_NEAR (items[3]->getRight(), items[2]->getRight(), 1);
}

//==============================================================================
TEST (SimpleButton, ShowsItsLabelAsGivenAndPassesClicksToItsDelegateOnly)
{
    Kit1Fixture f;
    ScopedDesignUnits units (330.0f, true);
    // No extras and no labels: the caption string becomes the button text.
    auto button = f.build<SimpleButtonContainer> ("Kit1Button", "Press me", ContainerType::simpleButton);
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->getButton().getButtonText(), "Press me");
    EXPECT_FALSE (button->isCaptionShown());

    ShownControl shown (*button, 120, 40);
    // The whole state is kept as XML, so any write from the click without a delegate would show as
    // a difference.
    const auto before = f.state().copyState().toXmlString();

    shown.window.click (ShownControl::centreOf (button->getButton())); // no delegate: nothing happens
    EXPECT_EQ (f.state().copyState().toXmlString(), before);

    CountingButtonDelegate delegate;
    button->setButtonDelegate (&delegate);
    shown.window.click (ShownControl::centreOf (button->getButton()));
    EXPECT_EQ (delegate.clicks, 1);

    // Greying sets the button look-and-feel's flag.
    button->setGreyedOut (true);
    EXPECT_TRUE (button->getButtonLookAndFeel().greyedOut);
}
