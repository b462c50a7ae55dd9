// The kit's filter, curve and dynamics views while another thread automates their
// parameters and writes their display values, as the audio thread does: run under
// ThreadSanitizer by scripts/tsan.sh.

#include "KitViewsTestSupport.h"

#include "ui/controls/CompressorViewContainer.h"
#include "ui/controls/DoubleCompressorViewContainer.h"
#include "ui/controls/DoubleFilterContainer.h"
#include "ui/controls/MultibandCompressorContainer.h"
#include "ui/controls/SimpleCurveContainer.h"
#include "ui/framework/ContainerBuilder.h"

#include <thread>

namespace
{
struct KitViewThreads : public GalleryViewTest
{
    // Resolves the extras in order, builds with no further descriptions or colours, and binds to
    // the fixture's state; the result is used without a null check, so each call here must build.
    std::unique_ptr<UIContainer> build (const std::string& described, int typeCode, std::vector<std::string> extras)
    {
        std::vector<ParameterBase*> list;

        for (const auto& id : extras)
            list.push_back (entry (id));

        auto control = ContainerBuilder().build (entry (described), "View", typeCode, list, {}, {});
        control->attachToState (state());
        return control;
    }

    // Takes a plain value and converts it to the host's normalised range before notifying; for
    // example, the low-pass frequency at phase 0.5 is 20 + 10000 * 0.5 = 5020.
    void automate (const std::string& identifier, float plainValue)
    {
        auto* host = state().getParameter (juce::String (identifier));
        host->setValueNotifyingHost (host->convertTo0to1 (plainValue));
    }
};
} // namespace

TEST_F (KitViewThreads, AutomationAndDisplayValuesFromAnotherThreadWhileTheViewsAreRefreshedAndPainted)
{
    std::vector<std::unique_ptr<UIContainer>> views;
    views.push_back (build ("LowPassFrequency", ContainerType::doubleFilter,
                            { "LowPassRes", "LowPassOnOff", "HighPassFrequency", "HighPassRes", "HighPassOnOff" }));
    views.push_back (build ("CurveBend", ContainerType::simpleCurve, { "CurvePoints", "CurveForm" }));
    views.push_back (build ("MultibandMeters", ContainerType::multibandCompressor,
                            { "LowBandLower", "LowBandUpper", "MidBandLower", "MidBandUpper", "HighBandLower", "HighBandUpper" }));
    views.push_back (build ("CompressorCurve", ContainerType::compressorView, { "CompressorThreshold", "CompressorRatio" }));
    views.push_back (build ("DoubleCompressorLevel", ContainerType::doubleCompressorView, {}));

    juce::Component editor;
    editor.setSize (1000, 200);

    // Each view gets its own 200-wide column of the 1000 by 200 editor, so a single paint of the
    // editor draws all five.
    for (size_t i = 0; i < views.size(); ++i)
    {
        views[i]->setBounds ((int) i * 200, 0, 200, 200);
        editor.addAndMakeVisible (*views[i]);
    }

    // Display value slots that the views read; the other thread stores into them while the main
    // thread refreshes and paints.
    auto* compressorValues = display ("CompressorCurve");
    auto* level = display ("DoubleCompressorLevel");
    auto* meters = display ("MultibandMeters");
    auto* points = display ("CurvePoints");
    std::atomic<bool> done { false };

    std::thread audio ([&]
    {
        for (int i = 0; i < 2000; ++i)
        {
            // phase steps from 0 to 0.99 by 0.01 and repeats every 100 iterations; the on/off and
            // form values flip every 7 and every 11 iterations.
            const auto phase = (float) (i % 100) / 100.0f;
            automate ("LowPassFrequency", 20.0f + 10000.0f * phase);
            automate ("HighPassRes", -24.0f + 48.0f * phase);
            automate ("HighPassOnOff", (float) ((i / 7) % 2));
            automate ("CurveBend", -1.0f + 2.0f * phase);
            automate ("CurveForm", (float) ((i / 11) % 2));
            automate ("MidBandUpper", -60.0f * phase);

            compressorValues[0].store (-60.0f * phase);
            compressorValues[3].store (100.0f * phase);
            level->store (-60.0f * phase);
            meters[2].store (-60.0f * phase);
            points[1].store (phase);
        }

        done = true;
    });

    auto canvas = makeCanvas (1000, 200);
    int ticks = 0;

    // Keeps ticking until the thread is done and at least 10 ticks have run, so refreshing and
    // painting happen even if the thread finishes first.
    while (! done || ticks < 10)
    {
        for (auto& view : views)
            view->refresh();

        juce::Graphics g (canvas);
        editor.paintEntireComponent (g, false);
        ++ticks;
    }

    audio.join();

    // Once the other thread is quiet, one tick shows its last values.
    automate ("HighPassOnOff", 1.0f);
    automate ("CurveForm", 0.0f);

    for (auto& view : views)
        view->refresh();

    auto& filter = dynamic_cast<DoubleFilterContainer&> (*views[0]);
    EXPECT_TRUE (filter.getView().isHandleOn (1));
    EXPECT_FALSE (filter.getView().isDirty());
    EXPECT_FALSE (dynamic_cast<SimpleCurveContainer&> (*views[1]).getView().isBipolar());
    // Band 1's marker is compared with meters[2], the slot the other thread wrote on every
    // iteration.
    EXPECT_EQ (dynamic_cast<MultibandCompressorContainer&> (*views[2]).getBand (1).getView().markerValue, meters[2].load());
    EXPECT_EQ (dynamic_cast<DoubleCompressorViewContainer&> (*views[4]).getWindow().getDrawnLevel(), level->load());
}
