/*
 * Tests how edits reach a processor's parameter state. ParameterWrite groups the writes between
 * begin and end into one undo step and one host gesture per parameter. It also snaps values to the
 * range and drops both the current value and anything that is not finite. StateListenerBinding
 * registers a state listener once per identifier and removes it on destruction. DisplayBinding
 * finds the kernel's display values for an index. Each test builds a fresh TimeStretchProcessor
 * and checks the undo manager, the host's gesture calls or a recording listener.
 */
#include "HostGestureRecorder.h"

#include "engine/TimeStretchParameterIndex.h"
#include "engine/TimeStretchProcessor.h"
#include "ui/framework/DisplayBinding.h"
#include "ui/framework/ParameterWrite.h"
#include "ui/framework/StateListenerBinding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Index = TimeStretchParameterIndex;

namespace
{
// Looks the entry up in the kernel's parameter list by index; the state keys its parameters by
// that entry's identifier.
juce::String identifierOf (TimeStretchProcessor& processor, int index)
{
    return juce::String (processor.getKernel().getParameterList()->getEntry (index)->getIdentifier());
}

// The host parameter holds a normalised 0 to 1 value. This maps it back into the parameter's own
// range, so tests can compare real values such as 40.
float realValue (juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getValue());
}

struct RecordingListener final : public juce::AudioProcessorValueTreeState::Listener
{
    void parameterChanged (const juce::String& identifier, float value) override { calls.push_back ({ identifier, value }); }
    std::vector<std::pair<juce::String, float>> calls;
};

} // namespace

TEST (ParameterWrite, EachGestureUndoesAsOneStepHoweverQuicklyTheNextFollows)
{
    TimeStretchProcessor processor;
    auto& state = processor.getParameterState();
    auto& dryWet = *state.getParameter (identifierOf (processor, Index::SlowDownDryWet));
    auto& factor = *state.getParameter (identifierOf (processor, Index::SlowDownFactor));
    const auto initialDryWet = realValue (dryWet);
    const auto initialFactor = realValue (factor);

    ParameterWrite write;
    write.begin (state); // a press, then a drag
    write.assign (state, dryWet, 30.0f);
    write.assign (state, dryWet, 40.0f);
    write.end();

    // A begin right after the previous end starts a new undo step instead of merging into the last
    // one.
    write.begin (state); // a click on another control right after
    write.assign (state, factor, 4.0f);
    write.end();

    ASSERT_TRUE (processor.getUndoManager().canUndo());
    // Undo takes back only the later factor gesture. Both dry/wet writes, 30 and then 40, form one
    // step and remain.
    processor.getUndoManager().undo();
    EXPECT_EQ (realValue (factor), initialFactor);
    EXPECT_NEAR (realValue (dryWet), 40.0f, 0.01f);

    processor.getUndoManager().undo();
    EXPECT_NEAR (realValue (dryWet), initialDryWet, 0.01f);
    EXPECT_FALSE (processor.getUndoManager().canUndo());

    // Redo reapplies the whole dry/wet gesture, ending at its last value of 40, and leaves the
    // factor untouched.
    processor.getUndoManager().redo();
    EXPECT_NEAR (realValue (dryWet), 40.0f, 0.01f);
    EXPECT_EQ (realValue (factor), initialFactor);
}

TEST (ParameterWrite, AGestureThatEndsWhereItBeganLeavesNoStep)
{
    TimeStretchProcessor processor;
    auto& state = processor.getParameterState();
    auto& dryWet = *state.getParameter (identifierOf (processor, Index::SlowDownDryWet));
    const auto initial = realValue (dryWet);

    ParameterWrite write;
    write.begin (state);
    write.assign (state, dryWet, 30.0f);
    // The value is back where it started, so end records no step even though it changed in
    // between.
    write.assign (state, dryWet, initial);
    write.end();

    EXPECT_FALSE (processor.getUndoManager().canUndo());
}

TEST (ParameterWrite, SnapsToTheRangeAndSkipsTheCurrentValueAndWhatIsNotANumber)
{
    TimeStretchProcessor processor;
    auto& state = processor.getParameterState();
    auto& factor = *state.getParameter (identifierOf (processor, Index::SlowDownFactor));
    RecordingListener listener;
    state.addParameterListener (factor.getParameterID(), &listener);

    // Writing the value the parameter already has reaches no listener.
    ParameterWrite::assignAsGesture (state, factor, realValue (factor));
    EXPECT_TRUE (listener.calls.empty());

    // Nothing that is not a number reaches the host, the engine or the saved state.
    for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity() })
    {
        // Both the one-shot write and a begun write are tried; the begun one goes out of scope
        // without end.
        ParameterWrite::assignAsGesture (state, factor, bad);
        ParameterWrite write;
        write.begin (state);
        write.assign (state, factor, bad);
    }

    EXPECT_TRUE (listener.calls.empty());
    EXPECT_TRUE (std::isfinite (factor.getValue()));
    EXPECT_FALSE (processor.getUndoManager().canUndo());

    // 99 is above the range, so the value lands on the range's end.
    ParameterWrite::assignAsGesture (state, factor, 99.0f);
    EXPECT_EQ (realValue (factor), factor.getNormalisableRange().end);

    // 1.6 is snapped to 2.0, a value the factor's range allows.
    ParameterWrite::assignAsGesture (state, factor, 1.6f);
    EXPECT_EQ (realValue (factor), 2.0f);

    state.removeParameterListener (factor.getParameterID(), &listener);

    // Every saved parameter entry must still carry a finite value after the rejected writes.
    for (const auto& entry : processor.copyState())
        EXPECT_TRUE (std::isfinite ((float) entry.getProperty ("value"))) << entry.getProperty ("id").toString();
}

TEST (ParameterWrite, OneHostGesturePerParameterFromTheFirstWriteToTheEnd)
{
    TimeStretchProcessor processor;
    auto& state = processor.getParameterState();
    auto& dryWet = *state.getParameter (identifierOf (processor, Index::SlowDownDryWet));
    auto& factor = *state.getParameter (identifierOf (processor, Index::SlowDownFactor));
    HostGestureRecorder host (processor);

    ParameterWrite write;
    write.begin (state);
    // begin alone tells the host nothing; a gesture opens at the first write to each parameter.
    EXPECT_TRUE (host.all().empty()) << "no gesture before the first write";

    for (const auto value : { 30.0f, 40.0f, 50.0f, 40.0f })
    {
        write.assign (state, dryWet, value);
        write.assign (state, factor, value / 10.0f);
    }

    EXPECT_EQ (host.get (dryWet).begins, 1);
    EXPECT_EQ (host.get (dryWet).ends, 0) << "open until the release";
    write.end();
    // end closes every open gesture, so a repeated end finds nothing to close.
    write.end(); // a second release changes nothing

    EXPECT_TRUE (host.get (dryWet).isPairs (1)) << describe (host.get (dryWet));
    // All four dry/wet writes fall inside that single gesture.
    EXPECT_EQ (host.get (dryWet).valuesInGesture, 4);
    EXPECT_TRUE (host.get (factor).isPairs (1)) << describe (host.get (factor));
    EXPECT_EQ (host.all().size(), 2u);

    // A write outside a begun gesture is a whole gesture of its own; so is a ParameterWrite that goes
    // while its gesture is open.
    host.clear();
    // With no begun gesture, assign wraps this one write in a gesture of its own.
    write.assign (state, dryWet, 20.0f);
    EXPECT_TRUE (host.get (dryWet).isPairs (1)) << describe (host.get (dryWet));

    {
        ParameterWrite leftOpen;
        leftOpen.begin (state);
        leftOpen.assign (state, dryWet, 10.0f);
    }

    // Destroying leftOpen closed its gesture, which gives a second begin/end pair and leaves none
    // open.
    EXPECT_TRUE (host.get (dryWet).isPairs (2)) << describe (host.get (dryWet));
    EXPECT_FALSE (host.anyOpen());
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
        // attach returns the parameter of the identifier, and a second attach for the same
        // identifier returns it again.
        EXPECT_EQ (binding.attach (state, id.toStdString()), &factor);
        EXPECT_EQ (binding.attach (state, id.toStdString()), &factor);
        ASSERT_EQ (listener.calls.size(), 2u); // each attach hands over the current value
        EXPECT_EQ (listener.calls[0].second, realValue (factor));
        EXPECT_EQ (binding.getState(), &state);

        listener.calls.clear();
        ParameterWrite::assignAsGesture (state, factor, 1.0f);
        ASSERT_EQ (listener.calls.size(), 1u); // registered once
        EXPECT_EQ (listener.calls[0].second, 1.0f);

        // An unknown identifier gives nullptr and makes no call.
        EXPECT_EQ (binding.attach (state, "NoSuchParameter"), nullptr);
        EXPECT_EQ (listener.calls.size(), 1u);
    }

    listener.calls.clear();
    // The destroyed binding removed its listener, so this write reaches nobody.
    ParameterWrite::assignAsGesture (state, factor, 4.0f);
    EXPECT_TRUE (listener.calls.empty());
}

TEST (DisplayBinding, FindsTheKernelsDisplayValuesOfAnIndex)
{
    TimeStretchProcessor processor;
    auto& state = processor.getParameterState();

    DisplayBinding progress;
    // Attaching by index finds the kernel behind the state and that index's display values and
    // flag.
    progress.attach (state, Index::SlowDownProgressBar);
    EXPECT_EQ (progress.getKernel(), &processor.getKernel());
    EXPECT_EQ (progress.getValues(), processor.getKernel().getDisplayValues (Index::SlowDownProgressBar));
    EXPECT_NE (progress.getValues(), nullptr);
    EXPECT_NE (progress.getFlag(), nullptr);

    DisplayBinding dryWet;
    dryWet.attach (state, Index::SlowDownDryWet);
    // Dry/wet has no display values, so its pointer is null.
    EXPECT_EQ (dryWet.getValues(), nullptr);

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    // differs counts NaN as different from every value, NaN included, so a NaN display value
    // always reads as a change.
    EXPECT_FALSE (DisplayBinding::differs (0.5f, 0.5f));
    EXPECT_TRUE (DisplayBinding::differs (0.5f, 0.25f));
    EXPECT_TRUE (DisplayBinding::differs (nan, nan));
    EXPECT_TRUE (DisplayBinding::differs (0.5f, nan));
}
