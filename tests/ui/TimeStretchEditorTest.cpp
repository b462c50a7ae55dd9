/*
 * Tests for the time-stretch product editor: its size and resize limits, the state it keeps when
 * reopened, how its on/off switches and rules grey controls, how it behaves while another thread
 * automates, what it repaints, how it draws, and its overlays, undo buttons and preset arrows.
 * Most tests open an editor on a ControlTestProcessor through OpenProductEditor, change values on
 * that processor, then call tick before checking any control. So each result depends on the editor
 * picking changes up on a later tick, not when they are made. A second group builds an Editor from
 * a small one-rule design and calls timerCallback directly instead of ticking.
 */
#include "ProductEditorTestSupport.h"

#include "ui/controls/CurveSequencerContainer.h"
#include "ui/framework/ContainerBuilder.h"
#include "ui/framework/ContainerType.h"
#include "ui/framework/ControlEditorOverlay.h"
#include "ui/framework/Page.h"
#include "presets/PresetManager.h"
#include "ui/framework/ParameterWrite.h"
#include "ui/framework/PageSelector.h"
#include "ui/framework/PluginHeader.h"
#include "ui/framework/Section.h"
#include "ui/framework/TimeStretchDesign.h"
#include "ui/framework/TimeStretchEditor.h"
#include "ui/framework/UIContainer.h"

#include <cmath>
#include <thread>

using Index = TimeStretchParameterIndex;

//==============================================================================
TEST (TimeStretchEditor, OpensAtTheDesignSizeWithEveryControlOfBothPages)
{
    OpenProductEditor open;
    auto& editor = *open.editor;

    // The editor opens at the design's 1000 x 330 size, and all 24 controls of both pages are
    // built up front, not only those of the visible page.
    EXPECT_EQ (editor.getWidth(), 1000);
    EXPECT_EQ (editor.getHeight(), 330);
    EXPECT_EQ (editor.getControls().size(), 24u);

    const auto& pages = editor.getDesign().getPageList();
    ASSERT_EQ (pages.size(), 2u);
    EXPECT_EQ (pages[0]->getPageName(), "DOWN/STOP");
    EXPECT_EQ (pages[1]->getPageName(), "SEQUENCER");
    // Only the first page is visible when the editor opens, until a page is selected.
    EXPECT_TRUE (pages[0]->isVisible());
    EXPECT_FALSE (pages[1]->isVisible());

    // Every control sits in a section of a page.
    for (const auto& [index, control] : editor.getControls())
        EXPECT_NE (dynamic_cast<Section*> (control->getParentComponent()), nullptr) << "control " << index;
}

TEST (TimeStretchEditor, KeepsItsAspectRatioWithinItsScaleRange)
{
    OpenProductEditor open;
    auto& editor = *open.editor;
    auto* constrainer = editor.getConstrainer();
    ASSERT_NE (constrainer, nullptr);

    // Each limit is the design size scaled by 0.8 or 1.5: 1000 x 330 gives 800 x 264 and 1500 x
    // 495. The ratio 1000 / 330 is about 3.0303.
    EXPECT_EQ (constrainer->getMinimumWidth(), 800);
    EXPECT_EQ (constrainer->getMinimumHeight(), 264);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1500);
    EXPECT_EQ (constrainer->getMaximumHeight(), 495);
    EXPECT_NEAR (constrainer->getFixedAspectRatio(), 1000.0 / 330.0, 1e-9);

    // Every case lies on the 1000 / 330 ratio, so only the clamping to the size range is tested.
    // For example, 2000 x 660 is held at the 1500 x 495 maximum.
    const struct { int width, height, expectedWidth, expectedHeight; } cases[] = {
        { 1200, 396, 1200, 396 }, // inside the range, on the ratio
        { 2000, 660, 1500, 495 }, // too large
        { 400, 132, 800, 264 },   // too small
    };

    for (const auto& c : cases)
    {
        juce::Rectangle<int> bounds (0, 0, c.width, c.height);
        // The flags describe a drag of the bottom and right edges, as from the corner resizer. The
        // 4000 x 4000 limits are wide enough that only the constrainer's own range applies.
        constrainer->checkBounds (bounds, editor.getBounds(), { 0, 0, 4000, 4000 }, false, false, true, true);
        EXPECT_EQ (bounds.getWidth(), c.expectedWidth) << c.width << " x " << c.height;
        EXPECT_EQ (bounds.getHeight(), c.expectedHeight) << c.width << " x " << c.height;
    }
}

TEST (TimeStretchEditor, AReopenedEditorKeepsItsSizeAndPage)
{
    // One processor outlives both editors, so whatever the second editor restores must have been
    // kept by the processor, not by the first editor.
    ControlTestProcessor processor;
    {
        // The inner scope destroys this editor before the second one opens.
        OpenProductEditor open (processor);
        open.editor->setSize (1200, 396);
        open.editor->pageSelected (1);
    }

    OpenProductEditor reopened (processor);
    EXPECT_EQ (reopened.editor->getWidth(), 1200);
    EXPECT_EQ (reopened.editor->getHeight(), 396);
    EXPECT_EQ (reopened.editor->getCurrentPage(), 1);
    EXPECT_FALSE (reopened.editor->getDesign().getPageList()[0]->isVisible());
    EXPECT_TRUE (reopened.editor->getDesign().getPageList()[1]->isVisible());
}

TEST (TimeStretchEditor, ScalesEveryMeasureWithTheHeight)
{
    OpenProductEditor open;
    auto& editor = *open.editor;
    auto* header = editor.getHeader();

    // At the design height the header gets 35 units of 330 / 360 pixels, about 32.08, shown as 32.
    EXPECT_EQ (header->getHeight(), 32);
    editor.setSize (1500, 495);
    EXPECT_EQ (header->getHeight(), 48); // 35 units of 495 / 360 pixels
    // The units ratio is 495 / 330 = 1.5, relative to the design height.
    EXPECT_NEAR (editor.getUnits().getRatio(), 1.5f, 1e-6f);
}

//==============================================================================
TEST (TimeStretchEditor, SwitchedOffEffectsGreyTheirControlsButNotTheirSwitches)
{
    OpenProductEditor open;
    // This first tick applies the values the editor opened with, so every effect starts switched
    // on.
    open.tick();

    struct Effect
    {
        int onOff;
        std::vector<int> controls;
    };

    // Each entry pairs an effect's on/off switch with the controls that switch greys.
    const Effect effects[] = {
        { Index::SlowDownOnOff,
          { Index::SlowDownLoopSize, Index::SlowDownFactor, Index::SlowDownQuantize, Index::SlowDownFadeSize,
            Index::SlowDownFilterOnOff, Index::SlowDownProgressBar, Index::SlowDownDryWet } },
        { Index::TimeStopOnOff,
          { Index::TriggerRampMode, Index::TriggerHold, Index::TriggerCurve, Index::TimeStopSpeed, Index::TimeStopDryWet } },
        { Index::SequencerOnOff,
          { Index::SequencerLength, Index::SequencerStepsPerBeat, Index::SequencerSnap, Index::Step01Value,
            Index::SequencerAmount, Index::SequencerRandomness, Index::SequencerFadeSize, Index::SequencerDryWet } },
    };

    for (const auto& effect : effects)
    {
        for (const auto index : effect.controls)
            EXPECT_FALSE (open.greyed (index)) << "control " << index << " with its effect on";

        // Switching the effect off greys its controls only after the next tick.
        open.processor.setValue (effect.onOff, 0.0f);
        open.tick();

        for (const auto index : effect.controls)
            EXPECT_TRUE (open.greyed (index)) << "control " << index << " with its effect off";

        // The switch itself stays live, so the user can turn the effect back on.
        EXPECT_FALSE (open.greyed (effect.onOff)) << "the switch itself";

        open.processor.setValue (effect.onOff, 1.0f);
        open.tick();

        for (const auto index : effect.controls)
            EXPECT_FALSE (open.greyed (index)) << "control " << index << " with its effect on again";
    }
}

TEST (TimeStretchEditor, TheFilterBandIsGreyedWhileSlowDownOrTheFilterIsOff)
{
    OpenProductEditor open;

    // The band is live only when both switches are on. The last case repeats the first, to check
    // that the band becomes live again after being greyed.
    const struct { bool slowDown, filter, greyed; } cases[] = {
        { true, true, false }, { true, false, true }, { false, true, true }, { false, false, true }, { true, true, false },
    };

    for (const auto& c : cases)
    {
        open.processor.setValue (Index::SlowDownOnOff, c.slowDown ? 1.0f : 0.0f);
        open.processor.setValue (Index::SlowDownFilterOnOff, c.filter ? 1.0f : 0.0f);
        open.tick();
        EXPECT_EQ (open.greyed (Index::SlowDownLowFrequency), c.greyed) << "slow down " << c.slowDown << ", filter " << c.filter;
    }
}

TEST (TimeStretchEditor, TheFilterBandFollowsEveryOrderOfChangesAndTicks)
{
    // Each step sets slow down (s) or the filter (f), or ticks (t); after every tick the band is
    // greyed exactly while one of them is off.
    const char* sequences[] = {
        "s0 t f1 t",       // slow down off, then the filter on
        "f1 t s0 t s1 t",
        "s0 f1 t",
        "f1 s0 t f0 t s1 t f1 t",
        "s0 t f1 t f0 t f1 s1 t",
    };

    for (const auto* sequence : sequences)
    {
        OpenProductEditor open;
        open.tick();

        // Each sequence is split on spaces into steps such as "s0", "f1" or "t".
        for (const auto& step : juce::StringArray::fromTokens (sequence, " ", ""))
        {
            if (step == "t")
            {
                open.tick();
                // The expected state comes from the processor's current values, not from the
                // sequence text, so any number of changes between two ticks is checked against
                // where they ended.
                const auto slowDown = open.processor.value (Index::SlowDownOnOff) != 0.0f;
                const auto filter = open.processor.value (Index::SlowDownFilterOnOff) != 0.0f;
                EXPECT_EQ (open.greyed (Index::SlowDownLowFrequency), ! (slowDown && filter)) << sequence;
                continue;
            }

            // A first letter of 's' picks slow down and any other letter picks the filter. A
            // second character of '1' sets 1, anything else sets 0.
            open.processor.setValue (step[0] == 's' ? Index::SlowDownOnOff : Index::SlowDownFilterOnOff,
                                     step[1] == '1' ? 1.0f : 0.0f);
        }
    }
}

TEST (TimeStretchEditor, TheFilterBandIsGreyedWhileSlowDownIsOffWhateverTickTheFilterChangesIn)
{
    // Another thread switches the filter on at some moment of a tick while slow down is off; after
    // the next tick the band must be greyed, whichever part of the tick the change fell in.
    OpenProductEditor open;
    // Both threads write through this host parameter: the automation thread sets it to 1 and the
    // test thread resets it to 0.
    auto& filter = open.processor.hostParameter (Index::SlowDownFilterOnOff);
    open.processor.setValue (Index::SlowDownOnOff, 0.0f);

    // Each round, the change is aimed at a point of the tick (when it started plus a share of how
    // long the last one took), the shares sweeping over the whole tick and a little beyond it.
    open.tick (3);
    // These hold high-resolution tick counts. tickLength starts at 1 so that the first round,
    // which has no measured tick yet, aims at the start of the tick.
    std::atomic<juce::int64> tickStart { 0 }, tickLength { 1 };
    // These are round handshakes between the two threads, where -1 means no round yet. started
    // publishes that a round's tick has begun, and changed publishes that its filter change is
    // done.
    std::atomic<int> started { -1 }, changed { -1 };
    std::atomic<bool> running { true };
    constexpr int rounds = 2000;

    std::thread automation ([&]
    {
        for (int round = 0; round < rounds && running; ++round)
        {
            // The automation thread waits until the test thread has started this round's tick, or
            // has stopped.
            while (started.load() < round && running)
                std::this_thread::yield();

            // The fractional parts of multiples of 0.618034 spread evenly over 0 to 1. Scaling by
            // 1.2 reaches 20% past the tick. Round 1 gives 0.618034 x 1.2 = 0.742, and round 2
            // gives 0.236068 x 1.2 = 0.283.
            const auto share = std::fmod (0.618034 * round, 1.0) * 1.2;
            // Each aim uses the length of the previous round's tick, since the current tick has
            // not finished yet.
            const auto at = tickStart.load() + (juce::int64) (share * (double) tickLength.load());

            // This busy-wait, rather than a sleep, lands the change close to the aimed moment.
            while (juce::Time::getHighResolutionTicks() < at)
            {
            }

            filter.setValueNotifyingHost (1.0f);
            changed = round;
        }
    });

    for (int round = 0; round < rounds; ++round)
    {
        // Resetting the filter to 0 each round makes every automation write a real off-to-on
        // change.
        filter.setValueNotifyingHost (0.0f);
        open.tick();
        // tickStart is stored before started is published, so the automation thread never reads a
        // stale start for this round.
        tickStart = juce::Time::getHighResolutionTicks();
        started = round;
        open.tick(); // the filter goes on somewhere in this tick (or just after it)
        // jmax keeps the length at least 1 tick count, so a very fast tick still gives a nonzero
        // span to aim at.
        tickLength = juce::jmax ((juce::int64) 1, juce::Time::getHighResolutionTicks() - tickStart.load());

        // Waiting here ensures the change has happened before the next tick, so that tick must see
        // it.
        while (changed.load() < round)
            std::this_thread::yield();

        open.tick();

        if (! open.greyed (Index::SlowDownLowFrequency))
        {
            ADD_FAILURE() << "the filter band is live while slow down is off, after round " << round;
            // The loop stops at the first failure, so one fault yields one message rather than up
            // to 2000.
            break;
        }
    }

    // Clearing running and raising started both release the automation thread from its waiting
    // loop before the join.
    running = false;
    started = rounds;
    automation.join();
}

TEST (TimeStretchEditor, ValuesThatChangeBeforeItListensAreReadOnceItDoes)
{
    OpenProductEditor open;
    open.tick();
    auto* sequencer = dynamic_cast<CurveSequencerContainer*> (open.editor->getControl (Index::Step01Value));
    ASSERT_NE (sequencer, nullptr);

    // Changes the editor does not hear: as if made between reading the values and listening.
    open.editor->stopListening();
    const std::pair<int, float> changes[] = {
        { Index::SlowDownOnOff, 0.0f },   { Index::TimeStopOnOff, 0.0f },       { Index::SequencerOnOff, 0.0f },
        { Index::SlowDownFilterOnOff, 1.0f }, { Index::SequencerLength, 8.0f }, { Index::SequencerStepsPerBeat, 7.0f },
        { Index::SequencerAmount, 50.0f }, { Index::SequencerRandomness, 25.0f }, { Index::SequencerSnap, 1.0f },
    };

    for (const auto& [index, value] : changes)
        open.processor.setValue (index, value);

    open.editor->startListening();
    // After listening restarts, one tick must show all the missed values. This means the editor
    // reads the current values rather than only waiting for notifications.
    open.tick();

    EXPECT_TRUE (open.greyed (Index::SlowDownLoopSize));
    EXPECT_TRUE (open.greyed (Index::SlowDownLowFrequency)) << "slow down is off, whatever the filter";
    EXPECT_TRUE (open.greyed (Index::TriggerHold));
    EXPECT_TRUE (open.greyed (Index::SequencerLength));
    EXPECT_EQ (sequencer->getVisibleLength(), 8);
    // Stored choice 7 maps to 8 steps per beat, as in the resolution test below.
    EXPECT_EQ (sequencer->getStepsPerBeat(), 8.0f);
    // Amount 50 and randomness 25 reach the sequencer divided by 100, as 0.5 and 0.25.
    EXPECT_EQ (sequencer->getGrid().getAmount(), 0.5f);
    EXPECT_EQ (sequencer->getRandomness(), 0.25f);
    EXPECT_TRUE (sequencer->getGrid().isSnapOn());
}

TEST (TimeStretchEditor, StepsPerBeatFollowTheResolutionChoices)
{
    // Choices 0 to 7 map to 0.25, 0.5, 1, 2, 3, 4, 6 and 8 steps per beat. Fractions round to the
    // nearest choice, with 6.5 going up to 8. Values outside 0 to 7 clamp to the ends, and NaN
    // falls to the first choice.
    const struct { float choice, stepsPerBeat; } cases[] = {
        { 0, 0.25f }, { 1, 0.5f }, { 2, 1 }, { 3, 2 }, { 4, 3 }, { 5, 4 }, { 6, 6 }, { 7, 8 },
        { 6.4f, 6 }, { 6.5f, 8 }, { -3, 0.25f }, { 99, 8 }, { std::numeric_limits<float>::quiet_NaN(), 0.25f },
    };

    for (const auto& c : cases)
        EXPECT_EQ (TimeStretchEditor::stepsPerBeatForChoice (c.choice), c.stepsPerBeat) << "choice " << c.choice;
}

//==============================================================================
TEST (TimeStretchEditor, AnIdleEditorRepaintsNothing)
{
    OpenProductEditor open;
    open.tick (10); // the first ticks apply everything the editor was opened with
    // Repaints from the opening ticks are cleared, so only later ones count.
    open.window.resetRepaintCount();

    open.tick (250); // four seconds of ticks with the transport stopped and nothing changing
    EXPECT_EQ (open.window.getRepaintCount(), 0);

    // A change is drawn, once.
    open.processor.setValue (Index::SlowDownDryWet, 20.0f);
    // Five ticks are enough for the single change to be drawn.
    open.tick (5);
    EXPECT_GT (open.window.getRepaintCount(), 0);
    open.window.resetRepaintCount();
    // Sixty further ticks with no change must draw nothing, so a change is not redrawn over and
    // over.
    open.tick (60);
    EXPECT_EQ (open.window.getRepaintCount(), 0);
}

TEST (TimeStretchEditor, TwoEditorsDrawEachAtItsOwnScale)
{
    OpenProductEditor small;
    OpenProductEditor large;
    small.editor->setSize (800, 264);
    large.editor->setSize (1500, 495);

    // The small editor is drawn before and after the large one draws. Identical images show that
    // drawing at one scale leaves no shared state for the other editor.
    const auto alone = small.editor->createComponentSnapshot (small.editor->getLocalBounds());
    large.editor->createComponentSnapshot (large.editor->getLocalBounds());
    const auto afterTheOther = small.editor->createComponentSnapshot (small.editor->getLocalBounds());

    EXPECT_TRUE (sameImages (alone, afterTheOther));
    EXPECT_NE (small.editor->getUnits().getRatio(), large.editor->getUnits().getRatio());
}

//==============================================================================
TEST (TimeStretchEditor, OpensAndClosesWhileAnotherThreadAutomates)
{
    ControlTestProcessor processor;
    std::atomic<bool> running { true };

    std::thread automation ([&]
    {
        auto& steps = processor.hostParameter (Index::SequencerStepsPerBeat);
        auto& trigger = processor.hostParameter (Index::TriggerOnOff);
        // The fixed seed makes the automation repeat the same sequence of values on every run.
        juce::Random random (7);

        while (running)
        {
            steps.setValueNotifyingHost (random.nextFloat());
            trigger.setValueNotifyingHost (random.nextBool() ? 1.0f : 0.0f);
        }
    });

    // Twenty editors open and close on the same processor while the thread writes. The test only
    // requires that this finishes without crashing or hanging.
    for (int round = 0; round < 20; ++round)
    {
        OpenProductEditor open (processor);
        open.tick (3);
    }

    running = false;
    automation.join();
    SUCCEED();
}

//==============================================================================
TEST (TimeStretchEditor, BothPagesAsTheUserSeesThem)
{
    OpenProductEditor open;
    open.tick (2);

    for (const auto page : { 0, 1 })
    {
        if (page == 1)
            open.window.click ({ 750.0f, 43.0f }, juce::ModifierKeys::leftButtonModifier); // the selector's second button

        EXPECT_EQ (open.editor->getCurrentPage(), page);
        const auto image = open.editor->createComponentSnapshot (open.editor->getLocalBounds());
        const auto name = juce::String ("editor_page_") + (page == 0 ? "down_stop" : "sequencer");
        // The snapshot is saved before the comparison, so a mismatch leaves the new image to
        // inspect.
        saveSnapshot (image, name);
        EXPECT_TRUE (matchesReference (image, name));
    }
}

//==============================================================================
TEST (TimeStretchEditor, ARightClickOnAControlOpensTheValueEditorForItsParameter)
{
    OpenProductEditor open;
    auto* dryWet = open.editor->getControl (Index::SlowDownDryWet);
    ASSERT_NE (dryWet, nullptr);
    auto* overlay = open.editor->getControlEditorOverlay();
    EXPECT_FALSE (overlay->isVisible());

    // The point is the slider's centre converted into the editor's coordinates.
    const auto centre = open.editor->getLocalPoint (dryWet, dryWet->getLocalBounds().getCentre()).toFloat();
    open.window.click (centre, juce::ModifierKeys::rightButtonModifier);

    ASSERT_TRUE (overlay->isVisible());
    ASSERT_EQ (overlay->getPairs().size(), 1u);
    EXPECT_EQ (overlay->getPairs()[0].hostParameter->getParameterID(), "SlowDownDryWet");
    // The overlay covers the editor below the 32-pixel header: 330 - 32 = 298 pixels high.
    EXPECT_EQ (overlay->getBounds(), juce::Rectangle<int> (0, 32, 1000, 298)) << "below the header";
}

namespace
{
/** A one-page design whose dry/wet slider is greyed while "TimeStopSpeed" reads 0. */
class RuleDesign final : public PluginDesign
{
public:
    // The design is 1000 x 330, the same size as the product editor's design.
    RuleDesign() : PluginDesign (1000, 330, 0.8f, 1.5f)
    {
        SectionCell cell;
        cell.parameterIndex = Index::SlowDownDryWet;
        SectionColumn column;
        column.cells = { cell };
        // The design has one section of one column holding a single cell, for the dry/wet
        // parameter.
        section = std::make_unique<Section> (std::vector<SectionColumn> { column }, "MIX", 0xffffa600);

        PagePlacement placement;
        // The page keeps a raw pointer to the section. Because section is declared before page,
        // the section is destroyed after the page and never outlives it as a dangling pointer.
        placement.section = section.get();
        page = std::make_unique<Page> (std::vector<PagePlacement> { placement }, "ONE");
        rule = std::make_unique<EnableRule> (std::vector<RuleCondition> { RuleCondition { Index::TimeStopSpeed, {}, 0 } },
                                             std::vector<int> { Index::SlowDownDryWet });
    }

    // The returned pointers stay owned by the design, so they are valid only while the design
    // lives.
    std::vector<EnableRule*> getEnableRules() override { return { rule.get() }; }
    std::vector<Page*> getPages() override { return { page.get() }; }
    std::map<int, ControlDescriptor> getControlDescriptors() override
    {
        return { { Index::SlowDownDryWet, ControlDescriptor ("Dry/Wet", ContainerType::slider, {}, {}, { false, false }, {}) } };
    }

private:
    std::unique_ptr<Section> section;
    std::unique_ptr<Page> page;
    std::unique_ptr<EnableRule> rule;
};

// The editor is built without OpenProductEditor. Listening must be started by hand here, because
// changes made while the editor is not listening are not heard.
std::unique_ptr<Editor> openRuleEditor (ControlTestProcessor& processor)
{
    auto editor = std::make_unique<Editor> (processor.processor, std::make_unique<RuleDesign>(),
                                            std::make_unique<ContainerBuilder>());
    editor->startListening();
    return editor;
}
} // namespace

TEST (Editor, RulesTruncateAutomatedValuesButRoundTheValuesTheyOpenWith)
{
    ControlTestProcessor processor;

    // Opening with 0.7: the rule reads 1 (rounded), so the slider is live.
    processor.setValue (Index::TimeStopSpeed, 0.7f);
    auto editor = openRuleEditor (processor);
    auto& slider = *editor->getControl (Index::SlowDownDryWet);
    EXPECT_FALSE (slider.isGreyedOut());
    EXPECT_FALSE (editor->getPageSelector()->isVisible()) << "one page, no selector";

    // Automation to 0.7 while open: the rule reads 0 (truncated), so the slider greys at the next tick.
    processor.setValue (Index::TimeStopSpeed, 0.2f);
    processor.setValue (Index::TimeStopSpeed, 0.7f);
    // timerCallback stands in for a tick of the editor's timer.
    editor->timerCallback();
    EXPECT_TRUE (slider.isGreyedOut());

    // 1.0 truncates to 1, so the slider becomes live again.
    processor.setValue (Index::TimeStopSpeed, 1.0f);
    editor->timerCallback();
    EXPECT_FALSE (slider.isGreyedOut());
}

TEST (Editor, UndoAndRedoButtonsFollowTheHistoryWithinOneTick)
{
    ControlTestProcessor processor;
    auto editor = openRuleEditor (processor);
    auto& undoButton = editor->getHeader()->getUndoButton();
    auto& redoButton = editor->getHeader()->getRedoButton();

    editor->undo(); // an empty history: nothing happens
    editor->timerCallback();
    EXPECT_FALSE (undoButton.isEnabled());
    EXPECT_FALSE (redoButton.isEnabled());

    // A gesture write of 30 adds a history entry, so one tick later the undo button is enabled.
    ParameterWrite::assignAsGesture (processor.state(), processor.hostParameter (Index::SlowDownDryWet), 30.0f);
    editor->timerCallback();
    EXPECT_TRUE (undoButton.isEnabled());

    editor->undo();
    editor->timerCallback();
    EXPECT_FALSE (undoButton.isEnabled());
    EXPECT_TRUE (redoButton.isEnabled());
}

TEST (TimeStretchEditor, TheArrowsStepOnFromAPresetTheHostRestored)
{
    OpenProductEditor open;
    auto& manager = open.processor.processor.getPresetManager();
    auto& header = *open.editor->getHeader();
    // rowOf returns the preset's index in the header list, or the list size if the preset is not
    // in it.
    auto rowOf = [&header] (Preset* preset)
    {
        const auto& list = header.getPresetList();
        return (int) (std::find (list.begin(), list.end(), static_cast<PresetObject*> (preset)) - list.begin());
    };

    // The user steps to the fourth row; the host saves the project on the third.
    for (int i = 0; i < 3; ++i)
        header.selectNextPreset();

    header.selectPreviousPreset();
    juce::MemoryBlock project;
    // The project is saved while the third row is selected. The next press then moves off that
    // row, so restoring it must change the selection back.
    open.processor.processor.getStateInformation (project);
    const auto savedRow = rowOf (manager.getSelectedPreset());
    header.selectNextPreset();

    // The host restores the project with the editor open.
    open.processor.processor.setStateInformation (project.getData(), (int) project.getSize());
    open.tick (2);
    ASSERT_EQ (rowOf (manager.getSelectedPreset()), savedRow);

    // Each press must go one row past the restored preset. This shows the arrows start from the
    // preset the host restored, not from the row the header last showed.
    for (int press = 1; press <= 3; ++press)
    {
        header.selectNextPreset();
        open.tick();
        EXPECT_EQ (rowOf (manager.getSelectedPreset()), savedRow + press) << "press " << press;
    }
}

TEST (TimeStretchEditor, TheOverlaysAsTheUserSeesThem)
{
    OpenProductEditor open;
    open.tick (2);
    auto& header = *open.editor->getHeader();

    header.toggleAboutOverlay();
    auto image = open.editor->createComponentSnapshot (open.editor->getLocalBounds());
    saveSnapshot (image, "editor_about");
    EXPECT_TRUE (matchesReference (image, "editor_about"));

    // The browser snapshot is taken after a tick, while the about overlay is still toggled on.
    header.toggleBrowser();
    open.tick();
    image = open.editor->createComponentSnapshot (open.editor->getLocalBounds());
    saveSnapshot (image, "editor_browser");
    EXPECT_TRUE (matchesReference (image, "editor_browser"));
}
