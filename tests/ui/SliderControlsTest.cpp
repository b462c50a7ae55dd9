// Sliders and knobs on the product's own processor: building, layout, the
// binding both ways, gestures (as a host sees them) and their undo steps, the
// live value, the activity lamp, greying, automation from another thread, and
// the sheet.

#include "ControlTestProcessor.h"
#include "HostGestureRecorder.h"
#include "SliderSwitchTestSupport.h"

#include "engine/ParameterUI.h"
#include "ui/controls/KnobContainer.h"
#include "ui/controls/SliderContainer.h"
#include "ui/controls/WaveformKnobContainer.h"
#include "ui/framework/ContainerBuilder.h"

#include <cmath>
#include <functional>
#include <thread>

using Index = TimeStretchParameterIndex;

namespace
{
/** A control of the product's design built by the builder and attached to the processor's state. */
template <typename Control>
std::unique_ptr<Control> buildSliderControl (ControlTestProcessor& fixture, int index, const std::string& label, int typeCode,
                                             std::vector<ParameterBase*> extras = {}, std::vector<std::string> options = {})
{
    // Builds through the same ContainerBuilder the product uses, so type codes, extras and options
    // are read as they would be there.
    ContainerBuilder builder;
    auto built = builder.build (fixture.entry (index), label, typeCode, std::move (extras), std::move (options), {});
    // A control of another type, or a null result, gives null here, and then the built object is
    // freed when built goes out of scope.
    auto* control = dynamic_cast<Control*> (built.get());

    if (control == nullptr)
        return nullptr;

    // Ownership moves from the base-class pointer to the typed one. release comes first, so the
    // object is never owned twice.
    built.release();
    std::unique_ptr<Control> result (control);
    // Attached only once built, so every control returned is bound to the fixture's state.
    result->attachToState (fixture.state());
    return result;
}

/** A host parameter's own copy of the progress bar's display index, to watch a slider show a live value. */
std::unique_ptr<Parameter> makeProgressParameter()
{
    // A default range; the tests that use it set their own flag and values.
    ParameterRange unit;
    // A Parameter with the same index as the display-only progress entry, so a slider built on it
    // reads that index's display value and flag.
    return std::make_unique<Parameter> (Index::SlowDownProgressBar, "SlowDownProgressBar", unit, 0.0f);
}

std::atomic<float>& displayValue (ControlTestProcessor& fixture, int index)
{
    // Dereferenced unchecked: used only for indices that have display values, here the progress
    // bar.
    return *fixture.processor.getKernel().getDisplayValues (index);
}

} // namespace

//==============================================================================
TEST (SliderControls, TheBuilderMakesSlidersKnobsAndWaveformKnobs)
{
    ControlTestProcessor fixture;

    auto slider = buildSliderControl<SliderContainer> (fixture, Index::SlowDownDryWet, "Dry/Wet", ContainerType::slider);
    ASSERT_NE (slider, nullptr);
    EXPECT_EQ (slider->getSlider().getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (slider->getSlider().getTextBoxPosition(), juce::Slider::NoTextBox);
    // The slider draws with the control's own look and feel, which the later tests inspect.
    EXPECT_EQ (&slider->getSlider().getLookAndFeel(), &slider->getSliderLookAndFeel());
    // The look and feel keeps the control's parameter, not a copy of its value.
    EXPECT_EQ (slider->getSliderLookAndFeel().parameter, fixture.parameter (Index::SlowDownDryWet));
    // The label "Dry/Wet" becomes the upper-cased name.
    EXPECT_EQ (slider->getName(), "DRY/WET");
    EXPECT_TRUE (slider->isAttached());

    // The option strings become the knob's labels, one per step.
    auto resolution = buildSliderControl<KnobContainer> (fixture, Index::SequencerStepsPerBeat, "Resolution", ContainerType::knob, {},
                                                   { "1 bar", "1/2", "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32" });
    ASSERT_NE (resolution, nullptr);
    EXPECT_EQ (resolution->getSlider().getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (resolution->getSliderLookAndFeel().optionLabels.size(), 8u);
    // Without extras there is no activity entry and so no lamp.
    EXPECT_EQ (resolution->getActivityEntry(), nullptr);
    EXPECT_FALSE (resolution->hasActivityLamp());

    // The first extra entry is the lamp's activity entry, when it is display-only.
    auto lamp = buildSliderControl<KnobContainer> (fixture, Index::SlowDownFadeSize, "Fade", ContainerType::knob,
                                             { fixture.entry (Index::SlowDownProgressBar) });
    // This knob's lamp watches the display-only progress entry passed as its first extra.
    ASSERT_NE (lamp, nullptr);
    EXPECT_EQ (static_cast<ParameterBase*> (lamp->getActivityEntry()), fixture.entry (Index::SlowDownProgressBar));
    EXPECT_TRUE (lamp->hasActivityLamp());

    // A host parameter as the first extra is not display-only, so it gives no lamp.
    auto notALamp = buildSliderControl<KnobContainer> (fixture, Index::SlowDownFadeSize, "Fade", ContainerType::knob,
                                                 { fixture.entry (Index::SlowDownDryWet) });
    ASSERT_NE (notALamp, nullptr);
    EXPECT_FALSE (notALamp->hasActivityLamp());

    // For a waveform knob the first option is the decoration word; the others are ignored and no
    // labels are made.
    auto waveform = buildSliderControl<WaveformKnobContainer> (fixture, Index::SequencerAmount, "Shape", ContainerType::waveformKnob,
                                                         {}, { "shape", "ignored" });
    ASSERT_NE (waveform, nullptr);
    EXPECT_TRUE (waveform->getSliderLookAndFeel().decoration);
    EXPECT_EQ (waveform->getSliderLookAndFeel().decorationWord, "shape");
    EXPECT_TRUE (waveform->getSliderLookAndFeel().optionLabels.empty());
    EXPECT_TRUE (waveform->getSlider().isRotary());

    // Without its decoration word a waveform knob is not built.
    ContainerBuilder builder;
    // Built directly, with no options: without its word, a waveform knob is not built.
    EXPECT_EQ (builder.build (fixture.entry (Index::SequencerAmount), "Shape", ContainerType::waveformKnob, {}, {}, {}), nullptr);
}

TEST (SliderControls, ADisplayOnlyEntryOrAMissingHostParameterGivesAnInertControl)
{
    ControlTestProcessor fixture;
    ScopedDesignUnits units (330.0f, true);

    // A display-only entry is not a host parameter: the slider has no parameter at all.
    auto meter = buildSliderControl<SliderContainer> (fixture, Index::SlowDownProgressBar, "Meter", ContainerType::slider);
    // The control is still built, so a display-only entry gives an inert slider, not a failed
    // build.
    ASSERT_NE (meter, nullptr);
    EXPECT_EQ (meter->getParameter(), nullptr);
    EXPECT_FALSE (meter->isAttached());
    // With no parameter there is nothing to take on refresh.
    EXPECT_FALSE (meter->needsRefresh());

    // A parameter the state does not know gets no attachment.
    ParameterRange percent;
    // Only the maximum is set, to 100, so the knob has a range to show.
    percent.maximum = 100.0f;
    Parameter stranger (Index::SlowDownDryWet, "NotInTheState", percent, 0.0f);
    // A knob made directly, outside the builder, on a parameter whose id the state does not know.
    KnobContainer knob (&stranger, "Stranger", {});
    knob.attachToState (fixture.state());
    // The id is unknown to the state, so no attachment is made.
    EXPECT_FALSE (knob.isAttached());

    for (auto* control : { static_cast<SliderContainer*> (meter.get()), static_cast<SliderContainer*> (&knob) })
    {
        control->setSize (80, 120);
        control->refresh();
        // Both inert controls still refresh and paint without failing.
        EXPECT_TRUE (paintControl (*control).isValid());
    }
}

TEST (SliderControls, LayoutKeepsTheMarginsForASliderAndTheWholeWidthForAKnob)
{
    ScopedDesignUnits units (330.0f, true); // caption 18.34, unit margin 1.681
    ControlTestProcessor fixture;

    struct Case
    {
        int typeCode;
        int width, height;
        bool compact, hideCaption;
        juce::Rectangle<int> expected;
    };

    // A plain slider keeps about one margin at each side: 2 px in, 66 wide. A compact one is 53 px
    // wide at x 8, leaving 8 px on the left and 9 on the right. With the caption hidden the slider
    // moves up from y 21 to 3 and grows from 174 to 193 px. A knob takes the full 90 px width
    // under its caption.
    const Case cases[] = {
        { ContainerType::slider, 70, 200, false, false, { 2, 21, 66, 174 } },
        { ContainerType::slider, 70, 200, true, false, { 8, 21, 53, 174 } },
        { ContainerType::slider, 70, 200, false, true, { 2, 3, 66, 193 } },
        { ContainerType::knob, 90, 100, false, false, { 0, 18, 90, 81 } },
    };

    for (const auto& c : cases)
    {
        auto control = buildSliderControl<SliderContainer> (fixture, Index::SlowDownDryWet, "Dry/Wet", c.typeCode);
        ASSERT_NE (control, nullptr);

        // Hidden before setSize, so the layout that resizing triggers already leaves out the
        // caption.
        if (c.hideCaption)
            control->hideCaption();

        control->setCompact (c.compact);
        control->setSize (c.width, c.height);
        EXPECT_EQ (control->getSlider().getBounds(), c.expected) << c.typeCode << " compact " << c.compact;
    }
}

TEST (SliderControls, ASliderFollowsItsParameterAndMovesIt)
{
    ControlTestProcessor fixture;
    auto slider = buildSliderControl<SliderContainer> (fixture, Index::SlowDownDryWet, "Dry/Wet", ContainerType::slider);
    ASSERT_NE (slider, nullptr);

    // The slider takes the parameter's own range, 0 to 100.
    EXPECT_EQ (slider->getSlider().getMinimum(), 0.0);
    EXPECT_EQ (slider->getSlider().getMaximum(), 100.0);
    // It starts at the parameter's value, 100, before any change.
    EXPECT_NEAR (slider->getSlider().getValue(), 100.0, 1.0e-4);

    // A change from the host reaches the slider at the next refresh, not before.
    fixture.setValue (Index::SlowDownDryWet, 25.0f);
    // The host's change is stored, but the slider does not move until refresh.
    EXPECT_NEAR (slider->getSlider().getValue(), 100.0, 1.0e-4);
    slider->refresh();
    EXPECT_NEAR (slider->getSlider().getValue(), 25.0, 0.01);
    // The look and feel writes the value as a whole percentage.
    EXPECT_EQ (slider->getSliderLookAndFeel().getValueText (slider->getSlider().getValue()), "25%");

    // A synchronous notification moves the parameter in the same call.
    slider->getSlider().setValue (60.0, juce::sendNotificationSync);
    EXPECT_NEAR (fixture.value (Index::SlowDownDryWet), 60.0f, 0.01f);

    // A knob with option labels shows the label of its value.
    auto resolution = buildSliderControl<KnobContainer> (fixture, Index::SequencerStepsPerBeat, "Resolution", ContainerType::knob, {},
                                                   { "1 bar", "1/2", "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32" });
    fixture.setValue (Index::SequencerStepsPerBeat, 4.0f);
    resolution->refresh();
    // Option labels are counted from zero: value 4 gives the fifth label, "1/8T".
    EXPECT_EQ (resolution->getSliderLookAndFeel().getValueText (resolution->getSlider().getValue()), "1/8T");
}

//==============================================================================
TEST (SliderGestures, EachDragIsOneUndoStep)
{
    // The slider drags go straight up and down. The knob's first drag goes right and up, its
    // second up and its third down, each from (45, 60).
    ScopedDesignUnits units (330.0f, true);
    using Drag = std::pair<juce::Point<float>, juce::Point<float>>;

    struct Case
    {
        int typeCode, index;
        const char* label;
        std::vector<Drag> drags;
    };

    // A slider follows the pointer up and down; a knob turns by the distance dragged up or right.
    const Case cases[] = {
        { ContainerType::slider, Index::SlowDownDryWet, "Dry/Wet", { { { 35, 150 }, { 35, 100 } }, { { 35, 120 }, { 35, 60 } }, { { 35, 170 }, { 35, 185 } } } },
        { ContainerType::knob, Index::SlowDownFadeSize, "Fade", { { { 45, 60 }, { 60, 20 } }, { { 45, 60 }, { 45, 40 } }, { { 45, 60 }, { 45, 90 } } } },
    };

    // A fresh processor for each case, so each undo history holds only that case's drags.
    for (const auto& c : cases)
    {
        ControlTestProcessor fixture;
        auto control = buildSliderControl<SliderContainer> (fixture, c.index, c.label, c.typeCode);
        ASSERT_NE (control, nullptr);
        control->setSize (70, 200);
        GestureWindow window (*control);
        // Settled before the first value is read, so that value is the one the drags start from.
        fixture.settle();

        std::vector<float> values { fixture.value (c.index) };

        for (const auto& [from, to] : c.drags)
        {
            // The midpoint between start and end is passed as an intermediate drag point.
            window.drag (from, { (from + to) / 2.0f, to });
            // Every drag must move the value, so each one could leave an undo step.
            EXPECT_NE (fixture.value (c.index), values.back()) << c.label;
            values.push_back (fixture.value (c.index));
        }

        // Undo straight away, as a quick user does: each drag comes back as one step.
        for (auto expected = values.rbegin() + 1; expected != values.rend(); ++expected)
        {
            // The loop walks the recorded values from the next-to-last back to the first, one per
            // undo.
            fixture.undoManager().undo();
            EXPECT_NEAR (fixture.value (c.index), *expected, 1.0e-3f) << c.label;
        }

        EXPECT_FALSE (fixture.undoManager().canUndo()) << c.label;
        // Undo changes only the parameter; the slider shows the change after its next refresh.
        control->refresh(); // the next tick shows it
        EXPECT_NEAR (control->getSlider().getValue(), values.front(), 1.0e-3) << c.label;
    }
}

TEST (SliderGestures, EveryKindOfGestureIsOneHostGestureAndOneUndoStep)
{
    ScopedDesignUnits units (330.0f, true);

    struct Case
    {
        const char* what;
        std::function<void (GestureWindow&, SliderContainer&)> gesture;
        // Empty when a gesture's end value is not fixed, such as a drag or a wheel turn, and then
        // only a change is checked.
        std::function<float (ControlTestProcessor&)> expected = {}; ///< the value it must leave, when it says
    };

    const Case cases[] = {
        { "a drag", [] (GestureWindow& window, SliderContainer&) { window.drag ({ 45, 60 }, { { 45, 55 }, { 50, 40 }, { 60, 20 } }); } },
        { "a double click back to the default", [] (GestureWindow& window, SliderContainer&) { window.doubleClick ({ 45, 60 }); },
          [] (ControlTestProcessor& f) { return f.parameter (Index::SlowDownFadeSize)->getDefault(); } },
        { "a typed value",
          [] (GestureWindow&, SliderContainer& control)
          {
              auto& slider = control.getSlider();
              // A text box is turned on so the slider has a Label child to type into.
              slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 16);

              // The text is typed into each Label child of the slider.
              for (auto* child : slider.getChildren())
                  if (auto* box = dynamic_cast<juce::Label*> (child))
                      box->setText ("250", juce::sendNotificationSync);
          },
          [] (ControlTestProcessor& f)
          {
              // As near 250 as the parameter's steps come.
              auto& fade = f.hostParameter (Index::SlowDownFadeSize);
              // The round trip through the normalised range gives the value nearest 250 that the
              // parameter's steps allow.
              return fade.convertFrom0to1 (fade.convertTo0to1 (250.0f));
          } },
        { "a wheel turn",
          [] (GestureWindow&, SliderContainer& control)
          {
              juce::MouseWheelDetails wheel {};
              wheel.deltaY = 0.5f;
              // The wheel event needs a mouse event at a position and time; these are built for
              // the slider itself.
              control.getSlider().mouseWheelMove (makeMousePress (control.getSlider(), {}, juce::Time (5000)), wheel);
          } },
    };

    for (const auto& c : cases)
    {
        ControlTestProcessor fixture;
        auto fade = buildSliderControl<KnobContainer> (fixture, Index::SlowDownFadeSize, "Fade", ContainerType::knob);
        ASSERT_NE (fade, nullptr);
        fade->setSize (90, 100);
        GestureWindow window (*fade);
        // Starting from 120 lets the double click change the value back to the default.
        fixture.setValue (Index::SlowDownFadeSize, 120.0f);
        fade->refresh();
        fixture.settle();
        const auto before = fixture.value (Index::SlowDownFadeSize);
        // The recorder starts after the setup, so it sees only the gesture.
        HostGestureRecorder host (fixture.processor);

        c.gesture (window, *fade);

        const auto counts = host.get (fixture.hostParameter (Index::SlowDownFadeSize));
        EXPECT_NE (fixture.value (Index::SlowDownFadeSize), before) << c.what;

        if (c.expected)
        {
            EXPECT_NEAR (fixture.value (Index::SlowDownFadeSize), c.expected (fixture), 0.01f) << c.what;
        }
        // Each gesture must give exactly one begin and end pair, and only this parameter may be
        // touched.
        EXPECT_TRUE (counts.isPairs (1)) << c.what << ": " << describe (counts);
        EXPECT_EQ (host.all().size(), 1u) << c.what;

        // One undo brings back the value exactly, and leaves nothing else to undo.
        ASSERT_TRUE (fixture.undoManager().undo()) << c.what;
        EXPECT_EQ (fixture.value (Index::SlowDownFadeSize), before) << c.what;
        EXPECT_FALSE (fixture.undoManager().canUndo()) << c.what << ": one step";
    }
}

TEST (SliderGestures, ARightClickMovesNothingAndAsksToEditTheOneParameter)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor fixture;
    auto slider = buildSliderControl<SliderContainer> (fixture, Index::SlowDownDryWet, "Dry/Wet", ContainerType::slider);
    ASSERT_NE (slider, nullptr);
    slider->setSize (70, 200);
    RecordingDelegate delegate;
    // The delegate records every request to edit parameters that the slider makes.
    slider->setDelegate (&delegate);
    GestureWindow window (*slider);

    // An earlier left click leaves the slider's drag state behind.
    window.click ({ 35.0f, 120.0f });
    // Settled after the left click, so the value read next is the one the right-button gestures
    // must keep.
    fixture.settle();
    const auto before = fixture.value (Index::SlowDownDryWet);

    // A right click, a right-button drag and a right double click, none of which may move the
    // value.
    window.click ({ 35.0f, 180.0f }, GestureWindow::rightButton());
    window.press ({ 35.0f, 60.0f }, GestureWindow::rightButton());
    window.moveTo ({ 35.0f, 190.0f });
    window.release ({ 35.0f, 190.0f });
    window.doubleClick ({ 35.0f, 30.0f }, GestureWindow::rightButton());

    EXPECT_EQ (fixture.value (Index::SlowDownDryWet), before);
    // No gesture at all reached the undo history.
    EXPECT_FALSE (fixture.undoManager().canUndo());

    ASSERT_GE (delegate.requests.size(), 1u);

    for (const auto& request : delegate.requests)
    {
        // Every request names exactly one parameter, by its caption and its pointer.
        ASSERT_EQ (request.size(), 1u);
        EXPECT_EQ (request[0].name, "DRY/WET");
        EXPECT_EQ (request[0].parameter, fixture.parameter (Index::SlowDownDryWet));
    }

    // A left click never asks.
    const auto requests = delegate.requests.size();
    // A left click on a new spot adds no request.
    window.click ({ 35.0f, 100.0f });
    EXPECT_EQ (delegate.requests.size(), requests);
}

//==============================================================================
TEST (SliderLiveValue, AControlWithoutDisplayValuesRepaintsNothingOnIdleRefreshes)
{
    ControlTestProcessor fixture;
    auto slider = buildSliderControl<SliderContainer> (fixture, Index::SlowDownDryWet, "Dry/Wet", ContainerType::slider);
    auto knob = buildSliderControl<KnobContainer> (fixture, Index::SlowDownFadeSize, "Fade", ContainerType::knob);

    for (auto* control : { slider.get(), static_cast<SliderContainer*> (knob.get()) })
    {
        // Bound controls take host changes on refresh, so they still need ticks without display
        // values.
        EXPECT_TRUE (control->needsRefresh()) << "a bound control takes its parameter's changes on refresh";
        control->setSize (80, 120);
        control->setVisible (true);
        RepaintCount repaints (*control);

        for (int tick = 0; tick < 5; ++tick)
            control->refresh();

        // Five refreshes with nothing changed ask for no repaint.
        EXPECT_EQ (repaints.get(), 0);
        // With no display value there is no live mark.
        EXPECT_FALSE (control->getSliderLookAndFeel().liveFlag);
    }
}

TEST (SliderLiveValue, AChangedDisplayValueIsShownAndRepaintedOnce)
{
    ControlTestProcessor fixture;
    auto progress = makeProgressParameter();
    SliderContainer slider (progress.get(), "Progress", {});
    slider.attachToState (fixture.state());
    slider.setSize (60, 160);
    slider.setVisible (true);
    // This parameter has a display index, so the slider needs ticks for the live value.
    EXPECT_TRUE (slider.needsRefresh());

    auto& value = displayValue (fixture, Index::SlowDownProgressBar);
    auto& flag = *fixture.processor.getKernel().getDisplayFlag (Index::SlowDownProgressBar);
    const auto& lookAndFeel = slider.getSliderLookAndFeel();
    RepaintCount repaints (slider);

    flag = 1;
    value = 0.4f;
    slider.refresh();
    // One repaint for the new value, which the look and feel now shows.
    EXPECT_EQ (repaints.get(), 1);
    EXPECT_TRUE (lookAndFeel.liveFlag);
    EXPECT_EQ (lookAndFeel.liveValue, 0.4f);

    slider.refresh();
    slider.refresh();
    // Unchanged refreshes repaint nothing more.
    EXPECT_EQ (repaints.get(), 1);

    // The flag byte decides whether the mark is drawn.
    flag = 0;
    // The value changes while the flag is cleared.
    value = 0.5f;
    slider.refresh();
    // A change of flag or value repaints once, and with the flag clear the mark is not drawn.
    EXPECT_EQ (repaints.get(), 2);
    EXPECT_FALSE (lookAndFeel.liveFlag);

    // Not a number: repainted on every tick, never drawn.
    flag = 1;
    // NaN never equals the value last read, so each of the two refreshes repaints: from 2 to 4.
    value = std::numeric_limits<float>::quiet_NaN();
    slider.refresh();
    slider.refresh();
    EXPECT_EQ (repaints.get(), 4);
    EXPECT_FALSE (lookAndFeel.liveFlag);
    // Painting with a NaN value still gives a valid image.
    EXPECT_TRUE (paintControl (slider).isValid());

    // With the live display off nothing is read.
    slider.setLiveDisplay (false);
    // Turned off, the slider reads nothing, so the new value asks for no repaint.
    value = 0.9f;
    slider.refresh();
    EXPECT_EQ (repaints.get(), 4);
}

TEST (SliderLiveValue, TheLiveMarkIsDrawnInTheDarkenedAccentUnlessGreyed)
{
    ScopedDesignUnits units (2.0f, 4.0f, 16.0f);
    ControlTestProcessor fixture;
    auto progress = makeProgressParameter();
    SliderContainer slider (progress.get(), "Progress", {});
    slider.attachToState (fixture.state());
    slider.setSize (60, 200);
    *fixture.processor.getKernel().getDisplayFlag (Index::SlowDownProgressBar) = 1;
    displayValue (fixture, Index::SlowDownProgressBar) = 0.8f;
    slider.refresh();

    const juce::Colour live (0xff005c7c); // each channel of the accent halved
    auto isLive = [&] (juce::Colour c) { return coloursNear (c, live, 3); };
    // More than 20 pixels near the darkened accent mean the live mark is drawn.
    EXPECT_GT (countPixels (paintControl (slider), isLive), 20);

    slider.setGreyedOut (true);
    // Greyed out, no pixel of the mark colour is drawn.
    EXPECT_EQ (countPixels (paintControl (slider), isLive), 0);
}

//==============================================================================
TEST (KnobLamp, APulseFadesThroughTheLevelsOfTheTableAndIsConsumed)
{
    ControlTestProcessor fixture;
    auto knob = buildSliderControl<KnobContainer> (fixture, Index::SlowDownFadeSize, "Fade", ContainerType::knob,
                                             { fixture.entry (Index::SlowDownProgressBar) });
    ASSERT_NE (knob, nullptr);
    // The lamp needs ticks even though the knob's own value has no display.
    EXPECT_TRUE (knob->needsRefresh()); // the lamp needs ticks even though the knob's own value has no display
    knob->setSize (90, 100);
    knob->setVisible (true);
    RepaintCount repaints (*knob);
    auto& activity = displayValue (fixture, Index::SlowDownProgressBar);

    knob->refresh();
    // A dark lamp with no pulse asks for nothing.
    EXPECT_EQ (repaints.get(), 0); // dark and no pulse: nothing to do

    activity = 1.0f;
    // The level after each of eight refreshes: a pulse of 1 falls to 0 on the eighth tick.
    const float levels[] = { 1.0f, 0.96f, 0.8899f, 0.7753f, 0.6075f, 0.3948f, 0.1596f, 0.0f };

    for (const auto expected : levels)
    {
        knob->refresh();
        EXPECT_NEAR (knob->getActivityLevel(), expected, 1.0e-4f);
        // Each refresh writes 0 back to the entry, so one pulse is taken only once.
        EXPECT_EQ (activity.load(), 0.0f); // the pulse was consumed
    }

    // One repaint per level, eight in all.
    EXPECT_EQ (repaints.get(), 8);
    knob->refresh();
    knob->refresh();
    EXPECT_EQ (repaints.get(), 8); // dark again: idle

    activity = 0.5f;
    knob->refresh();
    // A pulse below 1 sets the lamp straight to that level.
    EXPECT_EQ (knob->getActivityLevel(), 0.5f);

    activity = 1.0f; // a new pulse while fading restarts it
    knob->refresh();
    // A full pulse while the lamp is fading restarts it at full.
    EXPECT_EQ (knob->getActivityLevel(), 1.0f);

    EXPECT_EQ (KnobContainer::lampAlpha (1.0f), 255);
    // A dark lamp is still drawn at alpha 102, and a full one at 255, as the next test checks.
    EXPECT_EQ (KnobContainer::lampAlpha (0.0f), 102);
}

TEST (KnobLamp, TheLampSitsAtTheKnobsUpperRightAndGlowsWithItsLevel)
{
    ScopedDesignUnits units (2.0f, 4.0f, 16.0f); // caption 19.2
    ControlTestProcessor fixture;
    auto knob = buildSliderControl<KnobContainer> (fixture, Index::SlowDownFadeSize, "Fade", ContainerType::knob,
                                             { fixture.entry (Index::SlowDownProgressBar) });
    ASSERT_NE (knob, nullptr);
    knob->setSize (100, 120);
    // The knob square sits right under the 19.2 px caption.
    ASSERT_EQ (knob->getSlider().getBounds(), juce::Rectangle<int> (0, 19, 100, 100));

    // r = 50 - 8 = 42, s = 10.08: the lamp's centre is at (86.96, 32.04).
    const juce::Point<int> lamp (87, 32);
    // Before any pulse the lamp is drawn at the dark alpha of 102.
    EXPECT_TRUE (isAccentWithAlpha (paintControl (*knob).getPixelAt (lamp.x, lamp.y), 102));

    displayValue (fixture, Index::SlowDownProgressBar) = 1.0f;
    knob->refresh();
    const auto lit = paintControl (*knob);
    EXPECT_TRUE (isAccentWithAlpha (lit.getPixelAt (lamp.x, lamp.y), 255));
    // 8 px right of the centre is outside the lamp.
    EXPECT_EQ (lit.getPixelAt (lamp.x + 8, lamp.y).getAlpha(), 0);

    // A knob without a lamp draws none.
    auto plain = buildSliderControl<KnobContainer> (fixture, Index::SlowDownFadeSize, "Fade", ContainerType::knob);
    plain->setSize (100, 120);
    // Same spot, no lamp: nothing is drawn there.
    EXPECT_EQ (paintControl (*plain).getPixelAt (lamp.x, lamp.y).getAlpha(), 0);
}

//==============================================================================
TEST (SliderPixels, GreyingOutDimsTheBarTheRingAndTheCaption)
{
    ScopedDesignUnits units (2.0f, 4.0f, 16.0f);
    ControlTestProcessor fixture;
    auto slider = buildSliderControl<SliderContainer> (fixture, Index::SlowDownDryWet, "Dry/Wet", ContainerType::slider);
    auto knob = buildSliderControl<KnobContainer> (fixture, Index::SlowDownFadeSize, "Fade", ContainerType::knob);
    slider->setSize (60, 220);
    knob->setSize (100, 120);

    // At 100 % the bar fills the track; above its middle it is the full accent.
    const auto track = slider->getSlider().getBounds();
    // 10 px above the track's middle, where a full bar is drawn.
    const juce::Point<int> bar (track.getCentreX(), track.getY() + track.getHeight() / 2 - 10);
    EXPECT_TRUE (isAccentWithAlpha (paintControl (*slider).getPixelAt (bar.x, bar.y), 255));

    auto accentPixels = [] (const juce::Image& image, juce::uint8 alpha)
    { return countPixels (image, [alpha] (juce::Colour c) { return isAccentWithAlpha (c, alpha); }); };
    // A knob at its value shows more than 100 pixels of full accent.
    EXPECT_GT (accentPixels (paintControl (*knob), 255), 100);

    for (auto* control : { slider.get(), static_cast<SliderContainer*> (knob.get()) })
        control->setGreyedOut (true);

    // Greying keeps the accent but draws it at alpha 102.
    EXPECT_TRUE (isAccentWithAlpha (paintControl (*slider).getPixelAt (bar.x, bar.y), 102));
    const auto greyedKnob = paintControl (*knob);
    // No full-accent pixel is left on the greyed knob, while more than 50 remain at 0x66.
    EXPECT_EQ (accentPixels (greyedKnob, 255), 0);
    EXPECT_GT (accentPixels (greyedKnob, 0x66), 50);
    // The caption is greyed too: white at alpha 0x66.
    EXPECT_EQ (knob->getCaption().findColour (juce::Label::textColourId).getARGB(), 0x66ffffffu);

    // A new accent reaches the drawing at once.
    slider->setGreyedOut (false);
    slider->setAccentColour (juce::Colour (Palette::orange));
    // Ungreyed with a new accent, the next paint uses it with no refresh in between.
    EXPECT_TRUE (coloursNear (paintControl (*slider).getPixelAt (bar.x, bar.y), juce::Colour (Palette::orange), 3));
}

//==============================================================================
TEST (SliderThreads, AutomationAndDisplayValuesFromAnotherThreadReachTheControlsOnlyOnTheMessageThread)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor fixture;
    auto slider = buildSliderControl<SliderContainer> (fixture, Index::SlowDownDryWet, "Dry/Wet", ContainerType::slider);

    // A lamp takes each pulse it shows, so it must never share its entry with a control that
    // shows the value: the knob's lamp watches the progress entry of a second instance, and
    // the live slider the first one's.
    ControlTestProcessor lampFixture;
    // This knob's state and entries belong to the second instance, so its lamp can take pulses
    // freely.
    auto knob = buildSliderControl<KnobContainer> (lampFixture, Index::SlowDownFadeSize, "Fade", ContainerType::knob,
                                             { lampFixture.entry (Index::SlowDownProgressBar) });
    ASSERT_TRUE (knob->hasActivityLamp());
    auto progress = makeProgressParameter();
    SliderContainer live (progress.get(), "Progress", {});
    // The live slider reads the first instance's progress display value, which no lamp takes.
    live.attachToState (fixture.state());

    juce::Component editor;
    editor.setSize (300, 200);
    editor.setVisible (true);

    for (auto* control : { slider.get(), static_cast<SliderContainer*> (knob.get()), &live })
        editor.addAndMakeVisible (*control);

    slider->setBounds (0, 0, 70, 200);
    knob->setBounds (80, 0, 90, 100);
    live.setBounds (180, 0, 70, 200);
    // Counts repaints of the whole editor and notes the threads they come from.
    RepaintCount repaints (editor);

    auto& dryWet = fixture.hostParameter (Index::SlowDownDryWet);
    auto& fade = lampFixture.hostParameter (Index::SlowDownFadeSize);
    auto& display = displayValue (fixture, Index::SlowDownProgressBar);
    auto& pulse = displayValue (lampFixture, Index::SlowDownProgressBar);
    std::atomic<bool> finished { false };
    // 2001 writes of each value, i = 0…2000; the last one has x = 1.
    constexpr int steps = 2000;

    std::thread automation ([&]
                            {
                                for (int i = 0; i <= steps; ++i)
                                {
                                    const auto x = (float) i / (float) steps;
                                    // Host-style automation on this thread: dry/wet climbs to 1
                                    // while fade falls to 0.
                                    dryWet.setValueNotifyingHost (x);
                                    fade.setValueNotifyingHost (1.0f - x);
                                    // The display value and the pulse are plain atomic stores from
                                    // the same thread.
                                    display.store (x);
                                    pulse.store (x);
                                }

                                finished = true;
                            });

    // The message thread keeps refreshing every control and snapshotting the editor, which paints
    // it, until the automation ends.
    while (! finished)
    {
        for (auto* control : { slider.get(), static_cast<SliderContainer*> (knob.get()), &live })
            control->refresh();

        juce::ignoreUnused (editor.createComponentSnapshot (editor.getLocalBounds()));
    }

    automation.join();

    // One more refresh after the join picks up the last values.
    for (auto* control : { slider.get(), static_cast<SliderContainer*> (knob.get()), &live })
        control->refresh();

    // Every repaint was asked for on the message thread, never on the automation thread.
    EXPECT_FALSE (repaints.anyOffTheMessageThread());
    // Normalised 1 on dry/wet shows as 100, and normalised 0 on fade shows as the knob value 1.
    EXPECT_NEAR (slider->getSlider().getValue(), 100.0, 1.0e-3);
    EXPECT_NEAR (knob->getSlider().getValue(), 1.0, 1.0e-3);
    // The live slider shows the last display value, 1.
    EXPECT_EQ (live.getSliderLookAndFeel().liveValue, 1.0f);
    EXPECT_EQ (pulse.load(), 0.0f); // the lamp took the last pulse
}

//==============================================================================
TEST (Snapshots, SliderControls)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor fixture;

    juce::Component sheet;
    sheet.setSize (900, 500);
    std::vector<std::unique_ptr<SliderContainer>> controls;

    // Sets the accent and grey state, adds the control to the sheet, and keeps it in controls,
    // which owns it for as long as the sheet is painted.
    auto place = [&] (std::unique_ptr<SliderContainer> control, juce::Rectangle<int> bounds, juce::uint32 colour, bool greyed)
    {
        control->setAccentColour (juce::Colour (colour));
        control->setGreyedOut (greyed);
        control->setBounds (bounds);
        sheet.addAndMakeVisible (*control);
        controls.push_back (std::move (control));
    };

    auto slider = [&] (int index, const char* label, float value, juce::Rectangle<int> bounds, juce::uint32 colour, bool greyed)
    {
        auto control = buildSliderControl<SliderContainer> (fixture, index, label, ContainerType::slider);
        // Set without notifying the slider's listeners: only the drawn position is set.
        control->getSlider().setValue (value, juce::dontSendNotification);
        place (std::move (control), bounds, colour, greyed);
    };

    auto knob = [&] (int index, const char* label, float value, std::vector<std::string> options, juce::Rectangle<int> bounds,
                     juce::uint32 colour, bool greyed)
    {
        auto control = buildSliderControl<KnobContainer> (fixture, index, label, ContainerType::knob, {}, std::move (options));
        control->getSlider().setValue (value, juce::dontSendNotification);
        place (std::move (control), bounds, colour, greyed);
    };

    // Row 1: dry/wet sliders at 0, 30, 70 and 100 %, plain and greyed; a slider with a live mark.
    int x = 10;

    // Eight sliders 70 px wide, 80 px apart: four values plain, then the same four greyed.
    for (const bool greyed : { false, true })
        for (const float value : { 0.0f, 30.0f, 70.0f, 100.0f })
        {
            slider (Index::SlowDownDryWet, "Dry/Wet", value, { x, 10, 70, 220 }, Palette::orange, greyed);
            x += 80;
        }

    slider (Index::TimeStopSpeed, "Speed", 0.35f, { x, 10, 70, 220 }, Palette::green, false);
    x += 80;

    auto progress = makeProgressParameter();
    {
        auto live = std::make_unique<SliderContainer> (progress.get(), "Progress", std::vector<std::string>());
        live->attachToState (fixture.state());
        // A 0…1 range so both the value 0.3 and the live mark 0.75 can show.
        live->getSlider().setRange (0.0, 1.0);
        live->getSlider().setValue (0.3, juce::dontSendNotification);
        *fixture.processor.getKernel().getDisplayFlag (Index::SlowDownProgressBar) = 1;
        displayValue (fixture, Index::SlowDownProgressBar) = 0.75f;
        // This refresh reads the 0.75 before the lamp below consumes the same display value.
        live->refresh();
        place (std::move (live), { x, 10, 70, 220 }, Palette::purple, false);
    }

    // Row 2: knobs with values, labels, greyed, and a lit lamp.
    x = 10;
    // The first knob sits at x 10; each later one adds 100 to x in its own argument.
    knob (Index::SlowDownFadeSize, "Fade", 1.0f, {}, { x, 250, 90, 105 }, Palette::defaultAccent, false);
    knob (Index::SlowDownFadeSize, "Fade", 120.0f, {}, { x += 100, 250, 90, 105 }, Palette::defaultAccent, false);
    knob (Index::SequencerLength, "Length", 16.0f, {}, { x += 100, 250, 90, 105 }, Palette::purple, false);
    knob (Index::SequencerStepsPerBeat, "Resolution", 5.0f, { "1 bar", "1/2", "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32" },
          { x += 100, 250, 90, 105 }, Palette::purple, false);
    knob (Index::SequencerAmount, "Amount", 40.0f, {}, { x += 100, 250, 90, 105 }, Palette::purple, true);
    knob (Index::SequencerRandomness, "Randomness", 75.0f, {}, { x += 100, 250, 90, 105 }, Palette::purple, true);

    {
        auto lamp = buildSliderControl<KnobContainer> (fixture, Index::SlowDownFadeSize, "Fade", ContainerType::knob,
                                                 { fixture.entry (Index::SlowDownProgressBar) });
        // A full pulse on the entry the live slider already read, taken by the lamp's refresh.
        displayValue (fixture, Index::SlowDownProgressBar) = 1.0f;
        lamp->refresh();
        place (std::move (lamp), { x += 100, 250, 90, 105 }, Palette::coral, false);
    }

    // Row 3: waveform knobs with their decorations.
    x = 10;
    // Each word is passed as the knob's only option, the decoration word, with the index and value
    // to show.
    const std::tuple<const char*, int, float> decorations[] = {
        { "shape", Index::SequencerAmount, 0.0f },   { "shape", Index::SequencerAmount, 80.0f },
        { "warmth", Index::SequencerRandomness, 10.0f }, { "warmth", Index::SequencerRandomness, 90.0f },
        { "doublefilter", Index::TimeStopSpeed, 0.2f }, { "waveform", Index::TimeStopSpeed, 0.5f },
        { "waveform|sin|saw", Index::TimeStopSpeed, 0.5f },
    };

    for (const auto& [word, index, value] : decorations)
    {
        auto control = buildSliderControl<WaveformKnobContainer> (fixture, index, "Shape", ContainerType::waveformKnob, {}, { word });
        control->getSlider().setValue (value, juce::dontSendNotification);
        place (std::move (control), { x, 375, 90, 105 }, Palette::green, false);
        x += 100;
    }

    // The image is cleared, then filled with the background colour, so translucent parts draw on
    // the product's colour.
    juce::Image image (juce::Image::ARGB, sheet.getWidth(), sheet.getHeight(), true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (Palette::background));
        // Paints the sheet and every control on it into one image.
        sheet.paintEntireComponent (g, true);
    }

    saveSnapshot (image, "slider_controls");
    // Compared with the stored reference after it has been saved.
    EXPECT_TRUE (matchesReference (image, "slider_controls"));
}
