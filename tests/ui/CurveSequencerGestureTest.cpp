// The curve sequencer's mouse gestures, through the framework's own event
// routing on the product's processor: what each writes, and the undo steps it
// leaves.

#include "CurveSequencerTestSupport.h"

using Index = TimeStretchParameterIndex;

namespace
{

/** The value of a step after a drag to a height share h (0 top, 1 bottom) of the value area,
    within the pixel the position rounds to. */
constexpr float pixelTolerance = 0.01f;
} // namespace

//==============================================================================
TEST (CurveSequencerGestures, DraggingAcrossStepsDrawsEachValueAndUndoesAsOneStep)
{
    CurveSequencerFixture f;
    // Every step checked below works through the processor's undo manager.
    auto& undo = f.p.undoManager();

    for (int step = 0; step < 5; ++step)
        ASSERT_EQ (f.stepValue (step), 1.0f);

    // This click cycles parameter step 11's kind from 1 to 2 and leaves an undo step of its own
    // just before the drag, so a single undo after the drag shows that the drag was not merged
    // with it.
    f.window.click (f.inCurveStrip (10)); // a gesture of its own just before

    // From the top of step 1 down to the bottom of step 5.
    f.window.press (f.inValueArea (0, 0.0f));

    // Step s is reached at a height share of s / 4, so steps 0 to 4 are drawn at 1, 0.75, 0.5,
    // 0.25 and 0; step 4's 0 comes from the release at share 1.
    for (int step = 1; step < 5; ++step)
        f.window.drag (f.inValueArea (step, (float) step / 4.0f));

    f.window.release (f.inValueArea (4, 1.0f));

    for (int step = 0; step < 5; ++step)
    {
        EXPECT_NEAR (f.stepValue (step), 1.0f - (float) step / 4.0f, pixelTolerance) << "step " << step;
        // The control shows the written value without waiting for a tick.
        EXPECT_NEAR (f.sequencer->getStep (step)->getValue(), f.stepValue (step), 1.0e-6f) << "shown at once";
    }

    // Step 5 was never under the pointer, so it keeps its default of 1.
    EXPECT_EQ (f.stepValue (5), 1.0f);

    ASSERT_TRUE (undo.canUndo());
    // One undo restores all five drawn values.
    undo.undo();

    for (int step = 0; step < 5; ++step)
        EXPECT_EQ (f.stepValue (step), 1.0f) << "step " << step;

    EXPECT_EQ (f.stepKind (10), 2) << "the click before is a step of its own";

    f.tick();
    // After the undo the control shows the restored value once a tick has passed.
    EXPECT_EQ (f.sequencer->getStep (4)->getValue(), 1.0f);
}

TEST (CurveSequencerGestures, WithSnapOnTheValuesJumpBetweenTheSnapValues)
{
    CurveSequencerFixture f;
    f.sequencer->getGrid().setSnap (true);

    struct Row { float heightShare; float snapped; };
    // With snap off the shares would give 0.96, 0.8, 0.7, 0.55, 0.3, 0.24 and 0.05; each snaps to
    // its nearest line, for example 0.7 to 2/3 (0.033 away) rather than 3/4 (0.05 away).
    const Row rows[] = { { 0.04f, 1.0f }, { 0.2f, 0.75f }, { 0.3f, 0.6666667f }, { 0.45f, 0.5f },
                         { 0.7f, 0.33333334f }, { 0.76f, 0.25f }, { 0.95f, 0.0f } };

    f.window.press (f.inValueArea (0, rows[0].heightShare));

    // Each row's drag lands on its own step, from step 1 to step 6.
    for (int step = 1; step < (int) std::size (rows); ++step)
        f.window.drag (f.inValueArea (step, rows[step].heightShare));

    f.window.release (f.inValueArea ((int) std::size (rows) - 1, rows[std::size (rows) - 1].heightShare));

    for (int step = 0; step < (int) std::size (rows); ++step)
        EXPECT_NEAR (f.stepValue (step), rows[step].snapped, 1.0e-6f) << "step " << step;

    // At half the amount the lines of speed 1/3, 1/4 and 0 lie below the steps' range.
    f.sequencer->getGrid().setAmount (0.5f);
    // Share 0.3 gives a raw value of 0.7.
    f.window.press (f.inValueArea (8, 0.3f));
    // Share 0.9 gives a raw value of 0.1, nearer to the 1/2 line's 0 than to 1/3.
    f.window.drag (f.inValueArea (9, 0.9f));
    f.window.release (f.inValueArea (9, 0.9f));
    EXPECT_NEAR (f.stepValue (8), 0.5f, 1.0e-6f);  // 0.7 lies nearest to the 3/4 line's 0.5
    EXPECT_NEAR (f.stepValue (9), 0.0f, 1.0e-6f);  // the 1/2 line sits at the bottom
}

TEST (CurveSequencerGestures, AClickInTheStripCyclesTheKindOneUndoStepPerClick)
{
    CurveSequencerFixture f;
    // Parameter step 3 is control step index 2, the strip clicked below.
    f.p.setValue (Index::stepCurve (3), 0.0f);
    f.tick();

    // The kind cycles 0 to 4 and then wraps back to 0.
    for (const int expected : { 1, 2, 3, 4, 0 })
    {
        f.window.click (f.inCurveStrip (2));
        EXPECT_EQ (f.stepKind (2), expected);
        EXPECT_EQ (f.sequencer->getStep (2)->getCurveKind(), expected);
        EXPECT_EQ (f.sequencer->getStep (2)->getFooter().curveKind, expected);
    }

    // Default value 1.
    EXPECT_EQ (f.stepValue (2), 1.0f) << "a click in the strip leaves the value";

    // Each click is its own undo step: the first undo returns from 0 to 4 and the second from 4 to
    // 3.
    f.p.undoManager().undo();
    EXPECT_EQ (f.stepKind (2), 4);
    f.p.undoManager().undo();
    EXPECT_EQ (f.stepKind (2), 3);
}

TEST (CurveSequencerGestures, DraggingFromAStripCopiesItsKindWithoutCyclingIt)
{
    CurveSequencerFixture f;
    // Parameter step 1 is control step index 0, the strip pressed below; the other steps keep the
    // default kind 1.
    f.p.setValue (Index::stepCurve (1), 4.0f);
    f.tick();

    for (int step = 1; step < 5; ++step)
        ASSERT_EQ (f.stepKind (step), 1);

    f.window.press (f.inCurveStrip (0));
    f.window.drag (f.inCurveStrip (1));
    f.window.drag (f.inCurveStrip (2));
    f.window.drag (f.inCurveStrip (3));
    f.window.release (f.inCurveStrip (3));

    // Pressing a strip and dragging away does not cycle the pressed step.
    EXPECT_EQ (f.stepKind (0), 4) << "the pressed step keeps its kind";

    for (int step = 1; step < 4; ++step)
        EXPECT_EQ (f.stepKind (step), 4) << "step " << step;

    // Step 4 was never dragged over.
    EXPECT_EQ (f.stepKind (4), 1);

    // One undo reverts all three copied kinds.
    f.p.undoManager().undo();

    for (int step = 1; step < 4; ++step)
        EXPECT_EQ (f.stepKind (step), 1) << "step " << step;

    EXPECT_EQ (f.stepKind (0), 4);
}

TEST (CurveSequencerGestures, AStripDragReleasedBackOverThePressedStepCyclesIt)
{
    CurveSequencerFixture f;

    // When the release lands on the pressed strip, the gesture acts as a click and cycles step 6
    // from 1 to 2.
    f.window.press (f.inCurveStrip (6));
    f.window.drag (f.inCurveStrip (7));
    f.window.drag (f.inCurveStrip (6));
    f.window.release (f.inCurveStrip (6));

    EXPECT_EQ (f.stepKind (6), 2);
    EXPECT_EQ (f.stepKind (7), 1);
}

//==============================================================================
TEST (CurveSequencerGestures, ARightClickListsTheValueOrTheCurveOfTheStepUnderIt)
{
    CurveSequencerFixture f;
    // Records each request the sequencer makes; each request holds a list of entries, each with a
    // name and a parameter.
    RecordingEditDelegate delegate;
    f.sequencer->setDelegate (&delegate);

    // Step index 4 maps to parameter Step05, the value area to its value and the strip to its
    // curve.
    f.window.click (f.inValueArea (4, 0.5f), rightButton);
    f.window.click (f.inCurveStrip (4), rightButton);
    f.window.click (f.inValueArea (15, 0.9f), rightButton);

    ASSERT_EQ (delegate.requests.size(), 3u);

    struct Row { const char* name; int index; };
    const Row rows[] = { { "Step05Value", Index::Step05Value }, { "Step05Curve", Index::Step05Curve },
                         { "Step16Value", Index::Step16Value } };

    for (size_t i = 0; i < std::size (rows); ++i)
    {
        // Each right click asks about exactly one parameter.
        ASSERT_EQ (delegate.requests[i].size(), 1u);
        EXPECT_EQ (delegate.requests[i][0].name, rows[i].name);
        EXPECT_EQ (delegate.requests[i][0].parameter, f.p.parameter (rows[i].index));
    }

    // A right click changes nothing and leaves nothing to undo.
    EXPECT_EQ (f.stepValue (4), 1.0f);
    EXPECT_EQ (f.stepKind (4), 1);
    // Nothing is left in the undo history, since no left gesture came before.
    EXPECT_FALSE (f.p.undoManager().canUndo());

    // A left click asks for nothing.
    f.window.click (f.inValueArea (3, 0.5f));
    EXPECT_EQ (delegate.requests.size(), 3u);
}

TEST (CurveSequencerGestures, ARightDragWritesNothing)
{
    CurveSequencerFixture f;

    f.window.press (f.inValueArea (2, 0.5f), rightButton);
    f.window.drag (f.inValueArea (3, 0.8f), rightButton);
    // The release carries no right button; even so, nothing is written.
    f.window.release (f.inValueArea (3, 0.8f));

    EXPECT_EQ (f.stepValue (2), 1.0f);
    EXPECT_EQ (f.stepValue (3), 1.0f);
}

//==============================================================================
TEST (CurveSequencerGestures, AStepEndsWhereTheNextBeginsOrAtOneBeforeARampDown)
{
    CurveSequencerFixture f;
    // Control step index 3 links to step index 4, which is parameter Step05.
    auto& step4 = *f.sequencer->getStep (3);

    f.p.setValue (Index::Step05Value, 0.3f);
    f.tick();
    // By default the end value is the next step's value.
    EXPECT_FLOAT_EQ (step4.getEndValue(), 0.3f);

    f.p.setValue (Index::Step05Curve, 3.0f);
    f.tick();
    // Before a ramp down the end is 1, because the ramp down starts at 1.
    EXPECT_EQ (step4.getEndValue(), 1.0f);

    f.p.setValue (Index::Step05Curve, 1.0f);
    f.tick();
    // Setting the next step back to kind 1 links to its value again.
    EXPECT_FLOAT_EQ (step4.getEndValue(), 0.3f);

    // Step 1's curve runs on from the last visible step.
    f.sequencer->setVisibleLength (8);
    f.p.setValue (Index::Step01Value, 0.2f);
    f.tick();
    // With eight steps visible, the last visible step, index 7, ends at step 1's value.
    EXPECT_FLOAT_EQ (f.sequencer->getStep (7)->getEndValue(), 0.2f);
    // Hidden step 15 is not linked to step 1's 0.2.
    EXPECT_FLOAT_EQ (f.sequencer->getStep (15)->getEndValue(), 1.0f);

    // A new length links the new last step at once.
    f.sequencer->setVisibleLength (4);
    // The new length links at once, with no tick in between.
    EXPECT_FLOAT_EQ (f.sequencer->getStep (3)->getEndValue(), 0.2f);
}

TEST (CurveSequencerGestures, EightVisibleStepsAreTwiceAsWideAndTakeEveryPoint)
{
    CurveSequencerFixture f;
    // Width with all 16 steps visible.
    const auto fullWidth = f.sequencer->getStep (0)->getWidth();
    f.sequencer->setVisibleLength (8);

    for (int step = 0; step < 16; ++step)
        EXPECT_EQ (f.sequencer->getStep (step)->isVisible(), step < 8) << "step " << step;

    // A tolerance of 1 pixel allows for rounding.
    EXPECT_NEAR (f.sequencer->getStep (0)->getWidth(), 2 * fullWidth, 1);
    // The grid's last pixel column maps to the last visible step, 7.
    EXPECT_EQ (f.sequencer->getGrid().stepIndexAt ((float) f.sequencer->getGrid().getWidth() - 1.0f), 7);

    // A drag at the right edge draws step 8, not step 16.
    const auto rightEdge = juce::Point<float> ((float) f.sequencer->getGrid().getRight() - 2.0f, f.inValueArea (7, 0.5f).y);
    // Press and release at one point write that point's value, 0.5.
    f.window.press (rightEdge);
    f.window.release (rightEdge);
    EXPECT_NEAR (f.stepValue (7), 0.5f, pixelTolerance);
    EXPECT_EQ (f.stepValue (15), 1.0f);
}

TEST (CurveSequencerGestures, LengthsOutsideOneToSixteenAreClamped)
{
    CurveSequencerFixture f;

    f.sequencer->setVisibleLength (0);
    EXPECT_EQ (f.sequencer->getVisibleLength(), 1);
    EXPECT_EQ (f.sequencer->getGrid().getVisibleLength(), 1);
    // With one visible step, every x maps to step 0.
    EXPECT_EQ (f.sequencer->getGrid().stepIndexAt (300.0f), 0);

    f.sequencer->setVisibleLength (40);
    EXPECT_EQ (f.sequencer->getVisibleLength(), 16);
    // x positions left and right of the grid clamp to the first and last step.
    EXPECT_EQ (f.sequencer->getGrid().stepIndexAt (-5.0f), 0);
    EXPECT_EQ (f.sequencer->getGrid().stepIndexAt (1.0e9f), 15);
}
