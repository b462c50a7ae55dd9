/*
 * Checks ModeWordIcon::create, which turns a mode word into a stroke path, a fill path and a known
 * flag, drawn in an area of w × h with a third value, lt. The tests walk each path with
 * endPointsOf and compare its end points, word by word, in groups: speed curves, waveforms,
 * filters, routings, arrows and unknown words. The area's left and right ends, 15 and 85, and its
 * upper and lower lines, 10 and 30, fix every expected coordinate.
 */
#include "ui/framework/ModeWordIcon.h"

#include <gtest/gtest.h>

namespace
{
// Collects one end point per element and skips closePath; a cubic contributes its third point and
// any other element its first. When starts is given, it records for each point whether that point
// began a sub-path.
std::vector<juce::Point<float>> endPointsOf (const juce::Path& path, std::vector<bool>* starts = nullptr)
{
    std::vector<juce::Point<float>> points;
    juce::Path::Iterator it (path);

    while (it.next())
    {
        if (it.elementType == juce::Path::Iterator::closePath)
            continue;

        if (it.elementType == juce::Path::Iterator::cubicTo)
            points.push_back ({ it.x3, it.y3 });
        else
            points.push_back ({ it.x1, it.y1 });

        if (starts != nullptr)
            starts->push_back (it.elementType == juce::Path::Iterator::startNewSubPath);
    }

    return points;
}

void expectNear (juce::Point<float> actual, juce::Point<float> expected)
{
    EXPECT_NEAR (actual.x, expected.x, 1.0e-3f);
    EXPECT_NEAR (actual.y, expected.y, 1.0e-3f);
}

void expectPoints (const juce::Path& path, const std::vector<juce::Point<float>>& expected)
{
    const auto actual = endPointsOf (path);
    // The counts must match first; a mismatch ends only this helper, and the calling test goes on.
    ASSERT_EQ (actual.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR (actual[i].x, expected[i].x, 1.0e-3f) << "point " << i;
        EXPECT_NEAR (actual[i].y, expected[i].y, 1.0e-3f) << "point " << i;
    }
}

// A 100 × 40 drawing area: left 15, right 85, span 70, middle 50; upper line 10, lower 30, middle 20.
constexpr float w = 100.0f, h = 40.0f, lt = 2.0f;
} // namespace

TEST (ModeWordIcon, TimeStopModesDrawTheSpeedFallingAndReturning)
{
    // y 10 is the upper line and 30 the lower; 29 and 71 lie 14 = 0.2 × 70 in from each end. stop
    // falls and returns vertically, rampUpAndDown slopes over 14 on both sides, rampDown slopes
    // from 29 to the middle at 50, and rampUp slopes from 50 to 71.
    expectPoints (ModeWordIcon::create ("stop", w, h, lt).stroke, { { 15, 10 }, { 29, 10 }, { 29, 30 }, { 71, 30 }, { 71, 10 }, { 85, 10 } });
    expectPoints (ModeWordIcon::create ("rampUpAndDown", w, h, lt).stroke, { { 15, 10 }, { 29, 10 }, { 43, 30 }, { 57, 30 }, { 71, 10 }, { 85, 10 } });
    expectPoints (ModeWordIcon::create ("rampDown", w, h, lt).stroke, { { 15, 10 }, { 29, 10 }, { 50, 30 }, { 71, 30 }, { 71, 10 }, { 85, 10 } });
    expectPoints (ModeWordIcon::create ("rampUp", w, h, lt).stroke, { { 15, 10 }, { 29, 10 }, { 29, 30 }, { 50, 30 }, { 71, 10 }, { 85, 10 } });
}

TEST (ModeWordIcon, WaveformsFollowTheirTables)
{
    // saw and isaw run corner to corner and jump back at the right end; tri turns at the quarter
    // points 15 + 70 / 4 = 32.5 and 67.5; sqr switches at the middle, 50.
    expectPoints (ModeWordIcon::create ("saw", w, h, lt).stroke, { { 15, 30 }, { 85, 10 }, { 85, 30 } });
    expectPoints (ModeWordIcon::create ("isaw", w, h, lt).stroke, { { 15, 10 }, { 85, 30 }, { 85, 10 } });
    expectPoints (ModeWordIcon::create ("tri", w, h, lt).stroke, { { 15, 20 }, { 32.5f, 10 }, { 67.5f, 30 }, { 85, 20 } });
    expectPoints (ModeWordIcon::create ("sqr", w, h, lt).stroke, { { 15, 20 }, { 15, 10 }, { 50, 10 }, { 50, 30 }, { 85, 30 }, { 85, 20 } });

    // Six whole-pixel steps at fixed heights: 30 + trunc (r × -20 / 1000).
    expectPoints (ModeWordIcon::create ("rand", w, h, lt).stroke,
                  { { 15, 20 }, { 15, 22 }, { 26, 22 }, { 26, 15 }, { 38, 15 }, { 38, 28 }, { 50, 28 },
                    { 50, 24 }, { 61, 24 }, { 61, 12 }, { 73, 12 }, { 73, 20 }, { 85, 20 } });

    // One start point comes first, then 200 samples i = 0..199, so sample i sits at index i + 1
    // and x = 15 + i × 70 / 200; the last sample, i = 199, stops at 84.65, short of 85.
    const auto sine = endPointsOf (ModeWordIcon::create ("sin", w, h, lt).stroke);
    ASSERT_EQ (sine.size(), 201u);
    EXPECT_NEAR (sine[51].x, 32.5f, 1.0e-3f);                                      // i = 50
    EXPECT_NEAR (sine[51].y, 20.0f - 10.0f * std::sin (50.0f / 200.0f / 0.1570796326795f), 1.0e-3f);
    EXPECT_NEAR (sine.back().x, 15.0f + 199.0f * 70.0f / 200.0f, 1.0e-3f);
}

TEST (ModeWordIcon, FiltersEndWhereTheirShapesSay)
{
    const auto lowpass = endPointsOf (ModeWordIcon::create ("lowpass", w, h, lt).stroke);
    // Each of these shapes has three points, and only the ends are checked: lowpass runs from (15,
    // 15) down to (85, 30), and hipass is its mirror.
    ASSERT_EQ (lowpass.size(), 3u);
    expectNear (lowpass[0], juce::Point<float> (15, 15));
    expectNear (lowpass[2], juce::Point<float> (85, 30));

    const auto hipass = endPointsOf (ModeWordIcon::create ("hipass", w, h, lt).stroke);
    ASSERT_EQ (hipass.size(), 3u);
    expectNear (hipass[0], juce::Point<float> (15, 30));
    expectNear (hipass[2], juce::Point<float> (85, 15));

    for (const auto* word : { "bandpass", "notch", "lowshelf" })
        EXPECT_EQ (endPointsOf (ModeWordIcon::create (word, w, h, lt).stroke).size(), 4u) << word;
}

TEST (ModeWordIcon, RoutingsBranchInSubPathsWithFilledMarks)
{
    std::vector<bool> starts;
    const auto serial = ModeWordIcon::create ("serial", w, h, lt);
    const auto points = endPointsOf (serial.stroke, &starts);

    // Two points make the main line, then three make each of four branches; there are five
    // sub-path starts, one for the main line and one per branch.
    ASSERT_EQ (points.size(), 2u + 4u * 3u);
    EXPECT_EQ (std::count (starts.begin(), starts.end(), true), 5);

    const float branchHeights[] = { 27.5f, 22.5f, 17.5f, 12.5f };

    for (size_t i = 0; i < 4; ++i)
    {
        // Each branch starts at the centre (50, 20), passes a point at its own height (27.5 down
        // to 12.5, 5 apart) and ends at x = 15 at that height.
        expectNear (points[2 + 3 * i], juce::Point<float> (50, 20));
        EXPECT_NEAR (points[3 + 3 * i].y, branchHeights[i], 1.0e-4f);
        expectNear (points[4 + 3 * i], juce::Point<float> (15, branchHeights[i]));
    }

    const auto dot = serial.fill.getBounds();
    // The filled mark spans 60.5 to 74.5 horizontally, 14 = 0.2 × 70 wide.
    EXPECT_NEAR (dot.getX(), 60.5f, 1.0e-3f);
    EXPECT_NEAR (dot.getY(), 13.0f, 1.0e-3f);
    EXPECT_NEAR (dot.getWidth(), 14.0f, 1.0e-3f);

    const auto parallel2 = ModeWordIcon::create ("parallel2", w, h, lt);
    // parallel2 has 2 + 2 × (3 + 2 × 3) = 20 points: the main line, then two branches of three
    // points that each split into two more of three.
    EXPECT_EQ (endPointsOf (parallel2.stroke).size(), 2u + 2u * (3u + 2u * 3u));
    EXPECT_NEAR (parallel2.fill.getBounds().getWidth(), 14.0f, 1.0e-3f); // squares of 0.2 v centred on x = 50

    const auto parallel4 = ModeWordIcon::create ("parallel4", w, h, lt);
    EXPECT_EQ (endPointsOf (parallel4.stroke).size(), 2u + 4u * 3u);
    // parallel4's filled marks are centred at 32.5, a quarter of the span in from the left end.
    EXPECT_NEAR (parallel4.fill.getBounds().getCentreX(), 32.5f, 1.0e-3f);
}

TEST (ModeWordIcon, ArrowsPointWithFilledHeads)
{
    const auto both = ModeWordIcon::create ("forward/backward", w, h, lt);
    // Each shaft stops 2, the value of lt, short of its head's tip, at 83, or starts 2 after it,
    // at 17; each head is a triangle whose tip sits at the end and whose back corners lie 8 back
    // and 8 above and below.
    expectPoints (both.stroke, { { 15, 12 }, { 83, 12 }, { 17, 28 }, { 85, 28 } });
    expectPoints (both.fill, { { 85, 12 }, { 77, 20 }, { 77, 4 }, { 15, 28 }, { 23, 20 }, { 23, 36 } });

    const auto forward = ModeWordIcon::create ("forward/forward", w, h, lt);
    expectPoints (forward.stroke, { { 15, 12 }, { 83, 12 }, { 15, 28 }, { 83, 28 } });

    const auto single = ModeWordIcon::create ("forward", w, h, lt);
    // A single arrow runs its shaft along the middle line all the way to 85 and adds a vertical
    // stroke there from 10 to 30.
    expectPoints (single.stroke, { { 15, 20 }, { 85, 20 }, { 85, 10 }, { 85, 30 } });
    expectPoints (single.fill, { { 85, 20 }, { 77, 12 }, { 77, 28 } });
}

TEST (ModeWordIcon, OtherWordsDrawNothing)
{
    // An empty word, a word in the wrong case, a prefix and a near miss are all unknown, and each
    // leaves both paths empty.
    for (const auto* word : { "", "Stop", "ramp", "sine", "ON" })
    {
        const auto icon = ModeWordIcon::create (word, w, h, lt);
        EXPECT_FALSE (icon.known) << word;
        EXPECT_TRUE (icon.stroke.isEmpty());
        EXPECT_TRUE (icon.fill.isEmpty());
    }
}
