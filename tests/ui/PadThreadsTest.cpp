// Pads shown and refreshed on the message thread while another thread, as the
// host's automation on the audio thread does, changes their parameters. Run
// under ThreadSanitizer with the other thread tests.

#include "PadTestSupport.h"

#include "ui/controls/FilterContainer.h"
#include "ui/controls/TimeStopXYControlContainer.h"
#include "ui/controls/XYControlView.h"
#include "ui/controls/XYMidiContainer.h"

#include <atomic>
#include <mutex>
#include <thread>

using Index = TimeStretchParameterIndex;

namespace
{
/** Sets a host parameter in its own units from any thread, as automation does. */
void automate (juce::RangedAudioParameter& parameter, float value)
{
    // convertTo0to1 maps the parameter's own units to the normalised value the host setter
    // expects.
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}
} // namespace

TEST (PadThreads, AutomationFromAnotherThreadWhileThePadsAreRefreshedAndPainted)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor p;
    auto* curve = p.parameter (Index::TriggerCurve);
    auto* duration = p.parameter (Index::TriggerDuration);
    auto* trigger = p.parameter (Index::TriggerOnOff);
    auto* hold = p.parameter (Index::TriggerHold);

    XYControlContainer<XYControlView> plain (curve, duration, "XY");
    XYMidiContainer midi (curve, duration, hold, "MIDI");
    FilterContainer filter (p.parameter (Index::SlowDownLowFrequency), curve, "Filter");
    TimeStopXYControlContainer timeStop (curve, duration, trigger, "Trigger");
    // The shared base lets one loop attach, place and refresh all four pads.
    std::vector<UIContainer*> pads { &plain, &midi, &filter, &timeStop };

    juce::Component editor;
    editor.setSize (800, 200);

    for (size_t i = 0; i < pads.size(); ++i)
    {
        pads[i]->attachToState (p.state());
        // The pads sit side by side, 200 pixels each, filling the 800-pixel-wide editor.
        pads[i]->setBounds ((int) i * 200, 0, 200, 200);
        editor.addAndMakeVisible (*pads[i]);
    }

    timeStop.getView().setSpeed (0.5f);
    auto& curveHost = p.hostParameter (Index::TriggerCurve);
    auto& durationHost = p.hostParameter (Index::TriggerDuration);
    auto& triggerHost = p.hostParameter (Index::TriggerOnOff);
    auto& holdHost = p.hostParameter (Index::TriggerHold);
    auto& frequencyHost = p.hostParameter (Index::SlowDownLowFrequency);
    std::atomic<bool> done { false };

    // Over 3000 steps the phase runs 0 to 0.99 every 100 steps, the trigger flips every 7 steps
    // and hold flips every 13, so every kind of change races the painting.
    std::thread automation ([&]
    {
        for (int i = 0; i < 3000; ++i)
        {
            const auto phase = (float) (i % 100) / 100.0f;
            automate (curveHost, -1.0f + 2.0f * phase);
            // Duration sweeps the other way: phase 0 gives 2.0 and phase 0.99 gives about 0.0695.
            automate (durationHost, 0.05f + 1.95f * (1.0f - phase));
            automate (triggerHost, (float) ((i / 7) % 2));
            automate (holdHost, (float) ((i / 13) % 2));
            automate (frequencyHost, 20.0f + 5000.0f * phase);
        }

        done = true;
    });

    auto canvas = makeCanvas (800, 200);
    int ticks = 0;

    // Keeps refreshing and painting while the thread runs, and at least 10 times even if the
    // thread finishes first.
    while (! done || ticks < 10)
    {
        for (auto* pad : pads)
            pad->refresh();

        juce::Graphics g (canvas);
        editor.paintEntireComponent (g, false);
        ++ticks;
    }

    // Joined before the final writes, so nothing from the thread can follow them.
    automation.join();

    // Once the other thread is quiet, one tick shows its last values.
    automate (holdHost, 1.0f);
    // Curve 0.5 is x 0.75 because -1 + 2 × 0.75 = 0.5, and duration 1.025 is y 0.5 because 0.05 +
    // 0.5 × 1.95 = 1.025.
    automate (curveHost, 0.5f);
    automate (durationHost, 1.025f);

    for (auto* pad : pads)
        pad->refresh();

    EXPECT_NEAR (plain.getView().getXPosition(), 0.75f, 1.0e-5f);
    EXPECT_NEAR (plain.getView().getYPosition(), 0.5f, 1.0e-5f);
    EXPECT_NEAR (midi.getView().getXPosition(), 0.75f, 1.0e-5f);
    EXPECT_NEAR (timeStop.getView().getXPosition(), 0.75f, 1.0e-5f);
    // The refresh above has consumed the pending repaint, so none is left.
    EXPECT_FALSE (plain.getView().isRepaintPending());
}

TEST (PadThreads, HoldGoingOffOnTheAudioThreadWritesAndDrawsNothingThere)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor p;
    // Hold is on before the pad exists, so the press and release at the corner leave the pad held
    // there.
    p.setValue (Index::TriggerHold, 1.0f);
    XYMidiContainer pad (p.parameter (Index::TriggerCurve), p.parameter (Index::TriggerDuration), p.parameter (Index::TriggerHold), "Pad");
    pad.attachToState (p.state());
    PadWindow window (pad, 200, 160);
    pad.refresh();

    const auto bounds = pad.getView().getBounds().toFloat();
    const juce::Point<float> corner (bounds.getX() + 2.0f, bounds.getY() + 2.0f);
    window.press (corner);
    window.release (corner);
    pad.refresh();
    // The count restarts here so that only repaints caused by the automation are counted.
    window.resetRepaintCount();

    ThreadRecorder recorder (p.state(), { "TriggerCurve", "TriggerDuration" });
    auto& holdHost = p.hostParameter (Index::TriggerHold);
    // The audio thread only turns hold off; the pad must neither write curve and duration nor
    // repaint from that thread.
    std::thread audio ([&] { automate (holdHost, 0.0f); });
    audio.join();

    // The pad only marks a release as pending; the writes wait for the next message-thread
    // refresh.
    EXPECT_TRUE (recorder.take().empty());
    EXPECT_EQ (window.getRepaintCount(), 0);
    EXPECT_TRUE (pad.isReleasePending());

    pad.refresh();
    const auto threads = recorder.take();
    ASSERT_EQ (threads.size(), 2u);

    // Both writes came from this thread, the one calling refresh.
    for (const auto& thread : threads)
        EXPECT_EQ (thread, std::this_thread::get_id());

    // Curve 0 and duration 1.025 are the centre (0.5, 0.5) the pad springs back to once hold is
    // off.
    EXPECT_NEAR (p.value (Index::TriggerCurve), 0.0f, 1.0e-4f);
    EXPECT_NEAR (p.value (Index::TriggerDuration), 1.025f, 1.0e-4f);
    EXPECT_GT (window.getRepaintCount(), 0);
}
