/*
 * Drives a parameter kernel through RecordingKernel, which keeps the per-sample ramp it renders
 * for each parameter and a list of the change hooks it received. Each test sets values with
 * setParameter (index, value, ramp length), renders blocks with process, and then reads ramp
 * (index) for what the audio saw and getParameterValue for the stored value. Smoothed parameters
 * ramp linearly, frequencies ramp in semitones, stepped ones apply at once, and values are clamped
 * to their range while non-finite ones are dropped. The last test writes the ramp length on one
 * thread while parameter changes read it on another.
 */
#include "RecordingKernel.h"

#include "engine/NoteFrequency.h"
#include "engine/SharedRandom.h"
#include "engine/TimeStretchParameterIndex.h"

#include <cmath>
#include <limits>
#include <thread>

#include <gtest/gtest.h>

using Index = TimeStretchParameterIndex;

namespace
{
/** A kernel prepared as the processor prepares it at 44.1 kHz (ramps of 881 samples),
    with one parameter settled at a value. */
std::unique_ptr<RecordingKernel> makeKernelAt44k (int index, float settledValue)
{
    auto kernel = std::make_unique<RecordingKernel>();
    // The ramp length is still 0 here, so the value reaches the ramp in this first block;
    // processing 64 samples settles it before ramps of 881 samples are switched on.
    kernel->setParameter (index, settledValue, 0);
    kernel->process (64, 0, 0);
    kernel->setRampLength (881);
    return kernel;
}
} // namespace

TEST (DSPKernel, HostChangeRampsLinearlyOverTheRampLength)
{
    auto kernel = makeKernelAt44k (Index::TimeStopSpeed, 0.0f);

    // Ramping from 0 to 1 over 881 samples makes sample i equal to i / 881, so the ramp ends
    // exactly at sample 881 after crossing the 512-sample block boundary.
    kernel->setParameter (Index::TimeStopSpeed, 1.0f, kernel->getRampLength());
    std::vector<float> rendered;

    for (int block = 0; block < 3; ++block)
    {
        kernel->process (512, 0, 0);
        const auto* r = kernel->ramp (Index::TimeStopSpeed);
        rendered.insert (rendered.end(), r, r + 512);
    }

    EXPECT_EQ (rendered[0], 0.0f);
    EXPECT_NEAR (rendered[1], 1.0f / 881.0f, 1.0e-6f);
    EXPECT_NEAR (rendered[440], 440.0f / 881.0f, 1.0e-5f);
    EXPECT_NEAR (rendered[880], 880.0f / 881.0f, 1.0e-5f);

    // Once the ramp is done, every later sample, including the whole third block, holds the target
    // exactly.
    for (size_t i = 881; i < rendered.size(); ++i)
        ASSERT_EQ (rendered[i], 1.0f) << i;

    for (size_t i = 1; i < 881; ++i)
        ASSERT_GT (rendered[i], rendered[i - 1]) << i;
}

TEST (DSPKernel, ChangeMidRampStartsANewRampFromTheValueReached)
{
    auto kernel = makeKernelAt44k (Index::TimeStopSpeed, 0.0f);

    kernel->setParameter (Index::TimeStopSpeed, 1.0f, 881);
    kernel->process (441, 0, 0);
    // Sample 440 of the first ramp is 440 / 881, and one more step gives 441 / 881, the value
    // reached when the second change arrives.
    const auto reached = kernel->ramp (Index::TimeStopSpeed)[440] + 1.0f / 881.0f;

    kernel->setParameter (Index::TimeStopSpeed, 0.0f, 881);
    kernel->process (881, 0, 0);
    const auto* r = kernel->ramp (Index::TimeStopSpeed);

    // The new ramp runs from that value down to 0 over a fresh 881 samples, so sample i is reached
    // × (1 − i / 881) rather than a continuation of the old slope.
    EXPECT_NEAR (r[0], reached, 1.0e-5f);
    EXPECT_NEAR (r[440], reached * (1.0f - 440.0f / 881.0f), 1.0e-5f);
    EXPECT_NEAR (r[880], reached / 881.0f, 1.0e-5f);

    // After the full 881 samples, the next block starts at the target 0.
    kernel->process (8, 0, 0);
    EXPECT_EQ (kernel->ramp (Index::TimeStopSpeed)[0], 0.0f);
}

TEST (DSPKernel, SteppedParameterAppliesAtOnceAndTellsTheKernelUnclamped)
{
    auto kernel = makeKernelAt44k (Index::SlowDownLoopSize, 5.0f);
    kernel->changes.clear();

    // For a stepped parameter the change hook fires inside setParameter, before any block, and
    // receives the raw 12, although the stored value is held at the range maximum of 9.
    kernel->setParameter (Index::SlowDownLoopSize, 12.0f, 881);

    ASSERT_EQ (kernel->changes.size(), 1u);
    EXPECT_EQ (kernel->changes[0].index, (int) Index::SlowDownLoopSize);
    EXPECT_EQ (kernel->changes[0].value, 12.0f);
    EXPECT_EQ (kernel->getParameterValue (Index::SlowDownLoopSize), 9.0f); // clamped, not rounded

    // A value inside the range is stored as given, with its fractional part.
    kernel->setParameter (Index::SlowDownLoopSize, 2.4f, 881);
    EXPECT_EQ (kernel->getParameterValue (Index::SlowDownLoopSize), 2.4f);
}

TEST (DSPKernel, PercentWithKernelScaleRendersAsAFraction)
{
    auto kernel = std::make_unique<RecordingKernel>();
    // The stored value stays in percent while the ramp the kernel reads is scaled to a fraction:
    // 50 becomes 0.5 on every sample of the block.
    kernel->setParameter (Index::SequencerAmount, 50.0f, 0);
    kernel->process (32, 0, 0);

    EXPECT_EQ (kernel->ramp (Index::SequencerAmount)[0], 0.5f);
    EXPECT_EQ (kernel->ramp (Index::SequencerAmount)[31], 0.5f);
    EXPECT_EQ (kernel->getParameterValue (Index::SequencerAmount), 50.0f);
}

TEST (DSPKernel, FrequencyRampsEvenlyInSemitones)
{
    auto kernel = makeKernelAt44k (Index::SlowDownLowFrequency, 200.0f);

    kernel->setParameter (Index::SlowDownLowFrequency, 4000.0f, 881);
    kernel->process (881, 0, 0);
    // The ramp holds note numbers, so noteToFrequency turns each sample back into hertz; halfway
    // the frequency is the geometric mean sqrt (200 × 4000) ≈ 894 Hz, while the stored value stays
    // in hertz.
    const auto* notes = kernel->ramp (Index::SlowDownLowFrequency);

    EXPECT_NEAR (noteToFrequency (notes[0]), 200.0f, 0.05f);
    EXPECT_NEAR (noteToFrequency (notes[440]), 894.0f, 2.0f);   // not 2100 Hz
    EXPECT_NEAR (kernel->getParameterValue (Index::SlowDownLowFrequency), 4000.0f, 0.5f);
}

TEST (DSPKernel, BeforePrepareEveryValueTakesEffectInTheSameBlock)
{
    RecordingKernel kernel; // ramp length still 0
    kernel.setParameter (Index::SlowDownDryWet, 30.0f, 0);
    kernel.process (64, 0, 0);

    // Both ends of the block show 30, so no smoothing was applied.
    EXPECT_EQ (kernel.ramp (Index::SlowDownDryWet)[0], 30.0f);
    EXPECT_EQ (kernel.ramp (Index::SlowDownDryWet)[63], 30.0f);
}

TEST (DSPKernel, ValuesAreClampedToTheirRange)
{
    RecordingKernel kernel;
    kernel.setParameter (Index::TriggerDuration, 100.0f, 0);   // the table's own default
    kernel.setParameter (Index::SlowDownDryWet, -20.0f, 0);
    kernel.process (8, 0, 0);

    // Out-of-range values reach the ramp as the nearest limit: 2 for the trigger duration, 0 for
    // the dry/wet mix.
    EXPECT_EQ (kernel.ramp (Index::TriggerDuration)[0], 2.0f);
    EXPECT_EQ (kernel.ramp (Index::SlowDownDryWet)[0], 0.0f);
}

TEST (DSPKernel, LoadingFlagCallsStateLoadedOnceAtTheNextBlock)
{
    RecordingKernel kernel;
    // setLoading only raises a flag; the next process call answers it with stateLoaded, and the
    // second block makes no further call.
    kernel.setLoading();
    kernel.process (8, 0, 0);
    kernel.process (8, 0, 0);
    EXPECT_EQ (kernel.stateLoadedCalls, 1);
}

TEST (DSPKernel, DiceLeavesExclusionsAloneAndDrawsInRange)
{
    RecordingKernel kernel;
    SharedRandom::seed (1);
    // Randomising returns one value for each of the list's 57 parameters that is not excluded, and
    // it leaves the kernel in the loading state.
    const auto pairs = kernel.randomizeParameterValues();
    const auto exclusions = kernel.getParameterList()->getRandomizeExclusions();

    EXPECT_EQ (pairs.size(), 57u - exclusions.size());
    EXPECT_TRUE (kernel.isLoading());

    for (const auto& pair : pairs)
    {
        const auto index = pair.parameter->getIndex();
        EXPECT_EQ (std::count (exclusions.begin(), exclusions.end(), index), 0) << index;
        EXPECT_GE (pair.value, pair.parameter->getMinimum()) << pair.parameter->getIdentifier();
        EXPECT_LE (pair.value, pair.parameter->getMaximum()) << pair.parameter->getIdentifier();

        // Integer parameters must come out whole, and on/off parameters exactly 0 or 1.
        if (pair.parameter->getKind() == RangeKind::integer)
        {
            EXPECT_EQ (pair.value, std::round (pair.value)) << pair.parameter->getIdentifier();
        }

        if (pair.parameter->getKind() == RangeKind::onOff)
        {
            EXPECT_TRUE (pair.value == 0.0f || pair.value == 1.0f);
        }
    }
}

TEST (DSPKernel, DiceSwitchesOnOnlyAboveFiveHundredOfAThousand)
{
    RecordingKernel kernel;
    int on = 0, total = 0;

    // Reseeding 400 times gives a large sample of on/off draws; the expected share of 0.499 is the
    // chance of a draw above 500 out of a thousand, with 0.04 of slack.
    for (int seed = 0; seed < 400; ++seed)
    {
        SharedRandom::seed ((uint32_t) seed);

        for (const auto& pair : kernel.randomizeParameterValues())
        {
            if (pair.parameter->getKind() == RangeKind::onOff)
            {
                ++total;
                on += pair.value == 1.0f ? 1 : 0;
            }
        }
    }

    ASSERT_GT (total, 0);
    EXPECT_NEAR ((double) on / total, 0.499, 0.04);
}

TEST (DSPKernel, DisplayValuesExistOnlyWhereDeclared)
{
    RecordingKernel kernel;
    // A parameter with display values gets a buffer of atomics that starts at 0; the on/off
    // parameter has no such buffer but has an atomic display flag, which also starts at 0.
    ASSERT_NE (kernel.getDisplayValues (Index::SlowDownProgressBar), nullptr);
    EXPECT_EQ (kernel.getDisplayValues (Index::SlowDownProgressBar)[0].load(), 0.0f);
    EXPECT_EQ (kernel.getDisplayValues (Index::SlowDownOnOff), nullptr);
    ASSERT_NE (kernel.getDisplayFlag (Index::SlowDownOnOff), nullptr);
    EXPECT_EQ (kernel.getDisplayFlag (Index::SlowDownOnOff)->load(), 0);
}

TEST (DSPKernel, ValuesThatAreNotFiniteAreIgnoredAndTheLastGoodValueStays)
{
    struct Case { int index; float good; };
    const Case cases[] = { { Index::TriggerDuration, 0.5f },      // smoothed
                           { Index::TimeStopSpeed, 0.25f },        // smoothed, 0..1
                           { Index::SlowDownDryWet, 40.0f },       // smoothed percent
                           { Index::SlowDownLowFrequency, 300.0f },// smoothed in semitones
                           { Index::SlowDownLoopSize, 2.0f },      // stepped
                           { Index::SequencerStepsPerBeat, 3.0f } };
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity() };

    // Every case starts from a fresh kernel settled at its good value, so one rejected value
    // cannot leak into the next check.
    for (const auto& c : cases)
    {
        for (auto value : bad)
        {
            auto kernel = makeKernelAt44k (c.index, c.good);
            kernel->changes.clear();
            const auto before = kernel->getParameterValue (c.index);

            kernel->setParameter (c.index, value, kernel->getRampLength());
            kernel->process (64, 0, 0);

            // A rejected value leaves the stored value unchanged, sends no change hook and, for
            // smoothed parameters, leaves the ramp flat and finite for the whole block.
            EXPECT_EQ (kernel->getParameterValue (c.index), before) << c.index << " " << value;
            EXPECT_TRUE (kernel->changes.empty()) << c.index << " " << value;

            // Only smoothed parameters that have a rendered ramp are checked for flatness.
            if (const auto* r = kernel->ramp (c.index); r != nullptr && ! kernel->getParameterList()->getParameter (c.index)->isStepped())
            {
                EXPECT_EQ (r[0], r[63]) << c.index << " " << value;
                EXPECT_TRUE (std::isfinite (r[63])) << c.index << " " << value;
            }
        }
    }
}

// Run under ThreadSanitizer by scripts/tsan.sh: a plain ramp length is a data race here.
TEST (DSPKernelThreads, RampLengthIsReadByParameterChangesWhilePrepareWritesIt)
{
    RecordingKernel kernel;
    std::atomic<bool> done { false };

    // The writer alternates between 881 and 959 and ends on 959, because its last index, 1999, is
    // odd.
    std::thread prepare ([&]
    {
        for (int i = 0; i < 2000; ++i)
            kernel.setRampLength (i % 2 == 0 ? 881 : 959);

        done = true;
    });

    uint64_t seen = 0;

    while (! done)
    {
        // Each parameter change reads the ramp length held by the parameter list, and the reader
        // records the largest value it saw.
        kernel.setParameter (Index::TimeStopSpeed, 0.5f, 0);
        seen = std::max (seen, kernel.getParameterList()->getRampLength());
    }

    prepare.join();
    // After the join, the kernel and its parameter list both hold the writer's last length, and no
    // read ever saw more than the larger of the two lengths.
    EXPECT_EQ (kernel.getRampLength(), 959u);
    EXPECT_EQ (kernel.getParameterList()->getRampLength(), 959u);
    EXPECT_LE (seen, 959u);
}
