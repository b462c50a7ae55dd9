// Host automation of every step from a second thread (as the audio thread does)
// while the message thread refreshes, paints and draws on the sequencer. Run
// under ThreadSanitizer with the other thread tests.

#include "CurveSequencerTestSupport.h"

#include <atomic>
#include <thread>

using Index = TimeStretchParameterIndex;

namespace
{
constexpr int automationRounds = 400;

float automatedValue (int round, int step) { return (float) ((round * 7 + step * 3) % 11) / 10.0f; }
int automatedKind (int round, int step) { return (round + step) % 5; }
} // namespace

TEST (CurveSequencerThreads, AutomationFromAnotherThreadIsDrawnOnTheMessageThread)
{
    CurveSequencerFixture f;
    f.sequencer->setStepsPerBeat (4.0f);
    f.sequencer->setRandomness (0.2f);

    std::vector<juce::RangedAudioParameter*> values, curves;

    for (int step = 1; step <= 16; ++step)
    {
        values.push_back (&f.p.hostParameter (Index::stepValue (step)));
        curves.push_back (&f.p.hostParameter (Index::stepCurve (step)));
    }

    std::atomic<bool> done { false };

    std::thread automation ([&]
    {
        for (int round = 0; round < automationRounds; ++round)
            for (int step = 0; step < 16; ++step)
            {
                values[(size_t) step]->setValueNotifyingHost (values[(size_t) step]->convertTo0to1 (automatedValue (round, step)));
                curves[(size_t) step]->setValueNotifyingHost (curves[(size_t) step]->convertTo0to1 ((float) automatedKind (round, step)));
            }

        done = true;
    });

    auto image = makeCanvas (f.sequencer->getWidth(), f.sequencer->getHeight());
    int ticks = 0;

    while (! done || ticks < 3)
    {
        f.tick();
        f.sequencer->flashStep (ticks % 16);

        {
            juce::Graphics g (image);
            f.sequencer->paintEntireComponent (g, false);
        }

        // The user draws meanwhile on steps the automation also moves.
        f.window.press (f.inValueArea (ticks % 16, 0.3f));
        f.window.drag (f.inValueArea ((ticks + 1) % 16, 0.6f));
        f.window.release (f.inValueArea ((ticks + 1) % 16, 0.6f));
        ++ticks;
    }

    automation.join();
    f.tick();

    // Whatever the interleaving, every step ends up showing its parameters' final values.
    for (int step = 0; step < 16; ++step)
    {
        const auto& shown = *f.sequencer->getStep (step);
        EXPECT_FLOAT_EQ (shown.getValue(), f.stepValue (step)) << "step " << step;
        EXPECT_EQ (shown.getCurveKind(), f.stepKind (step)) << "step " << step;
        EXPECT_EQ (shown.getFooter().curveKind, f.stepKind (step)) << "step " << step;
    }

    EXPECT_EQ (f.stepKind (15), automatedKind (automationRounds - 1, 15));

    // Once the values rest, a tick repaints nothing but a running flash.
    for (int tick = 0; tick < 60; ++tick)
        f.tick();

    f.window.repaints.clear();
    f.tick();
    EXPECT_TRUE (f.window.repaints.empty());
}
