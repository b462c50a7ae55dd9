// The compressor and double compressor views: transfer curves from the engine's values, the
// level bars, the diagonal drag, the guards against short display lists, and repaints only
// on change.

#include "KitViewsTestSupport.h"

#include "ui/controls/CompressorViewContainer.h"
#include "ui/controls/DoubleCompressorViewContainer.h"
#include "ui/framework/ContainerBuilder.h"

#include <cmath>

namespace
{
using Values = std::array<float, CompressorWindow::valueCount>;

/** The points where a path starts and each of its segments ends, in order. */
std::vector<juce::Point<float>> pathPoints (const juce::Path& path)
{
    // Keeps only the end point of each element (x1, y1 for a move or line, x2, y2 for a quadratic,
    // x3, y3 for a cubic), so a curve is compared by its corners; closing a sub-path adds nothing.
    std::vector<juce::Point<float>> points;
    juce::Path::Iterator it (path);

    while (it.next())
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
            case juce::Path::Iterator::lineTo: points.emplace_back (it.x1, it.y1); break;
            case juce::Path::Iterator::quadraticTo: points.emplace_back (it.x2, it.y2); break;
            case juce::Path::Iterator::cubicTo: points.emplace_back (it.x3, it.y3); break;
            default: break;
        }
    }

    return points;
}

/** Where an input and output level (dB, -60..0) lie in a window of the given size. */
juce::Point<float> levelPoint (float input, float output, float width, float height)
{
    // Maps -60..0 dB linearly across the width and upwards over the height; for example, with
    // width and height 600, input -30 gives x 300 and output -60 gives y 600 (the bottom).
    return { width * (input + 60.0f) / 60.0f, height * (1.0f - (output + 60.0f) / 60.0f) };
}

struct CompressorViewTest : public GalleryViewTest
{
    // Each identifier is looked up through entry, and the list passed to ContainerBuilder holds
    // only the extras; the control is attached to the state only when the builder accepted the
    // description, and otherwise nullptr comes back.
    std::unique_ptr<UIContainer> build (int typeCode, const std::string& described, std::vector<std::string> extras = {})
    {
        std::vector<ParameterBase*> list;

        for (const auto& id : extras)
            list.push_back (entry (id));

        auto control = ContainerBuilder().build (entry (described), "Dynamics", typeCode, list, {}, {});

        if (control != nullptr)
            control->attachToState (state());

        return control;
    }

    std::unique_ptr<CompressorViewContainer> compressor (const std::string& described = "CompressorCurve")
    {
        // A compressor view built with the threshold and ratio as its two extra parameters.
        auto control = build (ContainerType::compressorView, described, { "CompressorThreshold", "CompressorRatio" });
        return std::unique_ptr<CompressorViewContainer> (dynamic_cast<CompressorViewContainer*> (control.release()));
    }

    void publishCurve (Values values)
    {
        // The display entry's values are stored in index order: threshold, slope, knee, meter,
        // makeup, as the indices used below show.
        auto* display = this->display ("CompressorCurve");

        for (size_t k = 0; k < values.size(); ++k)
            display[k].store (values[k]);
    }
};
} // namespace

//==============================================================================
TEST_F (CompressorViewTest, TheCurveFollowsUnityBelowTheKneeAndTheSlopeAboveItRaisedByTheMakeupGain)
{
    struct Case
    {
        float threshold, slope, knee, makeup;
    };

    const Case cases[] = { { -24.0f, 0.25f, 6.0f, 6.0f }, { -12.0f, 0.5f, 0.0f, 0.0f }, { -40.0f, 0.0f, 10.0f, 12.0f }, { 0.0f, 1.0f, 0.0f, 0.0f } };
    constexpr float width = 600.0f, height = 300.0f;

    for (const auto& c : cases)
    {
        // The fourth value, the meter, is passed as 0 because it plays no part in the curve.
        const auto points = pathPoints (CompressorWindow::makeTransferCurve (width, height, { c.threshold, c.slope, c.knee, 0.0f, c.makeup }));
        // Four corners: the left edge, the start and end of the knee, and the right edge.
        ASSERT_EQ (points.size(), 4u);

        // Output levels in dB at the curve's four corners.
        const juce::Point<float> expected[] = {
            levelPoint (-60.0f, -60.0f + c.makeup, width, height),
            levelPoint (c.threshold - c.knee, c.threshold - c.knee + c.makeup, width, height),
            levelPoint (c.threshold + c.knee, c.threshold + c.knee * c.slope + c.makeup, width, height),
            levelPoint (0.0f, c.threshold * (1.0f - c.slope) + c.makeup, width, height),
        };

        for (size_t i = 0; i < points.size(); ++i)
        {
            EXPECT_NEAR (points[i].x, expected[i].x, 1.0e-3f) << "threshold " << c.threshold << ", point " << i;
            EXPECT_NEAR (points[i].y, expected[i].y, 1.0e-3f) << "threshold " << c.threshold << ", point " << i;
        }
    }
}

TEST_F (CompressorViewTest, TheMeterBarStartsAbove46AndAThirdAndFillsTheWidthAt100)
{
    struct Case { float meter, share; };

    // The cases fit share = (meter - 140/3) / (100 - 140/3): 60 gives 13.33 / 53.33 = 0.25 and 80
    // gives 33.33 / 53.33 = 0.625; values up to 46 give 0, values from 100 up give 1, and NaN
    // gives 0.
    for (auto c : { Case { 0.0f, 0.0f }, Case { 46.0f, 0.0f }, Case { 60.0f, 0.25f }, Case { 80.0f, 0.625f }, Case { 100.0f, 1.0f },
                    Case { 130.0f, 1.0f }, Case { std::numeric_limits<float>::quiet_NaN(), 0.0f } })
        EXPECT_NEAR (CompressorWindow::meterShare (c.meter), c.share, 1.0e-6f) << c.meter;
}

TEST_F (CompressorViewTest, AllValuesZeroDrawTheUnityDiagonalToTheTopRightAndNoBar)
{
    auto control = compressor();
    PadWindow window (*control, 300, 300);
    // refresh reads the display values, which are all zero here: a threshold of 0 leaves no part
    // of the input range above it, so the curve is the unity line.
    control->refresh();
    const auto image = paintComponent (*control);
    auto& view = control->getWindow();

    const auto points = pathPoints (view.getCurve());
    ASSERT_FALSE (points.empty());
    // The curve starts at the bottom-left corner and ends at the top-right one, in the window's
    // own coordinates.
    EXPECT_EQ (points.front(), juce::Point<float> (0.0f, (float) view.getHeight()));
    EXPECT_EQ (points.back(), juce::Point<float> ((float) view.getWidth(), 0.0f));

    // Below the diagonal, nothing but the background.
    EXPECT_EQ (image.getPixelAt (view.getX() + view.getWidth() - 20, view.getBottom() - 10).getAlpha(), 0);
}

TEST_F (CompressorViewTest, TheBarShowsOnlyBelowTheCurve)
{
    auto control = compressor();
    PadWindow window (*control, 300, 300);
    // A threshold of -30 with slope 0 keeps the output at -30 for any louder input, and a meter of
    // 100 stretches the bar over the whole width.
    publishCurve ({ -30.0f, 0.0f, 0.0f, 100.0f, 0.0f }); // flat at -30 dB, bar across the width
    control->refresh();
    const auto image = paintComponent (*control);
    auto& view = control->getWindow();

    // At three quarters of the width the input is -15 and the curve sits at output -30, halfway
    // up. Three quarters of the height down is output -45, under the curve; two fifths of the
    // height down is output -24, which is above the curve but below unity at -15.
    const auto x = view.getX() + 3 * view.getWidth() / 4;
    EXPECT_GT (image.getPixelAt (x, view.getY() + 3 * view.getHeight() / 4).getAlpha(), 0) << "below the curve";
    EXPECT_EQ (image.getPixelAt (x, view.getY() + 2 * view.getHeight() / 5).getAlpha(), 0) << "above the curve, below unity";
}

TEST_F (CompressorViewTest, DraggingAlongTheDiagonalMovesAAndAcrossItMovesBTwiceAsStronglyAsOneUndoStep)
{
    struct Case
    {
        float along, across; // in diagonals
        float aShift, bShift; // normalised
    };

    // A movement of one diagonal along shifts A by 1.0 in normalised units, while one diagonal
    // across shifts B by 2.0. The case along 2 pushes A past its range, so the expected value is
    // clamped.
    const Case cases[] = { { 0.25f, 0.0f, 0.25f, 0.0f }, { 0.0f, 0.125f, 0.0f, 0.25f }, { -0.2f, -0.05f, -0.2f, -0.1f }, { 2.0f, 0.0f, 2.0f, 0.0f } };

    auto control = compressor();
    PadWindow window (*control, 300, 300);
    auto& view = control->getWindow();
    const auto diagonal = std::hypot ((float) view.getWidth(), (float) view.getHeight());
    auto* a = state().getParameter ("CompressorThreshold");
    auto* b = state().getParameter ("CompressorRatio");

    for (const auto& c : cases)
    {
        setValue ("CompressorThreshold", -30.0f);
        setValue ("CompressorRatio", 8.0f);
        // Clearing the history first lets a single undo step show that the whole drag was recorded
        // as one step.
        clearHistory();
        const auto startA = a->getValue();
        const auto startB = b->getValue();

        // Along: towards the top right; across: towards the bottom right.
        const auto unit = diagonal * 0.70710678f;
        const juce::Point<float> start (view.getX() + 150.0f, view.getY() + 150.0f);
        const auto end = start + juce::Point<float> (unit * (c.along + c.across), unit * (c.across - c.along));
        window.press (start);
        window.drag (end);
        window.release (end);

        EXPECT_NEAR (a->getValue(), juce::jlimit (0.0f, 1.0f, startA + c.aShift), 0.01f) << c.along << ", " << c.across;
        EXPECT_NEAR (b->getValue(), juce::jlimit (0.0f, 1.0f, startB + c.bShift), 0.01f) << c.along << ", " << c.across;

        ASSERT_TRUE (undoManager().canUndo());
        // A single undo returns both parameters to their starting values.
        undoManager().undo();
        EXPECT_NEAR (value ("CompressorThreshold"), -30.0f, 1.0e-3f);
        EXPECT_NEAR (value ("CompressorRatio"), 8.0f, 1.0e-3f);
    }
}

TEST_F (CompressorViewTest, RefreshRepaintsTheWindowOnlyWhenAValueChangedAndRebuildsTheCurveOnlyForCurveValues)
{
    auto control = compressor();
    PadWindow window (*control, 300, 300);
    publishCurve ({ -24.0f, 0.25f, 6.0f, 50.0f, 6.0f });
    control->refresh();
    paintComponent (*control);
    const auto rebuilds = control->getWindow().getRebuildCount();
    // Counts are taken after the first refresh and paint, so only later changes are measured.
    window.resetRepaintCount();

    for (int tick = 0; tick < 5; ++tick)
    {
        control->refresh();
        paintComponent (*control);
    }

    // Five refreshes with unchanged values cause no repaint.
    EXPECT_EQ (window.getRepaintCount(), 0);

    // A changed meter repaints once but leaves the curve alone; a changed threshold rebuilds it.
    display ("CompressorCurve")[CompressorWindow::meter].store (90.0f); // the bar only
    control->refresh();
    paintComponent (*control);
    EXPECT_EQ (window.getRepaintCount(), 1);
    EXPECT_EQ (control->getWindow().getRebuildCount(), rebuilds);

    display ("CompressorCurve")[CompressorWindow::threshold].store (-20.0f);
    control->refresh();
    paintComponent (*control);
    EXPECT_EQ (control->getWindow().getRebuildCount(), rebuilds + 1);
}

TEST_F (CompressorViewTest, AnEntryWithFewerThanFiveValuesIsNeverReadAndTooFewParametersBuildNothing)
{
    // The double compressor's entry publishes one value.
    auto control = compressor ("DoubleCompressorLevel");
    ASSERT_NE (control, nullptr);
    EXPECT_FALSE (control->getWindow().hasDisplayValues());

    PadWindow window (*control, 300, 300);
    window.resetRepaintCount();
    control->refresh();
    EXPECT_EQ (window.getRepaintCount(), 0);
    EXPECT_TRUE (pathIsFinite (control->getWindow().getCurve()) || control->getWindow().getCurve().isEmpty());
    paintComponent (*control);
    EXPECT_EQ (control->getWindow().getLastValues(), Values {});

    // A host parameter in the display entry's place: no display values either.
    auto onParameter = compressor ("CompressorRatio");
    ASSERT_NE (onParameter, nullptr);
    EXPECT_FALSE (onParameter->getWindow().hasDisplayValues());

    // With one extra parameter or none, the builder returns nullptr.
    EXPECT_EQ (build (ContainerType::compressorView, "CompressorCurve", { "CompressorThreshold" }), nullptr);
    EXPECT_EQ (build (ContainerType::compressorView, "CompressorCurve"), nullptr);
}

TEST_F (CompressorViewTest, GreyingOutTheCompressorChangesOnlyItsCaption)
{
    auto control = compressor();
    PadWindow window (*control, 300, 300);
    publishCurve ({ -24.0f, 0.25f, 6.0f, 80.0f, 6.0f });
    control->refresh();
    const auto normal = paintComponent (*control);
    control->setGreyedOut (true);
    const auto greyed = paintComponent (*control);

    const auto& view = control->getWindow();
    // Greying leaves the window's pixels unchanged and only changes what is drawn outside it, the
    // caption.
    EXPECT_TRUE (sameImages (normal.getClippedImage (view.getBounds()), greyed.getClippedImage (view.getBounds())));
    EXPECT_FALSE (sameImages (normal, greyed));
}

TEST_F (CompressorViewTest, SnapshotOfASoftKneeCompressorWithMakeupGainAndItsBar)
{
    auto control = compressor();
    control->setAccentColour (juce::Colour (0xffffa600));
    PadWindow window (*control, 260, 240);
    publishCurve ({ -24.0f, 0.25f, 6.0f, 80.0f, 6.0f });
    control->refresh();
    const auto image = paintOnBackground (*control);
    // The image is saved for inspection and compared with the stored reference of the same name.
    saveSnapshot (image, "compressor_soft_knee");
    EXPECT_TRUE (matchesReference (image, "compressor_soft_knee"));
}

//==============================================================================
TEST_F (CompressorViewTest, TheDoubleCompressorExpandsBelowItsLowerAndCompressesAboveItsUpperThreshold)
{
    // A curve that expands with slope 2 below -42 dB, stays on unity between the knees, and
    // compresses with slope 0.5 above -12 dB, with 6 dB knees.
    DoubleCompressorWindow::Settings s;
    s.upperThreshold = -12.0f;
    s.slopeAbove = 0.5f;
    s.lowerThreshold = -42.0f;
    s.slopeBelow = 2.0f;
    s.kneeWidth = 6.0f;
    constexpr float width = 600.0f, height = 600.0f;

    const auto points = pathPoints (DoubleCompressorWindow::makeTransferCurve (width, height, s));
    ASSERT_EQ (points.size(), 6u);

    const juce::Point<float> expected[] = {
        levelPoint (-60.0f, -42.0f + (-60.0f + 42.0f) * 2.0f, width, height), // expansion below the lower threshold
        levelPoint (-48.0f, -54.0f, width, height),                           // the lower knee begins
        levelPoint (-36.0f, -36.0f, width, height),                           // on unity after the knee
        levelPoint (-18.0f, -18.0f, width, height),                           // unity up to the upper knee
        levelPoint (-6.0f, -9.0f, width, height),                             // the upper knee ends
        levelPoint (0.0f, -6.0f, width, height),                              // half the slope above
    };

    for (size_t i = 0; i < points.size(); ++i)
    {
        EXPECT_NEAR (points[i].x, expected[i].x, 1.0e-2f) << i;
        EXPECT_NEAR (points[i].y, expected[i].y, 1.0e-2f) << i;
    }

    // Knees that would overlap meet halfway between the thresholds.
    s.upperThreshold = -28.0f;
    s.lowerThreshold = -32.0f;
    const auto meeting = pathPoints (DoubleCompressorWindow::makeTransferCurve (width, height, s));
    EXPECT_NEAR (meeting[2].x, levelPoint (-30.0f, -30.0f, width, height).x, 1.0e-2f);
    EXPECT_EQ (meeting[2], meeting[3]);
}

TEST_F (CompressorViewTest, TheDoubleCompressorsBarFollowsTheLevelOnlyWhileItsSwitchIsOnAndOnlyChangesRepaint)
{
    struct Case { float level, share; };

    // The level maps -60..0 dB linearly onto the bar, so -30 gives 0.5; levels above 0 give 1 and
    // NaN gives 0.
    for (auto c : { Case { -60.0f, 0.0f }, Case { -30.0f, 0.5f }, Case { 0.0f, 1.0f }, Case { 12.0f, 1.0f },
                    Case { std::numeric_limits<float>::quiet_NaN(), 0.0f } })
        EXPECT_NEAR (DoubleCompressorWindow::levelShare (c.level), c.share, 1.0e-6f) << c.level;

    auto built = build (ContainerType::doubleCompressorView, "DoubleCompressorLevel");
    auto* control = dynamic_cast<DoubleCompressorViewContainer*> (built.get());
    ASSERT_NE (control, nullptr);
    ASSERT_TRUE (control->getWindow().hasLevel());
    PadWindow window (*control, 300, 300);
    display ("DoubleCompressorLevel")->store (-6.0f);
    control->refresh();
    // refresh takes the stored level as the drawn one.
    EXPECT_EQ (control->getWindow().getDrawnLevel(), -6.0f);

    auto& view = control->getWindow();
    const juce::Point<int> inBar (view.getX() + view.getWidth() / 2 + 20, view.getBottom() - 5); // below the curve
    const auto withBar = paintComponent (*control).getPixelAt (inBar.x, inBar.y);
    // Hiding the bar lowers the alpha at a point below the curve, where the bar was drawn.
    control->setBarShown (false);
    const auto withoutBar = paintComponent (*control).getPixelAt (inBar.x, inBar.y);
    EXPECT_GT (withBar.getAlpha(), withoutBar.getAlpha());

    window.resetRepaintCount();
    control->refresh();
    control->refresh();
    // Repeated refreshes at an unchanged level do not repaint; one changed value repaints exactly
    // once.
    EXPECT_EQ (window.getRepaintCount(), 0);
    display ("DoubleCompressorLevel")->store (-7.0f);
    control->refresh();
    EXPECT_EQ (window.getRepaintCount(), 1);
}

TEST_F (CompressorViewTest, GreyingOutTheDoubleCompressorDimsItsLinesButNotItsBar)
{
    auto built = build (ContainerType::doubleCompressorView, "DoubleCompressorLevel");
    auto* control = dynamic_cast<DoubleCompressorViewContainer*> (built.get());
    ASSERT_NE (control, nullptr);
    PadWindow window (*control, 300, 300);
    display ("DoubleCompressorLevel")->store (-6.0f);
    control->refresh();
    auto& view = control->getWindow();

    const auto normal = paintComponent (*control);
    control->setGreyedOut (true);
    const auto greyed = paintComponent (*control);

    const juce::Point<int> frame (view.getX(), view.getY() + view.getHeight() / 2);
    const juce::Point<int> bar (view.getX() + view.getWidth() / 2 + 20, view.getBottom() - 5);
    // Greying lowers the alpha of the frame at the left edge but keeps the bar's pixel as it was.
    EXPECT_LT (greyed.getPixelAt (frame.x, frame.y).getAlpha(), normal.getPixelAt (frame.x, frame.y).getAlpha());
    EXPECT_TRUE (coloursNear (greyed.getPixelAt (bar.x, bar.y), normal.getPixelAt (bar.x, bar.y)));
}

TEST_F (CompressorViewTest, TheDoubleCompressorWithoutALevelDrawsItsFixedCurveAndNeverReads)
{
    // A host parameter in the display entry's place: no level.
    auto none = build (ContainerType::doubleCompressorView, "CompressorRatio");
    ASSERT_NE (none, nullptr);
    auto* control = dynamic_cast<DoubleCompressorViewContainer*> (none.get());
    // Without a level, refresh never repaints and the fixed curve stays finite.
    EXPECT_FALSE (control->getWindow().hasLevel());
    PadWindow window (*control, 300, 300);
    control->refresh();
    paintComponent (*control);
    window.resetRepaintCount();
    control->refresh();
    EXPECT_EQ (window.getRepaintCount(), 0);
    EXPECT_TRUE (pathIsFinite (control->getWindow().getCurve()));
}

TEST_F (CompressorViewTest, SnapshotOfADoubleCompressorWithItsLevel)
{
    auto built = build (ContainerType::doubleCompressorView, "DoubleCompressorLevel");
    auto* control = dynamic_cast<DoubleCompressorViewContainer*> (built.get());
    ASSERT_NE (control, nullptr);
    control->setAccentColour (juce::Colour (0xffffa600));
    // The same five numbers as in the curve test, in the order of the settings' fields.
    control->getWindow().settings = { -12.0f, 0.5f, -42.0f, 2.0f, 6.0f };
    PadWindow window (*control, 260, 240);
    display ("DoubleCompressorLevel")->store (-20.0f);
    control->refresh();
    const auto image = paintOnBackground (*control);
    saveSnapshot (image, "compressor_double");
    EXPECT_TRUE (matchesReference (image, "compressor_double"));
}
