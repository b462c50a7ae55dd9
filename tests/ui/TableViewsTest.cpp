// The two views that draw a table of curves: the table waveshaper (type 27) and the wavetable
// (type 26), and the row drawing they share.

#include "DrawnViewsTestSupport.h"

#include "ui/controls/TableRowPath.h"
#include "ui/controls/TableWaveshaperViewContainer.h"
#include "ui/controls/WavetableViewContainer.h"
#include "ui/framework/Palette.h"

#include <cmath>
#include <limits>

using namespace GalleryKit3;

namespace
{

/** The height, as a fraction of the view, of a path that runs level (a row of constant samples). */
float levelOf (const juce::Path& path, float height)
{
    // A level path has a bounds height near zero, so the top of the bounds divided by the height
    // gives the row's level as a fraction of the view.
    const auto b = path.getBounds();
    EXPECT_NEAR (b.getHeight(), 0.0f, 0.01f) << "the path is not level";
    return b.getY() / height;
}

/** The table waveshaper on the gallery's parameters, in a window, with a table of level rows. */
struct TableWaveshaperTest : public ::testing::Test
{
    // Builds the table waveshaper with drive as its main parameter and bias and symmetry as
    // extras, and puts it in a 500×300 window. Its window then gets the table and the two display
    // values, which it reads by pointer.
    TableWaveshaperTest()
    {
        view = kit.build<TableWaveshaperViewContainer> (tableShaperDrive, ContainerType::tableWaveshaperView,
                                                        { tableShaperBias, tableShaperSymmetry });
        window = std::make_unique<PadWindow> (*view, 500, 300);
        view->getWindow().setTableSource (table.source());
        view->getWindow().setDisplayValues (&position, &second);
    }

    juce::Rectangle<float> windowBounds() { return view->getWindow().getBounds().toFloat(); }

    // Members are destroyed in reverse order, so the window and the view go before the atomics and
    // the table they point at.
    ScopedDesignUnits units { 2.0f, 4.0f, 16.0f };
    KitViewsProcessor kit;
    TestTable table = levelRows (8);
    std::atomic<float> position { 0.0f }, second { 0.0f };
    std::unique_ptr<TableWaveshaperViewContainer> view;
    std::unique_ptr<PadWindow> window;
};

/** The wavetable view on the gallery's parameters, in a window, with a table of level frames. */
struct WavetableTest : public ::testing::Test
{
    WavetableTest()
    {
        // The wavetable takes position as its main parameter and warp as the second one, with its
        // caption hidden.
        view = kit.build<WavetableViewContainer> (wavetablePosition, ContainerType::wavetableView, { wavetableWarp });
        view->hideCaption();
        window = std::make_unique<PadWindow> (*view, 500, 300);
        view->getWindow().setTableSource (table.source());
        view->getWindow().setDisplayValues (&position, &second);
    }

    ScopedDesignUnits units { 2.0f, 4.0f, 16.0f };
    KitViewsProcessor kit;
    TestTable table = levelRows (10);
    std::atomic<float> position { 0.0f }, second { 0.0f };
    std::unique_ptr<WavetableViewContainer> view;
    std::unique_ptr<PadWindow> window;
};
} // namespace

//==============================================================================
TEST (TableRowPath, BlendsTheTwoNearestRowsAndClampsThePosition)
{
    // One case: the row count and position in, then the two rows blended, the weight of the second
    // and the depth expected out.
    struct Row
    {
        size_t rows;
        float position;
        size_t first, second;
        float weight, depth;
    };

    // Positions from a parameter may be anything: outside 0..1 or NaN they land on the
    // first or the last row, never before or after the table.
    for (const auto& row : { Row { 10, 0.0f, 0, 0, 0.0f, 1.0f }, Row { 10, 0.2f, 1, 2, 0.8f, 0.8f },
                             Row { 10, 0.5f, 4, 5, 0.5f, 0.5f }, Row { 10, 1.0f, 9, 9, 0.0f, 0.0f },
                             Row { 10, -0.5f, 0, 0, 0.0f, 1.0f }, Row { 10, 7.5f, 9, 9, 0.0f, 0.0f },
                             Row { 10, notANumber, 0, 0, 0.0f, 1.0f }, Row { 1, 0.7f, 0, 0, 0.0f, 0.5f },
                             Row { 0, 0.7f, 0, 0, 0.0f, 0.5f }, Row { 2, 0.25f, 0, 1, 0.25f, 0.75f } })
    {
        // At 0.2 over 10 rows, 0.2 × 9 = 1.8 blends rows 1 and 2 with weight 0.8 and depth 1 − 0.2
        // = 0.8. Positions below 0 or NaN go to row 0, and those above 1 go to row 9. A single row
        // or an empty table gets depth 0.5.
        const auto b = TableRowPath::blend (row.rows, row.position);
        EXPECT_EQ (b.first, row.first) << row.rows << " rows at " << row.position;
        EXPECT_EQ (b.second, row.second) << row.rows << " rows at " << row.position;
        EXPECT_NEAR (b.weight, row.weight, 1e-5f) << row.rows << " rows at " << row.position;
        EXPECT_NEAR (b.depth, row.depth, 1e-5f) << row.rows << " rows at " << row.position;
    }
}

TEST (TableRowPath, SixStackedFramesOfTenFallOnEvenPositions)
{
    // Six stacked frames over ten rows fall at row positions 9k / 5: 0, 1.8, 3.6, 5.4, 7.2 and 9.
    const float expected[] = { 0.0f, 1.8f, 3.6f, 5.4f, 7.2f, 9.0f };

    for (size_t k = 0; k < 6; ++k)
    {
        const auto b = TableRowPath::blend (10, TableRowPath::stackPosition (k, 6));
        EXPECT_NEAR ((float) b.first + b.weight, expected[k], 1e-4f) << "stacked frame " << k;
    }

    // A stack of one frame sits at position 0.
    EXPECT_EQ (TableRowPath::stackPosition (0, 1), 0.0f);
}

TEST (TableRowPath, PlacesFlatAndStackedRowsByTheirDepth)
{
    auto table = levelRows (3); // rows of 0, 0.1 and 0.2
    const auto source = table.source();

    // Flat: around the middle, 0.45 of the height per unit.
    juce::Path flat;
    // Flat, at position 1, draws the last row (0.2) at 0.5 − 0.2 × 0.45 = 0.41 of the height, and
    // the path ends at x 399 in a 400-wide view.
    TableRowPath::add (flat, source, 3, 400, 1.0f, 0, 400.0f, 200.0f);
    EXPECT_NEAR (levelOf (flat, 200.0f), 0.5f - 0.2f * 0.45f, 1e-4f);
    EXPECT_NEAR (flat.getBounds().getRight(), 399.0f, 1e-3f);

    // Stacked three high: the middle row at depth 0.5 sits at (3 × 0.5 + 1) / 5, 0.38 / 3 per unit;
    // the first row at depth 1 lowest, the last at depth 0 highest.
    juce::Path middle, first, last;
    // The middle row (level 0.1) at depth 0.5 sits at (3 × 0.5 + 1) / 5 = 0.5, raised by 0.1 ×
    // 0.38 / 3.
    TableRowPath::add (middle, source, 3, 400, 0.5f, 3, 400.0f, 200.0f);
    TableRowPath::add (first, source, 3, 400, 0.0f, 3, 400.0f, 200.0f);
    TableRowPath::add (last, source, 3, 400, 1.0f, 3, 400.0f, 200.0f);
    EXPECT_NEAR (levelOf (middle, 200.0f), 0.5f - 0.1f * 0.38f / 3.0f, 1e-4f);
    // Position 0 gives depth 1, so (3 + 1) / 5 = 0.8, and its level 0 adds nothing.
    EXPECT_NEAR (levelOf (first, 200.0f), 4.0f / 5.0f, 1e-4f);
    EXPECT_NEAR (levelOf (last, 200.0f), 1.0f / 5.0f - 0.2f * 0.38f / 3.0f, 1e-4f);
}

TEST (TableRowPath, NeverReadsMoreRowsThanTheTableHolds)
{
    auto table = levelRows (3);
    auto source = table.source();

    // The count claims fifty rows and the position is past the end: the last row held is drawn.
    juce::Path path;
    // Fifty rows claimed but three held, and position 5 past the end: the last held row, 0.2, is
    // drawn at 0.41.
    TableRowPath::add (path, source, 50, 400, 5.0f, 0, 400.0f, 200.0f);
    EXPECT_NEAR (levelOf (path, 200.0f), 0.5f - 0.2f * 0.45f, 1e-4f);

    // An incomplete source draws nothing at all.
    juce::Path none;
    // With the samples gone the source is incomplete, and nothing is added to the path.
    source.samples = nullptr;
    TableRowPath::add (none, source, 3, 400, 0.5f, 0, 400.0f, 200.0f);
    EXPECT_TRUE (none.isEmpty());
}

//==============================================================================
TEST_F (TableWaveshaperTest, LaysOutTheWindowSlidersToggleAndSwitch)
{
    // Margin 4: content 492 wide and 284 high from y = 8; caption hidden.
    EXPECT_FALSE (view->isCaptionShown());
    // The window takes the top left; the main slider stands to its right, the horizontal slider
    // and the mode toggle sit below, and the switch sits in the window's top left corner.
    EXPECT_EQ (view->getWindow().getBounds(), juce::Rectangle<int> (4, 8, 462, 269));
    EXPECT_EQ (view->getMainSlider().getBounds(), juce::Rectangle<int> (466, 8, 29, 269));
    EXPECT_EQ (view->getHorizontalSlider().getBounds(), juce::Rectangle<int> (4, 281, 462, 14));
    EXPECT_EQ (view->getModeToggle().getBounds(), juce::Rectangle<int> (468, 281, 25, 14));
    EXPECT_EQ (view->getSwitch().getBounds(), juce::Rectangle<int> (11, 14, 39, 34));
    EXPECT_EQ (view->getHorizontalSlider().getSlider().getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_FALSE (view->getModeToggle().getToggleState());
}

TEST_F (TableWaveshaperTest, RepaintsOnlyWhenATableValueOrFlagChanged)
{
    auto& w = view->getWindow();
    // Clicking the toggle turns on 3D, so both the stack and the current curve are built.
    window->click (view->getModeToggle().getBounds().toFloat().getCentre());
    view->refresh();
    paintOnBackground (w);
    ASSERT_TRUE (w.isThreeD());
    ASSERT_FALSE (w.getStackPath().isEmpty());
    ASSERT_FALSE (w.getCurrentPath().isEmpty());

    // After a paint, a refresh with nothing changed repaints nothing.
    window->resetRepaintCount();
    view->refresh();
    EXPECT_EQ (window->getRepaintCount(), 0) << "an idle view repaints nothing";

    // A new table position rebuilds the current curve only.
    position = 0.5f;
    // Only the current path is cleared for rebuilding, the stack stays, and the new position is
    // remembered.
    EXPECT_TRUE (w.refresh());
    EXPECT_FALSE (w.getStackPath().isEmpty());
    EXPECT_TRUE (w.getCurrentPath().isEmpty());
    EXPECT_EQ (w.getLastPosition(), 0.5f);
    paintOnBackground (w);

    // A new second value, or the owner's redraw request, rebuilds both.
    second = 0.3f;
    // A new second value clears both paths.
    EXPECT_TRUE (w.refresh());
    EXPECT_TRUE (w.getStackPath().isEmpty());
    EXPECT_TRUE (w.getCurrentPath().isEmpty());
    paintOnBackground (w);

    std::atomic<bool> redraw { true };
    w.setRedrawRequest (&redraw);
    // The redraw request clears both paths and is lowered to false by the refresh that served it.
    EXPECT_TRUE (w.refresh());
    EXPECT_FALSE (redraw.load());
    EXPECT_TRUE (w.getStackPath().isEmpty());
    paintOnBackground (w);

    // A changed table is counted again, and the flag lowered.
    table.count = 1;
    // The changed flag makes the refresh recount the rows (one now) and lower the flag, so the
    // next refresh reports nothing to do.
    table.changed = true;
    EXPECT_TRUE (w.refresh());
    EXPECT_FALSE (table.changed.load());
    EXPECT_EQ (w.getRowCount(), 1u);
    EXPECT_EQ (w.getStackedRowCount(), 1u);
    EXPECT_FALSE (w.refresh());
}

TEST_F (TableWaveshaperTest, StacksAtMostFiveRowsAndASingleRowAtHalfDepth)
{
    auto& w = view->getWindow();
    w.setThreeD (true);
    w.refresh();
    paintOnBackground (w);
    // Eight rows are read, but the stack draws at most five of them.
    EXPECT_EQ (w.getRowCount(), 8u);
    EXPECT_EQ (countSubPaths (w.getStackPath()), 5);

    // A count beyond what the table holds reads only the rows it holds.
    table.count = 40;
    // A count of 40 over a table holding eight still reads eight rows.
    table.changed = true;
    w.refresh();
    EXPECT_EQ (w.getRowCount(), 8u);

    table.count = 1;
    table.changed = true;
    w.refresh();
    paintOnBackground (w);
    EXPECT_EQ (countSubPaths (w.getStackPath()), 1);
    // A single row is stacked at half depth, in the middle of the height.
    EXPECT_NEAR (levelOf (w.getStackPath(), (float) w.getHeight()), 1.5f / 3.0f, 1e-3f);
}

TEST_F (TableWaveshaperTest, PressAndDragSetBothAxesAsOneUndoStep)
{
    const auto b = windowBounds();
    // The history is cleared so the single undo below covers only this gesture.
    kit.processor.getUndoManager().clearUndoHistory();

    // A quarter across and a quarter down gives drive 75 and bias -50.
    window->press ({ b.getX() + 0.25f * b.getWidth(), b.getY() + 0.25f * b.getHeight() });
    EXPECT_NEAR (kit.value (tableShaperDrive), 75.0f, 0.5f);
    EXPECT_NEAR (kit.value (tableShaperBias), -50.0f, 0.5f);

    // Beyond the window the parameters' ranges clamp the values.
    window->drag ({ b.getRight() + 80.0f, b.getY() - 80.0f });
    // Far outside the window, both values stop at their range's top, 100.
    EXPECT_FLOAT_EQ (kit.value (tableShaperDrive), 100.0f);
    EXPECT_FLOAT_EQ (kit.value (tableShaperBias), 100.0f);
    window->release ({ b.getRight() + 80.0f, b.getY() - 80.0f });

    // Press, drag and release are one undo step: a single undo returns drive 40 and bias 0.
    kit.processor.getUndoManager().undo();
    EXPECT_FLOAT_EQ (kit.value (tableShaperDrive), 40.0f);
    EXPECT_FLOAT_EQ (kit.value (tableShaperBias), 0.0f);
}

TEST_F (TableWaveshaperTest, TheToggleStoresTheModeThroughTheProductsFlag)
{
    bool threeD = false;
    // Each toggle click writes the mode to this flag as well as to the window.
    view->setThreeDOutput (&threeD);
    const auto toggle = view->getModeToggle().getBounds().toFloat().getCentre();

    window->click (toggle);
    EXPECT_TRUE (threeD);
    EXPECT_TRUE (view->getWindow().isThreeD());

    window->click (toggle);
    EXPECT_FALSE (threeD);
    EXPECT_FALSE (view->getWindow().isThreeD());
}

TEST_F (TableWaveshaperTest, ARightClickAsksForTheDriveThenTheBias)
{
    KitViewsDelegate delegate;
    view->setDelegate (&delegate);
    const auto b = windowBounds();
    // One right click makes one request naming drive, then bias, and moves neither value.
    window->rightClick (b.getCentre());

    ASSERT_EQ (delegate.requests.size(), 1u);
    ASSERT_EQ (delegate.requests[0].size(), 2u);
    EXPECT_EQ (delegate.requests[0][0].name, "TABLE SHAPER DRIVE");
    EXPECT_EQ (delegate.requests[0][1].name, "TABLE SHAPER BIAS");
    EXPECT_FLOAT_EQ (kit.value (tableShaperDrive), 40.0f) << "a right click leaves the values alone";
}

TEST_F (TableWaveshaperTest, WithoutATableShowsOnlyItsFrameAndGrid)
{
    // A second view with no table source; only the display values are set.
    auto bare = kit.build<TableWaveshaperViewContainer> (tableShaperDrive, ContainerType::tableWaveshaperView,
                                                         { tableShaperBias, tableShaperSymmetry });
    PadWindow bareWindow (*bare, 500, 300);
    auto& w = bare->getWindow();
    position = 0.5f;
    w.setDisplayValues (&position, &second);

    for (const auto threeD : { false, true })
    {
        // Both modes are tried; either way no path is built.
        w.setThreeD (threeD);
        w.refresh();
        const auto image = paintOnBackground (w);
        EXPECT_TRUE (w.getCurrentPath().isEmpty());
        EXPECT_TRUE (w.getStackPath().isEmpty());

        // Inside the white frame nothing white is drawn: no curve.
        const auto inner = image.getClippedImage (image.getBounds().reduced (4));
        // Cropping 4 px drops the white frame, so any white pixel left would be a curve.
        EXPECT_EQ (countPixels (inner, isWhite), 0) << (threeD ? "3D" : "2D");
    }
}

//==============================================================================
TEST_F (WavetableTest, LaysOutTheWindowSlidersAndToggle)
{
    // Margins 4 (sides) and 8 (top and bottom): W = 492, H = 284, a = 54.12, b = 44.28.
    EXPECT_EQ (view->getWindow().getBounds(), juce::Rectangle<int> (4, 8, 437, 239));
    // The position slider stands to the right of the window, and the second slider and the mode
    // toggle sit below it.
    EXPECT_EQ (view->getPositionSlider().getBounds(), juce::Rectangle<int> (441, 8, 54, 239));
    EXPECT_EQ (view->getSecondSlider().getBounds(), juce::Rectangle<int> (4, 251, 437, 44));
    EXPECT_EQ (view->getModeToggle().getBounds(), juce::Rectangle<int> (443, 251, 50, 44));
    // Unlike the waveshaper, the toggle starts on.
    EXPECT_TRUE (view->getModeToggle().getToggleState()) << "the wavetable starts in 3D";
}

TEST_F (WavetableTest, StacksSixFramesOfTenAndASingleFrameAtHalfDepth)
{
    auto& w = view->getWindow();
    // With ten frames the stack draws six, as in the stack-position test above.
    table.changed = true;
    w.refresh();
    paintOnBackground (w);
    EXPECT_EQ (w.getRowCount(), 10u);
    EXPECT_EQ (w.getStackedRowCount(), 6u);
    EXPECT_EQ (countSubPaths (w.getStackPath()), 6);

    table.count = 1;
    table.changed = true;
    w.refresh();
    paintOnBackground (w);
    // A single frame sits at half depth, in the middle.
    EXPECT_EQ (countSubPaths (w.getStackPath()), 1);
    EXPECT_NEAR (levelOf (w.getStackPath(), (float) w.getHeight()), 0.5f, 1e-3f);
}

TEST_F (WavetableTest, TwoDDrawsTheCurrentFrameAloneAcrossTheMiddle)
{
    auto& w = view->getWindow();
    // The first click turns 3D off, so only the current frame is drawn.
    window->click (view->getModeToggle().getBounds().toFloat().getCentre());
    ASSERT_FALSE (w.isThreeD());

    position = 1.0f; // the last frame, level 0.9
    w.refresh();
    paintOnBackground (w);
    EXPECT_TRUE (w.getStackPath().isEmpty());
    // Drawn flat, the last frame sits at 0.5 − 0.9 × 0.45 = 0.095 of the height.
    EXPECT_NEAR (levelOf (w.getCurrentPath(), (float) w.getHeight()), 0.5f - 0.9f * 0.45f, 1e-3f);
}

TEST_F (WavetableTest, APositionChangeRedrawsTheCurrentFrameOnlyAndIdleTicksNothing)
{
    auto& w = view->getWindow();
    w.refresh();
    paintOnBackground (w);

    // Two idle refreshes repaint nothing.
    window->resetRepaintCount();
    view->refresh();
    view->refresh();
    EXPECT_EQ (window->getRepaintCount(), 0);

    // A new position repaints and clears only the current path.
    position = 0.25f;
    view->refresh();
    EXPECT_GT (window->getRepaintCount(), 0);
    EXPECT_FALSE (w.getStackPath().isEmpty());
    EXPECT_TRUE (w.getCurrentPath().isEmpty());
    paintOnBackground (w);

    // A new second value clears both paths.
    second = 0.5f;
    view->refresh();
    EXPECT_TRUE (w.getStackPath().isEmpty());
    EXPECT_TRUE (w.getCurrentPath().isEmpty());

    // A position that is not a number counts as a change every tick, and draws the first frame.
    position = notANumber;
    // A NaN position reports a change on each consecutive refresh.
    EXPECT_TRUE (w.refresh());
    EXPECT_TRUE (w.refresh());
}

TEST_F (WavetableTest, TheToggleReportsItsStateToTheModeOutput)
{
    bool mode = true;
    // The toggle starts on; clicks write false, then true, to this output.
    view->setModeOutput (&mode);
    window->click (view->getModeToggle().getBounds().toFloat().getCentre());
    EXPECT_FALSE (mode);
    EXPECT_FALSE (view->getWindow().isThreeD());
    window->click (view->getModeToggle().getBounds().toFloat().getCentre());
    EXPECT_TRUE (mode);
}

TEST_F (WavetableTest, ARightClickAsksForThePositionThenTheSecondParameter)
{
    KitViewsDelegate delegate;
    view->setDelegate (&delegate);
    // Right-clicking the window asks for position, then warp, in one request.
    window->rightClick (view->getWindow().getBounds().toFloat().getCentre());

    ASSERT_EQ (delegate.requests.size(), 1u);
    ASSERT_EQ (delegate.requests[0].size(), 2u);
    EXPECT_EQ (delegate.requests[0][0].name, "WAVETABLE POSITION");
    EXPECT_EQ (delegate.requests[0][1].name, "WAVETABLE WARP");
}
