// The undo history holds what the user changed in the editor and nothing else:
// never what the host sets, never the time-stop trigger, whatever the order in
// which the host's changes, the user's gestures, undos and redos come.

#include "PadTestSupport.h"
#include "ProductEditorTestSupport.h"

#include "ui/controls/OnOffContainer.h"
#include "ui/framework/ParameterWrite.h"

#include <algorithm>
#include <thread>

using Index = TimeStretchParameterIndex;

namespace
{
void clickSwitchThenTick (OpenProductEditor& open, int index)
{
    auto* onOff = dynamic_cast<OnOffContainer*> (open.editor->getControl (index));
    ASSERT_NE (onOff, nullptr);
    open.window.click (open.pointOf (onOff->getButton()));
    open.tick();
}
} // namespace

TEST (UndoHistory, TheHostsTriggerBetweenTwoClicksIsNeverUndone)
{
    // The host turns the trigger on, the user clicks a switch, the host turns the trigger off, the
    // user clicks again, then undoes twice.
    OpenProductEditor open;
    open.tick();
    auto& state = open.processor.state();
    const auto quantise = open.processor.value (Index::SlowDownQuantize);

    open.processor.setValue (Index::TriggerOnOff, 1.0f);
    clickSwitchThenTick (open, Index::SlowDownQuantize);
    state.copyState(); // the state's own timer brings its tree up to date
    open.processor.setValue (Index::TriggerOnOff, 0.0f);
    clickSwitchThenTick (open, Index::SlowDownQuantize);
    state.copyState();

    open.editor->undo();
    open.editor->undo();
    open.tick();

    EXPECT_EQ (open.processor.value (Index::TriggerOnOff), 0.0f) << "time stop would hold the audio still";
    EXPECT_EQ (open.processor.value (Index::SlowDownQuantize), quantise);
    EXPECT_FALSE (open.processor.undoManager().canUndo());

    juce::MemoryBlock project;
    open.processor.processor.getStateInformation (project);
    ControlTestProcessor reopened;
    reopened.processor.setStateInformation (project.getData(), (int) project.getSize());
    EXPECT_EQ (reopened.value (Index::TriggerOnOff), 0.0f) << "the project saves it so";
}

TEST (UndoHistory, NothingTheHostSetsEntersIt)
{
    ControlTestProcessor fixture;
    auto& state = fixture.state();

    fixture.setValue (Index::SlowDownDryWet, 20.0f);
    fixture.setValue (Index::TriggerOnOff, 1.0f);
    fixture.setValue (Index::SequencerAmount, 30.0f);
    state.copyState();
    EXPECT_FALSE (fixture.undoManager().canUndo());

    // A user's edit with the host's changes before and after it: the undo takes back the edit only.
    ParameterWrite::assignAsGesture (state, fixture.hostParameter (Index::SlowDownDryWet), 70.0f);
    fixture.setValue (Index::SequencerAmount, 40.0f);
    fixture.setValue (Index::SlowDownDryWet, 80.0f); // the host takes the user's parameter on
    state.copyState();

    ASSERT_TRUE (fixture.undoManager().undo());
    EXPECT_EQ (fixture.value (Index::SlowDownDryWet), 20.0f) << "back to what the user changed it from";
    EXPECT_EQ (fixture.value (Index::SequencerAmount), 40.0f);
    EXPECT_EQ (fixture.value (Index::TriggerOnOff), 1.0f);
    EXPECT_FALSE (fixture.undoManager().canUndo());

    ASSERT_TRUE (fixture.undoManager().redo());
    EXPECT_EQ (fixture.value (Index::SlowDownDryWet), 70.0f);
    EXPECT_EQ (fixture.value (Index::SequencerAmount), 40.0f);
}

TEST (UndoHistory, TheTriggerNeverEntersItByAnyPath)
{
    OpenProductEditor open;
    open.tick();
    auto& state = open.processor.state();
    auto& trigger = open.processor.hostParameter (Index::TriggerOnOff);

    // A write of the trigger itself (the control-value editor's path), on and off.
    ParameterWrite::assignAsGesture (state, trigger, 1.0f);
    EXPECT_EQ (open.processor.value (Index::TriggerOnOff), 1.0f);
    EXPECT_FALSE (open.processor.undoManager().canUndo());
    ParameterWrite::assignAsGesture (state, trigger, 0.0f);
    EXPECT_FALSE (open.processor.undoManager().canUndo());

    // A press of the pad while the host holds the trigger on: the release turns it off, and the
    // undo restores curve and duration but never the host's trigger.
    const auto curve = open.processor.value (Index::TriggerCurve);
    const auto duration = open.processor.value (Index::TriggerDuration);
    open.processor.setValue (Index::TriggerOnOff, 1.0f);
    open.window.press (open.pointOf (Index::TriggerCurve, 0.8f, 0.3f));
    open.window.drag (open.pointOf (Index::TriggerCurve, 0.7f, 0.4f));
    open.window.release (open.pointOf (Index::TriggerCurve, 0.7f, 0.4f));
    EXPECT_EQ (open.processor.value (Index::TriggerOnOff), 0.0f);

    ASSERT_TRUE (open.processor.undoManager().undo());
    EXPECT_EQ (open.processor.value (Index::TriggerCurve), curve);
    EXPECT_EQ (open.processor.value (Index::TriggerDuration), duration);
    EXPECT_EQ (open.processor.value (Index::TriggerOnOff), 0.0f);
    ASSERT_TRUE (open.processor.undoManager().redo());
    EXPECT_EQ (open.processor.value (Index::TriggerOnOff), 0.0f);

    // The dice, a step of its own, never draws it.
    open.processor.processor.randomizeParameters();
    ASSERT_TRUE (open.processor.undoManager().undo());
    EXPECT_EQ (open.processor.value (Index::TriggerOnOff), 0.0f);
}

TEST (UndoHistory, TheDiceIsOneStepAndALoadedPresetStartsAFreshHistory)
{
    ControlTestProcessor fixture;
    std::map<int, float> before;

    for (auto* parameter : fixture.processor.getKernel().getParameterList()->getOrderedParameters())
        before[parameter->getIndex()] = fixture.value (parameter->getIndex());

    fixture.processor.randomizeParameters();
    ASSERT_TRUE (fixture.undoManager().undo());
    EXPECT_FALSE (fixture.undoManager().canUndo());

    for (const auto& [index, value] : before)
        EXPECT_EQ (fixture.value (index), value) << "parameter " << index;

    ParameterWrite::assignAsGesture (fixture.state(), fixture.hostParameter (Index::SlowDownDryWet), 30.0f);
    fixture.processor.applyPresetState (fixture.processor.copyState());
    EXPECT_FALSE (fixture.undoManager().canUndo());
    EXPECT_FALSE (fixture.undoManager().canRedo());
}

TEST (UndoHistory, AutomationFromAnotherThreadInterleavedWithEditsUndosAndRedos)
{
    // The host automates some parameters without pause (the trigger among them) while the user edits
    // others, undoes and redoes. The user's parameters always hold what the edits, undos and redos
    // say; the host's are never set by an undo or a redo.
    ControlTestProcessor fixture;
    auto& state = fixture.state();
    const int userIndices[] = { Index::SlowDownDryWet, Index::SequencerAmount, Index::TriggerCurve, Index::SlowDownFactor };
    const int hostIndices[] = { Index::TriggerOnOff, Index::TimeStopSpeed, Index::SequencerRandomness, Index::SlowDownLoopSize };

    juce::StringArray hostIdentifiers;

    for (const auto index : hostIndices)
        hostIdentifiers.add (fixture.hostParameter (index).getParameterID());

    ThreadRecorder hostParameterChanges (state, hostIdentifiers);
    const auto messageThread = std::this_thread::get_id();
    auto changesOnTheMessageThread = 0;
    auto countChangesOnTheMessageThread = [&]
    {
        const auto threads = hostParameterChanges.take();
        changesOnTheMessageThread += (int) std::count (threads.begin(), threads.end(), messageThread);
    };
    std::atomic<bool> running { true };

    std::thread host ([&]
    {
        juce::Random random (5);

        while (running)
            for (const auto index : hostIndices)
                fixture.hostParameter (index).setValueNotifyingHost (random.nextFloat());
    });

    // The model: the user's values after each step of the history, and where the history stands.
    struct Values
    {
        std::map<int, float> values;
    };

    std::vector<Values> history;
    Values now;

    for (const auto index : userIndices)
        now.values[index] = fixture.value (index);

    history.push_back (now);
    size_t position = 0;
    juce::Random random (9);

    for (int step = 0; step < 300; ++step)
    {
        const auto choice = random.nextInt (10);

        if (choice < 5)
        {
            // One gesture on one or two of the user's parameters, in several writes.
            ParameterWrite write;
            write.begin (state);
            auto values = history[position];

            for (int k = 0; k < 1 + random.nextInt (2); ++k)
            {
                const auto index = userIndices[random.nextInt ((int) std::size (userIndices))];
                auto& parameter = fixture.hostParameter (index);

                for (int w = 0; w < 3; ++w)
                    write.assign (state, parameter, parameter.convertFrom0to1 (random.nextFloat()));

                values.values[index] = fixture.value (index);
            }

            write.end();

            if (values.values != history[position].values)
            {
                history.resize (position + 1);
                history.push_back (values);
                ++position;
            }
        }
        else if (choice < 8)
        {
            EXPECT_EQ (fixture.undoManager().undo(), position > 0) << "step " << step;
            position = position > 0 ? position - 1 : 0;
        }
        else
        {
            const auto canRedo = position + 1 < history.size();
            EXPECT_EQ (fixture.undoManager().redo(), canRedo) << "step " << step;
            position = canRedo ? position + 1 : position;
        }

        if (step % 7 == 0)
            state.copyState(); // the state's own timer

        for (const auto& [index, value] : history[position].values)
            ASSERT_EQ (fixture.value (index), value) << "parameter " << index << " at step " << step;

        countChangesOnTheMessageThread();
    }

    running = false;
    host.join();

    countChangesOnTheMessageThread();
    EXPECT_EQ (changesOnTheMessageThread, 0) << "an undo or a redo set what the host automates";

    while (fixture.undoManager().undo())
    {
    }

    for (const auto& [index, value] : history.front().values)
        EXPECT_EQ (fixture.value (index), value) << "parameter " << index << " after undoing everything";
}
