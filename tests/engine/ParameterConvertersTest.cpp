/*
 * Checks note-to-frequency conversion and the converters between a normalised 0..1 value and a
 * parameter range.
 */
#include "engine/NoteFrequency.h"
#include "engine/ParameterConverters.h"

#include <gtest/gtest.h>

TEST (NoteFrequency, NoteSixtyNineIsConcertA)
{
    EXPECT_NEAR (noteToFrequency (69.0f), 440.0f, 0.01f);
    EXPECT_NEAR (frequencyToNote (440.0f), 69.0f, 1.0e-4f);
}

TEST (NoteFrequency, ExtremesAreBounded)
{
    // Notes at or below −1500 give 0 Hz and notes beyond 1499 give the frequency of 1499; zero or
    // negative frequencies map back to −1500.
    EXPECT_EQ (noteToFrequency (-1500.0f), 0.0f);
    EXPECT_EQ (noteToFrequency (-2000.0f), 0.0f);
    EXPECT_EQ (noteToFrequency (5000.0f), noteToFrequency (1499.0f));
    EXPECT_EQ (frequencyToNote (0.0f), -1500.0f);
    EXPECT_EQ (frequencyToNote (-3.0f), -1500.0f);
}

TEST (ParameterConverters, SemitonePairSpansTheRangeAndMeetsInTheGeometricMiddle)
{
    float v[] = { 0.0f, 1.0f, 0.5f, -0.2f, 1.3f };
    // The semitone mapping spaces the range evenly in pitch, so 0.5 lands on the geometric mean;
    // inputs outside 0..1 are clamped first.
    ParameterConverters::semitoneFromNormalised (20.0f, 20000.0f, v, 5);

    EXPECT_NEAR (v[0], 20.0f, 0.01f);
    EXPECT_NEAR (v[1], 20000.0f, 2.0f);
    EXPECT_NEAR (v[2], 632.46f, 0.5f);   // sqrt (20 * 20000)
    EXPECT_NEAR (v[3], 20.0f, 0.01f);    // clamped
    EXPECT_NEAR (v[4], 20000.0f, 2.0f);  // clamped

    ParameterConverters::semitoneToNormalised (20.0f, 20000.0f, v, 3);
    EXPECT_NEAR (v[0], 0.0f, 1.0e-5f);
    EXPECT_NEAR (v[1], 1.0f, 1.0e-5f);
    EXPECT_NEAR (v[2], 0.5f, 1.0e-5f);
}

TEST (ParameterConverters, CubicPairOnOneToFiveHundredMilliseconds)
{
    float v = 0.5f;
    // 1 + 0.5³ × (500 − 1) = 1 + 0.125 × 499 = 63.375, and the inverse gives 0.5 back; values
    // outside 1..500 clamp to 0 and 1.
    ParameterConverters::cubicFromNormalised (1.0f, 500.0f, &v, 1);
    EXPECT_FLOAT_EQ (v, 63.375f);

    ParameterConverters::cubicToNormalised (1.0f, 500.0f, &v, 1);
    EXPECT_NEAR (v, 0.5f, 1.0e-6f);

    float outside[] = { 0.0f, 900.0f };
    ParameterConverters::cubicToNormalised (1.0f, 500.0f, outside, 2);
    EXPECT_EQ (outside[0], 0.0f);
    EXPECT_NEAR (outside[1], 1.0f, 1.0e-6f);
}
