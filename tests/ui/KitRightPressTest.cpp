// A right press on any of the kit's controls asks once to edit its parameters, wherever it lands
// (on the control's own area or on a part inside it), and moves no value; a left press asks
// nothing. Every kit control answers it through the one shared edit request.

#include "DrawnViewsTestSupport.h"

#include "ui/framework/ColourHelpers.h"
#include "ui/framework/ContainerType.h"

#include <map>

namespace
{
// Counts edit requests instead of opening an editor, so a test can check that a press asked
// exactly once; the entries passed in are ignored.
struct CountingEditDelegate final : public UIContainerDelegate
{
    void editRequested (std::vector<ControlEditorEntry>) override { ++requests; }
    int requests = 0;
};

// One kit control under test: the identifier of its described parameter, its type code, and the
// identifiers of its extra parameters in the order the builder receives them.
struct KitControl
{
    const char* identifier;
    int typeCode;
    std::vector<const char*> extras;
    bool ownAreaTakesClicks = true; ///< false: only its parts take clicks, not its caption (the step sequencer)
};

/** A control built and bound as the editor does it: its delegate first, then the state. */
std::unique_ptr<UIContainer> buildAsTheEditorDoes (KitViewsProcessor& kit, const KitControl& c, UIContainerDelegate& delegate)
{
    // Extra identifiers are turned into entries in the listed order before building.
    std::vector<ParameterBase*> extras;

    for (auto* id : c.extras)
        extras.push_back (kit.entry (id));

    // Builds with no further descriptions and no colours; the builder may return null, which the
    // caller asserts against.
    auto control = ContainerBuilder().build (kit.entry (c.identifier), "Control", c.typeCode, extras, {}, {});

    if (control != nullptr)
    {
        // The delegate is set before the control binds to the state, matching the editor's order,
        // so the control already has its delegate when it attaches.
        control->setDelegate (&delegate);
        control->attachToState (kit.state());
    }

    return control;
}

/** Every host parameter's value, by identifier. */
std::map<juce::String, float> valuesOf (juce::AudioProcessorValueTreeState& state)
{
    std::map<juce::String, float> values;

    // Only ranged parameters are read, using their normalised value, so two snapshots can be
    // compared with plain map equality.
    for (auto* p : state.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            values[ranged->getParameterID()] = ranged->getValue();

    return values;
}

/** Right presses dragged across a control move no value and leave no undo step; a right click on
    its caption (its own area, unless only its parts take clicks), on a margin and in its middle
    asks once, and a left click asks nothing. */
void expectOneRequestPerRightPress (UIContainer& control, juce::AudioProcessorValueTreeState& state, juce::UndoManager& undo,
                                    CountingEditDelegate& requests, bool ownAreaTakesClicks, const juce::String& name)
{
    // The press points below assume this 300 by 200 window: y 4 lies in the caption strip, x 1
    // lies on the left margin and (150, 110) lies in the middle.
    PadWindow window (control, 300, 200);
    control.refresh();

    // History is cleared and values are captured first, so any value change or undo step seen
    // afterwards can only come from the right drags.
    undo.clearUndoHistory();
    state.copyState();
    const auto before = valuesOf (state);

    // Each point is pressed with the right button and dragged 80 right and 60 up, for example from
    // (150, 110) to (230, 50), then released there.
    for (const auto at : { juce::Point<float> (150.0f, 4.0f), juce::Point<float> (150.0f, 110.0f), juce::Point<float> (60.0f, 160.0f) })
    {
        window.press (at, juce::ModifierKeys::rightButtonModifier);
        window.drag (at + juce::Point<float> (80.0f, -60.0f), juce::ModifierKeys::rightButtonModifier);
        window.release (at + juce::Point<float> (80.0f, -60.0f));
    }

    EXPECT_EQ (valuesOf (state), before) << name;
    EXPECT_FALSE (undo.canUndo()) << name;

    for (const auto at : { juce::Point<float> (150.0f, 4.0f), juce::Point<float> (1.0f, 100.0f), juce::Point<float> (150.0f, 110.0f) })
    {
        // Only the first point has y below 10, so only it can land on the caption; for a control
        // whose own area takes no clicks, that point expects 0 requests and every other point
        // expects 1.
        const auto ownArea = at.y < 10.0f; // the caption
        requests.requests = 0;
        window.rightClick (at);
        EXPECT_EQ (requests.requests, ownArea && ! ownAreaTakesClicks ? 0 : 1) << name << " at " << at.toString();

        requests.requests = 0;
        window.click (at);
        EXPECT_EQ (requests.requests, 0) << name << ": a left press asks nothing";
        // The pointer is moved to the window's far corner before the next point is tried.
        window.move ({ 299.0f, 199.0f });
    }
}
} // namespace

TEST (KitRightPress, AsksOnceWhereverItLandsAndMovesNothing)
{
    using namespace GalleryKit3;
    ScopedDesignUnits units (330.0f, true);
    KitViewsProcessor kit;

    // One row per kit control; the step sequencer is the only row with ownAreaTakesClicks set to
    // false, so only its caption click expects no request.
    const KitControl controls[] = {
        { "Kit1Attack", ContainerType::adsr, { "Kit1Decay", "Kit1Sustain", "Kit1Release", "Kit1Velocity" } },
        { "LowPassFrequency", ContainerType::doubleFilter,
          { "LowPassRes", "LowPassOnOff", "HighPassFrequency", "HighPassRes", "HighPassOnOff" } },
        { "PhaserDepth", ContainerType::phaserView, { "PhaserFrequency" } },
        { "CompressorCurve", ContainerType::compressorView, { "CompressorThreshold", "CompressorRatio" } },
        { "DoubleCompressorLevel", ContainerType::doubleCompressorView, {} },
        { "MultibandMeters", ContainerType::multibandCompressor,
          { "LowBandLower", "LowBandUpper", "MidBandLower", "MidBandUpper", "HighBandLower", "HighBandUpper" } },
        { "CurveBend", ContainerType::simpleCurve, { "CurvePoints", "CurveForm" } },
        { tableShaperDrive, ContainerType::tableWaveshaperView, { tableShaperBias, tableShaperSymmetry } },
        { wavetablePosition, ContainerType::wavetableView, { wavetableWarp } },
        { shaperAmount, ContainerType::waveshaperView, { shaperLevel, shaperShift } },
        { granularCloud, ContainerType::pelluxaView, {} },
        { morvaneFigure, ContainerType::morvaneView, {} },
        { "Kit1Step01", ContainerType::stepSequencer,
          { "Kit1Step02", "Kit1Step03", "Kit1Step04", "Kit1Step05", "Kit1Step06", "Kit1Step07", "Kit1Step08", "Kit1Step09",
            "Kit1Step10", "Kit1Step11", "Kit1Step12", "Kit1Step13", "Kit1Step14", "Kit1Step15", "Kit1Step16" },
          false },
        { "Kit1Flags", ContainerType::bitFlagsGroup, {} },
        { "Kit1GroupA", ContainerType::onOffGroup, { "Kit1GroupB", "Kit1GroupC" } },
    };

    for (const auto& c : controls)
    {
        // A fresh counter for each control, so a request from one control cannot count toward the
        // next.
        CountingEditDelegate requests;
        auto control = buildAsTheEditorDoes (kit, c, requests);
        ASSERT_NE (control, nullptr) << c.identifier;
        expectOneRequestPerRightPress (*control, kit.state(), kit.processor.getUndoManager(), requests, c.ownAreaTakesClicks, c.identifier);
    }
}

TEST (KitRightPress, TheProductsSlidersSwitchesDoubleSliderAndPadsAskOnceAndMoveNothing)
{
    using ProductIndex = TimeStretchParameterIndex;
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor product;

    struct ProductControl
    {
        int index;
        int typeCode;
        std::vector<int> extras;
        std::vector<float> colours = {};
    };

    // Only the double slider row passes colours, as three values made by colourToValue; the other
    // rows pass none.
    const ProductControl controls[] = {
        { ProductIndex::SlowDownDryWet, ContainerType::slider, {} },
        { ProductIndex::SlowDownFadeSize, ContainerType::knob, {} },
        { ProductIndex::SlowDownQuantize, ContainerType::onOff, {} },
        { ProductIndex::SlowDownLowFrequency, ContainerType::doubleSlider, { ProductIndex::SlowDownHighFrequency },
          { colourToValue (0x00000000), colourToValue (0xffffa600), colourToValue (0x00000000) } },
        { ProductIndex::TriggerCurve, ContainerType::xyControl, { ProductIndex::TriggerDuration } },
        { ProductIndex::TriggerCurve, ContainerType::timeStopXYControl, { ProductIndex::TriggerDuration, ProductIndex::TriggerOnOff } },
        { ProductIndex::TriggerCurve, ContainerType::xyMidi, { ProductIndex::TriggerDuration, ProductIndex::TriggerHold } },
        { ProductIndex::TriggerCurve, ContainerType::filter, { ProductIndex::TriggerDuration } },
    };

    for (const auto& c : controls)
    {
        std::vector<ParameterBase*> extras;

        for (const auto index : c.extras)
            extras.push_back (product.entry (index));

        CountingEditDelegate requests;
        // Built and bound directly because these rows use integer indices and colours, but in the
        // same order as buildAsTheEditorDoes: delegate first, then state.
        auto control = ContainerBuilder().build (product.entry (c.index), "Control", c.typeCode, extras, {}, c.colours);
        ASSERT_NE (control, nullptr) << c.typeCode;
        control->setDelegate (&requests);
        control->attachToState (product.state());

        // ownAreaTakesClicks is true for every product control, so all three right clicks expect
        // exactly one request.
        expectOneRequestPerRightPress (*control, product.state(), product.undoManager(), requests, true, "type " + juce::String (c.typeCode));
    }
}
