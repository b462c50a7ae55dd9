// Every control of the product's editor, pressed, dragged and released as a
// user does, watched as a host watches a plug-in: one change gesture (begin,
// values, end) per parameter the user gesture touches, none for any other
// parameter, and one undo step for the whole user gesture.

#include "HostGestureRecorder.h"
#include "ProductEditorTestSupport.h"

#include "ui/controls/CurveSequencerContainer.h"
#include "ui/controls/OnOffContainer.h"
#include "ui/controls/RadioContainer.h"

#include <functional>

using Index = TimeStretchParameterIndex;

namespace
{
/** A press, moves through the points (equal steps between them) and a release at the last one. */
void drag (HeadlessWindow& window, juce::Point<float> from, std::initializer_list<juce::Point<float>> through, int stepsEach = 4)
{
    // The press lands at from, and each point in through is reached in stepsEach equal moves from
    // the point before it. For example, from (0, 0) through {(0, 30)} with four steps gives drags
    // at y 7.5, 15, 22.5 and 30, then a release at (0, 30). An empty list gives a plain press and
    // release at from.
    window.press (from);
    auto last = from;

    for (const auto point : through)
    {
        // i starts at 1, so the previous point is not sent again, and i == stepsEach lands exactly
        // on the point. The next leg then starts from there.
        for (int i = 1; i <= stepsEach; ++i)
            window.drag (last + (point - last) * ((float) i / (float) stepsEach));

        last = point;
    }

    window.release (last);
}

/** A click on the radio button after the one that is on. */
void clickNextChoice (OpenProductEditor& open, int index)
{
    // A failed ASSERT_NE returns from this helper only, so the case goes on with no click.
    auto* radio = dynamic_cast<RadioContainer*> (open.editor->getControl (index));
    ASSERT_NE (radio, nullptr);
    // Values are compared after truncation to int, on both the parameter's side and each button's
    // side.
    const auto current = (int) open.processor.value (index);
    auto next = 0;

    // The loop runs to the end, so if several buttons match the current value, the one after the
    // last match is clicked. If none matches, next stays 0 and the first button is clicked. The
    // modulo wraps the last button round to the first: with three buttons and the third on, next
    // is 0.
    for (int i = 0; i < radio->getNumButtons(); ++i)
        if ((int) radio->getButtonValue (i) == current)
            next = (i + 1) % radio->getNumButtons();

    open.window.click (open.pointOf (radio->getButton (next)));
}

void clickSwitch (OpenProductEditor& open, int index)
{
    // A failed cast ends only this helper, and the case's gesture then does nothing.
    auto* onOff = dynamic_cast<OnOffContainer*> (open.editor->getControl (index));
    ASSERT_NE (onOff, nullptr);
    open.window.click (open.pointOf (onOff->getButton()));
}

/** A knob or slider pressed and dragged away from the end its parameter is nearer. */
void dragAway (OpenProductEditor& open, int index)
{
    // getValue is normalised to 0..1. Positive y is down the screen in JUCE, so a value above 0.5
    // (say 0.8) is dragged 30 px down, and one at or below 0.5 is dragged 30 px up. Either way the
    // drag moves the value instead of pressing it against an end.
    const auto centre = open.pointOf (index, 0.5f, 0.6f);
    const auto nearTop = open.processor.hostParameter (index).getValue() > 0.5f;
    drag (open.window, centre, { centre.translated (0.0f, nearTop ? 30.0f : -30.0f) });
}

juce::Point<float> gridPoint (OpenProductEditor& open, int step, float valueFraction)
{
    // The grid is reached through the Step01Value control because that index stands for the whole
    // sequencer container.
    auto* sequencer = dynamic_cast<CurveSequencerContainer*> (open.editor->getControl (Index::Step01Value));
    auto& grid = sequencer->getGrid();
    // This is one step column's width in pixels. For example, a 400 px grid showing 16 steps gives
    // 25 px columns.
    const auto width = (float) grid.getWidth() / (float) grid.getVisibleLength();
    const auto bottom = grid.getValueAreaBottom();
    // The x fraction is the centre of column step: step 2 in the example is 62.5 / 400. For y,
    // valueFraction 0 maps to the bottom of the value area and 1 to the top of the grid, so the
    // curve strip below the value area is never hit.
    return open.pointOf (grid, (((float) step + 0.5f) * width) / (float) grid.getWidth(),
                         (bottom * (1.0f - valueFraction)) / (float) grid.getHeight());
}

struct Case
{
    // Prefixes every failure message, so a report names the user gesture that broke.
    const char* what;
    // Passed to pageSelected before anything else; the sequencer cases use page 1.
    int page;
    std::function<void (OpenProductEditor&)> gesture;
    // Each listed index must show hostGestures begin/end pairs. Any other parameter the recorder
    // sees fails the case.
    std::vector<int> touched;
    std::vector<std::pair<int, float>> setUp = {}; ///< values the host sets first
    int hostGestures = 1;                          ///< per parameter touched
};
} // namespace

TEST (ControlGestures, EveryControlGivesOneHostGesturePerParameterAndOneUndoStepPerUserGesture)
{
    // Each entry is checked on a freshly opened editor, so no case inherits values or history from
    // the one before.
    const Case cases[] = {
        { "a drag on the slow-down dry/wet slider", 0, [] (auto& o) { dragAway (o, Index::SlowDownDryWet); }, { Index::SlowDownDryWet } },
        { "a drag on the time-stop speed slider", 0, [] (auto& o) { dragAway (o, Index::TimeStopSpeed); }, { Index::TimeStopSpeed } },
        { "a drag on the time-stop dry/wet slider", 0, [] (auto& o) { dragAway (o, Index::TimeStopDryWet); }, { Index::TimeStopDryWet } },
        { "a drag on the fade knob", 0, [] (auto& o) { dragAway (o, Index::SlowDownFadeSize); }, { Index::SlowDownFadeSize } },
        { "a double click on the fade knob", 0, [] (auto& o) { o.window.doubleClick (o.pointOf (Index::SlowDownFadeSize, 0.5f, 0.6f)); },
          { Index::SlowDownFadeSize }, { { Index::SlowDownFadeSize, 300.0f } } },
        // A linear slider jumps to the pointer at each press: the host sees both presses, the
        // history one step back to the value before the first.
        { "a double click on the slow-down dry/wet slider", 0, [] (auto& o) { o.window.doubleClick (o.pointOf (Index::SlowDownDryWet, 0.5f, 0.25f)); },
          { Index::SlowDownDryWet }, { { Index::SlowDownDryWet, 40.0f } }, 2 },
        { "a click on the quantise switch", 0, [] (auto& o) { clickSwitch (o, Index::SlowDownQuantize); }, { Index::SlowDownQuantize } },
        { "a click on the filter switch", 0, [] (auto& o) { clickSwitch (o, Index::SlowDownFilterOnOff); }, { Index::SlowDownFilterOnOff } },
        { "a click on the slow-down state switch", 0, [] (auto& o) { clickSwitch (o, Index::SlowDownOnOff); }, { Index::SlowDownOnOff } },
        { "a click on the hold switch", 0, [] (auto& o) { clickSwitch (o, Index::TriggerHold); }, { Index::TriggerHold } },
        { "a click on the time-stop state switch", 0, [] (auto& o) { clickSwitch (o, Index::TimeStopOnOff); }, { Index::TimeStopOnOff } },
        { "a click on a loop size", 0, [] (auto& o) { clickNextChoice (o, Index::SlowDownLoopSize); }, { Index::SlowDownLoopSize } },
        { "a click on a speed", 0, [] (auto& o) { clickNextChoice (o, Index::SlowDownFactor); }, { Index::SlowDownFactor } },
        { "a click on a ramp mode", 0, [] (auto& o) { clickNextChoice (o, Index::TriggerRampMode); }, { Index::TriggerRampMode } },
        { "a drag of the filter band's low end", 0,
          [] (auto& o) { drag (o.window, o.pointOf (Index::SlowDownLowFrequency, 0.01f, 0.7f), { o.pointOf (Index::SlowDownLowFrequency, 0.3f, 0.7f) }); },
          { Index::SlowDownLowFrequency } },
        { "a drag of the whole filter band", 0,
          [] (auto& o) { drag (o.window, o.pointOf (Index::SlowDownLowFrequency, 0.5f, 0.7f), { o.pointOf (Index::SlowDownLowFrequency, 0.6f, 0.7f) }); },
          { Index::SlowDownLowFrequency, Index::SlowDownHighFrequency },
          { { Index::SlowDownLowFrequency, 200.0f }, { Index::SlowDownHighFrequency, 5000.0f } } },
        { "a drag on the time-stop pad", 0,
          [] (auto& o)
          {
              drag (o.window, o.pointOf (Index::TriggerCurve, 0.3f, 0.7f),
                    { o.pointOf (Index::TriggerCurve, 0.5f, 0.5f), o.pointOf (Index::TriggerCurve, 0.7f, 0.3f), o.pointOf (Index::TriggerCurve, 0.6f, 0.4f) });
          },
          { Index::TriggerCurve, Index::TriggerDuration, Index::TriggerOnOff } },
        { "a stroke over three steps of the sequencer", 1,
          [] (auto& o) { drag (o.window, gridPoint (o, 0, 0.2f), { gridPoint (o, 1, 0.6f), gridPoint (o, 2, 0.8f), gridPoint (o, 1, 0.4f) }); },
          { Index::Step01Value, Index::Step02Value, Index::Step03Value } },
        { "a click in a step's curve strip", 1,
          [] (auto& o)
          {
              auto& grid = dynamic_cast<CurveSequencerContainer*> (o.editor->getControl (Index::Step01Value))->getGrid();
              const auto strip = 0.5f * (grid.getValueAreaBottom() + (float) grid.getHeight()) / (float) grid.getHeight();
              o.window.click (o.pointOf (grid, 0.5f / (float) grid.getVisibleLength(), strip));
          },
          { Index::Step01Curve } },
        { "a drag on the length knob", 1, [] (auto& o) { dragAway (o, Index::SequencerLength); }, { Index::SequencerLength } },
        { "a drag on the resolution knob", 1, [] (auto& o) { dragAway (o, Index::SequencerStepsPerBeat); }, { Index::SequencerStepsPerBeat } },
        { "a drag on the amount knob", 1, [] (auto& o) { dragAway (o, Index::SequencerAmount); }, { Index::SequencerAmount } },
        { "a drag on the randomness knob", 1, [] (auto& o) { dragAway (o, Index::SequencerRandomness); }, { Index::SequencerRandomness } },
        { "a drag on the sequencer's fade knob", 1, [] (auto& o) { dragAway (o, Index::SequencerFadeSize); }, { Index::SequencerFadeSize } },
        { "a click on the grid snap switch", 1, [] (auto& o) { clickSwitch (o, Index::SequencerSnap); }, { Index::SequencerSnap } },
        { "a click on the sequencer's state switch", 1, [] (auto& o) { clickSwitch (o, Index::SequencerOnOff); }, { Index::SequencerOnOff } },
        { "a drag on the sequencer's dry/wet slider", 1, [] (auto& o) { dragAway (o, Index::SequencerDryWet); }, { Index::SequencerDryWet } },
    };

    for (const auto& c : cases)
    {
        OpenProductEditor open;
        // The page is chosen before the set-up values are written, and before the snapshot and
        // recorder exist. That way the snapshot holds the set-up values as the starting point the
        // single undo must return to.
        open.editor->pageSelected (c.page);

        for (const auto& [index, value] : c.setUp)
            open.processor.setValue (index, value);

        open.tick (2);

        std::map<int, float> before;

        // The snapshot covers every ordered kernel parameter, not just the touched ones, so an
        // undo that disturbs an unrelated parameter is caught as well.
        for (auto* parameter : open.processor.processor.getKernel().getParameterList()->getOrderedParameters())
            before[parameter->getIndex()] = open.processor.value (parameter->getIndex());

        // The recorder is created only after set-up, so the counts below cover just the user
        // gesture and the tick after it.
        HostGestureRecorder host (open.processor.processor);
        c.gesture (open);
        open.tick();

        // For each touched parameter, it needs exactly c.hostGestures begin/end pairs and at least
        // one value sent inside a gesture. A begin/end with no value in between still fails.
        for (const auto index : c.touched)
        {
            auto& parameter = open.processor.hostParameter (index);
            const auto counts = host.get (parameter);
            EXPECT_TRUE (counts.isPairs (c.hostGestures)) << c.what << ", " << parameter.getParameterID() << ": " << describe (counts);
            EXPECT_GT (counts.valuesInGesture, 0) << c.what << ", " << parameter.getParameterID();
        }

        // This is the reverse check. Every parameter the recorder saw is matched by address
        // against the touched list's host parameters, so a stray gesture on any other parameter
        // fails the case.
        for (const auto& [parameterIndex, counts] : host.all())
        {
            auto* parameter = open.processor.processor.getParameters()[parameterIndex];
            const auto expected = std::any_of (c.touched.begin(), c.touched.end(), [&] (int index)
                                               { return &open.processor.hostParameter (index) == parameter; });
            EXPECT_TRUE (expected) << c.what << " also reached " << parameter->getName (64) << ": " << describe (counts);
        }

        // One undo step for the whole gesture; the trigger goes back to off and stays out of it.
        ASSERT_TRUE (open.processor.undoManager().undo()) << c.what;
        // Having nothing left to undo after one step proves the whole user gesture was recorded as
        // exactly one step.
        EXPECT_FALSE (open.processor.undoManager().canUndo()) << c.what;

        // Exact equality against the snapshot, so the undo must restore each value fully, not just
        // move it back partway.
        for (const auto& [index, value] : before)
            EXPECT_EQ (open.processor.value (index), value) << c.what << ", parameter " << index << " after the undo";
    }
}

// A double click undoes as one step with what its own presses did, and with nothing before it;
// a second press that drags is no double click, and it and what follows it have steps of their own.
TEST (ControlGestures, ADoubleClickIsOneStepWithItsOwnPressesOnly)
{
    // These are the same press points the first test uses for these two controls.
    const auto fade = [] (OpenProductEditor& o) { return o.pointOf (Index::SlowDownFadeSize, 0.5f, 0.6f); };
    const auto dryWet = [] (OpenProductEditor& o) { return o.pointOf (Index::SlowDownDryWet, 0.5f, 0.25f); };

    // A click a quarter down a linear slider, which jumps there, then at once a second press on
    // the thumb that drags it 40 pixels down: the click is one step, the drag another.
    const auto clickThenPressAndDrag = [] (int index)
    {
        // The returned gesture captures index by value, so one helper serves all four sliders.
        return [index] (OpenProductEditor& o)
        {
            const auto at = o.pointOf (index, 0.5f, 0.25f);
            o.window.press (at);
            o.window.press (at); // up and down again at once: the second press of a double click
            // The drag goes 40 px down from the quarter point, and the release lands where the
            // drag ended.
            o.window.drag (at.translated (0.0f, 40.0f));
            o.window.release (at.translated (0.0f, 40.0f));
        };
    };

    // These are the parameters whose values are compared around every undo; every case sets all
    // five before it starts.
    const std::vector<int> watched { Index::SlowDownFadeSize, Index::SlowDownDryWet, Index::TimeStopSpeed, Index::TimeStopDryWet,
                                     Index::SequencerDryWet };

    const struct
    {
        const char* what;
        std::function<void (OpenProductEditor&)> gestures;
        std::vector<int> undone; ///< the parameter each undo step takes back, newest first
        // Defaults to page 0; only the sequencer slider case passes 1.
        int page = 0;
    } cases[] = {
        { "a drag on the slider, then a double click on the knob",
          [&] (auto& o) { dragAway (o, Index::SlowDownDryWet); o.window.doubleClick (fade (o)); },
          { Index::SlowDownFadeSize, Index::SlowDownDryWet } },
        { "a drag on the knob, then a double click on the slider",
          [&] (auto& o) { dragAway (o, Index::SlowDownFadeSize); o.window.doubleClick (dryWet (o)); },
          { Index::SlowDownDryWet, Index::SlowDownFadeSize } },
        { "a click and a second press that drags the knob, a drag on the slider, a drag on the knob",
          [&] (auto& o)
          {
              const auto at = fade (o);
              o.window.press (at);
              o.window.press (at); // up and down again at once: the second press of a double click
              o.window.drag (at.translated (0.0f, -40.0f));
              o.window.release (at.translated (0.0f, -40.0f));
              dragAway (o, Index::SlowDownDryWet);
              dragAway (o, Index::SlowDownFadeSize);
          },
          { Index::SlowDownFadeSize, Index::SlowDownDryWet, Index::SlowDownFadeSize } },
        { "a click and a second press that drags the slow-down dry/wet slider", clickThenPressAndDrag (Index::SlowDownDryWet),
          { Index::SlowDownDryWet, Index::SlowDownDryWet } },
        { "a click and a second press that drags the time-stop speed slider", clickThenPressAndDrag (Index::TimeStopSpeed),
          { Index::TimeStopSpeed, Index::TimeStopSpeed } },
        { "a click and a second press that drags the time-stop dry/wet slider", clickThenPressAndDrag (Index::TimeStopDryWet),
          { Index::TimeStopDryWet, Index::TimeStopDryWet } },
        { "a click and a second press that drags the sequencer's dry/wet slider", clickThenPressAndDrag (Index::SequencerDryWet),
          { Index::SequencerDryWet, Index::SequencerDryWet }, 1 },
    };

    for (const auto& c : cases)
    {
        // Attaches the case's name to every failure in this iteration, including ones raised
        // inside the undo loop.
        SCOPED_TRACE (c.what);
        OpenProductEditor open;
        open.editor->pageSelected (c.page);
        open.processor.setValue (Index::SlowDownFadeSize, 300.0f);
        open.processor.setValue (Index::SlowDownDryWet, 40.0f);
        open.processor.setValue (Index::TimeStopSpeed, 0.4f);
        open.processor.setValue (Index::TimeStopDryWet, 40.0f);
        open.processor.setValue (Index::SequencerDryWet, 40.0f);
        open.tick (2);
        // Set-up is written first, then settle copies the state and clears the history. The first
        // undo can therefore only take back the case's own gestures.
        open.processor.settle();
        std::map<int, float> atStart;

        for (const auto index : watched)
            atStart[index] = open.processor.value (index);

        c.gestures (open);
        open.tick();

        // Walks the expected steps newest first. Each time it snapshots all watched values, undoes
        // once and ticks, then requires that only the named parameter moved.
        for (const auto index : c.undone)
        {
            std::map<int, float> before;

            for (const auto other : watched)
                before[other] = open.processor.value (other);

            // A missing step is reported once, and the loop stops rather than reading later steps.
            if (! open.processor.undoManager().undo())
            {
                ADD_FAILURE() << "no step left to take back parameter " << index;
                break;
            }

            open.tick();

            for (const auto& [other, value] : before)
            {
                if (other == index)
                {
                    // The step must change its own parameter; an empty undo step would fail here.
                    EXPECT_NE (open.processor.value (other), value) << "parameter " << other << " was taken back";
                }
                else
                {
                    EXPECT_EQ (open.processor.value (other), value) << "parameter " << other << " was left alone";
                }
            }
        }

        // Together with the loop above, this means the history held exactly as many steps as
        // undone lists. For example, the three-step case must leave nothing after three undos.
        EXPECT_FALSE (open.processor.undoManager().canUndo());

        // After all steps, each watched value must equal what was read just after settle.
        for (const auto& [index, value] : atStart)
            EXPECT_EQ (open.processor.value (index), value) << "parameter " << index << " back where it started";
    }
}
