// How the curve sequencer is built from its parameter list, and how it copes
// with lists and states that lack what it needs.

#include "BareAudioProcessor.h"
#include "CurveSequencerTestSupport.h"

#include "ui/framework/ContainerBuilder.h"

using Index = TimeStretchParameterIndex;

namespace
{
/** A processor whose state holds none of the sequencer's parameters. */
struct UnrelatedProcessor final : BareAudioProcessor
{
    // undo is declared before state, so it is constructed before state is given its address and
    // destroyed after it. The state holds one parameter, "Other", and none of the sequencer's IDs.
    UnrelatedProcessor()
        : BareAudioProcessor ("Unrelated"), state (*this, &undo, "Unrelated",
                 { std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "Other", 1 }, "Other", 0.0f, 1.0f, 0.5f) })
    {
    }


    juce::UndoManager undo;
    juce::AudioProcessorValueTreeState state;
};

// Casts entry by entry, keeping positions. An entry that is not a Parameter, or is null, becomes
// nullptr in the same place, so list indices still match steps.
std::vector<Parameter*> asParameters (const std::vector<ParameterBase*>& list)
{
    std::vector<Parameter*> result;

    for (auto* entry : list)
        result.push_back (dynamic_cast<Parameter*> (entry));

    return result;
}

/** Exercises everything a user and the editor can do to a sequencer; it must not read past its lists. */
void useEverything (CurveSequencerContainer& sequencer, RepaintCountingWindow& window)
{
    // The delegate is a local, so setDelegate (nullptr) at the end stops the sequencer from
    // keeping a pointer to it after this returns.
    RecordingEditDelegate delegate;
    sequencer.setDelegate (&delegate);
    // The orange accent is what the empty-frame test's saturation check looks for.
    sequencer.setAccentColour (juce::Colours::orange);
    sequencer.setStepsPerBeat (3.0f);
    sequencer.setRandomness (0.5f);
    sequencer.setVisibleLength (8);
    sequencer.flashStep (0);
    sequencer.refresh();

    // Uses bounds in the parent's coordinates, which match the window's only while the sequencer
    // sits directly in the window. low is 5 px above the bottom edge.
    const auto centre = sequencer.getBounds().getCentre().toFloat();
    const auto low = juce::Point<float> (centre.x, (float) sequencer.getBottom() - 5.0f);
    window.press (centre);
    window.drag (low);
    window.release (low);
    window.press (low);
    window.drag (centre);
    window.release (centre);
    window.click (centre, juce::ModifierKeys::rightButtonModifier);
    window.click (low, juce::ModifierKeys::rightButtonModifier);
    // Greying out and refreshing once more covers the drawing path after the pointer work.
    sequencer.setGreyedOut (true);
    sequencer.refresh();
    sequencer.setDelegate (nullptr);
}
} // namespace

//==============================================================================
TEST (CurveSequencerBuild, TheProductsDescriptionBuildsSixteenStepsWithTheirCurves)
{
    CurveSequencerFixture f;
    ASSERT_EQ (f.sequencer->getNumSteps(), 16);
    // 0.88 is the share of each step's height given to the value area when curves are present.
    EXPECT_FLOAT_EQ (f.sequencer->getStepHeightFactor(), 0.88f);
    EXPECT_TRUE (f.sequencer->needsRefresh());
    EXPECT_EQ (f.sequencer->getName(), "SEQUENCER");

    for (int i = 0; i < 16; ++i)
    {
        const auto& step = *f.sequencer->getStep (i);
        // Indices are one-based here, so step i in the zero-based loop binds to stepValue (i + 1).
        EXPECT_EQ (&step.getValueParameter(), f.p.parameter (Index::stepValue (i + 1)));
        EXPECT_EQ (step.getCurveParameter(), f.p.parameter (Index::stepCurve (i + 1)));
        EXPECT_EQ (step.getValueHostParameter(), &f.p.hostParameter (Index::stepValue (i + 1)));
        EXPECT_EQ (step.getCurveHostParameter(), &f.p.hostParameter (Index::stepCurve (i + 1)));
        EXPECT_EQ (step.getValue(), 1.0f);     // the steps' default
        EXPECT_EQ (step.getCurveKind(), 1);
    }

    // The steps' value area and strip, below the caption and inside the margins.
    const auto& grid = f.sequencer->getGrid();
    auto& step = *f.sequencer->getStep (3);
    EXPECT_EQ (step.getY(), grid.getY());
    EXPECT_EQ (step.getHeight(), grid.getHeight());
    // The footer starts at the truncated 0.88 share of the height. For example, a 200 px step puts
    // it at y 176.
    EXPECT_EQ (step.getFooter().getY(), (int) (0.88f * (float) step.getHeight()));
    EXPECT_GT (grid.getY(), (int) f.sequencer->getCaptionHeight() - 1);
}

TEST (CurveSequencerBuild, SixteenValuesWithoutCurvesGiveTheWholeHeightToTheValues)
{
    ControlTestProcessor p;
    const auto all = CurveSequencerFixture::productList (p);

    // Values come first in the list, then curves. With 15 extras there are 16 values and no
    // curves. With 30 extras there are 16 values and 15 curves, one short of 16, so curves are
    // dropped entirely in both cases.
    for (const size_t extras : { 15u, 30u })
    {
        ContainerBuilder builder;
        const std::vector<ParameterBase*> list (all.begin(), all.begin() + (long) extras);
        auto control = builder.build (p.entry (Index::Step01Value), "Sequencer", ContainerType::curveSequencer, list, {}, {});
        auto* sequencer = dynamic_cast<CurveSequencerContainer*> (control.get());
        ASSERT_NE (sequencer, nullptr) << extras;
        EXPECT_EQ (sequencer->getNumSteps(), 16);
        EXPECT_EQ (sequencer->getStepHeightFactor(), 1.0f);
        EXPECT_EQ (sequencer->getStep (0)->getCurveParameter(), nullptr);
        EXPECT_EQ (sequencer->getStep (0)->getCurveRef(), nullptr);
    }

    ContainerBuilder builder;
    // With 14 extras there are only 15 values, so build returns null rather than a partial
    // sequencer.
    const std::vector<ParameterBase*> tooShort (all.begin(), all.begin() + 14);
    EXPECT_EQ (builder.build (p.entry (Index::Step01Value), "Sequencer", ContainerType::curveSequencer, tooShort, {}, {}), nullptr);
}

TEST (CurveSequencerBuild, WithoutCurvesTheBottomOfAStepIsStillItsValue)
{
    CurveSequencerFixture f;
    const auto list = CurveSequencerFixture::productList (f.p);
    // With 15 extras this sequencer has values only.
    CurveSequencerContainer plain (f.p.parameter (Index::Step01Value),
                                   asParameters ({ list.begin(), list.begin() + 15 }), "Sequencer");
    f.window.addAndMakeVisible (plain);
    plain.attachToState (f.p.state());
    // It takes the fixture sequencer's bounds so the fixture's strip points fall on it; hiding the
    // fixture's own sequencer lets the click reach this one.
    plain.setBounds (f.sequencer->getBounds());
    f.sequencer->setVisible (false);

    f.window.click (f.inCurveStrip (2)); // where the strip would be
    EXPECT_LT (f.stepValue (2), 0.1f);
    EXPECT_EQ (f.stepKind (2), 1);
}

TEST (CurveSequencerBuild, TooFewOrMissingValueParametersBuildAnEmptyFrame)
{
    CurveSequencerFixture f;
    const auto list = asParameters (CurveSequencerFixture::productList (f.p));
    auto withGap = list;
    // The list leaves out the first value, so index 0 is step 2 and index 6 is step 8.
    withGap[6] = nullptr; // step 8's value

    struct Row { const char* what; Parameter* first; std::vector<Parameter*> rest; };
    // Each row lacks a value somewhere, whether short, empty, without a first value, or with a
    // gap, and each must build zero steps.
    const Row rows[] = { { "ten values", f.p.parameter (Index::Step01Value), { list.begin(), list.begin() + 9 } },
                         { "nothing but the first", f.p.parameter (Index::Step01Value), {} },
                         { "no first value", nullptr, list },
                         { "a missing value", f.p.parameter (Index::Step01Value), withGap } };

    f.sequencer->setVisible (false);

    for (const auto& row : rows)
    {
        CurveSequencerContainer sequencer (row.first, row.rest, "Sequencer");
        EXPECT_EQ (sequencer.getNumSteps(), 0) << row.what;
        EXPECT_EQ (sequencer.getStep (0), nullptr) << row.what;

        // The step-less sequencer is still added, sized, attached and put through every
        // interaction, and none of it may read a step.
        f.window.addAndMakeVisible (sequencer);
        sequencer.setBounds (0, 0, 400, 200);
        sequencer.attachToState (f.p.state());
        useEverything (sequencer, f.window);

        // Only the frame: lines in the grid, and no step anywhere.
        auto image = makeCanvas (400, 200);
        {
            juce::Graphics g (image);
            sequencer.paintEntireComponent (g, false);
        }
        // Some pixels must be drawn, namely the frame, but none saturated beyond 0.2. Any step
        // drawn in the orange accent would show up here.
        EXPECT_GT (countPixels (image, [] (juce::Colour c) { return c.getAlpha() > 0; }), 0) << row.what;
        EXPECT_EQ (countPixels (image, [] (juce::Colour c) { return c.getAlpha() > 0 && c.getSaturation() > 0.2f; }), 0) << row.what;

        // Removed before the loop-scoped sequencer is destroyed, so the window never holds a dead
        // child.
        f.window.removeChildComponent (&sequencer);
    }

    // After all four rows, every step value is still the default 1.0.
    for (int step = 1; step <= 16; ++step)
        EXPECT_EQ (f.p.value (Index::stepValue (step)), 1.0f) << "nothing was written";
}

TEST (CurveSequencerBuild, AStepWithoutItsCurveParameterKeepsItsStripStill)
{
    CurveSequencerFixture f;
    auto list = asParameters (CurveSequencerFixture::productList (f.p));
    // Curves start at index 15, so 15 + 3 is step 4's curve.
    list[15 + 3] = nullptr; // step 4's curve
    CurveSequencerContainer sequencer (f.p.parameter (Index::Step01Value), list, "Sequencer");
    // One missing curve keeps 16 steps and the 0.88 split; only that step loses its curve.
    ASSERT_EQ (sequencer.getNumSteps(), 16);
    EXPECT_FLOAT_EQ (sequencer.getStepHeightFactor(), 0.88f);
    EXPECT_EQ (sequencer.getStep (3)->getCurveParameter(), nullptr);

    f.sequencer->setVisible (false);
    f.window.addAndMakeVisible (sequencer);
    sequencer.setBounds (f.sequencer->getBounds());
    sequencer.attachToState (f.p.state());
    RecordingEditDelegate delegate;
    sequencer.setDelegate (&delegate);

    // A copy-drag from step 3 passes over step 4 to step 5.
    f.p.setValue (Index::Step03Curve, 3.0f);
    sequencer.refresh();
    f.window.press (f.inCurveStrip (2));
    f.window.drag (f.inCurveStrip (3));
    f.window.drag (f.inCurveStrip (4));
    f.window.release (f.inCurveStrip (4));
    // The step without a curve stays at kind 1 while the step beyond it receives kind 3.
    EXPECT_EQ (f.stepKind (3), 1);
    EXPECT_EQ (f.stepKind (4), 3);

    // A click on the curveless step's strip leaves its kind at 1.
    f.window.click (f.inCurveStrip (3));
    EXPECT_EQ (f.stepKind (3), 1);

    // Nor does a drag from its strip hand on a kind.
    f.window.press (f.inCurveStrip (3));
    f.window.drag (f.inCurveStrip (4));
    f.window.release (f.inCurveStrip (4));
    // Step 5 still holds the kind 3 it got from the first drag, so the drag starting in the
    // curveless strip handed nothing on.
    EXPECT_EQ (f.stepKind (4), 3);

    // A right click on that strip must send no request to the delegate.
    f.window.click (f.inCurveStrip (3), juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (delegate.requests.empty());
}

TEST (CurveSequencerBuild, AStateWithoutTheStepParametersLeavesTheStepsUnbound)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor p;
    UnrelatedProcessor unrelated;
    CurveSequencerContainer sequencer (p.parameter (Index::Step01Value), asParameters (CurveSequencerFixture::productList (p)),
                                       "Sequencer");
    // The state has none of the step IDs, so each step's host parameters stay null while its
    // kernel parameters are still set.
    sequencer.attachToState (unrelated.state);
    EXPECT_EQ (sequencer.getStep (0)->getValueHostParameter(), nullptr);
    EXPECT_EQ (sequencer.getStep (0)->getCurveHostParameter(), nullptr);

    // The window is put on the desktop and made visible before the pointer work.
    RepaintCountingWindow window;
    window.setBounds (0, 0, 600, 300);
    window.addToDesktop (0);
    window.setVisible (true);
    window.addAndMakeVisible (sequencer);
    sequencer.setBounds (window.getLocalBounds());
    useEverything (sequencer, window);

    // Nothing reached either processor: the unrelated undo history is empty, and the kernel's step
    // value keeps its default.
    EXPECT_FALSE (unrelated.undo.canUndo());
    EXPECT_EQ (p.value (Index::Step01Value), 1.0f);

    // Its own parameter objects still name what a right click lists.
    RecordingEditDelegate delegate;
    sequencer.setDelegate (&delegate);
    // Even with unbound host parameters, a right click sends one request whose first item is named
    // from the step's kernel parameter.
    window.click (sequencer.getBounds().getCentre().toFloat(), juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ (delegate.requests.size(), 1u);
    EXPECT_TRUE (delegate.requests[0][0].name.startsWith ("Step"));
    sequencer.setDelegate (nullptr);
}
