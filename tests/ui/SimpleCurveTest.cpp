// The simple curve: its bend function and drawing, points, form switch, drags and double
// click, and paths rebuilt only when something they depend on changed.

#include "KitViewsTestSupport.h"

#include "ui/controls/SimpleCurveContainer.h"
#include "ui/framework/ContainerBuilder.h"

#include <cmath>
#include <thread>

namespace
{
// Fixture for the simple curve control; entry, state, display, setValue, value, clearHistory and
// undoManager come from GalleryViewTest.
struct SimpleCurveTest : public GalleryViewTest
{
    // Looks up the extras' entries by id in the order given and builds a simpleCurve control on
    // the entry named by described. By default the points come first and the form second; the
    // builder test passes other orders. A null result from the builder is returned as it is,
    // without attaching.
    std::unique_ptr<UIContainer> build (std::vector<std::string> extras = { "CurvePoints", "CurveForm" },
                                        const std::string& described = "CurveBend")
    {
        std::vector<ParameterBase*> list;

        for (const auto& id : extras)
            list.push_back (entry (id));

        auto control = ContainerBuilder().build (entry (described), "Curve", ContainerType::simpleCurve, list, {}, {});

        if (control != nullptr)
            control->attachToState (state());

        return control;
    }

    SimpleCurveContainer& curve (std::unique_ptr<UIContainer>& control)
    {
        // jassert only stops debug builds; a release build would dereference a null pointer here.
        auto* c = dynamic_cast<SimpleCurveContainer*> (control.get());
        jassert (c != nullptr);
        return *c;
    }

    void publishPoints (float a, float b, float c)
    {
        // The display entry holds at least three atomic floats, one per point, written as the
        // engine would from its own thread.
        auto* points = display ("CurvePoints");
        points[0].store (a);
        points[1].store (b);
        points[2].store (c);
    }
};
} // namespace

//==============================================================================
TEST_F (SimpleCurveTest, TheBendKeepsItsEndsAndTheCentreAndItsInverseUndoesIt)
{
    struct Case { float h, k, bent; };

    // h = 0 and h = ±1 stay put, and k = 0 leaves h unchanged. With h = 0.5, k = 0.5 bends down to
    // 0.25 and k = −0.5 up to 0.75, and negating h negates the result.
    for (auto c : { Case { 0.0f, 0.7f, 0.0f }, Case { 1.0f, 0.7f, 1.0f }, Case { -1.0f, -0.7f, -1.0f }, Case { 0.3f, 0.0f, 0.3f },
                    Case { 0.5f, 0.5f, 0.25f }, Case { 0.5f, -0.5f, 0.75f }, Case { -0.5f, 0.5f, -0.25f } })
        EXPECT_NEAR (SimpleCurveView::bend (c.h, c.k), c.bent, 1.0e-6f) << c.h << ", " << c.k;

    // k stays inside (−1, 1), where the inverse is defined, over the whole h range −1…1.
    for (auto k : { -0.9f, -0.3f, 0.0f, 0.4f, 0.95f })
        for (auto h : { -1.0f, -0.6f, -0.1f, 0.0f, 0.25f, 0.8f, 1.0f })
            EXPECT_NEAR (SimpleCurveView::unbend (SimpleCurveView::bend (h, k), k), h, 1.0e-5f) << h << ", " << k;
}

TEST_F (SimpleCurveTest, KZeroDrawsTheDiagonalAndTheBipolarFormPassesThroughTheCentreWithItsLeftHalfBelow)
{
    constexpr float width = 200.0f, height = 100.0f;

    // With k = 0 every vertex lies on the line from (0, height) to (width, 0): rising left to
    // right in screen coordinates.
    for (const auto& [x, y] : pathVertices (SimpleCurveView::makeCurve (width, height, 0.0f, false)))
        EXPECT_NEAR (y, height * (1.0f - (float) x / width), 1.0e-3f) << x;

    const auto bipolar = pathVertices (SimpleCurveView::makeCurve (width, height, 0.6f, true));
    // pathVertices maps each x to its y. The bipolar curve passes through (100, 50), the middle of
    // the 200 × 100 area.
    EXPECT_NEAR (bipolar.at (100), 50.0f, 1.0e-3f);

    // Every vertex at or left of the middle lies at or below the centre line (screen y ≥ 50), and
    // every vertex right of it lies above.
    for (const auto& [x, y] : bipolar)
        EXPECT_EQ (y >= 50.0f - 1.0e-3f, x <= 100) << x;

    // The range's ends, where the bend is not defined, still give finite curves.
    for (auto k : { -1.0f, 1.0f, std::numeric_limits<float>::quiet_NaN() })
        for (auto form : { false, true })
            EXPECT_TRUE (pathIsFinite (SimpleCurveView::makeCurve (width, height, k, form))) << k;
}

TEST_F (SimpleCurveTest, DraggingHalfTheDiagonalTowardsTheBottomRightRaisesKByOneAsOneUndoStep)
{
    auto control = build();
    auto& c = curve (control);
    PadWindow window (c, 300, 200);
    auto& view = c.getView();
    // Half the view's diagonal projected onto one axis at 45°: a drag of half × steps along x and
    // y moves steps half-diagonals along the diagonal.
    const auto half = 0.5f * std::hypot ((float) view.getWidth(), (float) view.getHeight()) * 0.70710678f;

    struct Case { float steps; float k; }; // steps of half a diagonal towards the bottom right

    // A drag of half a step raises k by 0.5, a negative one lowers it, and three steps clamp to
    // ±1.
    for (auto test : { Case { 0.5f, 0.5f }, Case { -0.25f, -0.25f }, Case { 3.0f, 1.0f }, Case { -3.0f, -1.0f } })
    {
        // Each case starts from k = 0 with an empty history, so the single undo below can only
        // undo this drag.
        setValue ("CurveBend", 0.0f);
        clearHistory();
        const juce::Point<float> start (view.getX() + 60.0f, view.getY() + 60.0f);
        const auto end = start + juce::Point<float> (half * test.steps, half * test.steps);
        window.press (start);
        window.drag (end);
        window.release (end);
        EXPECT_NEAR (value ("CurveBend"), test.k, 0.01f) << test.steps;

        // Press, drag and release together make one undo step, which brings k back to exactly 0.
        ASSERT_TRUE (undoManager().canUndo());
        undoManager().undo();
        EXPECT_NEAR (value ("CurveBend"), 0.0f, 1.0e-4f);
    }
}

TEST_F (SimpleCurveTest, ADoubleClickRestoresTheDefaultEvenAfterADrag)
{
    auto control = build();
    auto& c = curve (control);
    PadWindow window (c, 300, 200);
    const auto middle = c.getView().getBounds().getCentre().toFloat();

    window.press (middle);
    window.drag (middle + juce::Point<float> (40.0f, 40.0f));
    window.release (middle + juce::Point<float> (40.0f, 40.0f));
    // The drag must have moved k away from the default, or the double click would prove nothing.
    ASSERT_NE (value ("CurveBend"), 0.4f);

    window.doubleClick (middle);
    // The double click sets the default of 0.4 again, whatever the drag left.
    EXPECT_NEAR (value ("CurveBend"), 0.4f, 1.0e-4f);
    EXPECT_FLOAT_EQ (c.getView().getDefaultK(), 0.4f);
}

TEST_F (SimpleCurveTest, TheFormFollowsItsParameterFromAnyThreadAndWithoutOneTheCurveStaysUnipolar)
{
    auto withForm = build();
    auto& c = curve (withForm);
    ASSERT_NE (c.getRadio(), nullptr);
    EXPECT_FALSE (c.getView().isBipolar());

    // The form parameter changes on another thread, which is joined before anything is checked.
    std::thread ([this] { setValue ("CurveForm", 1.0f); }).join();
    EXPECT_TRUE (c.getView().isBipolar());
    // The view takes the new form at once and marks itself dirty, while the radio buttons follow
    // only at the next refresh, which also clears the flag.
    EXPECT_TRUE (c.getView().isDirty());
    c.refresh();
    EXPECT_FALSE (c.getView().isDirty());
    EXPECT_TRUE (c.getRadio()->getButton (1).getToggleState());

    // Attaching reads the form's current value.
    auto again = build();
    // A control built while the form is 1 starts bipolar, without waiting for a change.
    EXPECT_TRUE (curve (again).getView().isBipolar());

    auto withoutForm = build ({ "CurvePoints" });
    EXPECT_EQ (curve (withoutForm).getRadio(), nullptr);
    // Without a form entry there is no radio and the curve never turns bipolar.
    EXPECT_FALSE (curve (withoutForm).getView().isBipolar());
}

TEST_F (SimpleCurveTest, TheFormSwitchSitsInTheBottomRightCornerWithItsTextsCutToThreeLetters)
{
    auto control = build();
    auto& c = curve (control);
    PadWindow window (c, 300, 200);
    const auto area = c.getView().getBounds();
    const auto radio = c.getRadio()->getBounds();

    EXPECT_EQ (radio.getRight(), area.getRight());
    EXPECT_EQ (radio.getBottom(), area.getBottom());
    // The radio takes a fifth of the width and two button rows of a quarter of the height each.
    EXPECT_NEAR (radio.getWidth(), 0.2f * area.getWidth(), 1.0f);
    EXPECT_NEAR (radio.getHeight(), 2 * 0.25f * area.getHeight(), 1.0f);
    EXPECT_FALSE (c.getRadio()->isCaptionShown());
    // The buttons keep their full text, "Unipolar" here, and the look and feel cuts what it draws
    // to three letters.
    EXPECT_EQ (c.getRadio()->getButtonLookAndFeel().maximumTextLength, 3);
    EXPECT_EQ (c.getRadio()->getButton (0).getButtonText(), "Unipolar");
}

TEST_F (SimpleCurveTest, PointsOutsideMinusOneToOneAreNotMarkedAndEqualPointsAreMarkedOnce)
{
    auto control = build();
    auto& c = curve (control);
    PadWindow window (c, 300, 200);
    c.setGreyedOut (true); // translucent dots: a second dot on top would show

    // Two equal points and one at 1.5, outside −1…1.
    publishPoints (0.5f, 0.5f, 1.5f);
    c.refresh();
    const auto twice = paintComponent (c);
    // The view stores all three points; only the drawing drops one.
    EXPECT_EQ (c.getView().getPointCount(), 3);

    publishPoints (0.5f, -2.0f, 1.5f);
    c.refresh();
    const auto once = paintComponent (c);
    // Replacing the second 0.5 with −2 leaves only one 0.5 dot drawn. Equal images prove the two
    // equal points were drawn as one dot and 1.5 not at all.
    EXPECT_TRUE (sameImages (twice, once));

    const auto& view = c.getView();
    const auto dot = view.getPosition().toFloat()
                     + SimpleCurveView::pointPosition ((float) view.getWidth(), (float) view.getHeight(), 0.5f, value ("CurveBend"), false);
    // The dot is drawn where pointPosition puts 0.5 on the current bend, offset by the view's
    // position in the control.
    EXPECT_GT (once.getPixelAt (juce::roundToInt (dot.x), juce::roundToInt (dot.y)).getAlpha(), 90);
}

TEST_F (SimpleCurveTest, PathsAreRebuiltOnlyAfterAChangeAndAnIdleCurveRepaintsNothing)
{
    auto control = build();
    auto& c = curve (control);
    PadWindow window (c, 300, 200);
    c.refresh();
    paintComponent (c);
    // Counts are taken after a first refresh and paint, so start-up work is not counted.
    const auto rebuilds = c.getView().getRebuildCount();
    window.resetRepaintCount();

    for (int tick = 0; tick < 5; ++tick)
    {
        c.refresh();
        paintComponent (c);
    }

    // Five idle ticks ask for no repaint and rebuild no path.
    EXPECT_EQ (window.getRepaintCount(), 0);
    EXPECT_EQ (c.getView().getRebuildCount(), rebuilds);

    // A point moving repaints without a new curve.
    publishPoints (0.1f, 0.2f, 0.3f);
    c.refresh();
    paintComponent (c);
    // New points give exactly one repaint but reuse the curve's path.
    EXPECT_EQ (window.getRepaintCount(), 1);
    EXPECT_EQ (c.getView().getRebuildCount(), rebuilds);

    setValue ("CurveBend", -0.3f);
    c.refresh();
    paintComponent (c);
    paintComponent (c);
    // A new bend rebuilds the path once, and a second paint with nothing changed reuses it.
    EXPECT_EQ (c.getView().getRebuildCount(), rebuilds + 1);
}

TEST_F (SimpleCurveTest, ALiveValueDrawsASecondCurveOnlyWhileItDiffersFromK)
{
    auto control = build();
    auto& c = curve (control);
    PadWindow window (c, 300, 200);
    paintComponent (c);
    // The rebuild count with only the parameter's curve drawn.
    const auto alone = c.getView().getRebuildCount();

    // The engine publishes no live value for host parameters: hand the view one.
    std::atomic<float> live { 0.5f }; // normalised: k = 0, while the parameter holds 0.4
    auto* k = state().getParameter ("CurveBend");
    // The live value is normalised, so k = 2v − 1: 0.5 gives 0 and 0.7 gives 0.4, the parameter's
    // value.
    c.getView().attach (state(), k, 0.4f, &live, nullptr, 0);
    c.refresh();
    paintComponent (c);
    EXPECT_FLOAT_EQ (c.getView().getLiveK(), 0.0f);
    // A live k that differs from the parameter's adds one path for the second curve.
    EXPECT_EQ (c.getView().getRebuildCount(), alone + 1) << "the live curve";

    live.store (0.7f); // k = 0.4: the live curve is not drawn, nothing is built
    c.refresh();
    paintComponent (c);
    EXPECT_FLOAT_EQ (c.getView().getLiveK(), value ("CurveBend"));
    // A live k equal to the parameter's draws no second curve, so the count stays the same.
    EXPECT_EQ (c.getView().getRebuildCount(), alone + 1);

    live.store (std::numeric_limits<float>::quiet_NaN());
    c.refresh();
    paintComponent (c);
    // A NaN live value still leaves the view with a finite live k.
    EXPECT_TRUE (std::isfinite (c.getView().getLiveK()));
}

TEST_F (SimpleCurveTest, TheBuilderTakesNoneOneOrTwoExtrasAndNeedsAHostParameterForK)
{
    // No extras, points only, or points and form are all accepted, and a third extra makes the
    // builder fail.
    EXPECT_NE (build ({}), nullptr);
    EXPECT_NE (build ({ "CurvePoints" }), nullptr);
    EXPECT_NE (build ({ "CurvePoints", "CurveForm" }), nullptr);
    EXPECT_EQ (build ({ "CurvePoints", "CurveForm", "CurveBend" }), nullptr);
    // The described entry must be a host parameter: the points' display entry gives no control.
    EXPECT_EQ (build ({}, "CurvePoints"), nullptr);

    // A host parameter in the points' place gives no points; a display entry in the form's, no form.
    auto swapped = build ({ "CurveForm", "CurvePoints" });
    ASSERT_NE (swapped, nullptr);
    // Swapped, the host parameter in the points' place gives no points, and the display entry in
    // the form's place gives no radio.
    EXPECT_EQ (curve (swapped).getView().getPointCount(), 0);
    EXPECT_EQ (curve (swapped).getRadio(), nullptr);
}

TEST_F (SimpleCurveTest, SnapshotsOfTheUnipolarCurveWithPointsAndTheGreyedBipolarOne)
{
    auto control = build();
    auto& c = curve (control);
    c.setAccentColour (juce::Colour (0xff977be4));
    PadWindow window (c, 300, 220);
    publishPoints (0.25f, 0.5f, 0.8f);
    c.refresh();
    const auto unipolar = paintOnBackground (c);
    // Each image is saved for inspection before it is compared with its stored reference.
    saveSnapshot (unipolar, "simple_curve_unipolar_points");
    EXPECT_TRUE (matchesReference (unipolar, "simple_curve_unipolar_points"));

    // The second snapshot is bipolar, bent the other way and greyed, all shown after one refresh.
    setValue ("CurveForm", 1.0f);
    setValue ("CurveBend", -0.6f);
    c.setGreyedOut (true);
    c.refresh();
    const auto bipolar = paintOnBackground (c);
    saveSnapshot (bipolar, "simple_curve_bipolar_greyed");
    EXPECT_TRUE (matchesReference (bipolar, "simple_curve_bipolar_greyed"));
}
