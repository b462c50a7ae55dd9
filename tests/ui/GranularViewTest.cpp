// The granular view (type 18): its projection, the grains' width and colour, and how grain
// lists reach it from another thread.

#include "DrawnViewsTestSupport.h"

#include "engine/GrainExchange.h"
#include "ui/controls/PelluxaViewContainer.h"
#include "ui/framework/Palette.h"

#include <cmath>
#include <limits>
#include <thread>

using namespace GalleryKit3;

namespace
{
Grain grainAt (float progress, float travel = 0.0f, float fadeShape = 0.0f)
{
    Grain g;
    g.progress = progress;
    g.travel = travel;
    g.fadeShape = fadeShape;
    g.widthFactor = 0.5f;
    return g;
}

/** The granular view on the gallery's entry, without caption or margins, in a 300 × 200 window. */
struct GranularTest : public ::testing::Test
{
    GranularTest()
    {
        // The gallery's kernel starts with a cloud of its own: these tests start from none.
        publish (nullptr, 0);
        view = kit.build<PelluxaViewContainer> (granularCloud, ContainerType::pelluxaView);
        view->hideCaption();
        view->setMarginSwitches (false, false, false, false);
        window = std::make_unique<PadWindow> (*view, 300, 200);
    }

    /** Hands grains over as the engine does: into the kernel's exchange for the view's entry. */
    void publish (const Grain* grains, size_t count)
    {
        kit.processor.getKernel().getGrainExchange (kit.index (granularCloud))->publish (grains, count);
    }

    ScopedDesignUnits units { 2.0f, 4.0f, 16.0f };
    KitViewsProcessor kit;
    std::unique_ptr<PelluxaViewContainer> view;
    std::unique_ptr<PadWindow> window;
};
} // namespace

//==============================================================================
TEST (GranularProjection, PutsPointsInPerspective)
{
    using P = juce::Point<float>;
    const auto nan = std::numeric_limits<float>::quiet_NaN();

    EXPECT_EQ (PelluxaViewBackground::project (0.0f, 0.0f, 1.0f, 200.0f, 100.0f), P (100.0f, 50.0f));
    EXPECT_EQ (PelluxaViewBackground::project (1.0f, 0.0f, 1.0f, 200.0f, 100.0f), P (200.0f, 50.0f));
    EXPECT_EQ (PelluxaViewBackground::project (2.0f, -4.0f, 4.0f, 200.0f, 100.0f), P (150.0f, 100.0f));
    EXPECT_EQ (PelluxaViewBackground::project (1.0f, 1.0f, 0.0f, 200.0f, 100.0f), P (-1.0f, -1.0f));
    EXPECT_EQ (PelluxaViewBackground::project (nan, 1.0f, 1.0f, 200.0f, 100.0f), P (-1.0f, -1.0f));
}

TEST (GranularGrains, SwellFromNothingToSixTimesTheirWidthFactorAndBack)
{
    struct Row
    {
        Grain grain;
        float width; // in line thicknesses
    };

    // Without travel the fade takes half the life: a quarter of the way in, the grain is at half width.
    for (const auto& row : { Row { grainAt (0.0f), 0.0f }, Row { grainAt (1.0f), 0.0f }, Row { grainAt (0.5f), 3.0f },
                             Row { grainAt (0.25f), 1.5f }, Row { grainAt (0.75f), 1.5f },
                             // A long shaped grain fades over a window of 1 / 22: steady from 0.1 on.
                             Row { grainAt (0.1f, 8000.0f, 1.0f), 3.0f },
                             Row { grainAt (1.0f / 44.0f, 8000.0f, 1.0f), 1.5f } })
        EXPECT_NEAR (GrainsComponent::strokeWidth (row.grain, 2.0f), row.width * 2.0f, 1e-4f)
            << "progress " << row.grain.progress << ", travel " << row.grain.travel;
}

TEST (GranularGrains, FadeWithDepthAndTakeAPaletteColourClampedIntoIt)
{
    GrainsComponent grains;
    Grain g;

    g.startDepthCode = 0.0f;
    EXPECT_EQ (grains.colourOf (g).getAlpha(), 255);
    g.startDepthCode = 50000.0f; // depth 5.1: half
    EXPECT_NEAR (grains.colourOf (g).getFloatAlpha(), 0.5f, 0.01f);
    g.startDepthCode = 200000.0f;
    EXPECT_EQ (grains.colourOf (g).getAlpha(), 0);

    struct Row
    {
        int index;
        uint32_t colour;
    };

    for (const auto& row : { Row { 0, Palette::coral }, Row { 1, Palette::green }, Row { 2, Palette::yellow },
                             Row { 3, Palette::defaultAccent }, Row { 7, Palette::defaultAccent }, Row { -2, Palette::coral } })
    {
        g.startDepthCode = 0.0f;
        g.colourIndex = row.index;
        EXPECT_EQ (grains.colourOf (g), juce::Colour (row.colour)) << "colour index " << row.index;
    }
}

//==============================================================================
TEST_F (GranularTest, AnEmptyListDrawsOnlyTheFrameOverTheFloorGrid)
{
    const auto image = paintOnBackground (*view);
    // The floor's thin lines blend into the background: blue without red.
    EXPECT_GT (countPixels (image, [] (juce::Colour c) { return c.getBlue() > c.getRed() + 30; }), 300);
    EXPECT_TRUE (isWhite (image.getPixelAt (0, 100)));
    EXPECT_TRUE (isWhite (image.getPixelAt (150, 199)));

    // Nothing of the grains' palette.
    auto isPalette = [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 220; };
    EXPECT_EQ (countPixels (image, isPalette), 0);
}

TEST_F (GranularTest, TakesTheNewestListFromAnotherThreadAndRepaintsOnlyThen)
{
    std::thread producer ([this]
                          {
                              for (size_t n = 1; n <= 3; ++n)
                              {
                                  std::vector<Grain> grains (n * 10, grainAt (0.5f));
                                  publish (grains.data(), grains.size());
                              }
                          });
    producer.join();

    window->resetRepaintCount();
    view->refresh();
    EXPECT_EQ (view->getGrains().getGrains().size(), 30u);
    EXPECT_GT (window->getRepaintCount(), 0);

    window->resetRepaintCount();
    view->refresh();
    view->refresh();
    EXPECT_EQ (window->getRepaintCount(), 0) << "no new grains, no repaint";

    // A list longer than the exchange holds is cut, never overrun.
    std::vector<Grain> many (GrainExchange::capacity + 50, grainAt (0.5f));
    publish (many.data(), many.size());
    view->refresh();
    EXPECT_EQ (view->getGrains().getGrains().size(), GrainExchange::capacity);
}

TEST_F (GranularTest, AGrainIsALineAlongTheDepthInItsColour)
{
    // A grain straight ahead at eye height travelling away: a short coral line towards the centre.
    Grain g = grainAt (0.5f, 20000.0f);
    g.widthFactor = 1.0f;
    g.verticalPosition = 0.45f; // height 0: l = 0.01 - 0.01
    g.horizontalPosition = 10.0f; // m = 1
    publish (&g, 1);
    view->refresh();

    const auto image = paintOnBackground (*view);
    auto isCoral = [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 140 && c.getBlue() < 130; };
    const auto ink = inkBounds (image, isCoral);

    // From depth 0.1 (x = 1650, off the picture) to depth 1.1 (x = (1 / 1.1 + 1) × 150 ≈ 286).
    EXPECT_FALSE (ink.isEmpty());
    EXPECT_NEAR (ink.getX(), 284, 3);
    EXPECT_NEAR (ink.getCentreY(), 100, 3);
}

TEST_F (GranularTest, AGrainThatPassesBehindTheEyeIsDrawnOnlyInFrontOfIt)
{
    auto isCoral = [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 140 && c.getBlue() < 130; };

    struct Case
    {
        float horizontalPosition;
        int leftmostInk; // -1: nothing to see
    };

    // Reversed grains at eye height from depth 2 towards the eye, ending at depth -1: only the part
    // from depth 2 to the near plane is in front of the eye. At m = 0.3 it runs from
    // x = (0.3 / 2 + 1) × 150 ≈ 172 out past the right edge; at m = 3 it starts at x = 375 and lies
    // wholly right of the picture. Projected through the eye, the rest would come back in from the
    // left, across the whole view.
    for (const auto c : { Case { 3.0f, 172 }, Case { 30.0f, -1 } })
    {
        Grain g = grainAt (0.5f, 60000.0f);
        g.startDepthCode = 19000.0f; // depth 2
        g.reversed = true;           // depth 2 - 6 × 0.5 = -1 at this progress
        g.widthFactor = 1.0f;
        g.verticalPosition = 0.45f;
        g.horizontalPosition = c.horizontalPosition;
        publish (&g, 1);
        view->refresh();

        const auto ink = inkBounds (paintOnBackground (*view), isCoral);

        if (c.leftmostInk < 0)
        {
            EXPECT_TRUE (ink.isEmpty()) << "m " << c.horizontalPosition * 0.1f << ": " << ink.toString();
        }
        else
        {
            EXPECT_NEAR (ink.getX(), c.leftmostInk, 3) << "m " << c.horizontalPosition * 0.1f;
            EXPECT_GE (ink.getRight(), 296) << "the near part runs out of the picture";
        }
    }
}

TEST_F (GranularTest, AViewOpenedAfterAnotherTookTheGrainsShowsThemAndAnEntryWithoutAnExchangeNone)
{
    std::vector<Grain> grains (12, grainAt (0.5f));
    publish (grains.data(), grains.size());
    view->refresh();
    ASSERT_EQ (view->getGrains().getGrains().size(), 12u);

    // A second editor's view of the same entry: the list is taken already, and still shown.
    auto reopened = kit.build<PelluxaViewContainer> (granularCloud, ContainerType::pelluxaView);
    EXPECT_EQ (reopened->getGrains().getGrains().size(), 12u);

    // An entry for which the kernel keeps no exchange: the floor alone, whatever is published.
    auto without = kit.build<PelluxaViewContainer> (scopeDisplay, ContainerType::pelluxaView);
    ASSERT_EQ (kit.processor.getKernel().getGrainExchange (kit.index (scopeDisplay)), nullptr);
    publish (grains.data(), grains.size());
    without->refresh();
    EXPECT_TRUE (without->getGrains().getGrains().empty());
}
