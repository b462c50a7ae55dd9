// The step sequencer on the kit gallery's step parameters: columns, bar values from
// clicks and drag positions with their undo steps, right-click requests per step, the
// flash, what an idle sequencer repaints, a pixel probe, and lists too short or empty.

#include "Kit1TestSupport.h"

#include "ui/controls/StepSequencerContainer.h"

#include <limits>

namespace
{
// Identifiers of the steps from one number through another inclusive, so stepIds (2, 16) gives the
// fifteen steps after the first.
std::vector<std::string> stepIds (int from, int to)
{
    std::vector<std::string> ids;

    for (int step = from; step <= to; ++step)
        ids.push_back (kit1StepId (step));

    return ids;
}

/** The gallery's 16 steps in a 320 × 120 sequencer without margins or caption, so that step i covers
    x = 20 i .. 20 i + 20 and the whole height. */
struct SequencerFixture
{
    SequencerFixture()
    {
        // The first step's identifier names the container and the fifteen extras follow, sixteen
        // steps in all.
        sequencer = f.build<StepSequencerContainer> (kit1StepId (1), "Steps", ContainerType::stepSequencer, stepIds (2, 16));
        sequencer->hideCaption();
        // With caption and margins off, the 320-wide sequencer divides evenly into 20-pixel
        // columns.
        sequencer->setMarginSwitches (false, false, false, false);
        sequencer->setDelegate (&requests);
        sequencer->attachToState (f.state()); // hands the steps the delegate
        shown = std::make_unique<ShownControl> (*sequencer, 320, 120);
        // Shown at 320 × 120 and settled before any test looks at values or repaints.
        f.settle();
    }

    // Centre of a zero-based step's column at a share of the height from the top: step 3 at 0.25
    // is (70, 30).
    juce::Point<float> at (int step, float heightShare) const { return { 20.0f * (float) step + 10.0f, 120.0f * heightShare }; }
    // Steps are zero-based here while identifiers count from 1, so value (1) reads the second
    // step.
    float value (int step) { return f.value (kit1StepId (step + 1)); }

    Kit1Fixture f;
    ScopedDesignUnits units { 2.0f, 1.0f, 10.0f };
    std::unique_ptr<StepSequencerContainer> sequencer;
    std::unique_ptr<ShownControl> shown;
    RecordingEditDelegate requests;
};
} // namespace

//==============================================================================
TEST (StepSequencer, LaysOutSixteenEqualColumnsBelowTheCaption)
{
    SequencerFixture s;
    ASSERT_EQ (s.sequencer->getNumSteps(), 16);
    EXPECT_EQ (s.sequencer->getVisibleSteps(), 16);

    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (s.sequencer->getStep (i).getBounds(), juce::Rectangle<int> (20 * i, 0, 20, 120)) << i;

    EXPECT_EQ (s.sequencer->getStep (2).getName(), "KIT1STEP03");
    EXPECT_FALSE (s.sequencer->getStep (0).isCaptionShown());
}

TEST (StepSequencer, AClickSetsTheMinimumWhenAboveItElseTheMaximumEachAsOneUndoStep)
{
    SequencerFixture s;
    // The second step starts at 0.25, above the minimum, so the first click sets 0 and the second,
    // now at the minimum, sets 1.
    ASSERT_EQ (s.value (1), 0.25f);

    s.shown->window.click (s.at (1, 0.5f));
    EXPECT_EQ (s.value (1), 0.0f);
    s.shown->window.click (s.at (1, 0.5f));
    EXPECT_EQ (s.value (1), 1.0f);

    // Each click is its own undo step, so two undos walk back through 0 to 0.25.
    s.f.undoManager().undo();
    EXPECT_EQ (s.value (1), 0.0f);
    s.f.undoManager().undo();
    EXPECT_EQ (s.value (1), 0.25f);
}

TEST (StepSequencer, ADragSetsTheValueOfThePointersHeightAsOneUndoStep)
{
    struct Case { float heightShare; float value; };

    // The value is 1 minus the height share, clamped: share 0.25 gives 0.75, and the shares beyond
    // the edges, -0.5 and 1.5, clamp to 1 and 0.
    for (const auto c : { Case { 0.0f, 1.0f }, Case { 0.25f, 0.75f }, Case { 0.5f, 0.5f }, Case { 1.0f, 0.0f },
                          Case { -0.5f, 1.0f }, Case { 1.5f, 0.0f } })
    {
        SequencerFixture s;
        auto& window = s.shown->window;
        // The gesture first moves from 0.9 to 0.7, so it is a drag before it reaches the tested
        // height.
        window.press (s.at (3, 0.9f));
        window.drag (s.at (3, 0.7f));
        window.drag (s.at (3, c.heightShare));
        window.release (s.at (3, c.heightShare));
        EXPECT_NEAR (s.value (3), c.value, 1.0e-5f) << "height share " << c.heightShare;

        s.f.undoManager().undo();
        EXPECT_EQ (s.value (3), 0.75f) << "one undo takes the whole drag back";
    }
}

TEST (StepSequencer, AMoveOfHalfAPercentOrLessIsAClick)
{
    SequencerFixture s;
    auto& window = s.shown->window;
    window.press (s.at (4, 0.5f));
    // Half a percent of the 120-pixel height is 0.6 pixels; the 0.4-pixel move stays under it.
    window.drag (s.at (4, 0.5f) + juce::Point<float> (0.0f, 0.4f)); // rounds to 0 pixels
    window.release (s.at (4, 0.5f));
    EXPECT_EQ (s.value (4), 0.0f); // step 5 was at 1: the click set the minimum
}

TEST (StepSequencer, ARightClickAsksToEditTheStepUnderThePointerOnly)
{
    SequencerFixture s;
    // The press lands in the third step's column, index 2, halfway up.
    s.shown->window.click (s.at (2, 0.5f), juce::ModifierKeys::rightButtonModifier);

    ASSERT_EQ (s.requests.requests.size(), 1u);
    ASSERT_EQ (s.requests.requests[0].size(), 1u);
    EXPECT_EQ (s.requests.requests[0][0].name, "KIT1STEP03");
    EXPECT_EQ (s.requests.requests[0][0].parameter, s.f.parameter (kit1StepId (3)));
    // A right click leaves the value as it was.
    EXPECT_EQ (s.value (2), 0.5f);
}

TEST (StepSequencer, AnIdleSequencerRepaintsNothingAndAChangedStepRepaintsItself)
{
    SequencerFixture s;
    // A first refresh followed by clearing the record, so that repaints left over from set-up are
    // not counted against the five idle refreshes.
    s.sequencer->refresh();
    s.shown->window.repaints.clear();

    for (int i = 0; i < 5; ++i)
        s.sequencer->refresh();

    EXPECT_TRUE (s.shown->window.repaints.empty());

    s.f.setValue (kit1StepId (6), 0.3f);
    EXPECT_TRUE (s.shown->window.repaints.empty()) << "the change only marks the step";
    s.sequencer->refresh();
    ASSERT_FALSE (s.shown->window.repaints.empty());

    // Every repainted area lies inside the sixth step's column, index 5, which holds identifier 6.
    for (const auto& area : s.shown->window.repaints)
        EXPECT_TRUE (s.sequencer->getStep (5).getBounds().contains (area)) << area.toString();
}

TEST (StepSequencer, AFlashStartsAtPointEightAndFadesOutOverItsLength)
{
    SequencerFixture s;
    auto& step = s.sequencer->getStep (0);
    step.startFlash();

    std::vector<float> levels;

    // Thirteen refreshes: the level drops 0.08 per refresh from 0.8 and reaches 0 on the eleventh,
    // staying there.
    for (int tick = 0; tick < 13; ++tick)
    {
        s.sequencer->refresh();
        levels.push_back (step.getFlashLevel());
    }

    const std::vector<float> expected { 0.8f, 0.72f, 0.64f, 0.56f, 0.48f, 0.4f, 0.32f, 0.24f, 0.16f, 0.08f, 0.0f, 0.0f, 0.0f };

    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (levels[i], expected[i], 1.0e-5f) << "tick " << i;

    EXPECT_FALSE (step.isFlashActive());
}

TEST (StepSequencer, AFlashWithoutAPositiveFiniteLengthShowsNothingAndEndsAtOnce)
{
    SequencerFixture s;
    auto& step = s.sequencer->getStep (0);

    // The same step is reused, so each length also checks a restart after the previous invalid
    // one.
    for (const auto length : { 0.0f, -4.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        step.setFlashLength (length);
        step.startFlash();
        s.sequencer->refresh();
        EXPECT_EQ (step.getFlashLevel(), 0.0f) << "length " << length;
        EXPECT_FALSE (step.isFlashActive()) << "length " << length;
    }
}

TEST (StepSequencer, DrawsTheBarFromTheBottomToTheValueInsideItsOutline)
{
    SequencerFixture s;
    auto& step = s.sequencer->getStep (2); // at 0.5
    auto image = makeCanvas (20, 120);
    {
        juce::Graphics g (image);
        step.paintEntireComponent (g, false);
    }

    const auto bar = juce::Colour (StepSequencerStep::stepColour).withAlpha ((juce::uint8) 0x66);
    // At value 0.5 the bar fills the lower half, rows 60 to 120: row 90 is inside, row 30 above it
    // is empty, and column 0 is the outline.
    EXPECT_TRUE (coloursNear (image.getPixelAt (10, 90), bar, 6));
    EXPECT_EQ (image.getPixelAt (10, 30).getAlpha(), 0);
    EXPECT_TRUE (coloursNear (image.getPixelAt (0, 30), juce::Colour (StepSequencerStep::stepColour), 6));

    step.startFlash();
    s.sequencer->refresh();
    {
        image.clear (image.getBounds());
        juce::Graphics g (image);
        step.paintEntireComponent (g, false);
    }
    // A flash level of 0.8 gives an alpha near 0.8 × 255 ≈ 204, above 190.
    EXPECT_GT (image.getPixelAt (10, 30).getAlpha(), 190); // white at 0.8
}

TEST (StepSequencer, ShowsAtMostSixteenStepsAndBuildsNothingWithoutParameters)
{
    Kit1Fixture f;
    auto extra = stepIds (2, 16);

    // Four more parameters after the fifteen steps make twenty.
    for (const auto* id : { "Kit1MutableGain", "Kit1MutableDrive", "Kit1MutableTone", "Kit1Attack" })
        extra.push_back (id);

    auto twenty = f.build<StepSequencerContainer> (kit1StepId (1), "Steps", ContainerType::stepSequencer, extra);
    ASSERT_NE (twenty, nullptr);
    EXPECT_EQ (twenty->getNumSteps(), 20);
    EXPECT_EQ (twenty->getVisibleSteps(), 16);
    twenty->setBounds (0, 0, 320, 100);

    // Only the first sixteen are visible once laid out.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ (twenty->getStep (i).isVisible(), i < 16) << i;

    auto one = f.build<StepSequencerContainer> (kit1StepId (1), "Steps", ContainerType::stepSequencer);
    ASSERT_NE (one, nullptr);
    EXPECT_EQ (one->getVisibleSteps(), 1);
    one->setBounds (0, 0, 320, 100);
    // A single step takes nearly the whole 320-pixel width.
    EXPECT_GT (one->getStep (0).getWidth(), 300);

    // A display-only entry casts to no parameter: no step, an empty frame.
    auto none = f.build<StepSequencerContainer> ("Kit1Button", "Steps", ContainerType::stepSequencer);
    ASSERT_NE (none, nullptr);
    EXPECT_EQ (none->getNumSteps(), 0);
    none->setBounds (0, 0, 320, 100);
    // Refreshing runs on the empty frame too.
    none->refresh();
}
