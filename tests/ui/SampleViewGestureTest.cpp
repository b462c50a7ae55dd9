/*
 * Drives zoom and pan gestures on the sample view through the fixture's window. A left press on
 * the view followed by a downward drag zooms around the pressed point, up to ten view widths.
 * Horizontal movement while zoomed pans, with the content kept covering the view, and every row
 * follows the resulting visible range. Other tests check the anchor line, that a right drag does
 * nothing, and that new content resets the zoom at the next refresh. Rows left without samples
 * paint only a flat line, and the pointer's return position stays in screen units at any global
 * scale.
 */
#include "SampleViewTestSupport.h"

#include <cmath>

namespace
{
/** The view with its loop cursor hidden, so that presses away from 0.1 and 0.9 of the width
    (the start and end cursors) land on the view itself. */
struct SampleViewGestureTest : public ::testing::Test, public SampleViewFixture
{
    SampleViewGestureTest()
    {
        // Switching the loop off hides the loop cursor, and the refresh applies that before any
        // press.
        processor.setValue (processor.loopSwitch, 0.0f);
        container->refresh();
    }

    // The bounds of the view's scrolled content in the view's coordinates, carrying both its
    // offset and its zoomed width.
    juce::Rectangle<int> contentBounds() { return view().getWindow().getBounds(); }
};
} // namespace

//==============================================================================
TEST_F (SampleViewGestureTest, AQuarterHeightDownAtScaleOneZoomsTo1Point75AroundThePointer)
{
    struct Case
    {
        float pressX; // fraction of the view's width
        float offset; // the content's left edge afterwards, in view widths
    };

    // The content point under the pointer (u = pressX) stays there: offset + u × 1.75 = pressX.
    const Case cases[] = { { 0.5f, -0.375f }, { 0.2f, -0.15f }, { 0.99f, -0.7425f }, { 0.0f, 0.0f } };

    for (const auto& c : cases)
    {
        // Each case starts again from scale 1 and offset 0.
        view().resetTransform();
        window->press (at (c.pressX, 0.5f));
        // From half height to three quarters is a quarter of the height down.
        window->drag (at (c.pressX, 0.75f));

        EXPECT_NEAR (view().getScaleX(), 1.75f, 1.0e-5f) << c.pressX;
        EXPECT_NEAR (view().getOffsetX(), c.offset, 1.0e-5f) << c.pressX;
        EXPECT_NEAR (view().getOffsetX() + c.pressX * view().getScaleX(), c.pressX, 1.0e-5f);

        const auto viewWidth = (float) view().getWidth();
        // At pressX 0.5 in a 400-wide view, the content spans x −150 to 550.
        EXPECT_EQ (contentBounds(), juce::Rectangle<int> ((int) (viewWidth * c.offset), 0, (int) (viewWidth * 1.75f), view().getHeight()));
        EXPECT_NEAR (controls().anchor, c.pressX, 1.0e-5f) << "the anchor is the content point under the pointer";

        window->release (at (c.pressX, 0.75f));
    }
}

TEST_F (SampleViewGestureTest, ALongDragDownGrowsTheZoomStepByStepUpToTenViewWidths)
{
    window->press (at (0.5f, 0.0f));
    float last = 1.0f;

    for (int i = 1; i <= 12; ++i)
    {
        // Each step moves a further tenth of the height down; by 1.2 heights the zoom has reached
        // its ceiling of 10.
        window->drag (at (0.5f, 0.1f * (float) i));
        const auto zoom = view().getScaleX();
        EXPECT_GE (zoom, last) << "step " << i;
        EXPECT_LE (zoom, 10.0f) << "step " << i;
        last = zoom;
    }

    EXPECT_FLOAT_EQ (last, 10.0f);
    EXPECT_NEAR ((float) contentBounds().getWidth(), 10.0f * (float) view().getWidth(), 1.0f);
    window->release (at (0.5f, 1.2f));
}

TEST_F (SampleViewGestureTest, DraggingUpAtScaleOneChangesNothing)
{
    const auto before = contentBounds();
    // A drag upward from scale 1 leaves the scale, the offset and the rows' visible range as they
    // were.
    window->press (at (0.4f, 0.8f));
    window->drag (at (0.4f, 0.1f));
    window->release (at (0.4f, 0.1f));

    EXPECT_FLOAT_EQ (view().getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ (view().getOffsetX(), 0.0f);
    EXPECT_EQ (contentBounds(), before);
    EXPECT_FLOAT_EQ (row (0).getVisibleStart(), 0.0f);
    EXPECT_FLOAT_EQ (row (0).getVisibleEnd(), 1.0f);
}

TEST_F (SampleViewGestureTest, PanningNeverUncoversTheViewOnEitherSide)
{
    // Zoom to two view widths, then pan far both ways.
    window->press (at (0.5f, 0.5f));
    // A third of the height down gives a zoom of 2.
    window->drag (at (0.5f, 0.5f + 1.0f / 3.0f));
    ASSERT_NEAR (view().getScaleX(), 2.0f, 1.0e-4f);

    const float sweeps[] = { 3.0f, -3.0f, 0.7f, -0.2f, 5.0f };

    for (auto target : sweeps)
    {
        // Targets from −3 to 5 view widths go far past both edges, and the content must stay
        // clamped.
        window->drag (at (target, 0.5f + 1.0f / 3.0f));
        const auto content = contentBounds();
        EXPECT_LE (content.getX(), 0) << target << ": the content's left edge stays left of the view's";
        // One pixel of slack allows for rounding of the right edge.
        EXPECT_GE (content.getRight(), view().getWidth() - 1) << target << ": its right edge stays right of the view's";
        EXPECT_GE (row (0).getVisibleStart(), 0.0f);
        EXPECT_LE (row (0).getVisibleEnd(), 1.0f + 1.0e-6f);
    }

    window->release (at (5.0f, 0.5f));
}

TEST_F (SampleViewGestureTest, EveryRowFollowsTheVisibleRangeAndIsRepaintedAtTheNextRefresh)
{
    container->refresh();
    window->press (at (0.25f, 0.5f));
    window->drag (at (0.3f, 0.75f));

    const auto zoom = view().getScaleX();
    const auto offset = view().getOffsetX();

    for (size_t i = 0; i < view().getNumRows(); ++i)
    {
        // The visible range is the view's span in content fractions: with zoom 2 and offset −0.5,
        // it runs from 0.25 to 0.75.
        EXPECT_NEAR (row (i).getVisibleStart(), -offset / zoom, 1.0e-6f);
        EXPECT_NEAR (row (i).getVisibleEnd(), (1.0f - offset) / zoom, 1.0e-6f);
        EXPECT_TRUE (row (i).repaintNeeded);
    }

    // This refresh repaints the flagged rows and clears their flags.
    container->refresh();

    for (size_t i = 0; i < view().getNumRows(); ++i)
        EXPECT_FALSE (row (i).repaintNeeded);

    window->release (at (0.3f, 0.75f));
}

TEST_F (SampleViewGestureTest, TheAnchorLineShowsOnlyWhileDragging)
{
    EXPECT_FALSE (controls().anchorShown);
    window->press (at (0.6f, 0.5f));
    EXPECT_TRUE (controls().anchorShown);
    window->drag (at (0.6f, 0.6f));
    EXPECT_TRUE (controls().anchorShown);
    window->release (at (0.6f, 0.6f));
    EXPECT_FALSE (controls().anchorShown);
}

TEST_F (SampleViewGestureTest, ARightDragNeitherZoomsNorPans)
{
    auto* peer = window->getPeer();
    using Source = juce::MouseInputSource;
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    juce::int64 time = 5000;

    // Events go straight to the peer so that the button can be chosen. The first carries no button
    // and only places the pointer, the middle two hold the right button and the last releases it,
    // each 20 ms apart.
    peer->handleMouseEvent (Source::InputSourceType::mouse, at (0.5f, 0.2f), {}, 0.0f, 0.0f, time += 20);
    peer->handleMouseEvent (Source::InputSourceType::mouse, at (0.5f, 0.2f), right, 0.0f, 0.0f, time += 20);
    peer->handleMouseEvent (Source::InputSourceType::mouse, at (0.1f, 0.9f), right, 0.0f, 0.0f, time += 20);
    peer->handleMouseEvent (Source::InputSourceType::mouse, at (0.1f, 0.9f), {}, 0.0f, 0.0f, time += 20);

    EXPECT_FLOAT_EQ (view().getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ (view().getOffsetX(), 0.0f);
    EXPECT_FALSE (controls().anchorShown);
}

TEST_F (SampleViewGestureTest, NewContentIsShownWholeAtTheNextRefresh)
{
    window->press (at (0.5f, 0.5f));
    window->drag (at (0.8f, 0.9f));
    window->release (at (0.8f, 0.9f));
    ASSERT_GT (view().getScaleX(), 1.0f);

    SampleViewTestLoader loader (view());
    // A mono sample of 2000 samples replaces the content while the view is zoomed.
    loader.show (SampleViewTestLoader::makeTestSample (1, 2000, 44100.0));
    EXPECT_GT (view().getScaleX(), 1.0f) << "nothing moves before the refresh";

    // The refresh sees the new content, resets the view to scale 1 and offset 0, and clears
    // newContent.
    container->refresh();
    EXPECT_FLOAT_EQ (view().getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ (view().getOffsetX(), 0.0f);
    EXPECT_FALSE (view().newContent);
    EXPECT_EQ (contentBounds(), view().getLocalBounds());

    // A mono sample shows one row over the whole height.
    EXPECT_TRUE (row (0).isVisible());
    EXPECT_FALSE (row (1).isVisible());
    EXPECT_EQ (row (0).getHeight(), view().getHeight());
    EXPECT_FALSE (view().getWindow().layoutChanged);
}

TEST_F (SampleViewGestureTest, AViewThatOutlivesItsLoaderZoomsAndPaintsAFlatLine)
{
    // Short enough that the deepest zoom draws a line through the samples; zoomed out, a point
    // covers several samples and reads their peaks.
    {
        // The loader lives only in this block, and its samples go when it does.
        SampleViewTestLoader loader (view());
        loader.show (SampleViewTestLoader::makeTestSample (2, 4000, 44100.0));
        container->refresh();
        paintComponent (*container);
        ASSERT_EQ (row (1).getSampleCount(), 4000u);
    }

    // What the rows draw away from their centre line, painted as they are now.
    auto inkOffTheCentreLine = [this] (size_t index)
    {
        const auto image = paintComponent (row (index));
        // The rows draw their centre line; anything more than 4 pixels from it counts as ink.
        const auto centre = image.getHeight() / 2;
        int ink = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (std::abs (y - centre) > 4 && image.getPixelAt (x, y).getAlpha() > 0)
                    ++ink;

        return ink;
    };

    // The loader went, and its samples with it: the view zooms in step by step to its deepest and
    // paints at every step, reading nothing that went.
    window->press (at (0.5f, 0.0f));

    // Step 0 drags to the press point itself, and the steps go down to 1.2 heights, past the zoom
    // ceiling.
    for (int i = 0; i <= 12; ++i)
    {
        window->drag (at (0.5f, 0.1f * (float) i));
        container->refresh();
        paintComponent (*container);

        for (size_t r = 0; r < view().getNumRows(); ++r)
        {
            EXPECT_EQ (row (r).getSampleCount(), 0u) << "row " << r;
            EXPECT_EQ (inkOffTheCentreLine (r), 0) << "row " << r << ", step " << i;
        }
    }

    window->release (at (0.5f, 1.2f));
    // The deepest zoom is reached without reading any samples.
    EXPECT_FLOAT_EQ (view().getScaleX(), 10.0f);
}

TEST_F (SampleViewGestureTest, ThePointerComesBackInTheUnitsOfTheScreenWhateverTheGlobalScale)
{
    // At a global scale other than 1 the pointer must still come back at the press's height, in
    // the same units as the release's x: those of the events' screen positions.
    struct ScopedGlobalScale
    {
        // Scale 1 comes back when the object leaves scope, even if an assertion returns early.
        explicit ScopedGlobalScale (float scale) { juce::Desktop::getInstance().setGlobalScaleFactor (scale); }
        ~ScopedGlobalScale() { juce::Desktop::getInstance().setGlobalScaleFactor (1.0f); }
    };

    struct ScreenPositions final : public juce::MouseListener
    {
        // Screen positions are taken from the events themselves, for comparison with what the view
        // returns.
        void mouseDown (const juce::MouseEvent& e) override { press = e.getScreenPosition().toFloat(); }
        void mouseDrag (const juce::MouseEvent& e) override { drag = e.getScreenPosition().toFloat(); }
        juce::Point<float> press, drag;
    };

    ScreenPositions seen;
    view().addMouseListener (&seen, false);

    for (const auto scale : { 1.0f, 2.0f, 1.5f })
    {
        ScopedGlobalScale scoped (scale);
        window->press (at (0.3f, 0.4f));
        window->drag (at (0.6f, 0.8f));
        // The press and drag heights must differ, or the y check below would prove nothing.
        ASSERT_NE (seen.press.y, seen.drag.y);

        // The return point keeps the drag's x and takes the press's y, both in screen units.
        const auto back = view().getPointerReturnPosition (seen.drag);
        EXPECT_EQ (back.x, seen.drag.x) << "scale " << scale;
        EXPECT_EQ (back.y, seen.press.y) << "scale " << scale;
        window->release (at (0.6f, 0.8f));
    }

    view().removeMouseListener (&seen);
}
