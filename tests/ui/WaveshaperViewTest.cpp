// The waveshaper view (type 21): its twelve curves, its grid at the zoom and its drags.

#include "DrawnViewsTestSupport.h"

#include "ui/controls/WaveshaperViewContainer.h"

#include <cmath>

using namespace GalleryKit3;

namespace
{
/** The waveshaper on the gallery's parameters with both drag parameters, in a 400 × 400 window. */
struct WaveshaperTest : public ::testing::Test
{
    WaveshaperTest()
    {
        view = kit.build<WaveshaperViewContainer> (shaperAmount, ContainerType::waveshaperView, { shaperLevel, shaperShift });
        view->hideCaption();
        view->setMarginSwitches (false, false, false, false);
        window = std::make_unique<PadWindow> (*view, 400, 400);
    }

    ScopedDesignUnits units { 2.0f, 4.0f, 16.0f };
    KitViewsProcessor kit;
    std::unique_ptr<WaveshaperViewContainer> view;
    std::unique_ptr<PadWindow> window;
};
} // namespace

//==============================================================================
TEST (WaveshaperCurves, ShapeEachInputAsTheirFormulaSays)
{
    struct Row
    {
        int type;
        float x, amount, y;
    };

    const auto k = 10.5f; // 10 A + 0.5 at A = 1

    for (const auto& row : {
             Row { 0, 0.5f, 1.0f, 0.5f }, Row { 0, -1.4f, 1.0f, -1.0f }, Row { 0, 1.4f, 1.0f, 1.0f },
             Row { 1, 0.5f, 1.0f, 1.5f * (0.5f - 0.125f / 3.0f) }, Row { 1, 1.2f, 1.0f, 1.0f },
             Row { 2, 0.1f, 1.0f, std::tanh (k * 0.1f) / std::tanh (k) },
             Row { 3, 0.1f, 1.0f, 1.0f - std::exp (-k * 0.1f) }, Row { 3, -0.1f, 1.0f, std::exp (-k * 0.1f) - 1.0f },
             Row { 4, 1.0f, 1.0f, 1.0f }, Row { 4, 1.5f, 1.0f, std::sin (1.5f * 3.14159265f / 2.0f) },
             Row { 5, 0.5f, 1.0f, -0.5f }, Row { 5, 1.2f, 1.0f, 1.0f }, Row { 5, -1.2f, 1.0f, 1.0f },
             Row { 6, 0.5f, 1.0f, -1.0f }, Row { 6, -1.2f, 1.0f, -1.0f }, Row { 6, 1.2f, 1.0f, 1.0f },
             Row { 7, 0.5f, 1.0f, -0.5f }, Row { 7, -1.3f, 1.0f, 1.0f },
             Row { 8, 0.5f, 1.0f, 0.5f }, Row { 8, -1.3f, 1.0f, -1.0f }, Row { 8, 1.3f, 1.0f, 1.0f },
             Row { 9, 1.0f, 1.0f, 1.0f }, Row { 9, 0.5f, 0.5f, 1.49f * 0.5f / (1.0f - 0.49f + 0.49f) },
             Row { 10, 0.25f, 1.0f, std::sqrt (0.5f) }, Row { 10, -0.25f, 1.0f, -std::pow (0.25f, 0.25f) },
             Row { 11, 0.0f, 1.0f, 0.0f }, Row { 11, 1.0f, 0.0f, 1.0f } })
    {
        EXPECT_NEAR (WaveshaperWindow::shape (row.type, row.x, row.amount), row.y, 1e-4f)
            << "type " << row.type << " at " << row.x << " with amount " << row.amount;
    }
}

TEST (WaveshaperCurves, ACurveTypeOutsideTheTwelveIsClampedIntoThem)
{
    for (const auto x : { -1.3f, -0.4f, 0.7f })
    {
        EXPECT_EQ (WaveshaperWindow::shape (42, x, 1.0f), WaveshaperWindow::shape (11, x, 1.0f));
        EXPECT_EQ (WaveshaperWindow::shape (-3, x, 1.0f), WaveshaperWindow::shape (0, x, 1.0f));
    }

    WaveshaperWindow window;
    window.setCurve (99, 0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ (window.getCurveType(), 11);
    window.setCurve (-7, 0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ (window.getCurveType(), 0);
}

TEST (WaveshaperCurves, RippleBumpAndTheirExceptions)
{
    WaveshaperWindow window; // zoom 1.6: step i is input 0.016 i
    const auto c = WaveshaperWindow::shape (0, 0.48f, 1.0f);

    // Type 0 with ripple depth 1 and rate 0.2: c + 0.3 sin ((5 × 0.2 + 0.1) × 5 pi × c).
    window.setCurve (0, 0.0f, 1.0f, 1.0f, 0.2f);
    EXPECT_NEAR (window.outputAtStep (30), c + 0.3f * std::sin (1.1f * 5.0f * 3.14159265f * c), 1e-4f);

    // The power curve ignores the ripple.
    window.setCurve (10, 0.0f, 1.0f, 1.0f, 0.2f);
    EXPECT_NEAR (window.outputAtStep (30), WaveshaperWindow::shape (10, 0.48f, 1.0f), 1e-6f);

    // The arctangent gets a bump over steps 0 to 33 only, and no ripple.
    window.setCurve (11, 0.0f, 1.0f, 1.0f, 0.2f);
    const auto bump = (1.0f - std::cos (6.0f * 0.48f * 3.14159265f / 1.6f)) * 0.26f;
    EXPECT_NEAR (window.outputAtStep (30), WaveshaperWindow::shape (11, 0.48f, 1.0f) + bump, 1e-4f);
    EXPECT_NEAR (window.outputAtStep (34), WaveshaperWindow::shape (11, 0.544f, 1.0f), 1e-6f);
    EXPECT_NEAR (window.outputAtStep (-30), WaveshaperWindow::shape (11, -0.48f, 1.0f), 1e-6f);
}

//==============================================================================
TEST_F (WaveshaperTest, TheUnitSquareTakesFiveEighthsOfEachSideAtZoomOnePointSix)
{
    auto& w = view->getWindow();
    ASSERT_EQ (w.getBounds(), juce::Rectangle<int> (0, 0, 400, 400));
    EXPECT_EQ (w.pointOf (-1.0f, 1.0f), juce::Point<float> (75.0f, 75.0f));
    EXPECT_EQ (w.pointOf (1.0f, -1.0f), juce::Point<float> (325.0f, 325.0f));

    // Grey grid lines one pixel wide on 75 (and 325), across the whole window.
    const auto image = paintOnBackground (w);
    auto greyAt = [&image] (int x, int y) { return image.getPixelAt (x, y).getRed(); };
    EXPECT_GT (greyAt (74, 20) + greyAt (75, 20), 0x80 + 0x1d - 4);
    EXPECT_GT (greyAt (20, 74) + greyAt (20, 75), 0x80 + 0x1d - 4);
    EXPECT_EQ (greyAt (110, 20), 0x1d);
}

TEST_F (WaveshaperTest, HardClipRunsFlatDiagonalFlat)
{
    auto& w = view->getWindow();
    w.accentColour = juce::Colour (0xffff0000);
    const auto image = paintOnBackground (w);
    auto isCurve = [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 60; };

    // Flat at output -1 left of input -1, the diagonal through the centre, flat at +1 on the right.
    EXPECT_TRUE (isCurve (image.getPixelAt (40, 325)));
    EXPECT_TRUE (isCurve (image.getPixelAt (150, 250)));
    EXPECT_TRUE (isCurve (image.getPixelAt (250, 150)));
    EXPECT_TRUE (isCurve (image.getPixelAt (360, 75)));
    EXPECT_FALSE (isCurve (image.getPixelAt (360, 325)));
    EXPECT_FALSE (isCurve (image.getPixelAt (40, 75)));
}

TEST_F (WaveshaperTest, ALevelLineIsDrawnOnlyWithDragParameters)
{
    auto& w = view->getWindow();
    w.setCurve (0, 0.5f, 1.0f, 0.0f, 0.0f); // the level line at output 0.5: y = 200 - 0.5 × 125
    EXPECT_TRUE (isWhite (paintOnBackground (w).getPixelAt (40, 137)));

    auto plain = kit.build<WaveshaperViewContainer> (shaperAmount, ContainerType::waveshaperView);
    plain->hideCaption();
    plain->setMarginSwitches (false, false, false, false);
    PadWindow plainWindow (*plain, 400, 400);
    plain->getWindow().setCurve (0, 0.5f, 1.0f, 0.0f, 0.0f);
    EXPECT_FALSE (plain->getWindow().canDrag());
    EXPECT_FALSE (isWhite (paintOnBackground (plain->getWindow()).getPixelAt (40, 137)));

    // Drags change nothing there.
    plainWindow.press ({ 200.0f, 200.0f });
    plainWindow.drag ({ 250.0f, 100.0f });
    EXPECT_FLOAT_EQ (kit.value (shaperLevel), 0.0f);
    EXPECT_FLOAT_EQ (kit.value (shaperShift), 0.0f);
}

TEST_F (WaveshaperTest, DraggingUpAQuarterOfTheHeightRaisesTheLevelByEighty)
{
    kit.processor.getUndoManager().clearUndoHistory();
    window->press ({ 200.0f, 300.0f });
    window->drag ({ 250.0f, 200.0f });
    EXPECT_NEAR (kit.value (shaperLevel), 80.0f, 1e-3f);
    EXPECT_NEAR (kit.value (shaperShift), 50.0f / (400.0f / 1.6f), 1e-3f);

    // The values grow from those at the press, and the ranges clamp them.
    window->drag ({ 200.0f, -500.0f });
    EXPECT_FLOAT_EQ (kit.value (shaperLevel), 100.0f);
    window->release ({ 200.0f, -500.0f });

    kit.processor.getUndoManager().undo();
    EXPECT_FLOAT_EQ (kit.value (shaperLevel), 0.0f);
    EXPECT_FLOAT_EQ (kit.value (shaperShift), 0.0f);
}
