/*
 * Tests for the VectorOps buffer helpers. Results are checked against hand-computed vectors and
 * against the scalar std functions. The tests also check that zero and negative counts leave
 * memory untouched, and that isConstant and anyAbove find a change anywhere across 16-element
 * chunks and the remaining tail, including a NaN.
 */
#include "engine/VectorOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

TEST (VectorOps, RampFillAndArithmetic)
{
    std::vector<float> a (5), b { 1, 2, 3, 4, 5 };

    // Start 1.0 with a step of 0.5 gives 1, 1.5, 2, 2.5, 3.
    VectorOps::ramp (a.data(), 1.0f, 0.5f, 5);
    EXPECT_EQ (a, (std::vector<float> { 1.0f, 1.5f, 2.0f, 2.5f, 3.0f }));

    // Element-wise product with b: 1.5 × 2 = 3, 2 × 3 = 6, and so on.
    VectorOps::multiply (a.data(), b.data(), 5);
    EXPECT_EQ (a, (std::vector<float> { 1.0f, 3.0f, 6.0f, 10.0f, 15.0f }));

    // Subtracting 1 and then doubling maps 15 to 28 and 1 to 0.
    VectorOps::add (a.data(), -1.0f, 5);
    VectorOps::multiply (a.data(), 2.0f, 5);
    EXPECT_EQ (a, (std::vector<float> { 0.0f, 4.0f, 10.0f, 18.0f, 28.0f }));

    // Values below 5 are raised to 5, so 0 and 4 become 5; values above 20 are lowered to 20, so
    // 28 becomes 20.
    VectorOps::thresholdBelow (a.data(), 5.0f, 5);
    VectorOps::thresholdAbove (a.data(), 20.0f, 5);
    EXPECT_EQ (a, (std::vector<float> { 5.0f, 5.0f, 10.0f, 18.0f, 20.0f }));
    EXPECT_EQ (VectorOps::max (a.data(), 5), 20.0f);
    EXPECT_EQ (VectorOps::min (a.data(), 5), 5.0f);

    VectorOps::fill (a.data(), 3.0f, 5);
    // Only the first two elements are cleared; the rest keep the 3.0 fill.
    VectorOps::zero (a.data(), 2);
    EXPECT_EQ (a, (std::vector<float> { 0.0f, 0.0f, 3.0f, 3.0f, 3.0f }));
}

TEST (VectorOps, ExpLogAndPowMatchTheScalarFunctions)
{
    std::vector<float> v { 0.5f, 1.0f, 2.0f, 8.0f };
    auto e = v, l = v, p = v;

    VectorOps::exp (e.data(), 4);
    VectorOps::log (l.data(), 4);
    VectorOps::pow (p.data(), 3.0f, 4);

    for (size_t i = 0; i < v.size(); ++i)
    {
        // EXPECT_FLOAT_EQ allows a few ULPs, so the vector versions need not match the scalar ones
        // bit for bit.
        EXPECT_FLOAT_EQ (e[i], std::exp (v[i]));
        EXPECT_FLOAT_EQ (l[i], std::log (v[i]));
        EXPECT_FLOAT_EQ (p[i], v[i] * v[i] * v[i]);
    }
}

TEST (VectorOps, EmptyAndNegativeCountsDoNothing)
{
    float x = 1.0f;
    // With counts of 0 and -3 nothing may be written, so x keeps its value of 1.
    VectorOps::fill (&x, 5.0f, 0);
    VectorOps::multiply (&x, 5.0f, -3);
    VectorOps::exp (&x, 0);
    EXPECT_EQ (x, 1.0f);
}

TEST (VectorOps, ConstantBuffersAndValuesAbove)
{
    std::vector<float> buffer (100, 0.25f);
    EXPECT_TRUE (VectorOps::isConstant (buffer.data(), 100));
    // An empty range counts as constant.
    EXPECT_TRUE (VectorOps::isConstant (buffer.data(), 0));
    // anyAbove is strict, so elements equal to the threshold do not count.
    EXPECT_FALSE (VectorOps::anyAbove (buffer.data(), 0.25f, 100));

    // A difference anywhere, in a whole chunk of 16 or in the tail.
    for (int at : { 1, 15, 16, 31, 95, 99 })
    {
        // 100 elements is six chunks of 16 plus a four-element tail, so 95 is the last element of
        // the sixth chunk and 99 lies in the tail.
        auto changed = buffer;
        changed[(size_t) at] = 0.5f;
        EXPECT_FALSE (VectorOps::isConstant (changed.data(), 100)) << at;
        // A prefix that ends just before the changed element must still count as constant and have
        // nothing above the threshold.
        EXPECT_TRUE (VectorOps::isConstant (changed.data(), at)) << at;
        EXPECT_TRUE (VectorOps::anyAbove (changed.data(), 0.25f, 100)) << at;
        EXPECT_FALSE (VectorOps::anyAbove (changed.data(), 0.25f, at)) << at;
    }

    // NaN compares unequal to everything, so a single NaN makes the buffer non-constant.
    buffer[40] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE (VectorOps::isConstant (buffer.data(), 100));
}
