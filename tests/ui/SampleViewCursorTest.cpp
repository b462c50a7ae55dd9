/*
 * Drives the control view's cursors through the fixture's window. Presses, drags and releases move
 * a cursor and write its parameter, clamped to 0–100 percent, with one undo step per drag. Other
 * tests set the loop and extra parameters directly and check, after a refresh, where each lands in
 * the view and when the loop region and loop cursor show. A refresh with no change must repaint
 * nothing. Cursor 0 is start, 1 is end and 2 is loop, the order cursorParameter follows.
 */
#include "SampleViewTestSupport.h"

namespace
{
struct SampleViewCursorTest : public ::testing::Test, public SampleViewFixture
{
    /** A point at a fraction of the control view's width, at mid height, in window coordinates. */
    juce::Point<float> across (float fx)
    {
        // The control view's bounds are mapped into window coordinates; fractions outside 0..1
        // give points beyond the view, which the clamping cases use.
        const auto area = window->getLocalArea (&controls(), controls().getLocalBounds()).toFloat();
        return { area.getX() + fx * area.getWidth(), area.getCentreY() };
    }

    /** Presses cursor `index`, drags it through the given places and releases it. */
    void dragCursor (size_t index, std::initializer_list<float> places)
    {
        // Pressing at the cursor's own centre grabs the cursor rather than the view beneath it.
        window->press (cursorCentre (index));
        juce::Point<float> last;

        for (auto fx : places)
            window->drag (last = across (fx));

        // The release goes where the last drag went, so it moves the cursor no further.
        window->release (last);
    }

    // Maps a cursor index to the parameter it writes: 0 start, 1 end, any other index loop.
    Parameter& cursorParameter (size_t index) { return index == 0 ? processor.start : index == 1 ? processor.end : processor.loop; }

    void forgetHistory()
    {
        processor.state.copyState();
        // With the history cleared, the fixture's setup leaves nothing to undo, so only the test's
        // own drags count.
        processor.undo.clearUndoHistory();
    }
};
} // namespace

//==============================================================================
TEST_F (SampleViewCursorTest, DraggingACursorWritesItsParameterAndStopsAtBothEnds)
{
    struct Case
    {
        size_t cursor;
        float to;       // fraction of the width the pointer goes to
        float expected; // percent
    };

    // The cases run in order on one processor, so each drag starts where the previous case left
    // that cursor; −0.4 and −1.0 clamp to 0, and 1.6 clamps to 100.
    const Case cases[] = {
        { 0, 0.3f, 30.0f },   { 0, -0.4f, 0.0f }, { 0, 0.05f, 5.0f },
        { 1, 0.75f, 75.0f },  { 1, 1.6f, 100.0f },
        { 2, 0.6f, 60.0f },   { 2, -1.0f, 0.0f }, { 2, 0.45f, 45.0f },
    };

    for (const auto& c : cases)
    {
        dragCursor (c.cursor, { c.to });
        EXPECT_NEAR (processor.value (cursorParameter (c.cursor)), c.expected, 1.0e-3f) << "cursor " << c.cursor << " to " << c.to;
        EXPECT_NEAR (controls().getCursor (c.cursor)->position, c.expected / 100.0f, 1.0e-5f) << "the cursor moves at once";

        container->refresh();
        EXPECT_NEAR (controls().getCursor (c.cursor)->position, c.expected / 100.0f, 1.0e-5f) << "the change coming back agrees";
    }
}

TEST_F (SampleViewCursorTest, ACursorStandsOnItsSideOfItsPosition)
{
    dragCursor (0, { 0.25f });
    dragCursor (1, { 0.75f });
    container->refresh();

    // The start cursor's left edge sits on its position and the end cursor's right edge on its
    // own, so each stands inside the region it bounds: at a width of 400 with 4 cursor pixels,
    // start is at x 100 and end at x 296.
    const auto across = (float) controls().getWidth();
    const auto cursorPixels = (int) (controls().getCursorWidth() * getLineThickness());
    EXPECT_EQ (controls().getCursor (0)->getBounds(), juce::Rectangle<int> ((int) (across * 0.25f), 0, cursorPixels, controls().getHeight()));
    EXPECT_EQ (controls().getCursor (1)->getBounds(),
               juce::Rectangle<int> ((int) (across * 0.75f - (float) cursorPixels), 0, cursorPixels, controls().getHeight()));
}

TEST_F (SampleViewCursorTest, EachCursorDragIsOneUndoStep)
{
    forgetHistory();

    // The first two drags move start from 10 to 30 and then to 60, and the third moves end from 90
    // to 70; several drag points within one gesture still make one step.
    dragCursor (0, { 0.2f, 0.25f, 0.3f });
    dragCursor (0, { 0.5f, 0.6f });
    dragCursor (1, { 0.8f, 0.7f });
    ASSERT_NEAR (processor.value (processor.end), 70.0f, 1.0e-3f);

    struct Step
    {
        float start, end; // percent, after the undo
    };

    // Undos run newest first: end goes back to 90, then start to 30, then start to 10.
    const Step steps[] = { { 60.0f, 90.0f }, { 30.0f, 90.0f }, { 10.0f, 90.0f } };

    for (const auto& step : steps)
    {
        ASSERT_TRUE (processor.undo.undo());
        container->refresh();
        EXPECT_NEAR (processor.value (processor.start), step.start, 1.0e-3f);
        EXPECT_NEAR (processor.value (processor.end), step.end, 1.0e-3f);
        EXPECT_NEAR (controls().getCursor (0)->position, step.start / 100.0f, 1.0e-5f);
        EXPECT_NEAR (controls().getCursor (1)->position, step.end / 100.0f, 1.0e-5f);
    }

    EXPECT_FALSE (processor.undo.canUndo());
}

TEST_F (SampleViewCursorTest, APressedCursorIsHighlightedUntilReleasedAndTheViewDoesNotZoom)
{
    auto* cursor = controls().getCursor (1);
    window->press (cursorCentre (1));
    EXPECT_TRUE (cursor->isPressed());
    // Dragging 80 pixels below the cursor keeps it held; vertical movement on a cursor does not
    // start a zoom.
    window->drag (across (0.7f) + juce::Point<float> (0.0f, 80.0f));
    EXPECT_TRUE (cursor->isPressed());
    window->release (across (0.7f));
    EXPECT_FALSE (cursor->isPressed());

    EXPECT_FLOAT_EQ (view().getScaleX(), 1.0f) << "a cursor drag is not a zoom";
}

TEST_F (SampleViewCursorTest, ACursorWhoseParameterTheStateLacksMovesButWritesNothing)
{
    auto extras = processor.extras();
    // A parameter the state does not hold takes the start cursor's place.
    extras[SampleViewContainer::startCursor] = &processor.stranger;
    SampleViewContainer lonely (&processor.display, extras, "Sample");
    keepNormalPointer (lonely);
    lonely.attachToState (processor.state);
    // A separate 600-wide window hosts this container, apart from the fixture's own.
    PadWindow other (lonely, 600, 240);
    // Records any change to the state entries of the three cursor parameters.
    ChangeRecorder recorder (processor.state, { "SampleStart", "SampleEnd", "SampleLoopStart" });

    auto& cursor = *lonely.getView().getControlView().getCursor (0);
    other.press (other.getLocalArea (&cursor, cursor.getLocalBounds()).toFloat().getCentre());
    // x 300 lies near the middle of the 600-wide window, hence a position past 0.4.
    other.drag ({ 300.0f, 100.0f });
    other.release ({ 300.0f, 100.0f });

    EXPECT_TRUE (recorder.changes.empty());
    EXPECT_GT (cursor.position, 0.4f);
}

//==============================================================================
TEST_F (SampleViewCursorTest, TheLoopRegionAndLoopCursorShowOnlyWithTheLoopOnOutsideMode2)
{
    struct Case
    {
        float mode, onOff, fade;
        bool shown;
        float controlFade;
    };

    // fadeAmount follows fade/100 only in mode 0, and modes 1 and 2 give 0; mode 2 or the switch
    // off hides both the region and cursor 2.
    const Case cases[] = {
        { 0.0f, 1.0f, 40.0f, true, 0.4f },   // fades narrow the top edge in mode 0
        { 1.0f, 1.0f, 40.0f, true, 0.0f },   // a rectangle in mode 1
        { 2.0f, 1.0f, 40.0f, false, 0.0f },  // mode 2 hides it whatever the switch says
        { 2.0f, 0.0f, 100.0f, false, 0.0f },
        { 0.0f, 0.0f, 100.0f, false, 1.0f }, // off: hidden, the fade kept for when it shows
        { 0.0f, 1.0f, 100.0f, true, 1.0f },  // a triangle
    };

    for (const auto& c : cases)
    {
        processor.setValue (processor.loopMode, c.mode);
        processor.setValue (processor.loopSwitch, c.onOff);
        processor.setValue (processor.fade, c.fade);
        container->refresh();

        EXPECT_EQ (controls().loopRegionShown, c.shown) << c.mode << " / " << c.onOff;
        EXPECT_EQ (controls().getCursor (2)->isVisible(), c.shown) << c.mode << " / " << c.onOff;
        EXPECT_NEAR (controls().fadeAmount, c.controlFade, 1.0e-5f) << c.mode << " / " << c.onOff;
    }
}

TEST_F (SampleViewCursorTest, EachExtraParameterReachesItsPartOfTheView)
{
    struct Case
    {
        // A pointer to member lets one table name any of the processor's parameters.
        Parameter SampleTestProcessor::*parameter;
        float value;
        std::function<float (SampleViewFixture&)> shown;
        float expected;
    };

    // The expected gains are 10^(dB/20): 0 dB gives 1, 6 dB gives 1.9953 and −24 dB gives 0.0631.
    // Start, end and loop percent show as fractions, and rows 0 and 1 alternate so that both are
    // checked.
    const Case cases[] = {
        { &SampleTestProcessor::gain, 0.0f, [] (SampleViewFixture& f) { return f.row (1).getGain(); }, 1.0f },
        { &SampleTestProcessor::gain, 6.0f, [] (SampleViewFixture& f) { return f.row (0).getGain(); }, 1.9953f },
        { &SampleTestProcessor::gain, -24.0f, [] (SampleViewFixture& f) { return f.row (1).getGain(); }, 0.0631f },
        { &SampleTestProcessor::reverse, 1.0f, [] (SampleViewFixture& f) { return f.row (1).isReversed() ? 1.0f : 0.0f; }, 1.0f },
        { &SampleTestProcessor::reverse, 0.0f, [] (SampleViewFixture& f) { return f.row (0).isReversed() ? 1.0f : 0.0f; }, 0.0f },
        { &SampleTestProcessor::start, 25.0f, [] (SampleViewFixture& f) { return f.row (1).getRegionStart(); }, 0.25f },
        { &SampleTestProcessor::start, 35.0f, [] (SampleViewFixture& f) { return f.controls().getCursor (0)->position; }, 0.35f },
        { &SampleTestProcessor::end, 80.0f, [] (SampleViewFixture& f) { return f.row (0).getRegionEnd(); }, 0.8f },
        { &SampleTestProcessor::end, 70.0f, [] (SampleViewFixture& f) { return f.controls().getCursor (1)->position; }, 0.7f },
        { &SampleTestProcessor::loop, 55.0f, [] (SampleViewFixture& f) { return f.controls().getCursor (2)->position; }, 0.55f },
    };

    for (const auto& c : cases)
    {
        auto& parameter = processor.*(c.parameter);
        processor.setValue (parameter, c.value);
        container->refresh();
        EXPECT_NEAR (c.shown (*this), c.expected, 1.0e-4f) << parameter.getIdentifier() << " = " << c.value;
    }
}

TEST_F (SampleViewCursorTest, AnIdleRefreshRepaintsNothing)
{
    // The first refresh takes up whatever the setup left pending, so counting starts from a
    // settled view.
    container->refresh();
    window->resetRepaintCount();

    for (int tick = 0; tick < 3; ++tick)
        container->refresh();

    EXPECT_EQ (window->getRepaintCount(), 0);
}
