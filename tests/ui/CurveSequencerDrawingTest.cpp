// What the curve sequencer draws: the step curves as the engine plays them, the
// curve-kind pictures, the group colours, the snap lines and the flash.

#include "CurveSequencerTestSupport.h"

#include "engine/CurveSequencer.h"
#include "ui/controls/CurveSequencerGrid.h"
#include "ui/controls/CurveSequencerStep.h"
#include "ui/controls/CurveSequencerStepFooter.h"
#include "ui/framework/ColourHelpers.h"

using Index = TimeStretchParameterIndex;

namespace
{


// Counts only the alpha channel, so any fully transparent pixel matches whatever its colour
// channels hold; the tests use it to show that nothing was painted there.
bool isTransparent (juce::Colour c) { return c.getAlpha() == 0; }

/** A step of the product's step 1 parameters, 40 × 100 pixels: a value area 88 pixels high. */
struct StepFixture
{
    // The step height factor of 0.88 on a 100 pixel high step gives the 88 pixel value area that
    // every pixel position below is measured against: value 0.5 puts the line at y 44.
    StepFixture()
    {
        step.setSize (40, 100);
        step.setStepHeightFactor (0.88f);
    }

    // Declared before the step so that the parameters it hands out exist when the step is
    // constructed, since members are built in declaration order.
    ControlTestProcessor p;
    // Also declared before the step, so the step is built while these design units are in effect.
    ScopedDesignUnits units { 2.0f, 2.0f, 12.0f };
    // Step index 0 is bound to the step 1 value and curve parameters; the value goes by reference
    // and the curve by pointer.
    CurveSequencerStep step { 0, *p.parameter (Index::Step01Value), p.parameter (Index::Step01Curve) };
};
} // namespace

//==============================================================================
TEST (CurveSequencerDrawing, EachKindStartsAndEndsWhereTheEnginePlaysIt)
{
    // The expected start and end of the drawn curve for one kind, given value 0.3 and next value
    // 0.6.
    struct Row { int kind; float start, end; };

    // Value 0.3, end value (the next step's value) 0.6.
    for (const auto& row : { Row { 0, 0.3f, 0.3f }, Row { 1, 0.3f, 0.6f }, Row { 2, 0.3f, 1.0f }, Row { 3, 1.0f, 0.3f },
                             Row { 4, 0.3f, 0.6f }, Row { 7, 0.3f, 0.3f }, Row { -1, 0.3f, 0.3f } })
    {
        // Kind 0 holds 0.3, kinds 1 and 4 run from 0.3 to the next value 0.6, kind 2 rises from
        // 0.3 to 1, kind 3 falls from 1 to 0.3, and the unknown kinds 7 and -1 are expected to
        // fall back to a hold at 0.3.
        const auto ends = CurveSequencerStep::curveEnds (row.kind, 0.3f, 0.6f);
        EXPECT_EQ (ends.start, row.start) << "kind " << row.kind;
        EXPECT_EQ (ends.end, row.end) << "kind " << row.kind;
    }
}

TEST (CurveSequencerDrawing, TheDrawnCurveFollowsTheEnginesSpeedAcrossTheStep)
{
    // Step 3 of the sequencer at 0.2 with each kind, step 4 at 0.6 (kind 1 or kind 3); the drawing's
    // end value comes from the control's own link between neighbours.
    struct Row { int kind; int nextKind; };

    // The rows include next kind 3 because a following ramp down makes the step end at 1 rather
    // than at the next value, which changes the ends the drawing is built from.
    for (const auto& row : { Row { 0, 1 }, Row { 1, 1 }, Row { 1, 3 }, Row { 2, 1 }, Row { 3, 1 }, Row { 4, 1 }, Row { 4, 3 } })
    {
        CurveSequencerFixture f;
        // Parameter step numbers start at 1: parameter step 3 is control step index 2 and engine
        // step 2 below.
        f.p.setValue (Index::stepValue (3), 0.2f);
        f.p.setValue (Index::stepCurve (3), (float) row.kind);
        f.p.setValue (Index::stepValue (4), 0.6f);
        f.p.setValue (Index::stepCurve (4), (float) row.nextKind);
        // The control only takes the new parameter values on a tick, so the step read below
        // reflects them only after this call.
        f.tick();

        const auto& shown = *f.sequencer->getStep (2);
        // The ends come from the control's own value, end value and kind, not from the row, so
        // this test also covers how the control links neighbouring steps.
        const auto ends = CurveSequencerStep::curveEnds (shown.getCurveKind(), shown.getValue(), shown.getEndValue());

        CurveSequencer engine { 4.0, 16, 1.0f };
        engine.prepare (1, 44100.0);
        engine.setStepValue (2, 0.2f);
        engine.setStepKind (2, row.kind);
        engine.setStepValue (3, 0.6f);
        engine.setStepKind (3, row.nextKind);

        // A trigger at the start of step 3 (0.5 quarter notes); sample i lies (i + 1) / 5512.5 into the step.
        std::vector<float> triggers (5500, 0.0f), speed (5500);
        // A single trigger on the first sample starts step index 2; the other samples carry none.
        triggers[0] = 1.0f;
        // At 120 bpm and 44100 Hz one beat is 22050 samples, and a quarter beat per step gives
        // 5512.5 samples per step, the divisor used below.
        engine.setTransport (120.0, 0.5);
        engine.render (triggers.data(), 1.0f, 0.0f, speed.data(), (int) speed.size());

        // The samples sit at roughly 0.0, 0.1, 0.25, 0.5, 0.75, 0.9 and 1.0 of the step; 5499 is
        // the last one rendered, so every sample stays inside step 3.
        for (const int i : { 0, 550, 1377, 2755, 4133, 4960, 5499 })
        {
            // The + 1 matches the engine's timing: sample 2755 is 2756 / 5512.5 ≈ 0.49995 into the
            // step.
            const auto x = (float) (i + 1) / 5512.5f;
            EXPECT_NEAR (CurveSequencerStep::curveValueAt (row.kind, ends, x), speed[(size_t) i], 1.0e-4f)
                << "kind " << row.kind << " before kind " << row.nextKind << " at x = " << x;
        }
    }
}

TEST (CurveSequencerDrawing, TheSineKindPassesThroughTwentyOneEasedPoints)
{
    // Ends from 0 to 1, so the curve values equal the eased shape itself.
    const CurveSequencerStep::CurveEnds ends { 0.0f, 1.0f };
    // A 200 × 100 path: x runs from 0 to 200 across the step and value 1 maps to y 0 at the top.
    const auto path = CurveSequencerStep::makeCurvePath (4, ends, 200.0f, 100.0f);

    // The eased curve is a quarter of the way up at x = 1/3 (0.5 sin (pi / 3 - pi / 2) + 0.5 = 0.25).
    EXPECT_NEAR (CurveSequencerStep::curveValueAt (4, ends, 1.0f / 3.0f), 0.25f, 1.0e-6f);
    // Kind 1 is linear, so at x = 1/3 it gives 1/3 where the sine kind gives 0.25.
    EXPECT_NEAR (CurveSequencerStep::curveValueAt (1, ends, 1.0f / 3.0f), 1.0f / 3.0f, 1.0e-6f);

    // Each path element's first point is collected, which for move and line elements is the point
    // the path passes through.
    juce::Path::Iterator it (path);
    std::vector<juce::Point<float>> points;

    while (it.next())
        points.push_back ({ it.x1, it.y1 });

    // Index 0 is the start, indices 1 to 21 are eased points 0 to 20, and index 22 is the end.
    ASSERT_EQ (points.size(), 23u); // the start, 21 eased points, the end
    // Value 0 is drawn at the bottom, y 100, on the left edge.
    EXPECT_EQ (points.front(), juce::Point<float> (0.0f, 100.0f));
    // Eased point 5 of 20 is at index 6, and 5 / 20 of 200 pixels gives x 50.
    EXPECT_NEAR (points[6].x, 50.0f, 1.0e-4f);                       // point 5 of 20
    // At x = 0.25 the eased value is 0.5 (sin (-pi / 4) + 1) ≈ 0.146, so y ≈ 100 × 0.854 ≈ 85.4.
    EXPECT_NEAR (points[6].y, 100.0f * (1.0f - 0.5f * (std::sin (0.25f * juce::MathConstants<float>::pi
                                                                    - juce::MathConstants<float>::halfPi) + 1.0f)), 1.0e-3f);
    // Value 1 ends at the top right corner, y 0 and x 200.
    EXPECT_EQ (points.back(), juce::Point<float> (200.0f, 0.0f));
}

//==============================================================================
TEST (CurveSequencerDrawing, AHeldStepIsALineAtItsValueOverAFadingFill)
{
    // Value 0.5 with kind 0 gives a flat line halfway down the 88 pixel value area.
    StepFixture f;
    f.step.setValue (0.5f);
    f.step.setCurveKind (0);

    const auto image = paintComponent (f.step);

    // The line at 44 (half of 88), in the step colour; nothing above it away from the value handle.
    EXPECT_TRUE (coloursNear (image.getPixelAt (4, 44), accent, 3));
    // Column 4 lies away from the value handle, so pixels above the line stay empty.
    EXPECT_TRUE (isTransparent (image.getPixelAt (4, 30)));
    EXPECT_TRUE (isTransparent (image.getPixelAt (4, 10)));

    // The fill fades from alpha 128 at the middle to 51 at the bottom of the value area.
    EXPECT_NEAR (image.getPixelAt (4, 50).getAlpha(), 128 - 77 * 6 / 44, 3);
    // At y 86, 42 pixels down, the linear fade gives about 128 - 73.5 ≈ 54.5, within 3 of 53.
    EXPECT_NEAR (image.getPixelAt (4, 86).getAlpha(), 53, 3);
    // The pixel is premultiplied, so its channels lose precision at low alpha; restoring full
    // alpha recovers the accent only within a tolerance of 10.
    EXPECT_TRUE (coloursNear (image.getPixelAt (4, 86).withAlpha ((juce::uint8) 255), accent, 10)); // premultiplied at alpha 53

    // The footer strip, 12 pixels high, is filled with the step colour.
    EXPECT_EQ (image.getPixelAt (1, 98), accent);
}

TEST (CurveSequencerDrawing, RampsRunFromOneCornerToTheOther)
{
    StepFixture f;
    f.step.setValue (0.0f);

    // At value 0 kind 2 rises from 0 at the left to 1 at the right, so at y 40 the left is above
    // the curve and empty while the right is under it and filled.
    f.step.setCurveKind (2); // from 0 up to 1
    auto image = paintComponent (f.step);
    EXPECT_TRUE (isTransparent (image.getPixelAt (5, 40)));
    EXPECT_FALSE (isTransparent (image.getPixelAt (35, 40)));

    // Kind 3 falls from 1 at the left to 0 at the right, mirroring the ramp up.
    f.step.setCurveKind (3); // from 1 down to 0
    image = paintComponent (f.step);
    EXPECT_FALSE (isTransparent (image.getPixelAt (5, 40)));
    EXPECT_TRUE (isTransparent (image.getPixelAt (35, 40)));
}

TEST (CurveSequencerDrawing, TheRandomnessBarIsALightenedHandleAtTheValue)
{
    StepFixture f;
    f.step.setValue (0.5f);
    f.step.setCurveKind (0);
    // Randomness 0.5 gives the bar checked below, 44 pixels high and centred on the value line.
    f.step.setRandomness (0.5f);

    const auto image = paintComponent (f.step);
    // The expected bar colour is the step colour brightened by 0.3 and drawn at alpha 178.
    const auto bar = brighterBy (accent, 0.3f).withAlpha ((juce::uint8) 178);

    // From 44 - 22 to 44 + 22 at the middle, 16 pixels wide (8 line thicknesses).
    EXPECT_TRUE (coloursNear (image.getPixelAt (20, 30), bar, 2));
    // Centred on the 40 pixel step, the 16 pixel bar spans x 12 to 28, so x 13 and x 20 are inside
    // it and x 4 is outside.
    EXPECT_TRUE (coloursNear (image.getPixelAt (13, 30), bar, 2));
    // y 10 lies above the bar's top at 22.
    EXPECT_TRUE (isTransparent (image.getPixelAt (20, 10)));
    EXPECT_TRUE (isTransparent (image.getPixelAt (4, 30)));
}

TEST (CurveSequencerDrawing, AGreyedStepFadesAndShowsNoFlashAndNoRandomnessBar)
{
    StepFixture f;
    f.step.setValue (0.5f);
    f.step.setCurveKind (0);
    f.step.setRandomness (0.5f);
    // A flash length of 3; the first advance sets the level to 0.8.
    f.step.startFlash (3.0f);
    ASSERT_TRUE (f.step.advanceFlash());
    ASSERT_FLOAT_EQ (f.step.getFlashLevel(), 0.8f);

    auto image = paintComponent (f.step);
    // At level 0.8 the flash paints white at alpha 204, 0.8 × 255, over the empty top of the value
    // area.
    EXPECT_TRUE (coloursNear (image.getPixelAt (4, 10), juce::Colours::white.withAlpha ((juce::uint8) 204), 3));

    f.step.setGreyedOut (true);
    image = paintComponent (f.step);
    EXPECT_TRUE (isTransparent (image.getPixelAt (4, 10)));   // no flash
    EXPECT_TRUE (isTransparent (image.getPixelAt (20, 30)));  // no randomness bar
    // Greyed, the bottom of the fill drops from about 53 to about 13 in alpha.
    EXPECT_NEAR (image.getPixelAt (4, 86).getAlpha(), 13, 3); // fill 51 to 13
    EXPECT_TRUE (coloursNear (image.getPixelAt (1, 98), accent.withAlpha ((juce::uint8) 51), 5));
}

//==============================================================================
TEST (CurveSequencerDrawing, EachCurveKindHasItsPicture)
{
    // A 60 × 40 footer: the picture spans 30 pixels from x 15 to 45 between heights 10 and 30;
    // the half circles have a radius of 6.
    struct Row { int kind; juce::Rectangle<float> bounds; juce::Point<float> start; };

    // Kinds 1 and 4 extend 6 pixels past both ends of the 30 pixel span, from 9 to 51, because of
    // the half circles; kind 4 is also 32 high. Kinds 0 and 2 start at the bottom left (15, 30)
    // and kind 3 at the top left (15, 10).
    for (const auto& row : { Row { 0, { 15, 10, 30, 20 }, { 15, 30 } },
                             Row { 1, { 9, 14, 42, 12 }, { 15, 14 } },
                             Row { 2, { 15, 10, 30, 20 }, { 15, 30 } },
                             Row { 3, { 15, 10, 30, 20 }, { 15, 10 } },
                             Row { 4, { 9, 4, 42, 32 }, { 15, 24 } } })
    {
        const auto picture = CurveSequencerStepFooter::makeKindPicture (row.kind, 60.0f, 40.0f);
        const auto bounds = picture.getBounds();
        EXPECT_NEAR (bounds.getX(), row.bounds.getX(), 0.01f) << "kind " << row.kind;
        EXPECT_NEAR (bounds.getY(), row.bounds.getY(), 0.01f) << "kind " << row.kind;
        EXPECT_NEAR (bounds.getRight(), row.bounds.getRight(), 0.01f) << "kind " << row.kind;
        EXPECT_NEAR (bounds.getBottom(), row.bounds.getBottom(), 0.01f) << "kind " << row.kind;

        juce::Path::Iterator it (picture);
        // The first element of the path gives its start point.
        ASSERT_TRUE (it.next());
        EXPECT_NEAR (it.x1, row.start.x, 0.01f) << "kind " << row.kind;
        EXPECT_NEAR (it.y1, row.start.y, 0.01f) << "kind " << row.kind;
    }

    // A kind beyond 4 gives an empty picture.
    EXPECT_TRUE (CurveSequencerStepFooter::makeKindPicture (5, 60.0f, 40.0f).isEmpty());
}

TEST (CurveSequencerDrawing, TheFooterIsItsColourWithAWhitePictureFadedWhenGreyed)
{
    ScopedDesignUnits units (2.0f, 2.0f, 12.0f);
    CurveSequencerStepFooter footer;
    footer.setSize (60, 40);
    // curveKind is a public field and is set directly, with no refresh needed before painting.
    footer.curveKind = 0;

    auto image = paintComponent (footer);
    // A corner away from the picture shows the plain fill colour.
    EXPECT_EQ (image.getPixelAt (5, 5), accent);
    EXPECT_TRUE (coloursNear (image.getPixelAt (30, 10), juce::Colours::white, 2)); // the hold's top line

    footer.greyedOut = true;
    image = paintComponent (footer);
    // When greyed out the fill is drawn at alpha 51 and the picture in white at alpha 102.
    EXPECT_TRUE (coloursNear (image.getPixelAt (5, 5), accent.withAlpha ((juce::uint8) 51), 5)); // premultiplied
    // White at alpha 102 over the faded fill.
    const auto expected = accent.withAlpha ((juce::uint8) 51).overlaidWith (juce::Colours::white.withAlpha ((juce::uint8) 102));
    EXPECT_TRUE (coloursNear (image.getPixelAt (30, 10), expected, 3));
}

//==============================================================================
TEST (CurveSequencerDrawing, StepsAreColouredInGroupsOfOneBeat)
{
    CurveSequencerFixture f;
    f.sequencer->setAccentColour (accent);
    const auto dim = juce::Colour (0xff008dbe); // each channel × 0.7692308, truncated

    // Darkening by 0.3 divides each channel by 1.3, which is the dim colour of the second, fourth
    // and later groups.
    EXPECT_EQ (darkerBy (accent, 0.3f), dim);

    struct Row { float stepsPerBeat; int groupSize; };

    // Any input that is zero, negative, not a number (tested below) or huge gives a group of 16,
    // one group across the whole sequence.
    for (const auto& row : { Row { 4.0f, 4 }, Row { 0.25f, 1 }, Row { 3.0f, 3 }, Row { 1.0f, 1 }, Row { 0.5f, 2 },
                             Row { 6.0f, 6 }, Row { 8.0f, 8 }, Row { 0.0f, 16 }, Row { -1.0f, 16 } })
    {
        EXPECT_EQ (CurveSequencerContainer::stepGroupSize (row.stepsPerBeat), row.groupSize) << row.stepsPerBeat;
        f.sequencer->setStepsPerBeat (row.stepsPerBeat);

        for (int i = 0; i < 16; ++i)
        {
            // Groups alternate starting with the accent: with groups of 3, step 15 is in group 5,
            // which is odd, so it is dim.
            const auto expected = (i / row.groupSize) % 2 == 0 ? accent : dim;
            EXPECT_EQ (f.sequencer->getStep (i)->getColour(), expected) << row.stepsPerBeat << " step " << i;
            // The footer takes the same colour as its step.
            EXPECT_EQ (f.sequencer->getStep (i)->getFooter().colour, expected);
        }
    }

    EXPECT_EQ (CurveSequencerContainer::stepGroupSize (std::numeric_limits<float>::quiet_NaN()), 16);
    EXPECT_EQ (CurveSequencerContainer::stepGroupSize (1.0e30f), 16);
}

//==============================================================================
TEST (CurveSequencerDrawing, SnapLinesMarkTheSpeedRatiosScaledByTheAmount)
{
    // A value area 88 pixels high.
    struct Row { float amount; float ratio; float y; };

    // With amount 1 a ratio r lies at (1 - r) × 88, for example 0.75 at y 22; halving the amount
    // doubles the distance, giving 44. The row for amount 0 expects 2200, which is 22 / 0.01.
    for (const auto& row : { Row { 1.0f, 1.0f, 0.0f }, Row { 1.0f, 0.75f, 22.0f }, Row { 1.0f, 0.6666667f, 29.333332f },
                             Row { 1.0f, 0.5f, 44.0f }, Row { 1.0f, 0.33333334f, 58.666668f }, Row { 1.0f, 0.25f, 66.0f },
                             Row { 1.0f, 0.0f, 88.0f },
                             Row { 0.5f, 1.0f, 0.0f }, Row { 0.5f, 0.75f, 44.0f }, Row { 0.5f, 0.6666667f, 58.666664f },
                             Row { 0.5f, 0.5f, 88.0f }, Row { 0.5f, 0.25f, 132.0f }, Row { 0.0f, 0.75f, 2200.0f } })
        EXPECT_NEAR (CurveSequencerGrid::snapLineY (row.ratio, 88.0f, row.amount), row.y, 1.0e-3f)
            << row.amount << " " << row.ratio;
}

TEST (CurveSequencerDrawing, AtHalfTheAmountOnlyTheUpperFourLinesAndLabelsShow)
{
    ScopedDesignUnits units (2.0f, 2.0f, 12.0f);
    CurveSequencerGrid grid;
    grid.setSize (200, 100); // value area 88 high
    const auto& lines = grid.getSnapLines();
    // The seven lines are the ratios 1, 3/4, 2/3, 1/2, 1/3, 1/4 and 0, in that order.
    ASSERT_EQ (lines.size(), 7u);

    // A line at a fractional y such as 29.33 may land on either the floor or the rounded row, so
    // the higher alpha of the two rows at column 106 is taken.
    auto lineAlphaAt = [] (const juce::Image& image, float y)
    {
        return juce::jmax (image.getPixelAt (106, (int) std::floor (y)).getAlpha(), image.getPixelAt (106, juce::roundToInt (y)).getAlpha());
    };

    for (const auto amount : { 1.0f, 0.5f })
    {
        grid.setAmount (amount);
        const auto image = paintComponent (grid);

        for (size_t i = 0; i < lines.size(); ++i)
        {
            const auto y = CurveSequencerGrid::snapLineY (lines[i].value, 88.0f, amount);
            // A line counts as shown only if it lies at or above the bottom of the value area; at
            // amount 0.5 the 1/3, 1/4 and 0 lines fall at 117, 132 and 176 and are hidden.
            const auto shown = y <= 88.0f;
            EXPECT_EQ (grid.getSnapLabel (i).isVisible(), shown) << amount << " " << lines[i].label;

            // Lines within a pixel of the value area's top or bottom edge are left out of the
            // paint check.
            if (shown && y > 1.0f && y < 87.0f)
            {
                EXPECT_GT (lineAlphaAt (image, y), 0) << amount << " " << lines[i].label;
            }
        }

        // Between the lines there is nothing but the labels' column at the right.
        EXPECT_EQ (lineAlphaAt (image, 11.0f), 0);
    }

    grid.setAmount (0.5f);
    EXPECT_TRUE (grid.getSnapLabel (3).isVisible()); // "1/2", on the bottom line
    EXPECT_FALSE (grid.getSnapLabel (4).isVisible());
    EXPECT_FALSE (grid.getSnapLabel (6).isVisible());
}

TEST (CurveSequencerDrawing, TheSnapValueIsTheNearestLineTheFirstOfEquallyNearOnes)
{
    CurveSequencerGrid grid;
    struct Row { float amount; float value; float snapped; };

    // At amount 0.5 the lines sit at values 1 - (1 - r) / 0.5, giving 1, 0.5, 1/3 and 0 for ratios
    // 1, 3/4, 2/3 and 1/2; so 0.8 goes to 1, 0.6 to 0.5 and 0.2 to 1/3.
    for (const auto& row : { Row { 1.0f, 0.9f, 1.0f }, Row { 1.0f, 0.72f, 0.75f }, Row { 1.0f, 0.7f, 0.6666667f },
                             Row { 1.0f, 0.55f, 0.5f }, Row { 1.0f, 0.3f, 0.33333334f },
                             Row { 1.0f, 0.125f, 0.25f }, // as near to 1/4 as to 0: 1/4 comes first
                             Row { 1.0f, 0.1f, 0.0f },
                             Row { 0.5f, 0.8f, 1.0f }, Row { 0.5f, 0.6f, 0.5f }, Row { 0.5f, 0.2f, 0.3333333f },
                             Row { 0.5f, 0.1f, 0.0f },
                             Row { 0.0f, 0.0f, 1.0f } }) // at no amount every other line lies far below
    {
        grid.setAmount (row.amount);
        EXPECT_NEAR (grid.nearestSnapValue (row.value), row.snapped, 1.0e-6f) << row.amount << " " << row.value;
    }
}
