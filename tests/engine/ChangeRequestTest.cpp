#include "engine/ChangeRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using Timing = ChangeRequest::Timing;

TEST (ChangeRequest, NothingAskedForTakesUpNothing)
{
    ChangeRequest request;
    const auto taken = request.takeUp();

    EXPECT_TRUE (std::isnan (taken.atOnce));
    EXPECT_TRUE (std::isnan (taken.target));
    EXPECT_TRUE (std::isnan (request.getTarget()));
}

TEST (ChangeRequest, AChangeAtOnceIsTakenUpOnceWhileTheTargetStays)
{
    ChangeRequest request;
    ASSERT_TRUE (request.ask (1.0 / 12.0, Timing::atOnce));

    const auto first = request.takeUp();
    EXPECT_EQ (first.atOnce, 1.0 / 12.0); // exactly the double asked for
    EXPECT_EQ (first.target, 1.0 / 12.0);

    const auto second = request.takeUp();
    EXPECT_TRUE (std::isnan (second.atOnce));
    EXPECT_EQ (second.target, 1.0 / 12.0);
}

TEST (ChangeRequest, AQuantisedChangeAfterOneAtOnceLeavesEachItsTurn)
{
    ChangeRequest request;
    request.ask (1.0, Timing::atOnce);
    request.ask (4.0, Timing::atNextTrigger);

    const auto taken = request.takeUp();
    EXPECT_EQ (taken.atOnce, 1.0);
    EXPECT_EQ (taken.target, 4.0);

    // A later change at once replaces one not yet taken up.
    request.ask (0.5, Timing::atOnce);
    request.ask (2.0, Timing::atOnce);
    EXPECT_EQ (request.takeUp().atOnce, 2.0);
}

TEST (ChangeRequest, RefusesValuesItCannotCarry)
{
    ChangeRequest request;
    EXPECT_FALSE (request.ask (std::nan (""), Timing::atOnce));
    EXPECT_FALSE (request.ask (INFINITY, Timing::atOnce));

    for (int i = 0; i < ChangeRequest::maxValues; ++i)
        ASSERT_TRUE (request.ask (1.0 + i, Timing::atNextTrigger)) << i;

    // Every slot is taken: a new value is refused and the last target stays; a value held goes on.
    EXPECT_FALSE (request.ask (100.0, Timing::atOnce));
    EXPECT_EQ (request.getTarget(), (double) ChangeRequest::maxValues);
    EXPECT_TRUE (request.ask (3.0, Timing::atOnce));
    EXPECT_EQ (request.takeUp().atOnce, 3.0);
}

// Run under ThreadSanitizer by scripts/tsan.sh.
TEST (ChangeRequestThreads, WhatTheAudioThreadTakesUpIsAlwaysWhatWasAskedFor)
{
    // Changes at once ask for whole numbers, quantised ones for halves: a take-up never mixes them up,
    // and never loses the last change at once.
    ChangeRequest request;
    constexpr int numRequests = 3000;
    std::atomic<bool> done { false };

    std::thread asker ([&]
    {
        for (int i = 0; i < numRequests; ++i)
            request.ask (i % 2 == 0 ? (double) (i % 8) : (double) (i % 8) + 0.5, i % 2 == 0 ? Timing::atOnce : Timing::atNextTrigger);

        done = true;
    });

    auto lastAtOnce = std::nan ("");
    auto seenTarget = false;
    auto bad = 0;

    while (! done.load())
    {
        const auto taken = request.takeUp();

        if (! std::isnan (taken.atOnce))
        {
            lastAtOnce = taken.atOnce;
            bad += taken.atOnce != std::floor (taken.atOnce) ? 1 : 0;
        }

        if (std::isnan (taken.target))
            bad += seenTarget ? 1 : 0;
        else
            bad += taken.target < 0.0 || taken.target >= 8.0 ? 1 : 0;

        seenTarget = seenTarget || ! std::isnan (taken.target);
    }

    asker.join();

    if (const auto taken = request.takeUp(); ! std::isnan (taken.atOnce))
        lastAtOnce = taken.atOnce;

    EXPECT_EQ (bad, 0);
    EXPECT_EQ (lastAtOnce, (double) ((numRequests - 2) % 8));
    EXPECT_EQ (request.getTarget(), (double) ((numRequests - 1) % 8) + 0.5);
}
