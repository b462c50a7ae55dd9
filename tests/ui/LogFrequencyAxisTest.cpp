// The logarithmic frequency axis of the kit's filter and phaser views: equal ratios at equal
// distances, and never a number that is not finite, whatever the frequency or the ends.

#include "UITestSupport.h"

#include "ui/controls/LogFrequencyAxis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Positive infinity, used below both as a frequency above the top end and as an axis end that is
// not finite.
constexpr auto infinity = std::numeric_limits<float>::infinity();
} // namespace

TEST (LogFrequencyAxis, EqualRatiosLieAtEqualDistancesAndTheEndsAtZeroAndOne)
{
    // 24576 / 12 = 2048 = 2^11, so a frequency f inside the range lies at log2 (f / 12) / 11.
    const LogFrequencyAxis axis (12.0f, 24576.0f); // 11 octaves

    struct Case { float hertz, position; };

    // 24 Hz is one octave up, so it lies at 1/11; 384 Hz is 12 × 32, five octaves up, so it lies
    // at 5/11; 6 Hz and 50000 Hz lie outside the range and are expected clamped to 0 and 1.
    for (auto c : { Case { 12.0f, 0.0f }, Case { 24.0f, 1.0f / 11.0f }, Case { 384.0f, 5.0f / 11.0f },
                    Case { 24576.0f, 1.0f }, Case { 6.0f, 0.0f }, Case { 50000.0f, 1.0f } })
    {
        EXPECT_NEAR (axis.positionOf (c.hertz), c.position, 1.0e-6f) << c.hertz;

        // Only frequencies inside the range are mapped back, since clamped ones cannot return to
        // their input; the tolerance is relative, 1e-5 of the frequency.
        if (c.hertz >= 12.0f && c.hertz <= 24576.0f)
        {
            EXPECT_NEAR (axis.frequencyAt (c.position), c.hertz, c.hertz * 1.0e-5f) << c.position;
        }
    }
}

TEST (LogFrequencyAxis, ZeroNegativeAndNonNumberFrequenciesLieAtTheLeftEdge)
{
    const LogFrequencyAxis axis (12.0f, 24576.0f);

    for (auto hertz : { 0.0f, -0.0f, -100.0f, notANumber, -infinity })
        EXPECT_EQ (axis.positionOf (hertz), 0.0f) << hertz;

    EXPECT_EQ (axis.positionOf (infinity), 1.0f);
    EXPECT_EQ (axis.frequencyAt (notANumber), 12.0f);
}

TEST (LogFrequencyAxis, AnAxisWhoseEndsCoincideOrAreNotPositivePutsEverythingAtTheLeftEdge)
{
    struct Case { float lowest, highest, expectedFrequency; };

    // The ends here are equal, reversed, not positive, not a number or infinite; the expected
    // frequency is the lowest end where that end is positive and finite, and 0 otherwise.
    for (auto c : { Case { 1000.0f, 1000.0f, 1000.0f }, Case { 0.0f, 20000.0f, 0.0f }, Case { -20.0f, 20000.0f, 0.0f },
                    Case { 2000.0f, 1000.0f, 2000.0f }, Case { notANumber, 1000.0f, 0.0f }, Case { 20.0f, infinity, 20.0f } })
    {
        const LogFrequencyAxis axis (c.lowest, c.highest);
        EXPECT_FALSE (axis.isValid());

        for (auto hertz : { 0.0f, 20.0f, 1000.0f, 30000.0f })
            EXPECT_EQ (axis.positionOf (hertz), 0.0f) << c.lowest << ".." << c.highest << " at " << hertz;

        for (auto position : { 0.0f, 0.5f, 1.0f })
            EXPECT_EQ (axis.frequencyAt (position), c.expectedFrequency) << c.lowest << ".." << c.highest;
    }
}

TEST (LogFrequencyAxis, TheNoteAxisPutsNote69At440Hertz)
{
    const auto axis = LogFrequencyAxis::fromNotes (13.0f, 138.0f);
    // fromNotes spans notes 13 to 138, which is 125 notes; 880 Hz is one octave above 440 Hz,
    // twelve notes higher, so it is note 81.
    EXPECT_NEAR (axis.positionOf (440.0f), (69.0f - 13.0f) / 125.0f, 1.0e-5f);
    EXPECT_NEAR (axis.positionOf (880.0f), (81.0f - 13.0f) / 125.0f, 1.0e-5f);
}
