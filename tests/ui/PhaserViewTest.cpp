// The phaser view: its notch bars, lens-shaped frame and grid, the semitone drag, and a
// refresh that repaints only when the notch values change.

#include "KitViewsTestSupport.h"

#include "engine/NoteFrequency.h"
#include "ui/controls/PhaserViewContainer.h"
#include "ui/framework/ContainerBuilder.h"

#include <cmath>

namespace
{
// Builds a phaser view from the PhaserDepth entry, with PhaserFrequency as its extra entry, and
// attaches it to the fixture's state. built owns the view, and tests use it through phaser.
struct PhaserViewTest : public GalleryViewTest
{
    std::unique_ptr<UIContainer> built;
    PhaserViewContainer* phaser = nullptr;

    void SetUp() override
    {
        built = ContainerBuilder().build (entry ("PhaserDepth"), "Phaser", ContainerType::phaserView, { entry ("PhaserFrequency") }, {}, {});
        phaser = dynamic_cast<PhaserViewContainer*> (built.get());
        // The builder must return the phaser type; ASSERT ends the test here if it does not.
        ASSERT_NE (phaser, nullptr);
        phaser->attachToState (state());
    }

    /** The engine's two rows: centre notes, then spreads. */
    void publish (float centre0, float centre1, float spread0, float spread1)
    {
        auto* values = display ("PhaserNotches");
        // Slots 0 and 1 hold the two rows' centre notes, and slots 2 and 3 hold their spreads.
        values[0].store (centre0);
        values[1].store (centre1);
        values[2].store (spread0);
        values[3].store (spread1);
    }

    void connectNotches()
    {
        auto* values = display ("PhaserNotches");
        // Centres and spreads both come from one display array, two values each. Until this is
        // called the view has no notch sources.
        phaser->setNotchSources (values, 2, values + 2, 2);
    }
};
} // namespace

//==============================================================================
TEST_F (PhaserViewTest, NotchesSpreadSymmetricallyAroundTheCentreNoteAndOneNotchSitsOnIt)
{
    // A single notch sits on the centre note, whatever the spread.
    EXPECT_FLOAT_EQ (PhaserViewContainer::notchNote (0, 1, 60.0f, 24.0f), 60.0f);
    EXPECT_FLOAT_EQ (PhaserViewContainer::notchNote (0, 1, 60.0f, 0.0f), 60.0f);

    // Two notches at spread 24: u = ±0.5, so ±atanh (0.5) × 1.3 = ±0.714 semitones.
    EXPECT_NEAR (PhaserViewContainer::notchNote (0, 2, 60.0f, 24.0f), 60.714f, 1.0e-3f);
    EXPECT_NEAR (PhaserViewContainer::notchNote (1, 2, 60.0f, 24.0f), 59.286f, 1.0e-3f);

    // Each lower spread step of 25 dB widens the notches tenfold.
    EXPECT_NEAR (PhaserViewContainer::notchNote (0, 2, 60.0f, -1.0f) - 60.0f, 7.14f, 0.01f);

    // Notch k and notch 4 − k mirror each other around note 70, so their sum is always 140, and
    // the middle notch, k = 2, sits on 70.
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR (PhaserViewContainer::notchNote (k, 5, 70.0f, 30.0f) + PhaserViewContainer::notchNote (4 - k, 5, 70.0f, 30.0f), 140.0f, 1.0e-4f);
}

TEST_F (PhaserViewTest, EachRowDrawsItsBarsOverItsHalfAtTheNotesPlaceAndNotesBeyondTheGridAreLeftOut)
{
    PadWindow window (*phaser, 400, 200);
    connectNotches();
    publish (60.0f, 100.5f, 24.0f, 24.0f);
    paintComponent (*phaser);

    const auto width = 400.0f;
    // At 400 px wide, halfBar works out to 1.76 px.
    const auto halfBar = 4.0f * 0.5f * width * 0.0022f;
    // Note 13 maps to x 0 and note 138 to the full width, 125 notes across. Note 60 therefore
    // lands at 150.4 px and note 100.5 at 280 px.
    const auto x0 = width * (60.0f - 13.0f) / 125.0f;
    const auto x1 = width * (100.5f - 13.0f) / 125.0f;
    const auto bars = phaser->getNotchBars().getBounds();
    // The bars' bounds run from the first bar's left edge to the last bar's right edge, and from
    // the top row's top to the bottom row's bottom.
    EXPECT_NEAR (bars.getX(), x0 - halfBar, 1.0e-3f);
    EXPECT_NEAR (bars.getRight(), x1 + halfBar, 1.0e-3f);
    EXPECT_EQ (bars.getY(), 0.0f);
    EXPECT_EQ (bars.getBottom(), 200.0f);
    EXPECT_FALSE (phaser->getNotchBars().contains (x0, 150.0f)) << "the top row's notch stays in the top half";
    EXPECT_FALSE (phaser->getNotchBars().contains (x1, 50.0f)) << "the bottom row's notch stays in the bottom half";

    publish (5.0f, 150.0f, 24.0f, 24.0f); // below note 13 and above note 138
    phaser->refresh();
    paintComponent (*phaser);
    // Both notes are off the grid, so no bar is drawn.
    EXPECT_TRUE (phaser->getNotchBars().isEmpty());
}

TEST_F (PhaserViewTest, WithoutNotchSourcesOnlyTheGridAndTheLensFrameAreDrawnAndTheCornersBowInwards)
{
    PadWindow window (*phaser, 400, 200);
    const auto image = paintComponent (*phaser);

    EXPECT_TRUE (phaser->getNotchBars().isEmpty());

    // The frame's top edge dips to a sixth of the height in the middle: above it nothing is drawn.
    EXPECT_EQ (image.getPixelAt (200, 10).getAlpha(), 0);
    // Near the left top corner the frame's white shows.
    EXPECT_GT (image.getPixelAt (2, 2).getBrightness(), 0.9f);
    // The 1000 Hz line (major) is brighter than the 2000 Hz line (minor), halfway down.
    const auto axis = PhaserViewContainer::gridAxis();
    // positionOf gives a fraction of the width; multiplied by 400 and rounded, it is the pixel
    // column of each line.
    const auto major = image.getPixelAt (juce::roundToInt (400.0f * axis.positionOf (1000.0f)), 150);
    const auto minor = image.getPixelAt (juce::roundToInt (400.0f * axis.positionOf (2000.0f)), 150);
    EXPECT_GT (major.getAlpha(), minor.getAlpha());
}

TEST_F (PhaserViewTest, DraggingAcrossTheWholeWidthMovesTheFrequencyBy127SemitonesAsOneUndoStep)
{
    PadWindow window (*phaser, 400, 200);
    setValue ("PhaserFrequency", 100.0f);
    clearHistory();
    const auto startNote = frequencyToNote (100.0f);

    // The drag is measured from the press point. +100 px of 400 adds a quarter of 127 semitones.
    // The later x of 0 is −50 px from the press, so it subtracts an eighth. The vertical movement
    // changes nothing.
    window.press ({ 50.0f, 100.0f });
    window.drag ({ 150.0f, 100.0f });
    EXPECT_NEAR (frequencyToNote (value ("PhaserFrequency")), startNote + 127.0f / 4.0f, 0.01f);
    window.drag ({ 0.0f, 120.0f });
    EXPECT_NEAR (frequencyToNote (value ("PhaserFrequency")), startNote - 127.0f / 8.0f, 0.01f);
    window.release ({ 0.0f, 120.0f });

    // The whole drag, from press to release, is one undo step that restores 100 Hz.
    ASSERT_TRUE (undoManager().canUndo());
    undoManager().undo();
    EXPECT_NEAR (value ("PhaserFrequency"), 100.0f, 0.01f);
    EXPECT_FALSE (undoManager().canUndo());
}

TEST_F (PhaserViewTest, ARightClickWritesNothingAndAsksToEditTheControlsOwnParameter)
{
    RecordingEditDelegate delegate;
    phaser->setDelegate (&delegate);
    PadWindow window (*phaser, 400, 200);
    const auto before = value ("PhaserFrequency");

    // The right-click writes nothing and sends exactly one edit request, naming the control
    // PHASER.
    window.rightClick ({ 300.0f, 100.0f });

    EXPECT_EQ (value ("PhaserFrequency"), before);
    ASSERT_EQ (delegate.requests.size(), 1u);
    EXPECT_EQ (delegate.lastNames(), std::vector<juce::String> { "PHASER" });
}

TEST_F (PhaserViewTest, RefreshRepaintsOnlyWhenANotchValueChangedAndNotAtAllWithoutSources)
{
    PadWindow window (*phaser, 400, 200);
    // Without notch sources the view asks for no refresh, and refresh does not repaint.
    EXPECT_FALSE (phaser->needsRefresh());

    window.resetRepaintCount();
    phaser->refresh();
    EXPECT_EQ (window.getRepaintCount(), 0);

    connectNotches();
    EXPECT_TRUE (phaser->needsRefresh());
    publish (60.0f, 70.0f, 24.0f, 24.0f);
    phaser->refresh();
    // The first refresh after the values arrive draws them. The count is reset afterwards, so only
    // later ticks are counted.
    paintComponent (*phaser);
    window.resetRepaintCount();

    // Five ticks with unchanged values cause no repaint.
    for (int tick = 0; tick < 5; ++tick)
        phaser->refresh();

    EXPECT_EQ (window.getRepaintCount(), 0);

    publish (61.0f, 70.0f, 24.0f, 24.0f);
    // One changed centre value causes exactly one repaint.
    phaser->refresh();
    EXPECT_EQ (window.getRepaintCount(), 1);
}

TEST_F (PhaserViewTest, SnapshotWithFourNotchesPerRow)
{
    PadWindow window (*phaser, 400, 200);
    connectNotches();
    phaser->setNotchStyle (4, 4.0f, 1.0f);
    publish (60.0f, 84.0f, 0.0f, -8.0f);
    const auto image = paintOnBackground (*phaser);
    saveSnapshot (image, "phaser_four_notches");
    EXPECT_TRUE (matchesReference (image, "phaser_four_notches"));
}

TEST_F (PhaserViewTest, NotchSourcesShorterThanOneValueARowAreNeverRead)
{
    PadWindow window (*phaser, 400, 200);
    auto* values = display ("PhaserNotches");
    publish (60.0f, 100.5f, 24.0f, 24.0f);

    struct Case
    {
        bool centres, spreads;
        int centreCount, spreadCount;
        bool drawn;
    };

    // Drawing needs both sources non-null and each holding at least two values, one per row. A
    // longer centre source, 4 here, is still drawn. hasNotchSources, needsRefresh and the drawn
    // bars all follow that one rule.
    for (const auto c : { Case { true, true, 2, 2, true }, Case { true, true, 1, 2, false }, Case { true, true, 2, 1, false },
                          Case { true, true, 0, 0, false }, Case { false, true, 2, 2, false }, Case { true, false, 2, 2, false },
                          Case { true, true, 4, 2, true } })
    {
        phaser->setNotchSources (c.centres ? values : nullptr, c.centreCount, c.spreads ? values + 2 : nullptr, c.spreadCount);
        EXPECT_EQ (phaser->hasNotchSources(), c.drawn) << c.centreCount << " and " << c.spreadCount;
        EXPECT_EQ (phaser->needsRefresh(), c.drawn) << "only bars need a refresh every tick";

        phaser->refresh();
        paintComponent (*phaser);
        EXPECT_EQ (phaser->getNotchBars().isEmpty(), ! c.drawn) << c.centreCount << " and " << c.spreadCount;
    }
}
