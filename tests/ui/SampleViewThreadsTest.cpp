// The sample view refreshed and painted on the message thread while another thread, as the
// host's automation on the audio thread does, changes its eight parameters. Run under
// ThreadSanitizer with the other thread tests.

#include "SampleViewTestSupport.h"

#include <atomic>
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
