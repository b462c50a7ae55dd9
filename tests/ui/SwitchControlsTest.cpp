// Switches and radio groups on the product's own processor: building, texts,
// layout, values arriving from the parameter, clicks and their undo steps,
// greying, automation from another thread, and the sheet.

#include "ControlTestProcessor.h"
#include "SliderSwitchTestSupport.h"

#include "ui/controls/OnOffContainer.h"
#include "ui/controls/RadioContainer.h"
#include "ui/framework/ContainerBuilder.h"

#include <cmath>
#include <thread>

using Index = TimeStretchParameterIndex;

namespace
{
const std::vector<std::string> loopSizeLabels { "1/16", "1/8T", "1/8", "1/4", "1/2", "1 bar", "2 bars", "3 bars", "4 bars", "8 bars" };
const std::vector<std::string> speedLabels { "OFF", "3/4", "2/3", "1/2", "1/3", "1/4" };
// Four labels for the ramp-mode group; the tests that build it by hand switch it to normalised
// values.
const std::vector<std::string> modeLabels { "stop", "rampUpAndDown", "rampDown", "rampUp" };

/** A control of the product's design built by the builder and attached to the processor's state. */
template <typename Control>
std::unique_ptr<Control> buildSwitchControl (ControlTestProcessor& fixture, int index, const std::string& label, int typeCode,
                                             std::vector<std::string> options = {})
{
    ContainerBuilder builder;
    // The builder returns a general container; the empty braces leave its other options at their
    // defaults, and the labels become the radio buttons or the switch texts.
    auto built = builder.build (fixture.entry (index), label, typeCode, {}, std::move (options), {});
    // When the builder made some other kind of control the cast yields null, and `built` still
    // owns the object and deletes it on return.
    auto* control = dynamic_cast<Control*> (built.get());

    if (control == nullptr)
        return nullptr;

    // Ownership passes from `built` to `result` through the raw pointer. Releasing first means the
    // object is deleted once, not twice.
    built.release();
    std::unique_ptr<Control> result (control);
    result->attachToState (fixture.state());
    result->refresh();
    return result;
}

/** The index of the one lit button, -1 for none, -2 when more than one is lit. */
int litButton (RadioContainer& radio)
{
    // The result starts at -1 (none) and becomes -2 at the second lit button. After that `lit ==
    // -1` is false, so -2 sticks: lit buttons 2 and 5 give 2, then -2.
    int lit = -1;

    for (int i = 0; i < radio.getNumButtons(); ++i)
        if (radio.getButton (i).getToggleState())
            lit = lit == -1 ? i : -2;

    return lit;
}

// The text function that lets a radio group without labels make one button per whole value, for
// example 6 becomes "6".
std::string wholeNumberText (int value) { return std::to_string (value); }

/** The sequencer length's range with a text function: whole values from 4 to 16. */
std::unique_ptr<Parameter> makeLengthWithTexts (const char* identifier = "SequencerLength")
{
    // The range 4 to 16, integer and stepped, gives 13 values, hence 13 buttons; the default 16 is
    // the last one, index 12.
    ParameterRange range;
    range.minimum = 4.0f;
    range.maximum = 16.0f;
    range.kind = RangeKind::integer;
    range.flags = RangeFlags::stepped;
    range.textFunction = wholeNumberText;
    return std::make_unique<Parameter> (Index::SequencerLength, identifier, range, 16.0f);
}

juce::Point<float> centreOf (juce::Component& child)
{
    return child.getBoundsInParent().getCentre().toFloat();
}

} // namespace

//==============================================================================
TEST (SwitchControls, TheBuilderMakesSwitchesAndRadioGroups)
{
    ControlTestProcessor fixture;

    auto quantise = buildSwitchControl<OnOffContainer> (fixture, Index::SlowDownQuantize, "Quant.", ContainerType::onOff);
    ASSERT_NE (quantise, nullptr);
    // A freshly built control asks for periodic refresh even though the helper has already
    // refreshed it once.
    EXPECT_TRUE (quantise->needsRefresh());
    // The control found the host parameter of the same index in the fixture.
    EXPECT_EQ (quantise->getHostParameter(), &fixture.hostParameter (Index::SlowDownQuantize));
    // Each button draws through the container's own look-and-feel object, which the tests later
    // change (texts, icon mode, square).
    EXPECT_EQ (&quantise->getButton().getLookAndFeel(), &quantise->getButtonLookAndFeel());
    EXPECT_TRUE (quantise->getButton().getToggleState()); // the default is on

    auto loopSize = buildSwitchControl<RadioContainer> (fixture, Index::SlowDownLoopSize, "Loop Size", ContainerType::radio, loopSizeLabels);
    ASSERT_NE (loopSize, nullptr);
    EXPECT_TRUE (loopSize->needsRefresh());
    ASSERT_EQ (loopSize->getNumButtons(), 10);

    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ (loopSize->getButton (i).getButtonText(), juce::String (loopSizeLabels[(size_t) i]));
        // All buttons share radio group 1, so lighting one turns the others off.
        EXPECT_EQ (loopSize->getButton (i).getRadioGroupId(), 1);
        EXPECT_EQ (&loopSize->getButton (i).getLookAndFeel(), &loopSize->getButtonLookAndFeel());
        // The loop-size range starts at 0, so button i stands for the value i.
        EXPECT_EQ (loopSize->getButtonValue (i), (float) i);
    }

    // Exactly one button is lit after building; -2 here would mean the group lights several.
    EXPECT_EQ (litButton (*loopSize), 5); // the default, "1 bar"
}

TEST (SwitchControls, ARadioGroupWithoutLabelsHasOneButtonPerValueOfTheTextFunction)
{
    ControlTestProcessor fixture;

    // No labels are passed, so the buttons come from the parameter's text function: eight values,
    // eight buttons.
    auto resolution = buildSwitchControl<RadioContainer> (fixture, Index::SequencerStepsPerBeat, "Resolution", ContainerType::radio);
    ASSERT_EQ (resolution->getNumButtons(), 8);
    const char* names[] = { "1 bar", "1/2", "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32" };

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (resolution->getButton (i).getButtonText(), names[i]);

    // The default lights "1/16", the sixth name.
    EXPECT_EQ (litButton (*resolution), 5);

    // Without a text function, or with a display-only entry, there is nothing to choose from.
    ScopedDesignUnits units (330.0f, true);
    // The fixture's own sequencer length has no text function, unlike `makeLengthWithTexts`, so
    // this group gets no buttons.
    auto length = buildSwitchControl<RadioContainer> (fixture, Index::SequencerLength, "Length", ContainerType::radio);
    auto meter = buildSwitchControl<RadioContainer> (fixture, Index::SlowDownProgressBar, "", ContainerType::radio);

    for (auto* empty : { length.get(), meter.get() })
    {
        ASSERT_NE (empty, nullptr);
        EXPECT_EQ (empty->getNumButtons(), 0);
        empty->setSize (100, 80);
        // A group without buttons must still take a value, refresh and paint without touching a
        // button.
        empty->parameterChanged ("SequencerLength", 3.0f);
        empty->refresh();
        EXPECT_TRUE (paintControl (*empty).isValid());
    }

    EXPECT_EQ (meter->getHostParameter(), nullptr);
}

TEST (SwitchControls, RadioValuesBecomeButtonIndicesByTruncationCountingFromTheFirstButton)
{
    ControlTestProcessor fixture;
    // Built directly, without the builder and not attached to the state, so only `indexForValue`
    // is exercised.
    RadioContainer loopSize (fixture.parameter (Index::SlowDownLoopSize), "Loop Size", loopSizeLabels);
    RadioContainer mode (fixture.parameter (Index::TriggerRampMode), "Mode", modeLabels);
    // Normalised: values from 0 to 1 are spread over the four buttons instead of counting one per
    // whole value.
    mode.setNormalised (true);
    auto lengthParameter = makeLengthWithTexts();
    RadioContainer length (lengthParameter.get(), "Length", {});
    // 13 buttons for 4..16, the first labelled "4" and standing for the value 4.
    ASSERT_EQ (length.getNumButtons(), 13);
    EXPECT_EQ (length.getButton (0).getButtonText(), "4");
    EXPECT_EQ (length.getButtonValue (0), 4.0f);

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    // Loop size truncates 2.6 to 2 and 9.99 to 9, while 10, -1, NaN and 1e30 land on no button.
    // Mode maps 0.34 to 1, 0.5 to 2 and 1.0 to the last button, and 1.5 to none. Length subtracts
    // its minimum first: 6.7 gives 2.7, hence button 2, and 16 gives button 12.
    const std::tuple<RadioContainer*, float, int> cases[] = {
        { &loopSize, 2.6f, 2 },  { &loopSize, 0.0f, 0 },   { &loopSize, 9.99f, 9 }, { &loopSize, 10.0f, -1 },
        { &loopSize, -1.0f, -1 }, { &loopSize, nan, -1 },  { &loopSize, 1.0e30f, -1 },
        { &mode, 0.0f, 0 },      { &mode, 0.34f, 1 },      { &mode, 0.5f, 2 },      { &mode, 1.0f, 3 }, { &mode, 1.5f, -1 },
        // A range that starts at 4: the value 4 is the first button, not the fifth.
        { &length, 4.0f, 0 },    { &length, 6.7f, 2 },     { &length, 16.0f, 12 },  { &length, 3.0f, -1 }, { &length, 17.0f, -1 },
    };

    // The control's name and the value are streamed so a failing case shows which row broke.
    for (const auto& [radio, value, index] : cases)
        EXPECT_EQ (radio->indexForValue (value), index) << radio->getName() << " " << value;
}

TEST (SwitchControls, AGroupOverARangeThatStartsAboveZeroLightsTheButtonOfTheValue)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor fixture;
    auto lengthParameter = makeLengthWithTexts();
    RadioContainer length (lengthParameter.get(), "Length", {});
    // Attached through the identifier "SequencerLength", which the fixture's state holds, so state
    // values reach this hand-built group.
    length.attachToState (fixture.state());
    length.setSize (80, 400);

    length.refresh();
    EXPECT_EQ (litButton (length), 12); // the default 16

    // The value 6 minus the minimum 4 lights button 2, but only after the refresh on the next
    // line.
    fixture.setValue (Index::SequencerLength, 6.0f);
    length.refresh();
    EXPECT_EQ (litButton (length), 2);

    GestureWindow window (length);
    // Clicking the first button writes its value 4, not its index 0.
    window.click (centreOf (length.getButton (0)));
    EXPECT_EQ (fixture.value (Index::SequencerLength), 4.0f);
    length.refresh();
    EXPECT_EQ (litButton (length), 0);
}

TEST (SwitchControls, AValueOutsideTheButtonsChangesNoButton)
{
    ControlTestProcessor fixture;
    auto loopSize = buildSwitchControl<RadioContainer> (fixture, Index::SlowDownLoopSize, "Loop Size", ContainerType::radio, loopSizeLabels);
    // Value 3 lights button 3; this is the starting point the loop below must keep.
    fixture.setValue (Index::SlowDownLoopSize, 3.0f);
    loopSize->refresh();
    ASSERT_EQ (litButton (*loopSize), 3);

    for (const float outside : { -1.0f, 10.0f, 250.0f })
    {
        // Each value lies outside the ten buttons (-1, 10, 250), and refresh keeps button 3 lit
        // instead of clearing the group.
        loopSize->parameterChanged ("SlowDownLoopSize", outside);
        loopSize->refresh();
        EXPECT_EQ (litButton (*loopSize), 3) << outside;
    }
}

TEST (SwitchControls, ValuesArriveOnlyOnRefreshAndAnIdleRefreshRepaintsNothing)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor fixture;
    auto loopSize = buildSwitchControl<RadioContainer> (fixture, Index::SlowDownLoopSize, "Loop Size", ContainerType::radio, loopSizeLabels);
    auto quantise = buildSwitchControl<OnOffContainer> (fixture, Index::SlowDownQuantize, "Quant.", ContainerType::onOff);
    loopSize->setBounds (0, 0, 500, 70);
    quantise->setBounds (0, 0, 70, 70);
    loopSize->setVisible (true);
    quantise->setVisible (true);
    // Repaints are counted per control from here on, after layout and visibility are set.
    RepaintCount radioRepaints (*loopSize);
    RepaintCount switchRepaints (*quantise);

    // Five refreshes with no value change must cause no repaint at all.
    for (int tick = 0; tick < 5; ++tick)
    {
        loopSize->refresh();
        quantise->refresh();
    }

    EXPECT_EQ (radioRepaints.get(), 0);
    EXPECT_EQ (switchRepaints.get(), 0);

    fixture.setValue (Index::SlowDownLoopSize, 8.0f);
    fixture.setValue (Index::SlowDownQuantize, 0.0f);
    EXPECT_EQ (litButton (*loopSize), 5);
    EXPECT_TRUE (quantise->getButton().getToggleState());
    EXPECT_EQ (radioRepaints.get() + switchRepaints.get(), 0);

    // Only the refresh carries the new values, 8 and off, to the buttons and triggers the
    // repaints.
    loopSize->refresh();
    quantise->refresh();
    EXPECT_EQ (litButton (*loopSize), 8);
    EXPECT_FALSE (quantise->getButton().getToggleState());
    EXPECT_GT (radioRepaints.get(), 0);
    EXPECT_GT (switchRepaints.get(), 0);

    // With the counts cleared, one more refresh at the same values repaints nothing again.
    radioRepaints.reset();
    switchRepaints.reset();
    loopSize->refresh();
    quantise->refresh();
    EXPECT_EQ (radioRepaints.get() + switchRepaints.get(), 0);
}

//==============================================================================
TEST (SwitchControls, OptionLabelsGiveTheSwitchItsTexts)
{
    // Empty labels fall back to "ON" and "OFF". One label serves for both states, two labels give
    // the on and the off text in that order, and three labels fall back to "ON" and "OFF".
    const std::tuple<std::vector<std::string>, const char*, const char*> cases[] = {
        { {}, "ON", "OFF" },
        { { "HOLD" }, "HOLD", "HOLD" },
        { { "Lowpass", "Bypass" }, "Lowpass", "Bypass" },
        { { "a", "b", "c" }, "ON", "OFF" },
    };

    for (const auto& [labels, onText, offText] : cases)
    {
        // No parameter is needed to set the texts. The look-and-feel draws them, so the button's
        // own text stays empty.
        OnOffContainer control (nullptr, "Filter", labels);
        EXPECT_EQ (control.getButtonLookAndFeel().onText, onText) << labels.size();
        EXPECT_EQ (control.getButtonLookAndFeel().offText, offText) << labels.size();
        EXPECT_TRUE (control.getButton().getButtonText().isEmpty());
    }
}

TEST (SwitchControls, LayoutFollowsTheMarginsTheCaptionAndTheRowSwitch)
{
    ScopedDesignUnits units (330.0f, true); // caption 18.33, unit margin 1.681, line 1.146
    ControlTestProcessor fixture;

    // At 70×70 the switch fills the space under the caption; compact mode shrinks it to a 19×16
    // button near the middle.
    auto quantise = buildSwitchControl<OnOffContainer> (fixture, Index::SlowDownQuantize, "Quant.", ContainerType::onOff);
    quantise->setSize (70, 70);
    EXPECT_EQ (quantise->getButton().getBounds(), juce::Rectangle<int> (1, 21, 66, 44));
    quantise->setCompact (true);
    EXPECT_EQ (quantise->getButton().getBounds(), juce::Rectangle<int> (25, 35, 19, 16));

    auto loopSize = buildSwitchControl<RadioContainer> (fixture, Index::SlowDownLoopSize, "Loop Size", ContainerType::radio, loopSizeLabels);
    loopSize->setSize (500, 70);
    // One row: the ten buttons sit side by side, each 49 wide, below the caption at y 21.
    loopSize->setOneRow (true);
    EXPECT_EQ (loopSize->getButton (0).getBounds(), juce::Rectangle<int> (1, 21, 49, 44));
    EXPECT_EQ (loopSize->getButton (1).getBounds(), juce::Rectangle<int> (51, 21, 49, 44));
    EXPECT_EQ (loopSize->getButton (9).getBounds(), juce::Rectangle<int> (449, 21, 49, 44));

    auto mode = buildSwitchControl<RadioContainer> (fixture, Index::TriggerRampMode, "Mode", ContainerType::radio, modeLabels);
    // Tall and narrow, so the four buttons stack: each is 43 high and starts 44 below the one
    // before, 21, 65, 109, 153.
    mode->setSize (80, 200);
    EXPECT_EQ (mode->getButton (0).getBounds(), juce::Rectangle<int> (1, 21, 76, 43));
    EXPECT_EQ (mode->getButton (1).getBounds(), juce::Rectangle<int> (1, 65, 76, 43));
    EXPECT_EQ (mode->getButton (3).getBounds(), juce::Rectangle<int> (1, 153, 76, 43));

    mode->setSize (200, 100);
    // Keep-square on a 200×100 box makes the button 81 wide, centred: (200 − 81) / 2 = 59.5, drawn
    // at x 59.
    mode->setKeepSquare (true);
    EXPECT_EQ (mode->getButton (0).getBounds().getX(), 59);
    EXPECT_EQ (mode->getButton (0).getWidth(), 81);
}

//==============================================================================
TEST (SwitchGestures, EachRadioClickIsOneUndoStep)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor fixture;
    auto loopSize = buildSwitchControl<RadioContainer> (fixture, Index::SlowDownLoopSize, "Loop Size", ContainerType::radio, loopSizeLabels);
    loopSize->setSize (500, 70);
    loopSize->setOneRow (true);
    GestureWindow window (*loopSize);
    // The state is settled before the clicks so that the undo history holds only the clicks below.
    fixture.settle();

    // Clicking button 3 writes 3, and clicking button 7 writes 7; the group shows 7 only after a
    // refresh.
    window.click (centreOf (loopSize->getButton (3)));
    EXPECT_EQ (fixture.value (Index::SlowDownLoopSize), 3.0f);
    window.click (centreOf (loopSize->getButton (7)));
    EXPECT_EQ (fixture.value (Index::SlowDownLoopSize), 7.0f);
    loopSize->refresh();
    EXPECT_EQ (litButton (*loopSize), 7);

    // Each click is its own undo step: undo returns to 3, then to the default 5, and nothing
    // further remains.
    fixture.undoManager().undo();
    EXPECT_EQ (fixture.value (Index::SlowDownLoopSize), 3.0f);
    loopSize->refresh();
    EXPECT_EQ (litButton (*loopSize), 3);

    fixture.undoManager().undo();
    EXPECT_EQ (fixture.value (Index::SlowDownLoopSize), 5.0f);
    EXPECT_FALSE (fixture.undoManager().canUndo());
}

TEST (SwitchGestures, AClickThePointerDidNotMakeWritesNothing)
{
    ControlTestProcessor fixture;
    auto speed = buildSwitchControl<RadioContainer> (fixture, Index::SlowDownFactor, "Speed", ContainerType::radio, speedLabels);
    speed->setSize (400, 70);
    fixture.settle();
    ASSERT_EQ (litButton (*speed), 3);

    // The click action run while the pointer is neither over the button nor holding it, as
    // for the button that the group turns off when another is clicked.
    speed->getButton (1).onClick();

    // Running the click action with no pointer on the button, as happens to the button the group
    // turns off, neither writes the value nor changes the lit button.
    EXPECT_EQ (fixture.value (Index::SlowDownFactor), 3.0f);
    EXPECT_EQ (litButton (*speed), 3);
}

TEST (SwitchGestures, EachSwitchClickIsOneUndoStepAndTwoQuickClicksEndInStep)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor fixture;
    auto quantise = buildSwitchControl<OnOffContainer> (fixture, Index::SlowDownQuantize, "Quant.", ContainerType::onOff);
    quantise->setSize (70, 70);
    GestureWindow window (*quantise);
    fixture.settle();
    const auto button = centreOf (quantise->getButton());

    // The default is on, so the first click writes 0.
    window.click (button);
    EXPECT_EQ (fixture.value (Index::SlowDownQuantize), 0.0f);
    window.click (button.translated (0.0f, 3.0f)); // before the next tick
    // The second click lands before any refresh and still flips from the value the first wrote,
    // ending at 1.
    EXPECT_EQ (fixture.value (Index::SlowDownQuantize), 1.0f);

    quantise->refresh();
    EXPECT_TRUE (quantise->getButton().getToggleState());

    // Two clicks make two undo steps: back to 0, then to the default 1, and then the history is
    // empty.
    fixture.undoManager().undo();
    EXPECT_EQ (fixture.value (Index::SlowDownQuantize), 0.0f);
    quantise->refresh();
    EXPECT_FALSE (quantise->getButton().getToggleState());

    fixture.undoManager().undo();
    EXPECT_EQ (fixture.value (Index::SlowDownQuantize), 1.0f);
    EXPECT_FALSE (fixture.undoManager().canUndo());

    // After an undo the next click starts from the value shown.
    quantise->refresh();
    // The refresh after the undos shows on again, so this click writes 0 rather than acting on a
    // stale toggle.
    window.click (button);
    EXPECT_EQ (fixture.value (Index::SlowDownQuantize), 0.0f);
}

TEST (SwitchGestures, ARightClickChangesNothingAndAsksToEditTheOneParameter)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor fixture;
    auto loopSize = buildSwitchControl<RadioContainer> (fixture, Index::SlowDownLoopSize, "Loop Size", ContainerType::radio, loopSizeLabels);
    auto hold = buildSwitchControl<OnOffContainer> (fixture, Index::TriggerHold, "Hold", ContainerType::onOff);
    // One delegate records the edit requests of both controls.
    RecordingDelegate delegate;
    loopSize->setDelegate (&delegate);
    hold->setDelegate (&delegate);

    juce::Component editor;
    editor.setSize (600, 80);
    editor.addAndMakeVisible (*loopSize);
    editor.addAndMakeVisible (*hold);
    loopSize->setBounds (0, 0, 500, 70);
    loopSize->setOneRow (true);
    hold->setBounds (510, 0, 70, 70);
    GestureWindow window (editor);
    fixture.settle();

    // Right clicks, one on a radio button and one on the switch.
    window.click (centreOf (loopSize->getButton (2)), GestureWindow::rightButton());
    window.click (hold->getBoundsInParent().getCentre().toFloat(), GestureWindow::rightButton());

    // Neither value moved and no undo step was recorded.
    EXPECT_EQ (fixture.value (Index::SlowDownLoopSize), 5.0f);
    EXPECT_EQ (fixture.value (Index::TriggerHold), 0.0f);
    EXPECT_FALSE (fixture.undoManager().canUndo());

    // Each right click makes one request naming only its own parameter, with the caption
    // upper-cased.
    ASSERT_EQ (delegate.requests.size(), 2u);
    ASSERT_EQ (delegate.requests[0].size(), 1u);
    EXPECT_EQ (delegate.requests[0][0].name, "LOOP SIZE");
    EXPECT_EQ (delegate.requests[0][0].parameter, fixture.parameter (Index::SlowDownLoopSize));
    ASSERT_EQ (delegate.requests[1].size(), 1u);
    EXPECT_EQ (delegate.requests[1][0].name, "HOLD");
}

TEST (SwitchGestures, WithoutAHostParameterAClickWritesNothingAndTheButtonsStayAsTheyWere)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor fixture;
    // The identifier is not in the fixture's state, so attaching finds no host parameter for
    // either control.
    auto stranger = makeLengthWithTexts ("NotInTheState");

    OnOffContainer onOff (stranger.get(), "State", {});
    RadioContainer radio (stranger.get(), "Length", {});
    onOff.attachToState (fixture.state());
    radio.attachToState (fixture.state());
    EXPECT_EQ (onOff.getHostParameter(), nullptr);
    EXPECT_EQ (radio.getHostParameter(), nullptr);

    juce::Component editor;
    editor.setSize (200, 400);
    editor.addAndMakeVisible (onOff);
    editor.addAndMakeVisible (radio);
    onOff.setBounds (0, 0, 70, 70);
    radio.setBounds (100, 0, 80, 400);
    GestureWindow window (editor);

    // With no host parameter the click leaves the switch off and adds nothing to the undo history.
    window.click (onOff.getBoundsInParent().getCentre().toFloat());
    EXPECT_FALSE (onOff.getButton().getToggleState());

    // The button's bounds are relative to the radio group, so the group's position is added to
    // reach editor coordinates.
    window.click (radio.getButton (2).getBounds().getCentre().toFloat() + radio.getPosition().toFloat());
    EXPECT_EQ (litButton (radio), -1);
    EXPECT_FALSE (fixture.undoManager().canUndo());
}

//==============================================================================
TEST (SwitchPixels, GreyingOutDimsTheFillAndTheOutline)
{
    // Small design units so that the sampled pixels sit inside the buttons' fill and on their
    // outline.
    ScopedDesignUnits units (2.0f, 4.0f, 16.0f);
    ControlTestProcessor fixture;
    auto quantise = buildSwitchControl<OnOffContainer> (fixture, Index::SlowDownQuantize, "Quant.", ContainerType::onOff);
    auto speed = buildSwitchControl<RadioContainer> (fixture, Index::SlowDownFactor, "Speed", ContainerType::radio, speedLabels);
    quantise->setSize (80, 80);
    speed->setSize (300, 80);
    speed->setOneRow (true);

    // The switch is on: filled in the accent; a lit radio button is filled, the others only outlined.
    const auto switchFill = quantise->getButton().getBounds().getTopLeft() + juce::Point<int> (4, 4);
    // Points 4 px inside the corner of the lit (3) and an unlit (1) button test the fill, and the
    // point 10 px down the left edge tests the outline.
    const auto lit = speed->getButton (3).getBounds().getTopLeft() + juce::Point<int> (4, 4);
    const auto unlit = speed->getButton (1).getBounds().getTopLeft() + juce::Point<int> (4, 4);
    const auto outline = speed->getButton (1).getBounds().getTopLeft() + juce::Point<int> (0, 10);

    const auto plainSwitch = paintControl (*quantise);
    const auto plainRadio = paintControl (*speed);
    EXPECT_TRUE (isAccentWithAlpha (plainSwitch.getPixelAt (switchFill.x, switchFill.y), 255));
    EXPECT_TRUE (isAccentWithAlpha (plainRadio.getPixelAt (lit.x, lit.y), 255));
    // An unlit button's inside stays transparent, and only its outline carries the accent.
    EXPECT_EQ (plainRadio.getPixelAt (unlit.x, unlit.y).getAlpha(), 0);
    EXPECT_TRUE (isAccentWithAlpha (plainRadio.getPixelAt (outline.x, outline.y), 255));

    // Greying drops the fill, the lit button and the outline to alpha 0x66, and the caption to
    // white at the same alpha.
    quantise->setGreyedOut (true);
    speed->setGreyedOut (true);
    const auto greyedSwitch = paintControl (*quantise);
    const auto greyedRadio = paintControl (*speed);
    EXPECT_TRUE (isAccentWithAlpha (greyedSwitch.getPixelAt (switchFill.x, switchFill.y), 0x66));
    EXPECT_TRUE (isAccentWithAlpha (greyedRadio.getPixelAt (lit.x, lit.y), 0x66));
    EXPECT_TRUE (isAccentWithAlpha (greyedRadio.getPixelAt (outline.x, outline.y), 0x66));
    EXPECT_EQ (speed->getCaption().findColour (juce::Label::textColourId).getARGB(), 0x66ffffffu);

    // The accent colour is taken without a repaint, and drawn on the next one.
    speed->setGreyedOut (false);
    // The accent is set with no repaint call, and the next paint already draws it, within a
    // tolerance of 3 per channel.
    speed->setAccentColour (juce::Colour (Palette::orange));
    EXPECT_TRUE (coloursNear (paintControl (*speed).getPixelAt (lit.x, lit.y), juce::Colour (Palette::orange), 3));
}

//==============================================================================
TEST (SwitchThreads, AutomationFromAnotherThreadReachesTheButtonsOnlyOnTheMessageThread)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor fixture;
    auto loopSize = buildSwitchControl<RadioContainer> (fixture, Index::SlowDownLoopSize, "Loop Size", ContainerType::radio, loopSizeLabels);
    auto mode = buildSwitchControl<RadioContainer> (fixture, Index::TriggerRampMode, "Mode", ContainerType::radio, modeLabels);
    auto quantise = buildSwitchControl<OnOffContainer> (fixture, Index::SlowDownQuantize, "Quant.", ContainerType::onOff);

    juce::Component editor;
    editor.setSize (700, 220);
    editor.setVisible (true);
    editor.addAndMakeVisible (*loopSize);
    editor.addAndMakeVisible (*mode);
    editor.addAndMakeVisible (*quantise);
    loopSize->setBounds (0, 0, 500, 70);
    loopSize->setOneRow (true);
    mode->setBounds (510, 0, 80, 200);
    quantise->setBounds (600, 0, 70, 70);
    // Repaints of the whole editor are counted, including the thread each one came from.
    RepaintCount repaints (editor);

    auto& loop = fixture.hostParameter (Index::SlowDownLoopSize);
    auto& ramp = fixture.hostParameter (Index::TriggerRampMode);
    auto& quant = fixture.hostParameter (Index::SlowDownQuantize);
    // The atomic flag lets the message loop below stop once the writer thread has finished.
    std::atomic<bool> finished { false };
    constexpr int steps = 3000;

    // The writer sets all three parameters 3001 times from another thread, racing the refreshes
    // and snapshots.
    std::thread automation ([&]
                            {
                                for (int i = 0; i <= steps; ++i)
                                {
                                    // Whole values are converted to the host's 0..1 form; the
                                    // switch takes its raw 0 or 1.
                                    loop.setValueNotifyingHost (loop.convertTo0to1 ((float) (i % 10)));
                                    ramp.setValueNotifyingHost (ramp.convertTo0to1 ((float) (i % 4)));
                                    quant.setValueNotifyingHost ((float) (i % 2));
                                }

                                finished = true;
                            });

    // Refreshes and snapshots run on this, the message thread, while the writes go on.
    while (! finished)
    {
        loopSize->refresh();
        mode->refresh();
        quantise->refresh();
        juce::ignoreUnused (editor.createComponentSnapshot (editor.getLocalBounds()));
    }

    // After the join, one more refresh picks up the last writes: 3000 % 10 = 0, 3000 % 4 = 0, and
    // 3000 % 2 = 0, so button 0, button 0 and the switch off.
    automation.join();
    loopSize->refresh();
    mode->refresh();
    quantise->refresh();

    // Every repaint must have come from the message thread, even with writes landing from the
    // other.
    EXPECT_FALSE (repaints.anyOffTheMessageThread());
    EXPECT_EQ (litButton (*loopSize), steps % 10);
    EXPECT_EQ (litButton (*mode), steps % 4);
    EXPECT_EQ (quantise->getButton().getToggleState(), steps % 2 == 1);
}

//==============================================================================
TEST (Snapshots, SwitchControls)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor fixture;

    juce::Component sheet;
    sheet.setSize (1000, 470);
    // The vector keeps each placed control alive while the sheet paints it.
    std::vector<std::unique_ptr<UIContainer>> controls;

    // Sets the accent and greying, then the bounds, then refreshes so the state's value is lit
    // before painting. It adds the control to the sheet and keeps ownership in `controls`.
    auto place = [&] (std::unique_ptr<UIContainer> control, juce::Rectangle<int> bounds, juce::uint32 colour, bool greyed)
    {
        control->setAccentColour (juce::Colour (colour));
        control->setGreyedOut (greyed);
        control->setBounds (bounds);
        control->refresh();
        sheet.addAndMakeVisible (*control);
        controls.push_back (std::move (control));
    };

    // Row 1 and 2: the loop-size and speed groups in one row, plain and greyed.
    fixture.setValue (Index::SlowDownLoopSize, 2.0f);
    // The values are set before the groups are built, so the first refresh lights loop size 2 and
    // speed 4.
    fixture.setValue (Index::SlowDownFactor, 4.0f);

    for (const bool greyed : { false, true })
    {
        // The plain row at y 10 and the greyed row at y 100.
        const auto top = greyed ? 100 : 10;
        auto loopSize = buildSwitchControl<RadioContainer> (fixture, Index::SlowDownLoopSize, "Loop Size", ContainerType::radio, loopSizeLabels);
        loopSize->setOneRow (true);
        place (std::move (loopSize), { 10, top, 560, 75 }, Palette::orange, greyed);

        auto speed = buildSwitchControl<RadioContainer> (fixture, Index::SlowDownFactor, "Speed", ContainerType::radio, speedLabels);
        speed->setOneRow (true);
        place (std::move (speed), { 580, top, 320, 75 }, Palette::orange, greyed);
    }

    // Row 3: the mode group with its icons, plain and greyed; the resolution group from the text function.
    fixture.setValue (Index::TriggerRampMode, 1.0f);

    for (const bool greyed : { false, true })
    {
        auto mode = buildSwitchControl<RadioContainer> (fixture, Index::TriggerRampMode, "Mode", ContainerType::radio, modeLabels);
        // The mode buttons draw icons instead of their label texts.
        mode->getButtonLookAndFeel().iconMode = true;
        place (std::move (mode), { greyed ? 110 : 10, 190, 90, 200 }, Palette::defaultAccent, greyed);
    }

    auto resolution = buildSwitchControl<RadioContainer> (fixture, Index::SequencerStepsPerBeat, "Resolution", ContainerType::radio);
    // With no labels, the resolution group draws its eight buttons from the text function.
    place (std::move (resolution), { 210, 190, 80, 270 }, Palette::purple, false);

    // Switches: on and off, greyed, with option labels, square, compact, and without a caption.
    fixture.setValue (Index::TriggerHold, 1.0f);
    int x = 310;

    // Five switches at x 310, 400, 490, 580 and 670: Quantise, Hold (set on), Snap, then Quantise
    // and Snap greyed.
    for (const auto& [index, label, greyed] : { std::tuple { Index::SlowDownQuantize, "Quant.", false },
                                                std::tuple { Index::TriggerHold, "Hold", false },
                                                std::tuple { Index::SequencerSnap, "Grid Snap", false },
                                                std::tuple { Index::SlowDownQuantize, "Quant.", true },
                                                std::tuple { Index::SequencerSnap, "Grid Snap", true } })
    {
        place (buildSwitchControl<OnOffContainer> (fixture, index, label, ContainerType::onOff), { x, 190, 80, 75 }, Palette::orange, greyed);
        x += 90;
    }

    // Back to x 310 for the second row of switches.
    x = 310;
    {
        auto labelled = buildSwitchControl<OnOffContainer> (fixture, Index::SlowDownQuantize, "Filter", ContainerType::onOff, { "Lowpass", "Bypass" });
        place (std::move (labelled), { x, 290, 80, 75 }, Palette::green, false);
        auto labelledOff = buildSwitchControl<OnOffContainer> (fixture, Index::SequencerSnap, "Filter", ContainerType::onOff, { "Lowpass", "Bypass" });
        // `x += 90` inside the bounds moves each later switch right, to 400, 490, 580 and 670.
        place (std::move (labelledOff), { x += 90, 290, 80, 75 }, Palette::green, false);

        auto square = buildSwitchControl<OnOffContainer> (fixture, Index::SlowDownQuantize, "Grid Snap", ContainerType::onOff);
        square->getButtonLookAndFeel().square = true;
        place (std::move (square), { x += 90, 290, 80, 75 }, Palette::purple, false);

        auto compact = buildSwitchControl<OnOffContainer> (fixture, Index::SlowDownQuantize, "Compact", ContainerType::onOff);
        compact->setCompact (true);
        place (std::move (compact), { x += 90, 290, 80, 75 }, Palette::purple, false);

        auto captionless = buildSwitchControl<OnOffContainer> (fixture, Index::SlowDownFilterOnOff, "", ContainerType::onOff);
        captionless->hideCaption();
        place (std::move (captionless), { x += 90, 290, 80, 75 }, Palette::coral, false);
    }

    // A transparent image is filled with the palette background before the sheet is painted onto
    // it.
    juce::Image image (juce::Image::ARGB, sheet.getWidth(), sheet.getHeight(), true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (Palette::background));
        sheet.paintEntireComponent (g, true);
    }

    // The snapshot is saved before the comparison, so a failing image can be inspected.
    saveSnapshot (image, "switch_controls");
    EXPECT_TRUE (matchesReference (image, "switch_controls"));
}
