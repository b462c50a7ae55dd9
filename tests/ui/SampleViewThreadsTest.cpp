// The sample view refreshed and painted on the message thread while another thread, as the
// host's automation on the audio thread does, changes its eight parameters, and while its
// loader reads and caches samples on a thread of its own. Run under ThreadSanitizer with the
// other thread tests.

#include "SampleViewTestSupport.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

TEST (SampleViewThreads, AutomationOnAnotherThreadIsOnlyStoredAndTheRefreshShowsTheLastValues)
{
    SampleViewFixture f;
    SampleViewTestLoader loader (f.view());
    loader.show (SampleViewTestLoader::makeTestSample (2, 20000, 44100.0));
    f.container->refresh();

    auto& p = f.processor;
    std::atomic<bool> done { false };

    std::thread automation ([&]
                            {
                                for (int i = 0; i < 400; ++i)
                                {
                                    const auto x = (float) (i % 100);
                                    p.setValue (p.reverse, (float) (i % 2));
                                    p.setValue (p.gain, x * 0.2f - 10.0f);
                                    p.setValue (p.start, x * 0.3f);
                                    p.setValue (p.end, 100.0f - x * 0.3f);
                                    p.setValue (p.loop, 50.0f + x * 0.1f);
                                    p.setValue (p.loopMode, (float) (i % 3));
                                    p.setValue (p.loopSwitch, (float) ((i / 3) % 2));
                                    p.setValue (p.fade, x);
                                }

                                done = true;
                            });

    while (! done)
    {
        f.container->refresh();
        paintComponent (*f.container);
    }

    automation.join();
    f.container->refresh();

    // The last round: i = 399, x = 99.
    EXPECT_TRUE (f.row (0).isReversed());
    EXPECT_NEAR (f.row (1).getGain(), std::pow (10.0f, 9.8f * 0.05f), 1.0e-3f);
    EXPECT_NEAR (f.controls().getCursor (0)->position, 0.297f, 1.0e-4f);
    EXPECT_NEAR (f.controls().getCursor (1)->position, 0.703f, 1.0e-4f);
    EXPECT_NEAR (f.controls().getCursor (2)->position, 0.599f, 1.0e-4f);
    EXPECT_EQ (f.container->getLoopMode(), 0);
    EXPECT_EQ (f.container->getLoopSwitch(), 1);
    EXPECT_NEAR (f.controls().fadeAmount, 0.99f, 1.0e-4f);
}

TEST (SampleViewThreads, ALoadFinishesOnItsThreadWhileTheViewRefreshesAndPaintsAndIsHandedOverBetweenTicks)
{
    SampleViewFixture f;
    SampleViewTestLoader loader (f.view());
    loader.show (SampleViewTestLoader::makeTestSample (1, 1000, 44100.0));
    f.container->refresh();

    // A long enough sample that the view refreshes and paints many times while it is cached.
    std::vector<std::vector<float>> channels (2, std::vector<float> (1 << 19));

    for (size_t i = 0; i < channels[0].size(); ++i)
    {
        channels[0][i] = std::sin ((float) i * 0.001f);
        channels[1][i] = std::cos ((float) i * 0.003f);
    }

    loader.loader.loadSamples (std::move (channels));
    int ticks = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes (1);

    while (loader.loader.isBusy() || ticks < 3)
    {
        ASSERT_LT (std::chrono::steady_clock::now(), giveUp) << "the load never finished";
        juce::dispatchNextMessageOnSystemQueue (true);
        f.container->refresh();
        paintComponent (*f.container);
        ++ticks;
    }

    f.container->refresh();
    EXPECT_EQ (f.row (0).getSampleCount(), (uint64_t) 1 << 19);
    EXPECT_EQ (f.row (1).getSampleCount(), (uint64_t) 1 << 19);
    EXPECT_NEAR (f.row (1).getSamples()[1000], std::cos (3.0f), 1.0e-6f);
    EXPECT_TRUE (f.row (1).isVisible());
}
