/*
 * Checks SharedRandom's seeded generator. Draws must stay within 0..32767 and come near both ends
 * over 200000 draws, reseeding with the same value must repeat the sequence, and unit values must
 * stay within 0..1.
 */
#include "engine/SharedRandom.h"

#include <gtest/gtest.h>

TEST (SharedRandom, ValuesStayWithinFifteenBitsAndReachBothEnds)
{
    SharedRandom::seed (42);
    // lowest starts at the maximum so that the first draw lowers it.
    int lowest = SharedRandom::maxValue, highest = 0;

    for (int i = 0; i < 200000; ++i)
    {
        const auto v = SharedRandom::next();
        ASSERT_GE (v, 0);
        ASSERT_LE (v, 32767);
        lowest = std::min (lowest, v);
        highest = std::max (highest, v);
    }

    EXPECT_LT (lowest, 50);
    EXPECT_GT (highest, 32700);
}

TEST (SharedRandom, TheSameSeedGivesTheSameSequence)
{
    SharedRandom::seed (7);
    std::vector<int> first;

    for (int i = 0; i < 16; ++i)
        first.push_back (SharedRandom::next());

    SharedRandom::seed (7);

    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (SharedRandom::next(), first[(size_t) i]);
}

TEST (SharedRandom, UnitValuesLieBetweenZeroAndOne)
{
    SharedRandom::seed (3);

    for (int i = 0; i < 10000; ++i)
    {
        const auto u = SharedRandom::nextUnit();
        ASSERT_GE (u, 0.0f);
        ASSERT_LE (u, 1.0f);
    }
}
