/*
 * Tests the time-stop pad. It checks the static helpers for duration text, curve exponent and
 * pulse alpha, and the order of parameter writes for a press, drag and release. It also covers
 * undo grouping, letting go of the trigger when the pad goes away mid-press, the painted label,
 * square, ramp, wedge, greyed and holding states, and a run of the real processor. The fixture
 * builds a 200 by 180 pad with no caption or margins, so fractions of its size map straight to
 * view pixels. paintAfterTick refreshes before painting, because parameter changes reach the view
 * only on a refresh.
 */
#include "HostGestureRecorder.h"
#include "PadTestSupport.h"
#include "ProductEditorTestSupport.h"

#include "engine/TimeStretchDSPKernel.h"
#include "ui/controls/TimeStopXYControlContainer.h"

using Index = TimeStretchParameterIndex;

namespace
{
constexpr int padWidth = 200, padHeight = 180;

/** The time-stop pad on the product's processor, with round measures for pixel probes and no
    caption or margins, so that the view fills the control. */
struct TimeStopPadTest : public ::testing::Test
{
    TimeStopPadTest()
    {
        // With the caption and all margins off, the view fills the control, so the points from
        // at() land at those fractions of the view.
        pad.hideCaption();
        pad.setMarginSwitches (false, false, false, false);
        pad.attachToState (p.state());
        pad.setBounds (0, 0, padWidth, padHeight);
    }

    TimeStopXYControlView& view() { return pad.getView(); }

    // For example, at (0.5f, 0.5f) is the pixel point (100, 90).
    juce::Point<float> at (float fx, float fy) { return { fx * (float) padWidth, fy * (float) padHeight }; }

    // x spans a curve of -1..1, so x 0.2 gives -0.6. Duration spans 0.05..2.0 s and is measured
    // from the bottom: a press at fy 0.3 writes durationAt (0.7), which is 1.415.
    float curveAt (float position) { return -1.0f + 2.0f * position; }
    float durationAt (float position) { return 0.05f + position * 1.95f; }

    /** The view painted as the editor would after its next tick. */
    juce::Image paintAfterTick()
    {
        pad.refresh();
        return paintComponent (view());
    }

    ScopedDesignUnits units { 1.0f, 1.0f, 10.0f };
    ControlTestProcessor p;
    TimeStopXYControlContainer pad { p.parameter (Index::TriggerCurve), p.parameter (Index::TriggerDuration),
                                     p.parameter (Index::TriggerOnOff), "Trigger" };
};

bool isAccent (juce::Colour c)
{
    // The alpha floor drops antialiased edge pixels, and a tolerance of 40 still accepts the
    // accent where shapes blend.
    return c.getAlpha() > 200 && coloursNear (c, juce::Colour (Palette::defaultAccent), 40);
}

/** Accent pixels in each quarter of an image around its centre, clockwise from the top right,
    leaving out a band of a few pixels along the two axes where the wedge's edges antialias. */
std::array<int, 4> accentByQuarter (const juce::Image& image)
{
    std::array<int, 4> counts {};
    const auto cx = image.getWidth() / 2, cy = image.getHeight() / 2;
    constexpr int band = 3;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            if (std::abs (x - cx) < band || std::abs (y - cy) < band || ! isAccent (image.getPixelAt (x, y)))
                continue;

            const auto right = x > cx, below = y > cy;
            // Quarter 0 is top right, 1 bottom right, 2 bottom left and 3 top left. Pixels on the
            // centre lines are already dropped by the band.
            ++counts[right ? (below ? 1u : 0u) : (below ? 2u : 3u)];
        }

    return counts;
}
} // namespace

//==============================================================================
TEST (TimeStopPadLabel, TheDurationReadsInWholeMillisecondsFrom50To2000)
{
    struct Row
    {
        float y;
        const char* text;
    };

    // Milliseconds are 50 + y × 1950, truncated. For example, 0.99995 gives 1999.9, which reads
    // 1999, and 0.25 gives 537.5, which reads 537.
    const Row rows[] = {
        { 0.0f, "50ms" }, { 0.5f, "1025ms" }, { 0.99995f, "1999ms" }, { 1.0f, "2000ms" }, { 0.25f, "537ms" },
    };

    for (const auto& row : rows)
        EXPECT_EQ (TimeStopXYControlView::durationText (row.y), row.text) << row.y;
}

TEST (TimeStopPadLabel, TheRampCurveExponentFollowsTheHorizontalPosition)
{
    EXPECT_FLOAT_EQ (TimeStopXYControlView::curveExponent (0.5f), 1.0f);        // linear in the middle
    EXPECT_FLOAT_EQ (TimeStopXYControlView::curveExponent (0.0f), 5.0f);        // left: 1 - e with e = -4
    EXPECT_FLOAT_EQ (TimeStopXYControlView::curveExponent (1.0f), 1.0f / 2.2f); // right: 1 / (0.3 e + 1)
    // The exponent's e is 8 × (x - 0.5), so x 0.75 gives e = 2 and 1 / (0.6 + 1).
    EXPECT_FLOAT_EQ (TimeStopXYControlView::curveExponent (0.75f), 1.0f / 1.6f);
}

TEST_F (TimeStopPadTest, ADurationSetToExactlyHalfASecondReads500ms)
{
    // Because the label truncates, a float error just below 0.5 s would read 499ms; this test pins
    // it at 500ms.
    p.setValue (Index::TriggerDuration, 0.5f);
    // The label is filled only while the trigger is exactly 1.
    p.setValue (Index::TriggerOnOff, 1.0f);
    paintAfterTick();
    EXPECT_EQ (view().getValueLabel().getText(), "500ms");
}

//==============================================================================
TEST_F (TimeStopPadTest, APressWritesXAndYThenTheTriggerAndTheReleaseOnlyTheTriggerOff)
{
    PadWindow window (pad, padWidth, padHeight);
    ChangeRecorder recorder (p.state(), { "TriggerCurve", "TriggerDuration", "TriggerOnOff" });

    // At (0.2, 0.3) the press writes curve -0.6, then duration 1.415, then the trigger 1, in that
    // order.
    window.press (at (0.2f, 0.3f));
    const std::vector<juce::String> pressed { "TriggerCurve", "TriggerDuration", "TriggerOnOff" };
    ASSERT_EQ (recorder.identifiers(), pressed);
    EXPECT_NEAR (recorder.changes[0].second, curveAt (0.2f), 1.0e-4f);
    EXPECT_NEAR (recorder.changes[1].second, durationAt (0.7f), 1.0e-4f);
    EXPECT_EQ (recorder.changes[2].second, 1.0f);

    window.drag (at (0.4f, 0.5f));
    window.drag (at (0.6f, 0.6f));
    // That is the 3 writes from the press plus curve and duration for each of the two drag steps.
    EXPECT_EQ (recorder.changes.size(), 7u); // x and y once per drag step

    window.release (at (0.6f, 0.6f));
    // The release adds only one change: the trigger back to 0.
    ASSERT_EQ (recorder.changes.size(), 8u);
    EXPECT_EQ (recorder.changes.back(), std::make_pair (juce::String ("TriggerOnOff"), 0.0f));

    // x and y keep their values; the pad shows no position until the next press.
    EXPECT_NEAR (p.value (Index::TriggerCurve), curveAt (0.6f), 1.0e-4f);
    EXPECT_NEAR (p.value (Index::TriggerDuration), durationAt (0.4f), 1.0e-4f);
    EXPECT_EQ (view().getXPosition(), 0.0f);
    EXPECT_EQ (view().getYPosition(), 0.0f);
    EXPECT_FALSE (view().isPressed());
}

TEST_F (TimeStopPadTest, OnePressDragAndReleaseIsOneUndoStepThatRestoresCurveAndDuration)
{
    p.setValue (Index::TriggerCurve, 0.4f);
    p.setValue (Index::TriggerDuration, 1.5f);
    // copyState flushes the parameter values into the state tree, so these become the baseline
    // before the history is cleared.
    p.state().copyState();
    p.undoManager().clearUndoHistory();
    PadWindow window (pad, padWidth, padHeight);

    window.press (at (0.1f, 0.9f));
    window.drag (at (0.3f, 0.8f));
    window.release (at (0.3f, 0.8f));

    // A single undo brings back the values from before the press, and nothing is left to undo, so
    // press, drag and release form one transaction.
    ASSERT_TRUE (p.undoManager().undo());
    EXPECT_NEAR (p.value (Index::TriggerCurve), 0.4f, 1.0e-4f);
    EXPECT_NEAR (p.value (Index::TriggerDuration), 1.5f, 1.0e-4f);
    EXPECT_EQ (p.value (Index::TriggerOnOff), 0.0f);
    EXPECT_FALSE (p.undoManager().canUndo());
}

TEST_F (TimeStopPadTest, UndoAndRedoOfAPressNeverFireTheTrigger)
{
    p.setValue (Index::TriggerCurve, 0.4f);
    p.state().copyState();
    p.undoManager().clearUndoHistory();
    PadWindow window (pad, padWidth, padHeight);

    window.press (at (0.1f, 0.9f));
    window.drag (at (0.3f, 0.8f));
    p.state().copyState(); // the state's own timer, while the pad is held
    window.release (at (0.3f, 0.8f));
    // Flushes again after the release, so the redo target holds the dragged curve.
    p.state().copyState();

    // Created after the gesture, so only changes made by undo and redo are recorded.
    ChangeRecorder trigger (p.state(), { "TriggerOnOff" });
    ASSERT_TRUE (p.undoManager().undo());
    EXPECT_NEAR (p.value (Index::TriggerCurve), 0.4f, 1.0e-4f);
    ASSERT_TRUE (p.undoManager().redo());
    EXPECT_NEAR (p.value (Index::TriggerCurve), curveAt (0.3f), 1.0e-4f);

    // Neither undo nor redo wrote the trigger, and it stays off.
    EXPECT_TRUE (trigger.changes.empty());
    EXPECT_EQ (p.value (Index::TriggerOnOff), 0.0f);
}

TEST_F (TimeStopPadTest, TheTriggerIsReleasedWhenThePadGoesAwayWhilePressed)
{
    enum class Way
    {
        destroyed,
        windowClosed,
        hidden,
        removedFromItsWindow,
        disabled,
        blockedByAModalWindow
    };

    // Each way of losing the pad mid-press must write the trigger back to 0 at once or, when
    // hidden, at the refresh.
    for (const auto way : { Way::destroyed, Way::windowClosed, Way::hidden, Way::removedFromItsWindow, Way::disabled,
                            Way::blockedByAModalWindow })
    {
        SCOPED_TRACE ((int) way);
        auto control = std::make_unique<TimeStopXYControlContainer> (p.parameter (Index::TriggerCurve), p.parameter (Index::TriggerDuration),
                                                                     p.parameter (Index::TriggerOnOff), "Trigger");
        control->attachToState (p.state());
        auto window = std::make_unique<PadWindow> (*control, padWidth, padHeight);
        juce::Component dialog;

        window->press (at (0.5f, 0.5f));
        // ASSERT, so the check after the switch really starts from a trigger that is on.
        ASSERT_EQ (p.value (Index::TriggerOnOff), 1.0f);

        switch (way)
        {
            case Way::destroyed:
                control.reset();
                break;
            case Way::windowClosed:
                // The editor goes first, its controls with it.
                window.reset();
                control.reset();
                break;
            case Way::hidden:
                // A page switch hides the section, not the pad: the next tick notices.
                control->setVisible (false);
                control->refresh();
                break;
            case Way::removedFromItsWindow:
                // The pad is detached from the window while the button is still down.
                window->removeChildComponent (control.get());
                break;
            case Way::disabled:
                control->setEnabled (false);
                break;
            case Way::blockedByAModalWindow:
                window->addAndMakeVisible (dialog);
                dialog.setBounds (10, 10, 50, 50);
                // The dialog goes modal while the press is held, which blocks the pad's window.
                dialog.enterModalState (false);
                break;
        }

        EXPECT_EQ (p.value (Index::TriggerOnOff), 0.0f);

        // The modal state ends here so that the next iteration's window is not blocked.
        if (dialog.isCurrentlyModal())
            dialog.exitModalState (0);

        // The button comes up, so the next iteration starts with no press.
        if (window != nullptr)
            window->release (at (0.5f, 0.5f));

        if (control != nullptr)
        {
            // A pad that survives must no longer show a press.
            EXPECT_FALSE (control->getView().isPressed());
        }
    }
}

TEST_F (TimeStopPadTest, DestroyingAnIdlePadLeavesAnAutomatedTriggerAlone)
{
    // The trigger is on through automation; a pad that never pressed must not reset it when
    // destroyed.
    p.setValue (Index::TriggerOnOff, 1.0f);

    {
        TimeStopXYControlContainer other (p.parameter (Index::TriggerCurve), p.parameter (Index::TriggerDuration),
                                          p.parameter (Index::TriggerOnOff), "Trigger");
        other.attachToState (p.state());
    }

    EXPECT_EQ (p.value (Index::TriggerOnOff), 1.0f);
}

TEST (TimeStopPadInTheEditor, AReleaseAfterAPageSwitchLetGoOfThePadLeavesTheHostsTriggerAlone)
{
    OpenProductEditor open;
    open.tick (2);
    const auto from = open.pointOf (Index::TriggerCurve, 0.3f, 0.7f);
    const auto to = open.pointOf (Index::TriggerCurve, 0.6f, 0.4f);

    open.window.press (from);
    open.window.drag (to);
    ASSERT_EQ (open.processor.value (Index::TriggerOnOff), 1.0f);

    // The page switches with the button still down: the pad lets go at the next tick.
    open.editor->pageSelected (1);
    open.tick();
    ASSERT_EQ (open.processor.value (Index::TriggerOnOff), 0.0f);

    // The host triggers; then the button comes up, on a press the pad no longer holds.
    open.processor.setValue (Index::TriggerOnOff, 1.0f);
    // Created after the host's own write, so only what the pad sends from here on is recorded.
    HostGestureRecorder host (open.processor.processor);
    open.window.release (to);
    open.tick();

    EXPECT_EQ (open.processor.value (Index::TriggerOnOff), 1.0f);

    // Each recorded entry is a failure: the late release must not reach the host for any
    // parameter.
    for (const auto& [index, counts] : host.all())
        ADD_FAILURE() << open.processor.processor.getParameters()[index]->getName (64) << " reached the host: " << describe (counts);
}

//==============================================================================
TEST_F (TimeStopPadTest, AnAutomatedTriggerShowsTheLabelTheLargerSquareAndTheRampAtTheNextRepaint)
{
    // Duration 1.025 s, which the triggered label below reads as 1025ms.
    p.setValue (Index::TriggerDuration, durationAt (0.5f));
    auto idle = paintAfterTick();
    // With the trigger off, the label is empty.
    EXPECT_EQ (view().getValueLabel().getText(), "");

    p.setValue (Index::TriggerOnOff, 1.0f);
    // The parameter change alone marks a repaint pending, before any tick.
    EXPECT_TRUE (view().isRepaintPending());
    auto triggered = paintAfterTick();
    EXPECT_EQ (view().getValueLabel().getText(), "1025ms");

    // The square's right edge: 180 / 3.6 / 2 = 25 pixels from the centre idle, 26.5 triggered.
    const auto edge = padWidth / 2 + 25;
    // At x 125 the idle square leaves the pixel transparent, while the triggered square covers it
    // in white.
    EXPECT_EQ (idle.getPixelAt (edge, padHeight / 2).getAlpha(), 0);
    EXPECT_TRUE (coloursNear (triggered.getPixelAt (edge, padHeight / 2), juce::Colours::white));

    // The ramp's box at the bottom left: its bottom line at y = 180 - 3.
    EXPECT_EQ (idle.getPixelAt (19, padHeight - 3).getAlpha(), 0);
    EXPECT_GT (triggered.getPixelAt (19, padHeight - 3).getAlpha(), 150);

    // A trigger between 0 and 1 is not possible for a switch, but the preview needs exactly 1.
    p.setValue (Index::TriggerOnOff, 0.0f);
    // Turning the trigger off empties the label again at the next tick.
    paintAfterTick();
    EXPECT_EQ (view().getValueLabel().getText(), "");
}

TEST_F (TimeStopPadTest, AfterAPressTheHostsTriggerShowsTheDurationAndCurveTheParametersHold)
{
    // A press leaves duration and curve where it put them; its release takes the shown position back
    // to 0. When the host then triggers the pad, label and preview show what the parameters hold.
    {
        // The window lives only for the press and release; the pad belongs to the fixture and
        // outlives it.
        PadWindow window (pad, padWidth, padHeight);
        // At (0.9, 0.1) the duration is 0.05 + 0.9 × 1.95 = 1.805 s and the curve is 0.8.
        window.press (at (0.9f, 0.1f));
        window.release (at (0.9f, 0.1f));
    }

    ASSERT_NEAR (p.value (Index::TriggerDuration), 1.805f, 1.0e-4f);
    ASSERT_EQ (view().getYPosition(), 0.0f);

    p.setValue (Index::TriggerOnOff, 1.0f);
    const auto afterPress = paintAfterTick();
    EXPECT_EQ (view().getValueLabel().getText(), "1805ms");

    // A pad that was never pressed shows the same values the same way.
    TimeStopXYControlContainer untouched { p.parameter (Index::TriggerCurve), p.parameter (Index::TriggerDuration),
                                           p.parameter (Index::TriggerOnOff), "Trigger" };
    // Set up exactly as the fixture pad, so that both paintings can be compared.
    untouched.hideCaption();
    untouched.setMarginSwitches (false, false, false, false);
    untouched.attachToState (p.state());
    untouched.setBounds (0, 0, padWidth, padHeight);
    untouched.refresh();
    const auto reference = paintComponent (untouched.getView());
    EXPECT_EQ (untouched.getView().getValueLabel().getText(), "1805ms");
    EXPECT_TRUE (sameImages (afterPress, reference)) << "the ramp preview of the curve the parameter holds";

    // On the editor's background, to look at.
    juce::Image shown (juce::Image::ARGB, padWidth, padHeight, true);
    juce::Graphics g (shown);
    g.fillAll (juce::Colour (Palette::background));
    g.drawImageAt (afterPress, 0, 0);
    saveSnapshot (shown, "time_stop_pad_triggered_after_press");
}

TEST_F (TimeStopPadTest, TheWedgeShowsThePictogramInProportionToTheSpeed)
{
    struct Row
    {
        float speed;
        std::array<bool, 4> inkByQuarter; // clockwise from the top right
    };

    // The wedge grows clockwise from the top: 0.25 inks only the top-right quarter and 0.5 the
    // right half.
    const Row rows[] = {
        { 0.0f, { false, false, false, false } },
        { 0.25f, { true, false, false, false } },
        { 0.5f, { true, true, false, false } },
        { 1.0f, { true, true, true, true } },
    };

    for (const auto& row : rows)
    {
        view().setSpeed (row.speed);
        const auto counts = accentByQuarter (paintAfterTick());

        for (size_t quarter = 0; quarter < 4; ++quarter)
            EXPECT_EQ (counts[quarter] > 50, row.inkByQuarter[quarter]) << "speed " << row.speed << ", quarter " << quarter;
    }
}

TEST_F (TimeStopPadTest, GreyedOutTheSquareAndThePictogramDrawAtAlpha102)
{
    view().setSpeed (1.0f);
    const auto normal = paintAfterTick();
    pad.setGreyedOut (true);
    const auto greyed = paintAfterTick();

    const auto centre = normal.getPixelAt (padWidth / 2, padHeight / 2);
    EXPECT_TRUE (coloursNear (centre, juce::Colours::white));
    // Greyed drawing uses alpha 102, which is 40% of 255.
    EXPECT_TRUE (coloursNear (greyed.getPixelAt (padWidth / 2, padHeight / 2), juce::Colours::white.withAlpha ((juce::uint8) 102)));

    // A point of the spiral band: the left side, where it is widest (box x = 10 of 100).
    const juce::Point<int> band (padWidth / 2 - padHeight / 2 + padHeight / 10, padHeight / 2);
    EXPECT_TRUE (isAccent (normal.getPixelAt (band.x, band.y)));
    EXPECT_TRUE (coloursNear (greyed.getPixelAt (band.x, band.y), juce::Colour (Palette::defaultAccent).withAlpha ((juce::uint8) 102)));
}

TEST_F (TimeStopPadTest, WhileTheEngineHoldsThePadPulsesOnEveryTickAndSaysSo)
{
    PadWindow window (pad, padWidth, padHeight);
    pad.refresh();
    window.resetRepaintCount();

    // Turning holding on sets the status label and restarts the frame counter at 0.
    view().setHolding (true);
    EXPECT_EQ (view().getStatusLabel().getText(), "HOLDING...");
    EXPECT_EQ (view().getFrameCounter(), 0);
    window.resetRepaintCount();

    for (int tick = 1; tick <= 5; ++tick)
    {
        pad.refresh();
        // While holding, each tick repaints once.
        EXPECT_EQ (window.getRepaintCount(), tick);
    }

    EXPECT_EQ (view().getFrameCounter(), 5);

    // The pulse: 153 at the first frame, between 51 and 153 always, back near the top after 16 frames.
    EXPECT_EQ (TimeStopXYControlView::pulseAlpha (0), 153);

    for (int frame = 0; frame < 40; ++frame)
    {
        EXPECT_GE (TimeStopXYControlView::pulseAlpha (frame), 51);
        EXPECT_LE (TimeStopXYControlView::pulseAlpha (frame), 153);
    }

    EXPECT_LT (TimeStopXYControlView::pulseAlpha (8), 60);
    EXPECT_GT (TimeStopXYControlView::pulseAlpha (16), 140);

    // The whole pad glows at the pulse of the frame.
    const auto pulsing = paintComponent (view());
    // The corner pixel (195, 5) should carry the glow of the current frame, which is 5 after the
    // ticks above.
    const auto glow = juce::Colours::white.withAlpha (TimeStopXYControlView::pulseAlpha (view().getFrameCounter()));
    EXPECT_TRUE (coloursNear (pulsing.getPixelAt (padWidth - 5, 5), glow));

    view().setHolding (false);
    EXPECT_EQ (view().getStatusLabel().getText(), "");
    // This refresh may still repaint to clear the glow, so the count restarts only after it; the
    // next two ticks must repaint nothing.
    pad.refresh();
    window.resetRepaintCount();
    pad.refresh();
    pad.refresh();
    EXPECT_EQ (window.getRepaintCount(), 0);
    EXPECT_EQ (paintComponent (view()).getPixelAt (padWidth - 5, 5).getAlpha(), 0);
}

//==============================================================================
namespace
{
// A play head that always reports playing at 120 bpm.
class PlayingHead final : public juce::AudioPlayHead
{
public:
    PlayingHead()
    {
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setTimeInSamples (0);
        info.setPpqPosition (0.0);
    }

    juce::Optional<PositionInfo> getPosition() const override { return info; }

    void advance (int samples)
    {
        info.setTimeInSamples (*info.getTimeInSamples() + samples);
        // At 120 bpm and 44100 Hz one quarter note is 22050 samples, so this ppq step fits only
        // the 44100 rate prepared in the test.
        info.setPpqPosition (*info.getPpqPosition() + samples / 22050.0);
    }

    PositionInfo info;
};
} // namespace

TEST_F (TimeStopPadTest, PressingThePadBringsTheEngineToAHaltAndAHeldReleaseShowsHolding)
{
    PlayingHead head;
    // The play head is set before prepareToPlay and detached at the end, so the processor never
    // keeps a pointer to this local head.
    p.processor.setPlayHead (&head);
    p.processor.prepareToPlay (44100.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    // dynamic_cast on a reference throws if the kernel is of another type.
    auto& kernel = dynamic_cast<TimeStretchDSPKernel&> (p.processor.getKernel());

    // What the editor's status updater hands the pad on each tick.
    auto runFor = [&] (int blocks)
    {
        for (int i = 0; i < blocks; ++i)
        {
            buffer.clear();
            p.processor.processBlock (buffer, midi);
            head.advance (512);
        }

        // Copies the kernel's speed and holding into the view after the blocks have run.
        view().setSpeed (kernel.getTimeStopSpeed());
        view().setHolding (kernel.isRampHolding());
    };

    // Hold on, so the engine stays held after the release instead of recovering.
    p.setValue (Index::TriggerHold, 1.0f);
    runFor (4);
    // Four blocks with no press leave the engine at full speed.
    EXPECT_EQ (view().getSpeed(), 1.0f);

    PadWindow window (pad, padWidth, padHeight);
    // Position from the bottom is 0.1 / 1.95, so the duration is 0.05 + 0.1 = 0.15 s, and x 0.5
    // gives curve 0, a linear ramp.
    window.press (at (0.5f, 1.0f - 0.1f / 1.95f)); // a ramp of 0.15 s
    // 20 × 512 samples at 44100 Hz is longer than the 0.15 s ramp, so the engine has reached a
    // halt.
    runFor (20);                                    // 0.23 s
    EXPECT_EQ (view().getSpeed(), 0.0f);
    // At speed 0 the wedge draws no accent in any quarter, so all four counts are zero.
    EXPECT_EQ (accentByQuarter (paintAfterTick()), (std::array<int, 4> {}));

    window.release (at (0.5f, 0.5f));
    runFor (2);
    EXPECT_TRUE (view().isHolding());
    EXPECT_EQ (view().getStatusLabel().getText(), "HOLDING...");

    // Releases the processor before the local play head is destroyed.
    p.processor.releaseResources();
    p.processor.setPlayHead (nullptr);
}
