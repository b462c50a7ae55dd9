// Run under ThreadSanitizer with the other thread tests: a second thread automates the
// controls' parameters, or plays audio that publishes the meters' values, while the
// message thread refreshes and paints the controls.

#include "ControlTestProcessor.h"
#include "DoubleSliderMeterTestSupport.h"

#include "ui/controls/DoubleSliderContainer.h"
#include "ui/controls/LEDContainer.h"
#include "ui/controls/PeakMeterContainer.h"
#include "ui/framework/ColourHelpers.h"
#include "ui/framework/ContainerBuilder.h"

#include <atomic>
#include <thread>

using Index = TimeStretchParameterIndex;

namespace
{
std::unique_ptr<UIContainer> buildFilterControl (ControlTestProcessor& product)
{
    ContainerBuilder builder;
    auto control = builder.build (product.entry (Index::SlowDownLowFrequency), "Filter", ContainerType::doubleSlider,
                                  { product.entry (Index::SlowDownHighFrequency) }, {},
                                  { colourToValue (0x00000000), colourToValue (0xffffa600), colourToValue (0x00000000) });
    control->attachToState (product.state());
    control->setBounds (0, 0, 200, 60);
    return control;
}

/** Automates both frequencies from another thread a fixed number of times. Given a count of the
    frames painted, it waits for a new frame after every `changesPerFrame` changes, so that changes
    and painting overlap however the machine shares its cores out. */
class Automation
{
public:
    static constexpr int changes = 3000;
    static constexpr int changesPerFrame = 100;

    explicit Automation (ControlTestProcessor& product, const std::atomic<int>* framesPainted = nullptr)
        : low (product.hostParameter (Index::SlowDownLowFrequency))
        , high (product.hostParameter (Index::SlowDownHighFrequency))
        , frames (framesPainted)
        , thread ([this]
                  {
                      for (int i = 0; i < changes; ++i)
                      {
                          while (frames != nullptr && frames->load() <= i / changesPerFrame)
                              std::this_thread::yield();

                          low.setValueNotifyingHost ((float) (i % 100) / 100.0f);
                          high.setValueNotifyingHost (1.0f - (float) (i % 37) / 37.0f);
                      }

                      done = true;
                  })
    {
    }

    ~Automation() { thread.join(); }

    bool isDone() const noexcept { return done.load(); }

private:
    juce::RangedAudioParameter& low;
    juce::RangedAudioParameter& high;
    const std::atomic<int>* frames;
    std::atomic<bool> done { false };
    std::thread thread;
};
} // namespace

TEST (DoubleSliderThreads, AutomationWhileTheSliderRefreshesAndPaints)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor product;
    auto control = buildFilterControl (product);
    auto& view = dynamic_cast<DoubleSliderContainer&> (*control).getView();
    auto image = makeCanvas (200, 60);
    std::atomic<int> frames { 0 };

    {
        Automation automation (product, &frames);

        while (! automation.isDone())
        {
            control->refresh();
            juce::Graphics g (image);
            control->paintEntireComponent (g, true);
            ++frames;
        }
    }

    EXPECT_GE (frames.load(), Automation::changes / Automation::changesPerFrame);

    // After the last automated values, the next refresh shows them.
    control->refresh();
    EXPECT_NEAR (view.getLowPosition(),
                 DoubleSliderView::positionOfValue (product.value (Index::SlowDownLowFrequency), view.getLowReference()), 1.0e-4f);
    EXPECT_NEAR (view.getHighPosition(),
                 DoubleSliderView::positionOfValue (product.value (Index::SlowDownHighFrequency), view.getHighReference()), 1.0e-4f);
    EXPECT_EQ (view.getHighLabel().getText(), DoubleSliderView::hertzText (product.value (Index::SlowDownHighFrequency)));
}

TEST (DoubleSliderThreads, SlidersComeAndGoWhileAutomationRuns)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor product;
    int built = 0;

    {
        Automation automation (product);

        // An editor opening and closing: each control stops listening before it is deleted.
        while (! automation.isDone() || built == 0)
        {
            auto control = buildFilterControl (product);
            control->refresh();
            ++built;
        }
    }

    EXPECT_GT (built, 0);
}

TEST (MeterThreads, AudioPublishesWhileMetersRefreshAndPaint)
{
    ControlTestProcessor product;
    product.setValue (Index::SlowDownOnOff, 1.0f);
    product.processor.prepareToPlay (48000.0, 256);

    ContainerBuilder builder;
    auto meter = builder.build (product.entry (Index::SlowDownProgressBar), "", ContainerType::peakMeter, {}, {}, {});
    auto lamp = builder.build (product.entry (Index::SlowDownProgressBar), "", ContainerType::led, {}, {}, {});
    auto& bar = dynamic_cast<PeakMeterContainer&> (*meter).getView();
    bar.setHorizontal (true);
    bar.setDecibelScale (false);
    dynamic_cast<LEDContainer&> (*lamp).getView().setDecayMode (true); // takes and clears the kernel's values

    for (auto* control : { meter.get(), lamp.get() })
    {
        control->attachToState (product.state());
        control->setBounds (0, 0, 120, 40);
    }

    std::atomic<bool> done { false };
    std::atomic<int> frames { 0 };
    constexpr int blocksPerFrame = 8;

    // Paced by the painting, so that the two overlap however the machine shares its cores out: a
    // block waits until the meters were painted since the blocks before it.
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        for (int block = 0; block < 400; ++block)
        {
            while (frames.load() <= block / blocksPerFrame)
                std::this_thread::yield();

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < 256; ++i)
                    buffer.setSample (channel, i, 0.1f * std::sin (0.05f * (float) (block * 256 + i)));

            product.processor.processBlock (buffer, midi);
        }

        done = true;
    });

    auto image = makeCanvas (120, 40);

    while (! done.load())
    {
        juce::Graphics g (image);

        for (auto* control : { meter.get(), lamp.get() })
        {
            control->refresh();
            control->paintEntireComponent (g, true);
        }

        bar.setPulse (frames.load() % 50 < 25);
        ++frames;
    }

    audio.join();
    EXPECT_GE (frames.load(), 400 / blocksPerFrame);
}
