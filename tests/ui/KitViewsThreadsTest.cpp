// The kit's drawn views while another thread (the audio thread, say) writes their display values
// and hands over grains: the message thread refreshes and paints them meanwhile, and opens and
// closes whole editors. Run under ThreadSanitizer by scripts/tsan.sh, and under AddressSanitizer.

#include "DrawnViewsTestSupport.h"

#include "GalleryEditor.h"
#include "engine/GrainExchange.h"

#include "ui/controls/MorvaneViewContainer.h"
#include "ui/controls/PelluxaViewContainer.h"
#include "ui/controls/TableWaveshaperViewContainer.h"
#include "ui/controls/WavetableViewContainer.h"

#include <chrono>
#include <thread>

using namespace GalleryKit3;

TEST (KitViewsThreads, DisplayValuesAndGrainsArriveFromAnotherThreadWhileTheViewsRefresh)
{
    ScopedDesignUnits units (2.0f, 4.0f, 16.0f);
    KitViewsProcessor kit;
    auto table = levelRows (6);
    std::atomic<float> position { 0.0f }, second { 0.0f };

    auto wavetable = kit.build<WavetableViewContainer> (wavetablePosition, ContainerType::wavetableView, { wavetableWarp });
    auto shaper = kit.build<TableWaveshaperViewContainer> (tableShaperDrive, ContainerType::tableWaveshaperView,
                                                           { tableShaperBias, tableShaperSymmetry });
    auto figure = kit.build<MorvaneViewContainer> (morvaneFigure, ContainerType::morvaneView);
    auto granular = kit.build<PelluxaViewContainer> (granularCloud, ContainerType::pelluxaView);

    for (UIContainer* view : { (UIContainer*) wavetable.get(), (UIContainer*) shaper.get(), (UIContainer*) figure.get(),
                               (UIContainer*) granular.get() })
        view->setSize (200, 150);

    wavetable->getWindow().setTableSource (table.source());
    wavetable->getWindow().setDisplayValues (&position, &second);
    shaper->getWindow().setTableSource (table.source());
    shaper->getWindow().setDisplayValues (&position, &second);
    auto* figureValues = kit.processor.getKernel().getDisplayValues (kit.index (morvaneFigure));
    auto* grainExchange = kit.processor.getKernel().getGrainExchange (kit.index (granularCloud));

    constexpr int rounds = 2000;
    std::atomic<bool> done { false };

    std::thread audio ([&]
                       {
                           std::vector<Grain> grains (20);

                           for (int i = 0; i < rounds; ++i)
                           {
                               const auto v = (float) (i % 100) / 100.0f;
                               position.store (v, std::memory_order_relaxed);
                               second.store (1.0f - v, std::memory_order_relaxed);

                               for (int k = 0; k < 4; ++k)
                                   figureValues[k].store (k < 2 ? v : 100.0f + 400.0f * v, std::memory_order_relaxed);

                               for (auto& g : grains)
                                   g.progress = v;

                               grainExchange->publish (grains.data(), grains.size());
                           }

                           done = true;
                       });

    int ticks = 0;

    while (! done.load() || ticks < 10)
    {
        for (UIContainer* view : { (UIContainer*) wavetable.get(), (UIContainer*) shaper.get(), (UIContainer*) figure.get(),
                                   (UIContainer*) granular.get() })
        {
            view->refresh();
            paintOnBackground (*view);
        }

        ++ticks;
    }

    audio.join();

    // The last values written are the ones shown.
    wavetable->refresh();
    granular->refresh();
    figure->refresh();
    EXPECT_FLOAT_EQ (wavetable->getWindow().getLastPosition(), 0.99f);
    EXPECT_FLOAT_EQ (figure->getUpperOpening(), 0.99f);
    ASSERT_EQ (granular->getGrains().getGrains().size(), 20u);
    EXPECT_FLOAT_EQ (granular->getGrains().getGrains()[0].progress, 0.99f);
}

TEST (KitViewsThreads, GrainsPublishedWhileEditorsOpenAndCloseLandInTheKernel)
{
    // The producer outlives every editor: it publishes into the kernel's exchange throughout,
    // while editors (and their granular views) come and go on the message thread.
    KitViewsProcessor kit;
    auto& processor = kit.processor;
    const auto cloud = kit.index (granularCloud);
    auto* exchange = processor.getKernel().getGrainExchange (cloud);
    ASSERT_NE (exchange, nullptr);

    std::atomic<bool> stop { false };
    std::atomic<int> published { 0 };

    std::thread audio ([&]
                       {
                           std::vector<Grain> grains (20);

                           while (! stop.load())
                           {
                               const auto round = published.load();

                               for (auto& g : grains)
                                   g.progress = (float) (round % 100) / 100.0f;

                               exchange->publish (grains.data(), grains.size());
                               published = round + 1;
                               std::this_thread::yield();
                           }
                       });

    // Until the producer's first list is out, the newest is the gallery's own cloud of 48: the
    // editors open after it, however late a loaded machine runs the producer.
    while (published.load() == 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    for (int i = 0; i < 4; ++i)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        auto* granular = dynamic_cast<PelluxaViewContainer*> (dynamic_cast<GalleryEditor&> (*editor).getControl (cloud));
        ASSERT_NE (granular, nullptr);
        granular->setSize (200, 150);

        // Each editor shows the producer's grains (20, where the gallery's own cloud has 48) from
        // the moment it opens (it takes a newer list, or else the one last taken: the producer's
        // either way), and keeps them through its ticks while the producer goes on publishing.
        EXPECT_EQ (granular->getGrains().getGrains().size(), 20u) << "editor " << i << " as it opens";

        for (int tick = 0; tick < 20; ++tick)
        {
            granular->refresh();
            paintOnBackground (*granular);
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }

        EXPECT_EQ (granular->getGrains().getGrains().size(), 20u) << "editor " << i;
    }

    stop = true;
    audio.join();
    EXPECT_GT (published.load(), 0);
}
