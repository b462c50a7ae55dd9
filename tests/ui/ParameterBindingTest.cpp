#include "engine/TimeStretchParameterIndex.h"
#include "engine/TimeStretchProcessor.h"
#include "ui/framework/DisplayBinding.h"
#include "ui/framework/ParameterWrite.h"
#include "ui/framework/StateListenerBinding.h"
#include "ui/framework/UIContainer.h"

#include <gtest/gtest.h>

using Index = TimeStretchParameterIndex;

namespace
{
juce::String identifierOf (TimeStretchProcessor& processor, int index)
{
    return juce::String (processor.getKernel().getParameterList()->getEntry (index)->getIdentifier());
}

float realValue (juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getValue());
}

struct RecordingListener final : public juce::AudioProcessorValueTreeState::Listener
{
    void parameterChanged (const juce::String& identifier, float value) override { calls.push_back ({ identifier, value }); }
    std::vector<std::pair<juce::String, float>> calls;
};

/** A control that binds a slider to its parameter, as the slider controls do. */
class SliderControl final : public UIContainer
{
public:
    using UIContainer::UIContainer;
    ~SliderControl() override { attachment.reset(); }
    void attachToState (juce::AudioProcessorValueTreeState& state) override { attachSliderToState (state, slider); }
    bool isAttached() const noexcept { return attachment != nullptr; }
    juce::Slider slider;
};
} // namespace

TEST (ParameterWrite, EachGestureUndoesAsOneStepHoweverQuicklyTheNextFollows)
{
    // The state copies parameter values into its tree on a timer of its own, up to half a second
    // late; nothing here waits for it, as a user clicking quickly does not.
    TimeStretchProcessor processor;
    auto& state = processor.getParameterState();
    auto& dryWet = *state.getParameter (identifierOf (processor, Index::SlowDownDryWet));
    auto& factor = *state.getParameter (identifierOf (processor, Index::SlowDownFactor));
    const auto initialDryWet = realValue (dryWet);
    const auto initialFactor = realValue (factor);

    ParameterWrite::beginGesture (state); // a press, then a drag
    ParameterWrite::assign (state, dryWet, 30.0f);
    ParameterWrite::assign (state, dryWet, 40.0f);

    ParameterWrite::beginGesture (state); // a click on another control right after
    ParameterWrite::assign (state, factor, 4.0f);

    ASSERT_TRUE (processor.getUndoManager().canUndo());
    processor.getUndoManager().undo();
    EXPECT_EQ (realValue (factor), initialFactor);
    EXPECT_NEAR (realValue (dryWet), 40.0f, 0.01f);

    processor.getUndoManager().undo();
    EXPECT_NEAR (realValue (dryWet), initialDryWet, 0.01f);
}

TEST (ParameterWrite, AnUndoRightAfterAClickTakesBackThatClick)
{
    TimeStretchProcessor processor;
    auto& state = processor.getParameterState();
    auto& dryWet = *state.getParameter (identifierOf (processor, Index::SlowDownDryWet));
    auto& factor = *state.getParameter (identifierOf (processor, Index::SlowDownFactor));
    const auto initialFactor = realValue (factor);

    ParameterWrite::beginGesture (state);
    ParameterWrite::assign (state, dryWet, 30.0f);
    state.copyState(); // long ago: the state's timer has caught up

    ParameterWrite::beginGesture (state);
    ParameterWrite::assign (state, factor, 4.0f);
    processor.getUndoManager().undo(); // at once, before the state's timer runs

    EXPECT_EQ (realValue (factor), initialFactor);
    EXPECT_NEAR (realValue (dryWet), 30.0f, 0.01f);
}

TEST (ParameterWrite, ASliderMoveJustBeforeAClickStaysInItsOwnStep)
{
    TimeStretchProcessor processor;
    auto& state = processor.getParameterState();
    auto& dryWet = *state.getParameter (identifierOf (processor, Index::SlowDownDryWet));
    auto& factor = *state.getParameter (identifierOf (processor, Index::SlowDownFactor));
    const auto initialFactor = realValue (factor);

    // A slider's attachment begins its own transaction and sets the value; the state has not yet
    // copied it into its tree when a switch is clicked.
    processor.getUndoManager().beginNewTransaction();
    dryWet.setValueNotifyingHost (dryWet.convertTo0to1 (30.0f));

    ParameterWrite::beginGesture (state);
    ParameterWrite::assign (state, factor, 4.0f);
    processor.getUndoManager().undo();

    EXPECT_EQ (realValue (factor), initialFactor);
    EXPECT_NEAR (realValue (dryWet), 30.0f, 0.01f);
}

TEST (ParameterWrite, SnapsToTheRangeAndSkipsTheCurrentValue)
{
    TimeStretchProcessor processor;
    auto& state = processor.getParameterState();
    auto& factor = *state.getParameter (identifierOf (processor, Index::SlowDownFactor));
    RecordingListener listener;
    state.addParameterListener (factor.getParameterID(), &listener);

    ParameterWrite::assign (state, factor, realValue (factor));
    EXPECT_TRUE (listener.calls.empty());

    ParameterWrite::assign (state, factor, 99.0f);
    EXPECT_EQ (realValue (factor), factor.getNormalisableRange().end);

    ParameterWrite::assign (state, factor, 1.6f);
    EXPECT_EQ (realValue (factor), 2.0f);

    state.removeParameterListener (factor.getParameterID(), &listener);
}

TEST (StateListenerBinding, StartsInStepListensOncePerIdentifierAndLetsGo)
{
    TimeStretchProcessor processor;
    auto& state = processor.getParameterState();
    const auto id = identifierOf (processor, Index::SlowDownFactor);
    auto& factor = *state.getParameter (id);
    RecordingListener listener;

    {
        StateListenerBinding binding (listener);
        EXPECT_EQ (binding.attach (state, id.toStdString()), &factor);
        EXPECT_EQ (binding.attach (state, id.toStdString()), &factor);
        ASSERT_EQ (listener.calls.size(), 2u); // each attach hands over the current value
        EXPECT_EQ (listener.calls[0].second, realValue (factor));
        EXPECT_EQ (binding.getState(), &state);

        listener.calls.clear();
        ParameterWrite::assign (state, factor, 1.0f);
        ASSERT_EQ (listener.calls.size(), 1u); // registered once
        EXPECT_EQ (listener.calls[0].second, 1.0f);

        EXPECT_EQ (binding.attach (state, "NoSuchParameter"), nullptr);
        EXPECT_EQ (listener.calls.size(), 1u);
    }

    listener.calls.clear();
    ParameterWrite::assign (state, factor, 4.0f);
    EXPECT_TRUE (listener.calls.empty());
}

TEST (DisplayBinding, FindsTheKernelsDisplayValuesOfAnIndex)
{
    TimeStretchProcessor processor;
    auto& state = processor.getParameterState();

    DisplayBinding progress;
    progress.attach (state, Index::SlowDownProgressBar);
    EXPECT_EQ (progress.getKernel(), &processor.getKernel());
    EXPECT_EQ (progress.getValues(), processor.getKernel().getDisplayValues (Index::SlowDownProgressBar));
    EXPECT_NE (progress.getValues(), nullptr);
    EXPECT_NE (progress.getFlag(), nullptr);

    DisplayBinding dryWet;
    dryWet.attach (state, Index::SlowDownDryWet);
    EXPECT_EQ (dryWet.getValues(), nullptr);

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE (DisplayBinding::differs (0.5f, 0.5f));
    EXPECT_TRUE (DisplayBinding::differs (0.5f, 0.25f));
    EXPECT_TRUE (DisplayBinding::differs (nan, nan));
    EXPECT_TRUE (DisplayBinding::differs (0.5f, nan));
}

TEST (UIContainerAttachment, ASliderMovesItsParameterBothWays)
{
    TimeStretchProcessor processor;
    auto& state = processor.getParameterState();
    auto* entry = processor.getKernel().getParameterList()->getEntry (Index::SlowDownDryWet);
    auto& dryWet = *state.getParameter (juce::String (entry->getIdentifier()));

    SliderControl control (entry, "Dry/Wet");
    control.attachToState (state);
    ASSERT_TRUE (control.isAttached());

    control.slider.setValue (25.0, juce::sendNotificationSync);
    EXPECT_NEAR (realValue (dryWet), 25.0f, 0.01f);

    ParameterWrite::assign (state, dryWet, 75.0f);
    EXPECT_NEAR (control.slider.getValue(), 75.0, 0.01);

    // An entry the state has no host parameter for gets no attachment.
    SliderControl meter (processor.getKernel().getParameterList()->getEntry (Index::SlowDownProgressBar), "");
    meter.attachToState (state);
    EXPECT_FALSE (meter.isAttached());
}

TEST (ParameterWrite, EveryWriteIsAnEditTheHostSeesBeginAndEnd)
{
    struct GestureRecorder final : public juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override { events.push_back (inGesture ? "value in gesture" : "value"); }
        void parameterGestureChanged (int, bool starting) override
        {
            inGesture = starting;
            events.push_back (starting ? "begin" : "end");
        }
        std::vector<std::string> events;
        bool inGesture = false;
    };

    TimeStretchProcessor processor;
    auto& state = processor.getParameterState();
    auto& dryWet = *state.getParameter (identifierOf (processor, Index::SlowDownDryWet));
    GestureRecorder recorder;
    dryWet.addListener (&recorder);

    ParameterWrite::beginGesture (state);
    ParameterWrite::assign (state, dryWet, 30.0f);
    dryWet.removeListener (&recorder);

    EXPECT_EQ (recorder.events, (std::vector<std::string> { "begin", "value in gesture", "end" }));
}
