/*
 * Drives the XY pad containers (plain, MIDI with a hold switch, time-stop and filter) through a
 * PadWindow with presses, drags, releases and clicks, then checks parameter values, view
 * positions, undo history and repaint counts. Most tests build a container from the processor's
 * parameters, attach it to the processor state and only then put it in a window. Many also call
 * refresh(), because a value arriving from the state moves the view at once, but painting and any
 * return to a rest position wait for the next refresh. The fixture turns fractions of the pad into
 * parameter values, so expectations are written as positions from 0 to 1. Later tests cover
 * layout, the builder's refusal of unsuitable entries, and the filter view's frequency mapping and
 * readout text.
 */
#include "PadTestSupport.h"

#include "engine/ParameterUI.h"
#include "ui/controls/FilterContainer.h"
#include "ui/controls/OnOffContainer.h"
#include "ui/controls/TimeStopXYControlContainer.h"
#include "ui/controls/XYControlView.h"
#include "ui/controls/XYMidiContainer.h"
#include "ui/framework/ContainerBuilder.h"
#include "ui/framework/ParameterWrite.h"
#include "ui/framework/UIContainerDelegate.h"

#include <functional>
#include <thread>
#include <vector>

using Index = TimeStretchParameterIndex;

namespace
{
using PlainPad = XYControlContainer<XYControlView>;

/** A pad on the product's processor: x the ramp curve (-1..1), y the ramp duration (0.05..2 s). */
struct PadTest : public ::testing::Test
{
    // The pad's two axes and its hold switch all use the trigger parameters; hold is written as 0
    // or 1 throughout.
    static constexpr int xIndex = Index::TriggerCurve;
    static constexpr int yIndex = Index::TriggerDuration;
    static constexpr int holdIndex = Index::TriggerHold;

    // Declared before the processor, so it is in place before any pad is built and is destroyed
    // after all of them.
    ScopedDesignUnits units { 330.0f, true };
    // Googletest makes a new fixture for each test, so parameter values and undo history never
    // carry over from one test to the next.
    ControlTestProcessor p;

    float xMinimum() { return p.parameter (xIndex)->getMinimum(); }
    float xMaximum() { return p.parameter (xIndex)->getMaximum(); }
    float yMinimum() { return p.parameter (yIndex)->getMinimum(); }
    float yMaximum() { return p.parameter (yIndex)->getMaximum(); }
    // Maps a position from 0 to 1 onto the parameter's range; with x from -1 to 1, xAt (0.25f) =
    // -1 + 0.25 * 2 = -0.5, and yAt (0.5f) = 0.05 + 0.5 * 1.95 = 1.025.
    float xAt (float position) { return xMinimum() + position * (xMaximum() - xMinimum()); }
    float yAt (float position) { return yMinimum() + position * (yMaximum() - yMinimum()); }

    /** A point of the pad given as fractions of its size from its top left corner, in window coordinates. */
    template <typename Container>
    static juce::Point<float> at (Container& pad, float fx, float fy)
    {
        // Fractions are taken over the view's bounds, not the container's, so 0..1 spans only the
        // drawing area; values below 0 or above 1 give points outside it, which the beyond-corner
        // cases rely on.
        const auto bounds = pad.getView().getBounds().toFloat();
        return { bounds.getX() + fx * bounds.getWidth(), bounds.getY() + fy * bounds.getHeight() };
    }
};
} // namespace

//==============================================================================
TEST_F (PadTest, APointerAtACornerOrBeyondSetsBothParametersToTheRangeEnds)
{
    struct Case
    {
        float fx, fy;           // where the pointer goes, as fractions of the pad from its top left
        // Expected normalised view positions; the expected parameter values are derived from them
        // with xAt and yAt.
        float xPosition, yPosition;
    };

    // The fractions count down from the top while y positions count up from the bottom, so fy = 1
    // gives y position 0 and fy = 0.75 gives 0.25; points past a corner must clamp to the same
    // ends as the corner.
    const Case cases[] = {
        { 0.0f, 1.0f, 0.0f, 0.0f },     // bottom left corner
        { -0.5f, 1.5f, 0.0f, 0.0f },    // beyond it
        { 1.0f, 0.0f, 1.0f, 1.0f },     // top right corner
        { 2.0f, -1.0f, 1.0f, 1.0f },    // beyond it
        { 0.5f, 0.5f, 0.5f, 0.5f },     // the middle
        { 0.25f, 0.75f, 0.25f, 0.25f }, // y grows upwards
    };

    PlainPad pad (p.parameter (xIndex), p.parameter (yIndex), "Pad");
    pad.attachToState (p.state());
    PadWindow window (pad, 200, 160);

    for (const auto& c : cases)
    {
        // Each case starts with a press at the middle and then drags, so the values checked come
        // from the drag; the release at the end closes the gesture before the next case presses
        // again.
        window.press (at (pad, 0.5f, 0.5f));
        window.drag (at (pad, c.fx, c.fy));

        // Parameter values are compared with a looser tolerance than the view positions, since
        // they are scaled by the range width.
        EXPECT_NEAR (p.value (xIndex), xAt (c.xPosition), 1.0e-4f) << c.fx << ", " << c.fy;
        EXPECT_NEAR (p.value (yIndex), yAt (c.yPosition), 1.0e-4f) << c.fx << ", " << c.fy;
        EXPECT_NEAR (pad.getView().getXPosition(), c.xPosition, 1.0e-5f);
        EXPECT_NEAR (pad.getView().getYPosition(), c.yPosition, 1.0e-5f);

        window.release (at (pad, c.fx, c.fy));
    }
}

TEST_F (PadTest, ReleasingReturnsThePlainPadToTheMinimumsAndTheMidiPadToTheMidpointsUnlessItHolds)
{
    struct Row
    {
        const char* pad;
        float holdValue;
        float xPosition, yPosition; // after the release
    };

    // Every row presses and releases at (0.9, 0.2), which is x position 0.9 and, with y counted
    // upwards, y position 0.8; only the holding MIDI pad keeps that point.
    const Row rows[] = {
        { "plain", 0.0f, 0.0f, 0.0f },
        { "midi", 0.0f, 0.5f, 0.5f },
        { "midi", 1.0f, 0.9f, 0.8f }, // holding: where the pointer left it
    };

    for (const auto& row : rows)
    {
        // Hold is written before the pad is built, so the MIDI pad finds it at the refresh below
        // rather than as a change during the gesture.
        p.setValue (holdIndex, row.holdValue);
        // Both kinds are held through the UIContainer base so the rest of the loop treats them
        // alike; the typed view pointer is taken before the unique pointer is moved.
        std::unique_ptr<UIContainer> pad;
        XYControlView* view = nullptr;

        if (juce::String (row.pad) == "plain")
        {
            auto plain = std::make_unique<PlainPad> (p.parameter (xIndex), p.parameter (yIndex), "Pad");
            view = &plain->getView();
            pad = std::move (plain);
        }
        else
        {
            auto midi = std::make_unique<XYMidiContainer> (p.parameter (xIndex), p.parameter (yIndex), p.parameter (holdIndex), "Pad");
            view = &midi->getView();
            pad = std::move (midi);
        }

        pad->attachToState (p.state());
        // Refreshing before the gesture lets the MIDI pad apply the hold value it found when it
        // attached.
        pad->refresh();
        PadWindow window (*pad, 200, 160);
        // The same point at (pad, 0.9f, 0.2f) would give, computed from the kept view pointer
        // because the pad is held only through its base type.
        const auto bounds = view->getBounds().toFloat();
        const juce::Point<float> target (bounds.getX() + 0.9f * bounds.getWidth(), bounds.getY() + 0.2f * bounds.getHeight());

        // A press with no drag is enough to set both parameters; the release alone decides whether
        // they return.
        window.press (target);
        window.release (target);

        EXPECT_NEAR (p.value (xIndex), xAt (row.xPosition), 1.0e-4f) << row.pad << " hold " << row.holdValue;
        EXPECT_NEAR (p.value (yIndex), yAt (row.yPosition), 1.0e-4f) << row.pad << " hold " << row.holdValue;
        // After the release the view is never left pressed, whether or not the pad holds.
        EXPECT_FALSE (view->isPressed());
    }
}

TEST_F (PadTest, OnePressDragAndReleaseIsOneUndoStepThatRestoresBothParameters)
{
    // A pad that holds, so that each gesture ends where its pointer left it.
    p.setValue (holdIndex, 1.0f);
    // Starting values inside both ranges that no pad position in this test produces, so the last
    // undo can be told apart from any gesture's end.
    p.setValue (xIndex, 0.3f);
    p.setValue (yIndex, 1.2f);
    // Hold and the starting values are set and the history cleared before the pad exists, so the
    // history holds only the two gestures below.
    p.state().copyState();
    p.undoManager().clearUndoHistory();

    XYMidiContainer pad (p.parameter (xIndex), p.parameter (yIndex), p.parameter (holdIndex), "Pad");
    pad.attachToState (p.state());
    PadWindow window (pad, 200, 160);

    window.press (at (pad, 0.2f, 0.2f));
    window.drag (at (pad, 0.6f, 0.4f));
    window.release (at (pad, 0.6f, 0.4f));

    window.press (at (pad, 0.8f, 0.1f));
    window.drag (at (pad, 0.9f, 0.2f));
    window.drag (at (pad, 0.7f, 0.3f));
    window.release (at (pad, 0.7f, 0.3f));
    // The second gesture ended at x position 0.7 because hold keeps the point where the pointer
    // was released.
    ASSERT_NEAR (p.value (xIndex), xAt (0.7f), 1.0e-3f);

    // One undo takes back the whole second gesture, its press and both drags, leaving the first
    // gesture's end at (0.6, 0.4), that is y position 0.6.
    ASSERT_TRUE (p.undoManager().undo());
    EXPECT_NEAR (p.value (xIndex), xAt (0.6f), 1.0e-3f);
    EXPECT_NEAR (p.value (yIndex), yAt (0.6f), 1.0e-3f);

    ASSERT_TRUE (p.undoManager().undo());
    EXPECT_NEAR (p.value (xIndex), 0.3f, 1.0e-4f);
    EXPECT_NEAR (p.value (yIndex), 1.2f, 1.0e-4f);
    // Two undos empty the history, so each gesture, with both of its parameters, is exactly one
    // step.
    EXPECT_FALSE (p.undoManager().canUndo());
}

TEST_F (PadTest, UndoingAPlainPadGestureTakesBackTheReturnToTheMinimumsToo)
{
    // Starting values that differ from the minimums, so the undo below can be seen to take back
    // the return as well.
    p.setValue (xIndex, 0.3f);
    p.setValue (yIndex, 1.2f);
    p.state().copyState();
    p.undoManager().clearUndoHistory();

    PlainPad pad (p.parameter (xIndex), p.parameter (yIndex), "Pad");
    pad.attachToState (p.state());
    PadWindow window (pad, 200, 160);

    window.press (at (pad, 0.2f, 0.2f));
    window.drag (at (pad, 0.6f, 0.4f));
    window.release (at (pad, 0.6f, 0.4f));
    // On release the plain pad has written its minimums as part of the gesture.
    ASSERT_NEAR (p.value (xIndex), xMinimum(), 1.0e-4f);

    // A single undo reaches the starting values, so the return to the minimums was recorded in the
    // same step as the press and drag.
    ASSERT_TRUE (p.undoManager().undo());
    EXPECT_NEAR (p.value (xIndex), 0.3f, 1.0e-4f);
    EXPECT_NEAR (p.value (yIndex), 1.2f, 1.0e-4f);
    EXPECT_FALSE (p.undoManager().canUndo());
}

TEST_F (PadTest, ARightClickAsksToEditXThenYAndWritesNothing)
{
    RecordingDelegate delegate;
    // The time-stop pad takes the on/off parameter as its third parameter; only x and y are
    // offered for editing.
    TimeStopXYControlContainer pad (p.parameter (xIndex), p.parameter (yIndex), p.parameter (Index::TriggerOnOff), "Trigger");
    pad.setDelegate (&delegate);
    pad.attachToState (p.state());
    PadWindow window (pad, 200, 160);
    // Watches the three parameters by state name, so any write from a right click would be
    // recorded.
    ChangeRecorder recorder (p.state(), { "TriggerCurve", "TriggerDuration", "TriggerOnOff" });

    window.rightClick (at (pad, 0.7f, 0.7f)); // on the pad
    // A point near the top of the 160 pixel high window, in the caption above the view.
    window.rightClick ({ 100.0f, 2.0f });      // on the caption

    // One edit request for each right click, whether on the pad or on its caption.
    ASSERT_EQ (delegate.requests.size(), 2u);

    for (const auto& request : delegate.requests)
    {
        // Each request lists x first and then y, under upper-case display names and with the same
        // parameter objects the pad was built from.
        ASSERT_EQ (request.size(), 2u);
        EXPECT_EQ (request[0].name, "TRIGGER CURVE");
        EXPECT_EQ (request[0].parameter, p.parameter (xIndex));
        EXPECT_EQ (request[1].name, "TRIGGER DURATION");
        EXPECT_EQ (request[1].parameter, p.parameter (yIndex));
    }

    // A right click only asks for the edit; no parameter is written and the view is not left
    // pressed.
    EXPECT_TRUE (recorder.changes.empty());
    EXPECT_FALSE (pad.getView().isPressed());
}

TEST_F (PadTest, SwitchingHoldOffWhileAwayFromTheCentreReturnsThePadAtTheNextRefresh)
{
    p.setValue (holdIndex, 1.0f);
    XYMidiContainer pad (p.parameter (xIndex), p.parameter (yIndex), p.parameter (holdIndex), "Pad");
    pad.attachToState (p.state());
    pad.refresh();
    PadWindow window (pad, 200, 160);

    // With hold on, pressing and releasing at (0.1, 0.1) leaves x at position 0.1.
    window.press (at (pad, 0.1f, 0.1f));
    window.release (at (pad, 0.1f, 0.1f));
    ASSERT_NEAR (p.value (xIndex), xAt (0.1f), 1.0e-3f);

    // Hold going off from the state only marks a return as pending; nothing is written where the
    // value arrived.
    p.setValue (holdIndex, 0.0f);
    EXPECT_TRUE (pad.isReleasePending());
    EXPECT_NEAR (p.value (xIndex), xAt (0.1f), 1.0e-3f); // nothing written where hold went off

    // The next refresh carries out the pending return, writing both midpoints and moving the view
    // to 0.5.
    pad.refresh();
    EXPECT_FALSE (pad.isReleasePending());
    EXPECT_NEAR (p.value (xIndex), xAt (0.5f), 1.0e-4f);
    EXPECT_NEAR (p.value (yIndex), yAt (0.5f), 1.0e-4f);
    EXPECT_NEAR (pad.getView().getXPosition(), 0.5f, 1.0e-5f);

    // Off and on again before the tick: the pad stays where it is.
    window.press (at (pad, 0.1f, 0.1f));
    // Hold comes on while the button is still down, so the release that follows keeps the point.
    p.setValue (holdIndex, 1.0f);
    window.release (at (pad, 0.1f, 0.1f));
    // Off and back on before any refresh: the second change withdraws the pending return, so the
    // refresh below writes nothing.
    p.setValue (holdIndex, 0.0f);
    p.setValue (holdIndex, 1.0f);
    pad.refresh();
    EXPECT_NEAR (p.value (xIndex), xAt (0.1f), 1.0e-3f);
}

TEST_F (PadTest, ClickingItsHoldSwitchOffReturnsThePadAndUndoesAsOneStep)
{
    p.setValue (holdIndex, 1.0f);
    XYMidiContainer pad (p.parameter (xIndex), p.parameter (yIndex), p.parameter (holdIndex), "Pad");
    pad.attachToState (p.state());
    PadWindow window (pad, 200, 160);
    // The refresh applies the hold value set before the pad was built, so the switch shows on
    // before the gesture.
    pad.refresh();

    window.press (at (pad, 0.1f, 0.1f));
    window.release (at (pad, 0.1f, 0.1f));

    // The pad has a hold switch only because it was built with a hold parameter.
    auto* holdSwitch = pad.getHoldSwitch();
    ASSERT_NE (holdSwitch, nullptr);
    EXPECT_TRUE (holdSwitch->getButton().getToggleState());
    window.click (holdSwitch->getBounds().getCentre().toFloat());
    // The click writes hold at once; the return to the centre still waits for the refresh below.
    ASSERT_EQ (p.value (holdIndex), 0.0f);
    pad.refresh();

    EXPECT_FALSE (holdSwitch->getButton().getToggleState());
    EXPECT_NEAR (p.value (xIndex), xAt (0.5f), 1.0e-4f);

    // One undo brings back hold and the held point (0.1, 0.9 from the top as y position 0.9), so
    // the click and the return it caused form a single step.
    ASSERT_TRUE (p.undoManager().undo());
    EXPECT_EQ (p.value (holdIndex), 1.0f);
    EXPECT_NEAR (p.value (xIndex), xAt (0.1f), 1.0e-3f);
    EXPECT_NEAR (p.value (yIndex), yAt (0.9f), 1.0e-3f);
}

// Hold may go off by the user's click on its switch, by the host, or by an undo or a redo. The pad's
// return to the centre is the user's only in the first case; otherwise the host sees it and the
// history does not: no step is added or changed, and a redo waiting stays.
TEST_F (PadTest, TheReturnToTheCentreEntersTheHistoryOnlyWhenTheUserSwitchedHoldOff)
{
    using Act = std::function<void (ControlTestProcessor&, XYMidiContainer&, PadWindow&)>;

    // Each act is one thing that can happen to a pad that starts holding; the cases below chain
    // them.
    const Act pressAway = [] (ControlTestProcessor&, XYMidiContainer& pad, PadWindow& window)
    {
        // A gesture at (0.1, 0.1) with hold on, which leaves the pad away from the centre and adds
        // one history step.
        window.press (at (pad, 0.1f, 0.1f));
        window.release (at (pad, 0.1f, 0.1f));
        pad.refresh();
    };
    const Act clickHold = [] (ControlTestProcessor&, XYMidiContainer& pad, PadWindow& window)
    {
        // The user's click on the hold switch, which, with hold on, switches it off.
        window.click (pad.getHoldSwitch()->getBounds().getCentre().toFloat());
        pad.refresh();
    };
    // A write straight to the value, as the host would make it, with no gesture around it.
    const Act hostHoldOff = [] (ControlTestProcessor& q, XYMidiContainer&, PadWindow&) { q.setValue (holdIndex, 0.0f); };
    const Act typedHoldOff = [] (ControlTestProcessor& q, XYMidiContainer&, PadWindow&)
    {
        // What the control-value editor does with a typed 0.
        ParameterWrite::assignAsGesture (q.state(), q.hostParameter (holdIndex), 0.0f);
    };
    const Act hostHoldOffWhileTheUserHoldsTheSwitch = [] (ControlTestProcessor& q, XYMidiContainer& pad, PadWindow& window)
    {
        // The switch's button is held down while the host's write arrives from another thread;
        // joining before the refresh makes sure the write has finished.
        const auto onSwitch = pad.getHoldSwitch()->getBounds().getCentre().toFloat();
        window.press (onSwitch);
        std::thread ([&q] { q.setValue (holdIndex, 0.0f); }).join();
        pad.refresh();
        // Dragging 60 pixels up and releasing there leaves the button without a click on it, so
        // hold stays as the host set it.
        window.drag (onSwitch + juce::Point<float> (0.0f, -60.0f));
        window.release (onSwitch + juce::Point<float> (0.0f, -60.0f));
    };
    const Act hostHoldOn = [] (ControlTestProcessor& q, XYMidiContainer& pad, PadWindow&)
    {
        // Used only to put each case in a known starting state, before the case's own acts.
        q.setValue (holdIndex, 1.0f);
        pad.refresh();
        q.settle();
    };
    const Act undo = [] (ControlTestProcessor& q, XYMidiContainer& pad, PadWindow&)
    {
        // An assertion inside the lambda returns from the lambda only, so a failed undo is
        // reported and the case goes on.
        ASSERT_TRUE (q.undoManager().undo());
        pad.refresh();
    };
    const Act redo = [] (ControlTestProcessor& q, XYMidiContainer& pad, PadWindow&)
    {
        ASSERT_TRUE (q.undoManager().redo());
        pad.refresh();
    };

    // For example, "the user's click, after a press" leaves 2 steps, the press and the click that
    // carries the return, while "the host, after a press" leaves only the press; with the press
    // undone, a host write must not clear the waiting redo.
    const struct
    {
        const char* what;
        std::vector<Act> acts; ///< the pad starts holding, the history empty
        int steps;             ///< what the history holds afterwards: the user's press and click
        bool redoable;
    } cases[] = {
        { "the user's click, after a press", { pressAway, clickHold }, 2, false },
        { "the host, after a press", { pressAway, hostHoldOff }, 1, false },
        { "the host, with the press undone and its redo waiting", { pressAway, undo, hostHoldOff }, 0, true },
        { "the host, while the user's button is down on the switch", { pressAway, undo, hostHoldOffWhileTheUserHoldsTheSwitch }, 0, true },
        { "the user's typed value, after a press", { pressAway, typedHoldOff }, 2, false },
        { "an undo of the click that switched hold on", { hostHoldOff, clickHold, pressAway, undo, undo }, 0, true },
        { "a redo of the user's click", { pressAway, clickHold, undo, redo }, 2, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new processor and pad for each case, so no history or pending return carries over.
        ControlTestProcessor q;
        q.setValue (holdIndex, 1.0f);
        XYMidiContainer pad (q.parameter (xIndex), q.parameter (yIndex), q.parameter (holdIndex), "Pad");
        pad.attachToState (q.state());
        PadWindow window (pad, 200, 160);
        // Each case starts with hold on and the pad refreshed.
        hostHoldOn (q, pad, window);

        for (const auto& act : c.acts)
        {
            act (q, pad, window);
            // A refresh after every act, so any pending return is carried out before the next act.
            pad.refresh();
        }

        // Every case ends with hold off and the pad back at the centre.
        ASSERT_EQ (q.value (holdIndex), 0.0f);
        // The midpoint of x, computed here from this case's processor because the fixture's
        // helpers read p, not q.
        const auto xRest = q.parameter (xIndex)->getMinimum() + 0.5f * (q.parameter (xIndex)->getMaximum() - q.parameter (xIndex)->getMinimum());
        EXPECT_NEAR (q.value (xIndex), xRest, 1.0e-4f) << "the pad is back at the centre";
        EXPECT_EQ (q.undoManager().canRedo(), c.redoable);

        int steps = 0;

        // Counts how many undos succeed; the cap of 10 stops the loop even if undo kept
        // succeeding.
        while (steps < 10 && q.undoManager().undo())
            ++steps;

        EXPECT_EQ (steps, c.steps);

        // Undone to where the user started; hold as the host last left it, or on again when the
        // user's click switched it off.
        if (c.steps > 0)
        {
            EXPECT_NEAR (q.value (xIndex), xRest, 1.0e-4f);
        }

        // Hold is back on only when the user's click, and so two steps, was undone; otherwise it
        // stays as the host left it.
        EXPECT_EQ (q.value (holdIndex), c.steps == 2 ? 1.0f : 0.0f);
    }
}

TEST_F (PadTest, AMidiPadOpenedWithHoldOffStartsAtTheCentre)
{
    // The pad is built holding; finding hold off when it attaches is hold going off.
    p.setValue (holdIndex, 0.0f);
    // A value away from the centre, so the return at refresh can be seen.
    p.setValue (xIndex, 0.8f);
    XYMidiContainer pad (p.parameter (xIndex), p.parameter (yIndex), p.parameter (holdIndex), "Pad");
    pad.attachToState (p.state());
    // Attaching alone writes nothing; the return waits for the refresh, as any change of hold from
    // the state does.
    EXPECT_NEAR (p.value (xIndex), 0.8f, 1.0e-4f);

    pad.refresh();
    EXPECT_NEAR (p.value (xIndex), xAt (0.5f), 1.0e-4f);

    // Without a hold parameter the pad holds.
    p.setValue (xIndex, 0.8f);
    // Built without a hold parameter: the pad holds, has no switch and so never returns on
    // refresh.
    XYMidiContainer withoutHold (p.parameter (xIndex), p.parameter (yIndex), "Pad");
    withoutHold.attachToState (p.state());
    withoutHold.refresh();
    EXPECT_TRUE (withoutHold.getView().isHoldOn());
    EXPECT_EQ (withoutHold.getHoldSwitch(), nullptr);
    EXPECT_NEAR (p.value (xIndex), 0.8f, 1.0e-4f);
}

TEST_F (PadTest, OnlyItsOwnParametersReachThePadAndMoveItAtTheNextRefresh)
{
    PlainPad pad (p.parameter (xIndex), p.parameter (yIndex), "Pad");
    pad.attachToState (p.state());
    PadWindow window (pad, 200, 160);
    pad.refresh();
    window.resetRepaintCount();

    // A parameter the pad does not use: it marks no repaint, and the refresh below draws nothing.
    p.setValue (Index::SlowDownDryWet, 30.0f);
    EXPECT_FALSE (pad.getView().isRepaintPending());
    pad.refresh();
    EXPECT_EQ (window.getRepaintCount(), 0);

    p.setValue (xIndex, 0.5f);
    // x = 0.5 on the range -1 to 1 is position (0.5 + 1) / 2 = 0.75, applied to the view as soon
    // as the value arrives.
    EXPECT_NEAR (pad.getView().getXPosition(), 0.75f, 1.0e-5f);
    EXPECT_EQ (window.getRepaintCount(), 0); // nothing drawn where the value arrived
    pad.refresh();
    // Only the refresh turns the new position into a repaint.
    EXPECT_GT (window.getRepaintCount(), 0);
}

TEST_F (PadTest, AnIdlePadRepaintsNothingOnRefresh)
{
    auto* x = p.entry (xIndex);
    auto* y = p.entry (yIndex);
    ContainerBuilder builder;

    for (const int code : { ContainerType::xyControl, ContainerType::timeStopXYControl, ContainerType::xyMidi, ContainerType::filter })
    {
        // Each pad kind is given y and the on/off entry as extras; the kinds that need one extra
        // are built from the same list.
        auto pad = builder.build (x, "Pad", code, { y, p.entry (Index::TriggerOnOff) }, {}, {});
        ASSERT_NE (pad, nullptr) << code;
        pad->attachToState (p.state());
        PadWindow window (*pad, 200, 160);
        pad->refresh();
        // The repaint count is reset after the first refresh, so only the five idle refreshes
        // below are counted.
        window.resetRepaintCount();

        for (int tick = 0; tick < 5; ++tick)
            pad->refresh();

        EXPECT_EQ (window.getRepaintCount(), 0) << code;
    }
}

//==============================================================================
TEST_F (PadTest, ThePadFillsTheAreaBelowTheCaptionAndTheHoldSwitchItsBottomRightCorner)
{
    XYMidiContainer pad (p.parameter (xIndex), p.parameter (yIndex), p.parameter (holdIndex), "Pad");
    pad.setBounds (0, 0, 200, 160);

    const auto margin = getUnitMargin();
    const auto caption = pad.getCaptionHeight();
    // The view is inset by one margin at each side, starts one margin below a caption that itself
    // starts one margin down, and leaves one margin at the bottom; with margin 4 and caption 20 it
    // would be (4, 28, 192, 116).
    EXPECT_EQ (pad.getView().getBounds(), juce::Rectangle<int> ((int) margin, (int) (caption + 2.0f * margin),
                                                                 (int) (200.0f - 2.0f * margin),
                                                                 (int) (160.0f - 4.0f * margin - caption)));

    auto* holdSwitch = pad.getHoldSwitch();
    ASSERT_NE (holdSwitch, nullptr);
    // a and c are the view's width and height; the switch is a tenth of a wide and 0.15 of c high,
    // with its right and bottom edges on the view's. With a = 192 and c = 116 it would be 19 by 17
    // pixels, truncated by the int casts.
    const auto a = 200.0f - 2.0f * margin;
    const auto c = 160.0f - caption - 4.0f * margin;
    EXPECT_EQ (holdSwitch->getBounds(), juce::Rectangle<int> ((int) (a + margin - 0.1f * a), (int) (c + 2.0f * margin + caption - 0.15f * c),
                                                              (int) (0.1f * a), (int) (0.15f * c)));
    EXPECT_FALSE (holdSwitch->isCaptionShown());
    EXPECT_EQ (holdSwitch->getButtonLookAndFeel().onText, "HOLD");
    EXPECT_EQ (holdSwitch->getButtonLookAndFeel().offText, "HOLD");

    // With every margin switched off the view fills the whole area below the caption.
    pad.setMarginSwitches (false, false, false, false);
    pad.resized();
    EXPECT_EQ (pad.getView().getBounds(), juce::Rectangle<int> (0, (int) caption, 200, (int) (160.0f - caption)));
}

//==============================================================================
TEST_F (PadTest, TheBuilderMakesEachPadAndNothingFromEntriesThatAreNotHostParameters)
{
    auto* x = p.entry (xIndex);
    auto* y = p.entry (yIndex);
    auto* hold = p.entry (holdIndex);
    auto* display = p.entry (Index::SlowDownProgressBar);
    // The display entry is a ParameterUI, so the refusals below come from its being display-only
    // and not from its type.
    ASSERT_NE (dynamic_cast<ParameterUI*> (display), nullptr);
    ContainerBuilder builder;

    auto plain = builder.build (x, "Pad", ContainerType::xyControl, { y }, {}, {});
    ASSERT_NE (dynamic_cast<PlainPad*> (plain.get()), nullptr);
    EXPECT_EQ (plain->getParameter(), x);
    // The builder upper-cases the name it is given.
    EXPECT_EQ (plain->getName(), "PAD");
    EXPECT_TRUE (plain->needsRefresh());

    // The time-stop pad needs two extras, y and the on/off entry.
    auto timeStop = builder.build (x, "Trigger", ContainerType::timeStopXYControl, { y, p.entry (Index::TriggerOnOff) }, {}, {});
    ASSERT_NE (dynamic_cast<TimeStopXYControlContainer*> (timeStop.get()), nullptr);

    auto midiWithoutHold = builder.build (x, "Pad", ContainerType::xyMidi, { y }, {}, {});
    ASSERT_NE (dynamic_cast<XYMidiContainer*> (midiWithoutHold.get()), nullptr);
    // An xyMidi pad built with only y has no hold switch.
    EXPECT_EQ (dynamic_cast<XYMidiContainer&> (*midiWithoutHold).getHoldSwitch(), nullptr);

    auto midi = builder.build (x, "Pad", ContainerType::xyMidi, { y, hold }, {}, {});
    ASSERT_NE (dynamic_cast<XYMidiContainer*> (midi.get()), nullptr);
    EXPECT_TRUE (midi->needsRefresh());

    auto filter = builder.build (x, "Filter", ContainerType::filter, { y }, {}, {});
    ASSERT_NE (dynamic_cast<FilterContainer*> (filter.get()), nullptr);

    // Too few extra parameters, or a display-only entry in any place, builds nothing.
    for (const int code : { ContainerType::xyControl, ContainerType::xyMidi, ContainerType::filter })
    {
        EXPECT_EQ (builder.build (x, "Pad", code, {}, {}, {}), nullptr) << code;
        EXPECT_EQ (builder.build (display, "Pad", code, { y }, {}, {}), nullptr) << code;
        EXPECT_EQ (builder.build (x, "Pad", code, { display }, {}, {}), nullptr) << code;
    }

    // The time-stop pad is refused with only y, or with a display entry in place of the on/off
    // entry; the MIDI pad is refused with a display entry as hold.
    EXPECT_EQ (builder.build (x, "Pad", ContainerType::timeStopXYControl, { y }, {}, {}), nullptr);
    EXPECT_EQ (builder.build (x, "Pad", ContainerType::timeStopXYControl, { y, display }, {}, {}), nullptr);
    EXPECT_EQ (builder.build (x, "Pad", ContainerType::xyMidi, { y, display }, {}, {}), nullptr);
}

TEST_F (PadTest, APadWhoseParametersTheStateLacksDrawsAndTakesPressesWithoutWriting)
{
    // Parameters of another processor: the state has no host parameter for them.
    ParameterRange range;
    range.minimum = 0.0f;
    range.maximum = 10.0f;
    Parameter foreignX (0, "ForeignX", range, 0.0f);
    Parameter foreignY (1, "ForeignY", range, 0.0f);
    Parameter foreignTrigger (2, "ForeignTrigger", range, 0.0f);

    TimeStopXYControlContainer pad (&foreignX, &foreignY, &foreignTrigger, "Trigger");
    pad.attachToState (p.state());
    PadWindow window (pad, 200, 160);
    // Any write reaching the state from this pad would show up under the processor's own trigger
    // names.
    ChangeRecorder recorder (p.state(), { "TriggerCurve", "TriggerDuration", "TriggerOnOff" });

    window.press (at (pad, 0.5f, 0.5f));
    window.drag (at (pad, 0.8f, 0.5f));
    window.release (at (pad, 0.8f, 0.5f));
    pad.refresh();
    const auto image = paintComponent (pad);

    EXPECT_TRUE (recorder.changes.empty());
    // The pad still draws: the painted image has at least one pixel that is not fully transparent.
    EXPECT_GT (countPixels (image, [] (juce::Colour c) { return c.getAlpha() > 0; }), 0);
}

//==============================================================================
TEST_F (PadTest, AFilterPadAtItsMiddleSetsTheGeometricMeanOfTheFrequencyRange)
{
    // The frequency parameter is the x axis and the trigger curve, from -1 to 1, the y axis.
    FilterContainer pad (p.parameter (Index::SlowDownLowFrequency), p.parameter (xIndex), "Filter");
    pad.attachToState (p.state());
    PadWindow window (pad, 200, 160);

    window.press (at (pad, 0.5f, 0.5f));
    window.release (at (pad, 0.5f, 0.5f));

    // The x axis is logarithmic, so its middle is the geometric mean: sqrt (20 * 20000) = sqrt
    // (400000), about 632.46 Hz, while the linear y axis gives the middle of -1 and 1, which is 0.
    EXPECT_NEAR (p.value (Index::SlowDownLowFrequency), std::sqrt (20.0f * 20000.0f), 1.0f); // about 632 Hz
    EXPECT_NEAR (p.value (xIndex), 0.0f, 1.0e-4f);                                          // y linear
    EXPECT_NEAR (FilterView::frequencyAtPosition (0.0f, 20.0f, 20000.0f), 20.0f, 0.01f);
    EXPECT_NEAR (FilterView::frequencyAtPosition (1.0f, 20.0f, 20000.0f), 20000.0f, 1.0f);
    EXPECT_EQ (FilterView::frequencyAtPosition (0.0f, 0.0f, 20000.0f), 0.0f); // 0 Hz lies at note -1500
}

TEST_F (PadTest, TheFilterReadoutWritesTheFrequencyWholeAndTheSecondValueToTwoDigits)
{
    struct Row
    {
        float frequency, q;
        const char* text;
    };

    // The frequency is rounded to a whole number (1000.6 gives 1001); the second value keeps two
    // significant digits with trailing zeros dropped, so 0.1234 gives 0.12, -12.345 gives -12 and
    // 0.000123 gives 0.00012.
    const Row rows[] = {
        { 632.456f, 0.5f, "F: 632Hz / Q: 0.5dB" },
        { 1000.6f, 0.1234f, "F: 1001Hz / Q: 0.12dB" },
        { 20000.0f, -12.345f, "F: 20000Hz / Q: -12dB" },
        { 12.0f, 3.0f, "F: 12Hz / Q: 3dB" },
        { 440.0f, 0.000123f, "F: 440Hz / Q: 0.00012dB" },
    };

    for (const auto& row : rows)
        EXPECT_EQ (FilterView::readoutText (row.frequency, row.q), row.text);

    FilterContainer pad (p.parameter (Index::SlowDownLowFrequency), p.parameter (xIndex), "Filter");
    pad.attachToState (p.state());
    pad.setBounds (0, 0, 200, 160);
    p.setValue (Index::SlowDownLowFrequency, 1000.0f);
    p.setValue (xIndex, 0.5f);
    pad.refresh();
    paintComponent (pad);
    const auto frequency = juce::roundToInt (p.value (Index::SlowDownLowFrequency)); // as the host parameter keeps it
    EXPECT_EQ (pad.getView().getReadout().getText(), "F: " + juce::String (frequency) + "Hz / Q: 0.5dB");
}

TEST_F (PadTest, AFilterPadDrawsALowPassFlatOnTheLeftAndFallingAwayOnTheRight)
{
    // Design units for this probe only, restored when it goes out of scope at the end of the test.
    ScopedDesignUnits probeUnits (1.0f, 1.0f, 10.0f);
    FilterContainer pad (p.parameter (Index::SlowDownLowFrequency), p.parameter (xIndex), "");
    pad.hideCaption();
    pad.setMarginSwitches (false, false, false, false);
    pad.attachToState (p.state());
    p.setValue (Index::SlowDownLowFrequency, 600.0f);
    // A y value of 0, the middle of -1 to 1, puts the curve's flat part on the middle line.
    p.setValue (xIndex, 0.0f);
    pad.setBounds (0, 0, 220, 100);
    pad.refresh();

    const auto image = paintComponent (pad.getView());
    // Pixels count as filled only above an alpha of 40, so faint antialiasing at the curve's edge
    // does not decide a check. At x = 30, far left of the 600 Hz corner, the curve sits on the
    // middle line at y = 50, so (30, 60) is filled and (30, 40) is not.
    auto filled = [&image] (int x, int y) { return image.getPixelAt (x, y).getAlpha() > 40; };

    // 12 Hz to 24 kHz over 220 pixels: 600 Hz lies at about x = 113; 0 dB is the middle line.
    EXPECT_TRUE (filled (30, 60));
    EXPECT_FALSE (filled (30, 40));
    EXPECT_FALSE (filled (200, 90)); // far above the corner: below the bottom
}
