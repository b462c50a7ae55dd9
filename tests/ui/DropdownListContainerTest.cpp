/*
 * Tests for the drop-down list control, which shows one item of a list between a previous and a
 * next arrow under a caption and opens a menu when its text is clicked. Items come from the
 * parameter's text function when it has one, and otherwise from the given option labels, spaced
 * out before capitals. An item's place in the list is the parameter's value minus its minimum, and
 * the menu's item ids are that place plus one. Values from the state reach the label and menu only
 * on `refresh()`. `ShownDropdown` puts the control in a window so that clicks land on it, and
 * refreshes after each click.
 */
#include "UITestSupport.h"

#include "ControlTestProcessor.h"
#include "ParameterSetProcessor.h"
#include "engine/RateName.h"
#include "ui/controls/DropdownListContainer.h"
#include "ui/controls/DropdownListContainerDelegate.h"
#include "ui/framework/ContainerBuilder.h"
#include "ui/framework/Palette.h"
#include "ui/framework/UIContainerDelegate.h"

#include <cstring>
#include <limits>
#include <thread>

using Index = TimeStretchParameterIndex;

namespace
{

// Copies the 32 bits of an ARGB colour into a float, because the control takes item colours in a
// vector of floats. `memcpy` moves the bits without breaking aliasing rules. It relies on float
// and `uint32` having the same size.
float colourBits (juce::uint32 argb)
{
    float value = 0.0f;
    std::memcpy (&value, &argb, sizeof (value));
    return value;
}

/** A drop-down in a window that takes clicks, bound to the product's steps-per-beat
    parameter (0..7, named by its text function) unless told otherwise. */
struct ShownDropdown
{
    // With no options and no values, the parameter's own text function names the items.
    explicit ShownDropdown (ControlTestProcessor& p, int index = Index::SequencerStepsPerBeat,
                            std::vector<std::string> options = {}, std::vector<float> values = {})
        : product (p), dropdown (p.entry (index), "Rate", std::move (options), std::move (values))
    {
        // The window is sized, put on the desktop and shown before the control is added, so that
        // the synthetic clicks reach it. The state is attached before the first `refresh()`, so
        // the label starts out showing the parameter's current value.
        window.setBounds (0, 0, 240, 80);
        window.addToDesktop (0);
        window.setVisible (true);
        window.addAndMakeVisible (dropdown);
        dropdown.setBounds (window.getLocalBounds());
        dropdown.attachToState (product.state());
        dropdown.refresh();
    }

    // Clicks the centre of the target, with the target's bounds converted into window coordinates.
    // It then refreshes, because a changed value only reaches the label and menu at a refresh.
    void click (juce::Component& target, juce::ModifierKeys button = leftButton)
    {
        window.click (window.getLocalArea (&target, target.getLocalBounds()).getCentre().toFloat(), button);
        dropdown.refresh();
    }

    // Held by reference, so the processor must outlive this helper.
    ControlTestProcessor& product;
    // Declared before `dropdown`, so the drop-down is destroyed first and leaves the window's
    // children before the window itself goes.
    HeadlessWindow window;
    DropdownListContainer dropdown;
};

// Records each selection as its zero-based index and the item text as shown, after spacing.
struct RecordingSelections final : public DropdownListContainerDelegate
{
    void itemSelected (DropdownListContainer* list, unsigned int index, std::string text) override
    {
        EXPECT_NE (list, nullptr);
        selections.push_back ({ index, text });
    }
    std::vector<std::pair<unsigned int, std::string>> selections;
};

// Keeps every editor request, so a test can check what a right click asked for.
struct RecordingRequests final : public UIContainerDelegate
{
    void editRequested (std::vector<ControlEditorEntry> entries) override { requests.push_back (std::move (entries)); }
    std::vector<std::vector<ControlEditorEntry>> requests;
};
} // namespace

//==============================================================================
TEST (DropdownListContainer, ListsTheValueTextsOfAParameterWithATextFunction)
{
    ControlTestProcessor product;
    // The option "Ignored" is dropped, because this parameter's text function names its eight
    // values, 0 to 7.
    DropdownListContainer dropdown (product.entry (Index::SequencerStepsPerBeat), "Rate", { "Ignored" }, {});

    ASSERT_EQ (dropdown.getItems().size(), 8);

    for (int v = 0; v < 8; ++v)
        EXPECT_EQ (dropdown.getItems()[v], juce::String (rateName (v)));

    EXPECT_EQ (dropdown.getComboBox().getNumItems(), 8);
    EXPECT_EQ (dropdown.getComboBox().getItemText (4), "1/8T");
    // Menu ids are the item index plus one: the fifth item, index 4, has id 5, since a `ComboBox`
    // id of 0 means no selection.
    EXPECT_EQ (dropdown.getComboBox().getItemId (4), 5);
    // A freshly built control is waiting for its first refresh.
    EXPECT_TRUE (dropdown.needsRefresh());
}

TEST (DropdownListContainer, SpacesOutOptionLabelsBeforeEveryCapital)
{
    // A space goes before each capital except one in first place. "ABC" becomes "A B C", and an
    // existing space gains a second one. Digits and the slash are not capitals, so "1/16T" only
    // gains a space before the "T", and an empty label stays empty.
    const struct
    {
        const char* option;
        const char* item;
    } cases[] = {
        { "SlowDown", "Slow Down" }, { "TimeStopSpeed", "Time Stop Speed" }, { "Linear", "Linear" },
        { "easeIn", "ease In" },     { "ABC", "A B C" },                       { "", "" },
        { "1/16T", "1/16 T" },       { "Already Spaced", "Already  Spaced" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (DropdownListContainer::spaceBeforeCapitals (c.option), c.item) << c.option;

    ControlTestProcessor product;
    // This parameter takes its items from the given options, and each option is spaced out.
    DropdownListContainer dropdown (product.entry (Index::TriggerRampMode), "Ramp", { "Linear", "EaseIn", "EaseOut" }, {});
    EXPECT_EQ (dropdown.getItems(), juce::StringArray ({ "Linear", "Ease In", "Ease Out" }));
}

TEST (DropdownListContainer, ShowsTheParametersItemOnceRefreshed)
{
    ControlTestProcessor product;
    // The value is set before the control exists. The selected index follows it at once, but the
    // label stays empty until the first refresh.
    product.setValue (Index::SequencerStepsPerBeat, 3.0f);
    DropdownListContainer dropdown (product.entry (Index::SequencerStepsPerBeat), "Rate", {}, {});
    dropdown.attachToState (product.state());

    EXPECT_EQ (dropdown.getSelectedIndex(), 3);
    EXPECT_EQ (dropdown.getTextLabel().getText(), "") << "nothing shows before the refresh";

    dropdown.refresh();
    EXPECT_EQ (dropdown.getTextLabel().getText(), "1/8");
    // Index 3 shows as id 4.
    EXPECT_EQ (dropdown.getComboBox().getSelectedId(), 4);
}

TEST (DropdownListContainer, ItemsStartAtTheParametersMinimum)
{
    // A choice of four counted from 2: the first item stands for the value 2.
    ParameterSetProcessor processor ({ { "Choice", 2.0f, 5.0f, RangeKind::integer, 2.0f, stepped,
                                         [] (int v) { return "Item " + std::to_string (v); } } });
    HeadlessWindow window;
    window.setBounds (0, 0, 240, 80);
    window.addToDesktop (0);
    window.setVisible (true);
    DropdownListContainer dropdown (processor.parameter ("Choice"), "Choice", {}, {});
    window.addAndMakeVisible (dropdown);
    dropdown.setBounds (window.getLocalBounds());
    dropdown.attachToState (processor.state);
    dropdown.refresh();

    // A range from 2 to 5 gives four items, and the value 2 is item 0 with id 1.
    ASSERT_EQ (dropdown.getItems(), juce::StringArray ({ "Item 2", "Item 3", "Item 4", "Item 5" }));
    EXPECT_EQ (dropdown.getSelectedIndex(), 0);
    EXPECT_EQ (dropdown.getTextLabel().getText(), "Item 2");
    EXPECT_EQ (dropdown.getComboBox().getSelectedId(), 1);

    processor.setValue ("Choice", 5.0f);
    dropdown.refresh();
    EXPECT_EQ (dropdown.getTextLabel().getText(), "Item 5");

    // The arrows and the menu write the value of the item, not its place in the list.
    auto click = [&] (juce::Component& target)
    {
        window.click (window.getLocalArea (&target, target.getLocalBounds()).getCentre().toFloat(), leftButton);
        dropdown.refresh();
    };

    // From value 5, the last item (index 3), next wraps to index 0 and writes that item's value,
    // 2, rather than 0.
    click (dropdown.getNextButton());
    EXPECT_EQ (processor.value ("Choice"), 2.0f) << "next on the last item selects the first";
    click (dropdown.getPreviousButton());
    EXPECT_EQ (processor.value ("Choice"), 5.0f) << "previous on the first item selects the last";
    // Id 2 is index 1, which is the value 2 + 1 = 3.
    dropdown.getComboBox().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (processor.value ("Choice"), 3.0f);
    dropdown.refresh();
    EXPECT_EQ (dropdown.getTextLabel().getText(), "Item 3");
}

TEST (DropdownListContainer, AValueOfNoItemShowsNone)
{
    ParameterSetProcessor processor ({ { "Choice", 2.0f, 5.0f, RangeKind::integer, 3.0f, stepped,
                                         [] (int v) { return "Item " + std::to_string (v); } } });
    DropdownListContainer dropdown (processor.parameter ("Choice"), "Choice", {}, {});
    dropdown.attachToState (processor.state);
    dropdown.refresh();
    ASSERT_EQ (dropdown.getTextLabel().getText(), "Item 3");

    // What a notification may carry from any thread, the audio thread included.
    for (const auto value : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0e10f,
                              1.0e10f, 1.0f, 6.0f })
    {
        // Called directly, as the state's listener would be called from whatever thread changed
        // the value.
        dropdown.parameterChanged ("Choice", value);
        EXPECT_EQ (dropdown.getSelectedIndex(), -1) << value;
        dropdown.refresh();
        EXPECT_EQ (dropdown.getTextLabel().getText(), "") << value;
        EXPECT_EQ (dropdown.getComboBox().getSelectedId(), 0) << value;

        dropdown.parameterChanged ("Choice", 4.0f);
        dropdown.refresh();
        EXPECT_EQ (dropdown.getTextLabel().getText(), "Item 4");
    }
}

TEST (DropdownListContainer, AutomationOnAnotherThreadShowsAtTheNextRefresh)
{
    ControlTestProcessor product;
    ShownDropdown shown (product);
    // The processor's default steps-per-beat value, shown by the refresh that `ShownDropdown`
    // makes when it is built.
    ASSERT_EQ (shown.dropdown.getTextLabel().getText(), "1/16");

    std::thread automation ([&product] { product.setValue (Index::SequencerStepsPerBeat, 7.0f); });
    // The join makes sure the write has finished before anything is checked; the label still shows
    // the old item until the refresh.
    automation.join();

    EXPECT_EQ (shown.dropdown.getTextLabel().getText(), "1/16");
    shown.dropdown.refresh();
    EXPECT_EQ (shown.dropdown.getTextLabel().getText(), "1/32");
    // Value 7 is index 7, which is id 8.
    EXPECT_EQ (shown.dropdown.getComboBox().getSelectedId(), 8);

    // An idle refresh changes nothing.
    shown.dropdown.getTextLabel().setText ("marker", juce::dontSendNotification);
    // A refresh with no new value leaves the label as it is, even text the control did not write
    // itself.
    shown.dropdown.refresh();
    EXPECT_EQ (shown.dropdown.getTextLabel().getText(), "marker");
}

TEST (DropdownListContainer, TheArrowsStepThroughTheItemsAndWrapAround)
{
    ControlTestProcessor product;

    const struct
    {
        float start;
        bool next;
        float expected;
    } cases[] = {
        { 7.0f, true, 0.0f },  // next on the last selects the first
        { 0.0f, false, 7.0f }, // previous on the first selects the last
        { 3.0f, true, 4.0f },
        { 3.0f, false, 2.0f },
    };

    for (const auto& c : cases)
    {
        product.setValue (Index::SequencerStepsPerBeat, c.start);
        // Built anew for each case, after the start value is set, so that its first refresh shows
        // that start value.
        ShownDropdown shown (product);
        // The cast gives both arms of the conditional a common type, since the two arrows are
        // separate component objects.
        shown.click (c.next ? (juce::Component&) shown.dropdown.getNextButton() : shown.dropdown.getPreviousButton());

        EXPECT_EQ (product.value (Index::SequencerStepsPerBeat), c.expected) << c.start << (c.next ? " next" : " previous");
        EXPECT_EQ (shown.dropdown.getTextLabel().getText(), juce::String (rateName ((int) c.expected)));
    }
}

TEST (DropdownListContainer, EveryArrowClickIsAnUndoStepOfItsOwn)
{
    ControlTestProcessor product;
    product.setValue (Index::SequencerStepsPerBeat, 2.0f);
    // The history is cleared after the start value is set, so the undo stack holds only the two
    // clicks.
    product.undoManager().clearUndoHistory();
    ShownDropdown shown (product);

    shown.click (shown.dropdown.getNextButton());
    shown.click (shown.dropdown.getNextButton());
    ASSERT_EQ (product.value (Index::SequencerStepsPerBeat), 4.0f);

    ASSERT_TRUE (product.undoManager().undo());
    EXPECT_EQ (product.value (Index::SequencerStepsPerBeat), 3.0f);
    ASSERT_TRUE (product.undoManager().undo());
    EXPECT_EQ (product.value (Index::SequencerStepsPerBeat), 2.0f);
}

TEST (DropdownListContainer, AMenuChoiceSetsTheParameterAsOneUndoStep)
{
    ControlTestProcessor product;
    product.setValue (Index::SequencerStepsPerBeat, 5.0f);
    product.undoManager().clearUndoHistory();
    ShownDropdown shown (product);

    // Choosing the current item changes nothing and opens no transaction.
    shown.dropdown.getComboBox().setSelectedId (6, juce::sendNotificationSync);
    EXPECT_EQ (product.value (Index::SequencerStepsPerBeat), 5.0f);
    EXPECT_FALSE (product.undoManager().canUndo());

    // Id 2 is index 1, the value 1, which shows as "1/2"; undoing it returns to 5 and empties the
    // history.
    shown.dropdown.getComboBox().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (product.value (Index::SequencerStepsPerBeat), 1.0f);
    shown.dropdown.refresh();
    EXPECT_EQ (shown.dropdown.getTextLabel().getText(), "1/2");

    ASSERT_TRUE (product.undoManager().undo());
    EXPECT_EQ (product.value (Index::SequencerStepsPerBeat), 5.0f);
    EXPECT_FALSE (product.undoManager().canUndo());
}

TEST (DropdownListContainer, WithoutAParameterItTellsItsDelegateAndShowsTheChoice)
{
    RecordingSelections delegate;
    // With a null parameter, the options alone make the items, and the delegate is told of each
    // choice.
    DropdownListContainer dropdown (nullptr, "Mode", { "First", "SecondItem", "Third" }, {});
    dropdown.setSelectionDelegate (&delegate);

    ControlTestProcessor product;
    dropdown.attachToState (product.state());
    dropdown.refresh();
    // The first item shows after a refresh even with no parameter behind the control.
    EXPECT_EQ (dropdown.getTextLabel().getText(), "First") << "the first item shows";

    // Previous from index 0 wraps to index 2, "Third".
    dropdown.selectPrevious();
    dropdown.refresh();
    EXPECT_EQ (dropdown.getTextLabel().getText(), "Third");

    dropdown.getComboBox().setSelectedId (2, juce::sendNotificationSync);
    dropdown.refresh();
    EXPECT_EQ (dropdown.getTextLabel().getText(), "Second Item");

    // Only the two user choices reach the delegate. Refreshing and the first item shown send no
    // selection.
    ASSERT_EQ (delegate.selections.size(), 2u);
    EXPECT_EQ (delegate.selections[0], (std::pair<unsigned int, std::string> { 2u, "Third" }));
    EXPECT_EQ (delegate.selections[1], (std::pair<unsigned int, std::string> { 1u, "Second Item" }));

    // Without a delegate the display still follows.
    DropdownListContainer alone (nullptr, "Mode", { "A", "B" }, {});
    // With no delegate set, next still moves from "A" to "B".
    alone.selectNext();
    alone.refresh();
    EXPECT_EQ (alone.getTextLabel().getText(), "B");
}

TEST (DropdownListContainer, AClickOnTheTextOpensTheListAndARightClickAsksForTheEditor)
{
    ControlTestProcessor product;
    ShownDropdown shown (product);
    RecordingRequests requests;
    shown.dropdown.setDelegate (&requests);

    // A right click on the text asks for the editor instead of opening the list. It sends one
    // entry, with the caption in capitals and the bound parameter.
    shown.click (shown.dropdown.getTextLabel(), rightButton);
    EXPECT_FALSE (shown.dropdown.getComboBox().isPopupActive());
    ASSERT_EQ (requests.requests.size(), 1u);
    ASSERT_EQ (requests.requests[0].size(), 1u);
    EXPECT_EQ (requests.requests[0][0].name, "RATE");
    EXPECT_EQ (requests.requests[0][0].parameter, product.parameter (Index::SequencerStepsPerBeat));

    // A left click opens the menu and adds no editor request.
    shown.click (shown.dropdown.getTextLabel());
    EXPECT_TRUE (shown.dropdown.getComboBox().isPopupActive());
    EXPECT_EQ (requests.requests.size(), 1u);
}

TEST (DropdownListContainer, LaysOutArrowsTextAndMenuBelowTheCaption)
{
    // Line thickness 1 px: arrows at most 18 px wide, text inset by 2 px; caption 24 px (text 20).
    ScopedDesignUnits units (1.0f, 1.0f, 20.0f);
    ControlTestProcessor product;
    DropdownListContainer dropdown (product.entry (Index::SequencerStepsPerBeat), "Rate", {}, {});

    const struct
    {
        int width, height;
        juce::Rectangle<int> previous, next, label, combo;
    } cases[] = {
        { 200, 64, { 2, 24, 18, 40 }, { 182, 24, 18, 40 }, { 20, 24, 160, 38 }, { 0, 24, 200, 40 } },
        // A low control: arrows 0.8 of the height below the caption.
        { 200, 34, { 2, 24, 8, 10 }, { 192, 24, 8, 10 }, { 10, 24, 180, 8 }, { 0, 24, 200, 10 } },
        // A narrow control: arrows a quarter of the width.
        { 40, 64, { 2, 24, 10, 40 }, { 30, 24, 10, 40 }, { 12, 24, 16, 38 }, { 0, 24, 40, 40 } },
    };

    for (const auto& c : cases)
    {
        dropdown.setSize (c.width, c.height);
        EXPECT_EQ (dropdown.getPreviousButton().getBounds(), c.previous) << c.width << " x " << c.height;
        EXPECT_EQ (dropdown.getNextButton().getBounds(), c.next) << c.width << " x " << c.height;
        EXPECT_EQ (dropdown.getTextLabel().getBounds(), c.label) << c.width << " x " << c.height;
        EXPECT_EQ (dropdown.getComboBox().getBounds(), c.combo) << c.width << " x " << c.height;
    }

    // The item text takes the 20 px text height set by the design units above.
    EXPECT_NEAR (dropdown.getTextLabel().getFont().getHeight(), 20.0f, 1.0e-4f);
}

TEST (DropdownListContainer, ItemsWithColoursOfTheirOwnKeepThemWhenTheAccentChanges)
{
    ControlTestProcessor product;
    const auto entry = product.entry (Index::TriggerRampMode);

    // Colours given at construction stay on their items whatever accent comes later.
    DropdownListContainer coloured (entry, "Ramp", { "A", "B", "C" },
                                    { colourBits (Palette::coral), colourBits (Palette::green), colourBits (Palette::yellow) });
    EXPECT_TRUE (coloured.hasItemColours());
    coloured.setAccentColour (juce::Colour (Palette::purple));
    EXPECT_EQ (coloured.getItemColour (0).getARGB(), Palette::coral);
    EXPECT_EQ (coloured.getItemColour (1).getARGB(), Palette::green);
    EXPECT_EQ (coloured.getItemColour (2).getARGB(), Palette::yellow);

    DropdownListContainer plain (entry, "Ramp", { "A", "B", "C" }, {});
    EXPECT_FALSE (plain.hasItemColours());
    // Items without colours of their own start in the default accent and follow each new accent.
    EXPECT_EQ (plain.getItemColour (0).getARGB(), Palette::defaultAccent);
    plain.setAccentColour (juce::Colour (Palette::purple));

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (plain.getItemColour (i).getARGB(), Palette::purple) << i;

    // A new accent rebuilds the menu, so it still holds three items rather than six.
    EXPECT_EQ (plain.getComboBox().getNumItems(), 3) << "the menu is rebuilt, not added to";

    // The editor gives linked items colours after building; later accents leave them.
    plain.setItemColours ({ juce::Colour (Palette::lightAccent), juce::Colour (Palette::background) });
    plain.setAccentColour (juce::Colour (Palette::orange));
    EXPECT_TRUE (plain.hasItemColours());
    EXPECT_EQ (plain.getItemColour (0).getARGB(), Palette::lightAccent);
    EXPECT_EQ (plain.getItemColour (1).getARGB(), Palette::background);
    EXPECT_EQ (plain.getItemColour (2).getARGB(), Palette::purple) << "an item beyond the colours keeps the accent";
    EXPECT_EQ (plain.getItemColour (3), juce::Colours::transparentBlack);
}

TEST (DropdownListContainer, GreyingOutDrawsTextAndArrowsFaintAndClearingRestoresThem)
{
    ControlTestProcessor product;
    DropdownListContainer dropdown (product.entry (Index::SequencerStepsPerBeat), "Rate", {}, {});
    dropdown.setAccentColour (juce::Colour (Palette::green));

    // One drawing colour is shared by the label, both arrows and the menu's look-and-feel, so all
    // of them are checked together.
    auto expectDrawnIn = [&dropdown] (juce::Colour colour)
    {
        EXPECT_EQ (dropdown.getDrawingColour(), colour);
        EXPECT_EQ (dropdown.getTextLabel().findColour (juce::Label::textColourId), colour);
        EXPECT_EQ (dropdown.getPreviousButton().colour, colour);
        EXPECT_EQ (dropdown.getNextButton().colour, colour);
        EXPECT_EQ (dropdown.getComboBoxLookAndFeel().itemColour, colour);
    };

    expectDrawnIn (juce::Colour (Palette::green));
    dropdown.setGreyedOut (true);
    // Greying out keeps the accent's hue and only lowers its alpha. Clearing it brings back the
    // exact accent.
    expectDrawnIn (juce::Colour (Palette::green).withAlpha (Palette::greyedAlpha));
    EXPECT_EQ (dropdown.getCaption().findColour (juce::Label::textColourId).getARGB(), 0x66ffffffu);
    dropdown.setGreyedOut (false);
    expectDrawnIn (juce::Colour (Palette::green));
}

TEST (DropdownListContainer, TheBuilderMakesOneForTypeSixteen)
{
    ControlTestProcessor product;
    ContainerBuilder builder;
    // The builder spaces the options and puts the caption in capitals, as the constructor does.
    auto control = builder.build (product.entry (Index::TriggerRampMode), "Ramp", ContainerType::dropdownList, {},
                                  { "Linear", "EaseIn" }, {});

    auto* dropdown = dynamic_cast<DropdownListContainer*> (control.get());
    ASSERT_NE (dropdown, nullptr);
    EXPECT_EQ (dropdown->getName(), "RAMP");
    EXPECT_EQ (dropdown->getItems(), juce::StringArray ({ "Linear", "Ease In" }));
    EXPECT_EQ (dropdown->getParameter(), product.entry (Index::TriggerRampMode));
}

TEST (DropdownListContainer, DrawsItsStatesAndItsOpenList)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor product;
    product.setValue (Index::SequencerStepsPerBeat, 5.0f);
    product.setValue (Index::TriggerRampMode, 2.0f);

    HeadlessWindow window;
    window.setBounds (0, 0, 560, 300);
    window.addToDesktop (0);
    window.setVisible (true);

    DropdownListContainer rate (product.entry (Index::SequencerStepsPerBeat), "Steps per beat", {}, {});
    DropdownListContainer greyed (product.entry (Index::SequencerStepsPerBeat), "Greyed", {}, {});
    DropdownListContainer ramp (product.entry (Index::TriggerRampMode), "Ramp",
                                { "Linear", "EaseIn", "EaseOut", "SmoothStep" },
                                { colourBits (Palette::coral), colourBits (Palette::orange), colourBits (Palette::yellow),
                                  colourBits (Palette::purple) });

    // Three 170 px controls, 180 px apart, start at x = 10, 190 and 370 and end at 540, inside the
    // 560 px window.
    int x = 10;

    for (auto* dropdown : { &rate, &greyed, &ramp })
    {
        window.addAndMakeVisible (*dropdown);
        dropdown->setBounds (x, 10, 170, 60);
        dropdown->attachToState (product.state());
        dropdown->setAccentColour (juce::Colour (Palette::green));
        dropdown->refresh();
        x += 180;
    }

    greyed.setGreyedOut (true);

    auto paintWindow = [&window]
    {
        auto image = makeCanvas (window.getWidth(), window.getHeight());
        juce::Graphics g (image);
        g.fillAll (juce::Colour (Palette::background));
        window.paintEntireComponent (g, true);
        return image;
    };

    // The top 80 rows hold all three closed controls, which sit at y = 10 to 70.
    const auto closed = paintWindow().getClippedImage ({ 0, 0, 560, 80 });
    saveSnapshot (closed, "dropdown_closed");
    EXPECT_TRUE (matchesReference (closed, "dropdown_closed"));

    // The open list as its menu draws it, under the first control: the menu's own
    // window needs a display, so its items are drawn here with the menu's look-and-feel.
    auto open = paintWindow();
    {
        auto& lookAndFeel = rate.getComboBoxLookAndFeel();
        const auto& items = rate.getItems();
        int itemWidth = 0, itemHeight = 0;
        // Every row is given the ideal height of the first item, so the list is that height times
        // the item count, starting at the first control's bottom edge.
        lookAndFeel.getIdealPopupMenuItemSize (items[0], false, -1, itemWidth, itemHeight);
        const juce::Rectangle<int> list (rate.getX(), rate.getBottom(), rate.getWidth(), itemHeight * items.size());

        juce::Graphics g (open);
        // Clipping and moving the origin to the list lets the items be drawn in the list's own
        // coordinates, starting at 0.
        g.reduceClipRegion (list);
        g.setOrigin (list.getPosition());
        lookAndFeel.drawPopupMenuBackground (g, list.getWidth(), list.getHeight());

        for (int i = 0; i < items.size(); ++i)
        {
            const auto colour = rate.getItemColour (i);
            // Row 2 is drawn highlighted. The ticked row is the one whose index plus one matches
            // the selected id: value 5 gives id 6, so row 5 is ticked. Each row's colour comes
            // from the control.
            lookAndFeel.drawPopupMenuItem (g, { 0, i * itemHeight, list.getWidth(), itemHeight }, false, true, i == 2,
                                           i + 1 == rate.getComboBox().getSelectedId(), false, items[i], {}, nullptr, &colour);
        }
    }

    saveSnapshot (open, "dropdown_open");
    EXPECT_TRUE (matchesReference (open, "dropdown_open"));
}
