#include "engine/TimeEffect.h"
#include "engine/VectorOps.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace
{
constexpr double effectSampleRate = 44100.0;
constexpr int effectBlockSize = 512;
constexpr int oneBarSamples = 88200; // at 120 bpm

/** A time effect whose segment take-up lets a test act in the middle of it, as another thread may. */
struct InterruptibleEffect final : TimeEffect
{
    void takeUpRequests() noexcept override
    {
        if (auto action = std::exchange (duringTakeUp, nullptr); action != nullptr)
            action();
    }

    std::function<void()> duringTakeUp;
};

/** Plays the effect at half speed, 120 bpm from song position 0, in blocks of 512 stereo samples. */
struct EffectRun
{
    explicit EffectRun (TimeEffect& effectToUse) : effect (effectToUse), audio (makeSineWave (2, effectBlockSize, effectSampleRate, 330.0))
    {
        effect.prepare (2, effectSampleRate);
        VectorOps::fill (dryWet, 100.0f, effectBlockSize);
    }

    void play (int numBlocks)
    {
        for (int b = 0; b < numBlocks; ++b)
        {
            TransportInfo transport;
            transport.playing = true;
            transport.position = (double) played * 2.0 / effectSampleRate;

            effect.renderTriggers (transport, effectBlockSize, 0);
            effect.updateTransport (transport, effectBlockSize);
            VectorOps::fill (effect.getSpeedBuffer(), 0.5f, effectBlockSize);

            for (int c = 0; c < 2; ++c)
                effect.process (audio.getWritePointer (c), effectBlockSize, c, dryWet, 441);

            played += effectBlockSize;
        }
    }

    TimeEffect& effect;
    juce::AudioBuffer<float> audio;
    float dryWet[effectBlockSize];
    int64_t played = 0;
};
} // namespace

TEST (TimeEffect, ALoopChangeAskedForAtOnceRephasesHoweverTheQuantiseSwitchHasMovedSince)
{
    // Whoever asked read the quantise switch as off, once, and asked for a one-bar loop at once. By the time
    // the audio thread takes the change up the switch is on, and the segment the change lands in (or the one
    // after it) holds a trigger of the old grid of dotted quarter notes, which is not the bar grid. The loop
    // must still re-phase to the song position at once, neither keep the old grid's phase nor restart at that
    // trigger.
    struct Case
    {
        const char* name;
        bool whileASegmentIsTakenUp;
    };

    for (auto c : { Case { "the switch went on before the effect was asked", false },
                    Case { "the change lands while the audio thread takes up a segment", true } })
    {
        InterruptibleEffect effect;
        effect.getPlayer().setQuantise (true);
        effect.requestLoopDivision (2.0 / 3.0, ChangeRequest::Timing::atNextTrigger);
        EffectRun run (effect);
        run.play (193); // the next block, from sample 98816, holds the trigger of beat 4.5
        ASSERT_EQ (effect.getCurrentDivision(), 2.0 / 3.0) << c.name;

        if (c.whileASegmentIsTakenUp)
        {
            effect.duringTakeUp = [&effect]
            {
                effect.getPlayer().setQuantise (false);
                effect.requestLoopDivision (0.25, ChangeRequest::Timing::atOnce);
                effect.getPlayer().setQuantise (true);
            };
        }
        else
        {
            effect.requestLoopDivision (0.25, ChangeRequest::Timing::atOnce);
        }

        run.play (2);

        EXPECT_EQ (effect.getCurrentDivision(), 0.25) << c.name;
        EXPECT_EQ (effect.getPlayer().getLoopLength(), oneBarSamples) << c.name;
        EXPECT_EQ (effect.getPlayer().getChannel (0)->loopPosition, run.played % oneBarSamples) << c.name;
        EXPECT_FALSE (effect.isDivisionPending()) << c.name;
    }
}

TEST (TimeEffect, AQuantisedLoopChangeWaitsForTheNextTriggerOfTheOldGrid)
{
    TimeEffect effect;
    effect.getPlayer().setQuantise (true);
    effect.requestLoopDivision (1.0, ChangeRequest::Timing::atNextTrigger);
    EffectRun run (effect);
    run.play (10);

    effect.requestLoopDivision (0.25, ChangeRequest::Timing::atNextTrigger);
    run.play (30); // up to sample 20480, before beat 1 (22050)
    EXPECT_EQ (effect.getCurrentDivision(), 1.0);
    EXPECT_TRUE (effect.isDivisionPending());
    EXPECT_EQ (effect.getTargetDivision(), 0.25);

    run.play (4); // past it
    EXPECT_EQ (effect.getCurrentDivision(), 0.25);
    EXPECT_FALSE (effect.isDivisionPending());
    EXPECT_NEAR ((double) effect.getPlayer().getChannel (0)->loopPosition, (double) (run.played - 22050), 1.0);
}
