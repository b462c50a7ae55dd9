/*
 * Checks the icon paths against the points they are built from. Each path is flattened into
 * element types with their end points, then compared with an expected list at a tolerance of
 * 0.001, or compared exactly with another path. The tests check that the box's origin leaves a
 * path unchanged, that a non-square box keeps an icon's proportions, and where arcs and rounded
 * corners fall.
 */
#include "ui/framework/IconPath.h"

#include <gtest/gtest.h>

namespace
{
// One path element, reduced to its kind and the point where it ends.
struct Vertex
{
    juce::Path::Iterator::PathElementType type;
    float x, y;
};

/** The path's elements: start, line and close with their end points (curves with theirs). */
std::vector<Vertex> verticesOf (const juce::Path& path)
{
    std::vector<Vertex> vertices;
    juce::Path::Iterator it (path);

    while (it.next())
    {
        // Curves keep only their end point (x2 for a quadratic, x3 for a cubic), so two curves
        // with different control points compare as equal here.
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
            case juce::Path::Iterator::lineTo:
                vertices.push_back ({ it.elementType, it.x1, it.y1 });
                break;
            case juce::Path::Iterator::quadraticTo:
                vertices.push_back ({ it.elementType, it.x2, it.y2 });
                break;
            case juce::Path::Iterator::cubicTo:
                vertices.push_back ({ it.elementType, it.x3, it.y3 });
                break;
            case juce::Path::Iterator::closePath:
                // A close has no point of its own, so zeros make every close compare equal to
                // every other close.
                vertices.push_back ({ it.elementType, 0.0f, 0.0f });
                break;
        }
    }

    return vertices;
}

using E = juce::Path::Iterator::PathElementType;
constexpr auto S = E::startNewSubPath;
constexpr auto L = E::lineTo;
constexpr auto C = E::closePath;

void expectVertices (const juce::Path& path, const std::vector<Vertex>& expected)
{
    const auto actual = verticesOf (path);
    // ASSERT stops the test on a size mismatch, so the loop never reads past the end of actual.
    ASSERT_EQ (actual.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (actual[i].type, expected[i].type) << "element " << i;
        EXPECT_NEAR (actual[i].x, expected[i].x, 1.0e-3f) << "element " << i;
        EXPECT_NEAR (actual[i].y, expected[i].y, 1.0e-3f) << "element " << i;
    }
}

// Compares with exact float equality and no tolerance, so both paths must come out of identical
// arithmetic.
bool samePaths (const juce::Path& a, const juce::Path& b)
{
    const auto va = verticesOf (a), vb = verticesOf (b);
    return va.size() == vb.size()
           && std::equal (va.begin(), va.end(), vb.begin(), [] (const Vertex& p, const Vertex& q)
                          { return p.type == q.type && p.x == q.x && p.y == q.y; });
}

float distance (juce::Point<float> a, juce::Point<float> b) { return a.getDistanceFrom (b); }
} // namespace

TEST (IconPath, IgnoresTheBoxOrigin)
{
    const UndoPath undo;
    const DicePath dice;
    const WebUrlPath web;
    const PresetPackPath pack;
    const StarPath star;
    const IconPath* icons[] = { &undo, &dice, &web, &pack, &star };

    for (const auto* icon : icons)
        EXPECT_TRUE (samePaths (icon->getPath (10.0f, 20.0f, 100.0f, 80.0f), icon->getPath (0.0f, 0.0f, 100.0f, 80.0f)));
}

TEST (IconPath, UndoIsAnArrowHeadAndAHalfCircleBack)
{
    const auto path = UndoPath().getPath (0.0f, 0.0f, 100.0f, 100.0f);
    const auto v = verticesOf (path);

    // Asks for at least seven elements: the three head points, the close, the arc's start and
    // more. ASSERT guards the fixed indexes below.
    ASSERT_GE (v.size(), 7u);
    EXPECT_EQ (v[0].type, S);
    EXPECT_NEAR (v[0].x, 30.0f, 1e-3f);
    EXPECT_NEAR (v[0].y, 30.0f, 1e-3f);
    EXPECT_NEAR (v[1].x, 42.0f, 1e-3f);
    EXPECT_NEAR (v[1].y, 24.0f, 1e-3f);
    EXPECT_NEAR (v[2].x, 42.0f, 1e-3f);
    EXPECT_NEAR (v[2].y, 36.0f, 1e-3f);
    EXPECT_EQ (v[3].type, C);
    EXPECT_EQ (v[4].type, S);
    EXPECT_NEAR (v[4].x, 30.0f, 1e-3f);
    EXPECT_NEAR (v[5].x, 50.0f, 1e-3f);
    EXPECT_NEAR (v[5].y, 30.0f, 1e-3f);

    // The half circle ends at (50, 70) after passing (70, 50); the last segment reaches (36, 70).
    EXPECT_EQ (v.back().type, L);
    EXPECT_NEAR (v.back().x, 36.0f, 1e-3f);
    EXPECT_NEAR (v.back().y, 70.0f, 1e-3f);
    // The element before the last is the arc's end point, where the straight tail begins.
    const auto beforeLast = v[v.size() - 2];
    EXPECT_NEAR (beforeLast.x, 50.0f, 1e-3f);
    EXPECT_NEAR (beforeLast.y, 70.0f, 1e-3f);
    // The arc passes (70, 50), its rightmost point, so the bounds end at x = 70.
    EXPECT_NEAR (path.getBounds().getRight(), 70.0f, 0.01f);
}

TEST (IconPath, DiceShowsFiveAroundAScaledSquare)
{
    const auto path = DicePath().getPath (0.0f, 0.0f, 100.0f, 100.0f);
    // In a 100 box the square runs from 18 to 82, a 64 side centred on 50.
    const auto bounds = path.getBounds();
    EXPECT_NEAR (bounds.getX(), 18.0f, 1e-3f);
    EXPECT_NEAR (bounds.getY(), 18.0f, 1e-3f);
    EXPECT_NEAR (bounds.getWidth(), 64.0f, 1e-3f);

    // Each pip starts at its centre; the circle around it has radius 2.
    const juce::Point<float> pips[] = { { 50, 50 }, { 34, 34 }, { 34, 66 }, { 66, 34 }, { 66, 66 } };
    std::vector<juce::Point<float>> starts;

    for (const auto& v : verticesOf (path))
        if (v.type == S)
            starts.push_back ({ v.x, v.y });

    // Guards the starts[i + 1] reads below. Index 0 is the square's own start.
    ASSERT_EQ (starts.size(), 6u); // the square, then the five pips

    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_NEAR (starts[i + 1].x, pips[i].x, 1e-3f);
        EXPECT_NEAR (starts[i + 1].y, pips[i].y, 1e-3f);
    }

    // The rounded corner of 6.4 leaves the square's corner point itself outside the outline.
    EXPECT_FALSE (path.contains (18.5f, 18.5f));
    EXPECT_TRUE (path.contains (18.5f, 50.0f));

    const auto wide = DicePath().getPath (0.0f, 0.0f, 200.0f, 100.0f).getBounds();
    // In a 200 × 100 box the square keeps its 64 side and is centred across the width: (200 − 64)
    // / 2 = 68.
    EXPECT_NEAR (wide.getX(), 68.0f, 1e-3f);
    EXPECT_NEAR (wide.getY(), 18.0f, 1e-3f);
    EXPECT_NEAR (wide.getWidth(), 64.0f, 1e-3f);
}

TEST (IconPath, WebUrlIsAnOpenBoxWithAnArrow)
{
    // Two open subpaths: the box runs from (20, 6) round to (34, 20) with its top-right corner
    // left open. The arrow runs from (20, 20) to the corner, and the head's strokes go out to (25,
    // 6), back, and down to (34, 15).
    expectVertices (WebUrlPath().getPath (0.0f, 0.0f, 40.0f, 40.0f),
                    { { S, 20, 6 }, { L, 6, 6 }, { L, 6, 34 }, { L, 34, 34 }, { L, 34, 20 },
                      { S, 20, 20 }, { L, 34, 6 }, { L, 25, 6 }, { L, 34, 6 }, { L, 34, 15 } });
}

TEST (IconPath, PresetPackIsAFolderWithATab)
{
    // One closed outline whose top steps down from y = 25 to y = 33 at x = 50, forming the tab.
    expectVertices (PresetPackPath().getPath (0.0f, 0.0f, 100.0f, 100.0f),
                    { { S, 18, 25 }, { L, 18, 75 }, { L, 82, 75 }, { L, 82, 33 }, { L, 50, 33 }, { L, 50, 25 }, { C, 0, 0 } });
}

TEST (IconPath, StarUsesOnlyTheHeight)
{
    const auto path = StarPath().getPath (0.0f, 0.0f, 60.0f, 40.0f);
    const auto v = verticesOf (path);
    // Only the height of 40 counts, so the star sits in a 40 square at the box's left, centred on
    // (20, 20).
    const juce::Point<float> centre (20.0f, 20.0f);

    ASSERT_EQ (v.size(), 11u);
    EXPECT_EQ (v[0].type, S);
    EXPECT_NEAR (v[0].x, 20.0f, 1e-3f);
    EXPECT_NEAR (v[0].y, 6.0f, 1e-3f);

    // The ten points alternate between outer radius 14 and inner radius 6, starting at the top
    // point (20, 20 − 14).
    for (size_t i = 0; i < 10; ++i)
        EXPECT_NEAR (distance ({ v[i].x, v[i].y }, centre), i % 2 == 0 ? 14.0f : 6.0f, 1e-3f) << i;

    EXPECT_EQ (v[10].type, C);
    EXPECT_TRUE (samePaths (path, StarPath().getPath (0.0f, 0.0f, 40.0f, 40.0f)));
}
