// The multi-oscilloscope (type 17): its curves' phases, colours and amplitudes, and its pause.

#include "DrawnViewsTestSupport.h"

#include "ui/controls/MultiOscilloscopeContainer.h"

#include <cmath>
#include <limits>

using namespace GalleryKit3;

namespace
{

struct OscilloscopeTest : public ::testing::Test
{
    OscilloscopeTest()
    {
        view = kit.build<MultiOscilloscopeContainer> (scopeDisplay, ContainerType::multiOscilloscope);
        // The curves are checked against this 288 × 216 window.
        window = std::make_unique<PadWindow> (*view, 288, 216);
    }

    MultiCurvesComponent& curves() { return view->getCurves(); }

    ScopedDesignUnits units { 2.0f, 4.0f, 16.0f };
    KitViewsProcessor kit;
    std::unique_ptr<MultiOscilloscopeContainer> view;
    std::unique_ptr<PadWindow> window;
};
} // namespace

TEST_F (OscilloscopeTest, TakesTheWholeControlInsideItsMarginsWithoutACaption)
{
    // The margins are 4 pixels at the sides and 8 at the top and bottom: 288 - 8 = 280 wide and
    // 216 - 16 = 200 high.
    EXPECT_EQ (curves().getBounds(), juce::Rectangle<int> (4, 8, 280, 200));

    window->resetRepaintCount();
    view->refresh();
    EXPECT_EQ (window->getRepaintCount(), 0) << "the editor's ticks never repaint it";
}

TEST_F (OscilloscopeTest, PhasesFollowRowCurveCountAndTime)
{
    const auto step = 4.0f * pi / 70.0f;

    // phaseAt takes a row, a curve and a position. Row 1 starts 0.3 turn back, and curve 2 of row
    // 0 starts 0.1 turn back. Each position step adds 4π / 70 ≈ 0.1795 rad.
    EXPECT_NEAR (curves().phaseAt (0, 0, 0), 0.0f, 1e-5f);
    EXPECT_NEAR (curves().phaseAt (1, 0, 0), 2.0f * pi * -0.3f, 1e-5f);
    EXPECT_NEAR (curves().phaseAt (0, 2, 0), 2.0f * pi * (-0.4f * 2.0f * 0.5f / 4.0f), 1e-5f);
    EXPECT_NEAR (curves().phaseAt (0, 0, 10), 10.0f * step, 1e-5f);

    // A second of animation moves every curve by sqrt (5) / 30 × 1000 × 0.4 counts.
    curves().advance (1000);
    // √5 / 30 ≈ 0.0745 times 400 gives about 29.8 position steps, so after one second the phase is
    // about -5.35 rad.
    EXPECT_NEAR (curves().phaseAt (0, 0, 0), -std::sqrt (5.0f) / 30.0f * 400.0f * step, 1e-3f);
}

TEST_F (OscilloscopeTest, TheBackRowIsDarkAndFullTheFrontRowPlainAndSmaller)
{
    EXPECT_FLOAT_EQ (curves().amplitudeOf (1), 1.0f);
    // The back row (1) is drawn at full amplitude and the front row (0) at 0.4.
    EXPECT_FLOAT_EQ (curves().amplitudeOf (0), 0.4f);

    EXPECT_EQ (curves().colourOf (0, 0), juce::Colour (0xff00b8f8));
    // Each back-row channel is about 0.71 of the front row's: 0xb8 = 184 becomes 131, and 0xf8 =
    // 248 becomes 177.
    EXPECT_EQ (curves().colourOf (1, 0), juce::Colour (0, 131, 177));
    EXPECT_EQ (curves().colourOf (0, 3), juce::Colour (0xffff6759));
    EXPECT_EQ (curves().colourOf (1, 3), juce::Colour (182, 73, 63));

    const auto background = MultiCurvesComponent::backgroundColour (1.0f);
    EXPECT_TRUE (coloursNear (background.withAlpha (1.0f), juce::Colour (189, 223, 235), 0));
    // At opening 1 the background is this light blue at about 5 % alpha.
    EXPECT_NEAR (background.getFloatAlpha(), 0.05f, 0.005f);
}

TEST_F (OscilloscopeTest, WhilePausedTheCurvesStandStillAndResumeFromTheSamePhase)
{
    curves().advance (100);
    EXPECT_TRUE (curves().isAnimating());

    // A click at the centre toggles the pause. While paused, advance returns false and adds no
    // time.
    window->click (curves().getBounds().toFloat().getCentre());
    ASSERT_TRUE (curves().isPaused());
    EXPECT_FALSE (curves().isAnimating()) << "a paused oscilloscope runs no timer";

    const auto phase = curves().phaseAt (0, 0, 0);
    EXPECT_FALSE (curves().advance (500));
    EXPECT_EQ (curves().getAnimationTime(), 100);
    EXPECT_EQ (curves().phaseAt (0, 0, 0), phase);

    window->click (curves().getBounds().toFloat().getCentre());
    EXPECT_FALSE (curves().isPaused());
    EXPECT_TRUE (curves().isAnimating());
    // After resuming, advance reports that it moved and adds its full 16 ms to the 100 already
    // counted.
    EXPECT_TRUE (curves().advance (16));
    EXPECT_EQ (curves().getAnimationTime(), 116);

    // Hidden, it stops too.
    curves().setVisible (false);
    // Hiding the curves stops the animation, and showing them again restarts it, independently of
    // the pause.
    EXPECT_FALSE (curves().isAnimating());
    curves().setVisible (true);
    EXPECT_TRUE (curves().isAnimating());
}

TEST_F (OscilloscopeTest, KeepsScrollingSmoothlyAfterMonthsOfAnimation)
{
    // The phase of the first curve at a time, in double precision, folded into -pi..pi.
    auto expectedPhase = [] (double milliseconds)
    {
        const auto step = 4.0 * juce::MathConstants<double>::pi / 70.0;
        const auto phase = -std::sqrt (5.0) / 30.0 * milliseconds * 0.4 * step;
        // std::remainder folds the phase into -π..π, so a large double phase can be compared with
        // the float one.
        return std::remainder (phase, 2.0 * juce::MathConstants<double>::pi);
    };
    auto folded = [] (float phase) { return std::remainder ((double) phase, 2.0 * juce::MathConstants<double>::pi); };
    // The distance between two angles, whichever way round.
    auto apart = [] (double a, double b) { return std::abs (std::remainder (a - b, 2.0 * juce::MathConstants<double>::pi)); };

    // About 75 days, in the largest steps a frame can bring, then one ordinary frame.
    const auto longStep = std::numeric_limits<int>::max();
    // Three steps of INT_MAX ms come to 6 442 450 941 ms, more than an int can hold. The exact
    // comparison below therefore needs the animation time in a wider type.
    double elapsed = 0.0;

    for (int i = 0; i < 3; ++i)
    {
        curves().advance (longStep);
        elapsed += (double) longStep;
        // Within 1e-3 rad of the double-precision phase after every step. Precision lost at large
        // times would show up here.
        EXPECT_LT (apart (folded (curves().phaseAt (0, 0, 0)), expectedPhase (elapsed)), 1.0e-3) << "after step " << i;
    }

    EXPECT_EQ ((double) curves().getAnimationTime(), elapsed);

    const auto before = curves().phaseAt (0, 0, 0);
    // The expected move uses 16 ms per frame: 0.0745 × 16 × 0.4 × 0.1795 ≈ 0.0856 rad, even after
    // about 75 days.
    curves().advance (MultiCurvesComponent::frameIntervalMs);
    const auto moved = apart (folded (curves().phaseAt (0, 0, 0)), folded (before));
    EXPECT_NEAR (moved, std::sqrt (5.0) / 30.0 * 16.0 * 0.4 * 4.0 * juce::MathConstants<double>::pi / 70.0, 1.0e-4)
        << "one frame still moves the curves by one frame's worth";
}
