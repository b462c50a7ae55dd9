/*
 * Builds the sequencer container the way the editor does and mounts it in a 700×300 desktop window
 * attached to the processor's state. The builder gets the first step's value as the described
 * entry and the list from productList as its extras. inValueArea and inCurveStrip turn a 0-based
 * step index into window points for press, drag and release gestures. The constructor ends with
 * one refresh, so the steps already show the state's values before a test reads them. The
 * destructor releases the control before any member is destroyed.
 */
#include "CurveSequencerTestSupport.h"

#include "ui/framework/ContainerBuilder.h"

using Index = TimeStretchParameterIndex;

//==============================================================================
CurveSequencerFixture::CurveSequencerFixture()
{
    ContainerBuilder builder;
    control = builder.build (p.entry (Index::Step01Value), "Sequencer", ContainerType::curveSequencer, productList (p), {}, {});
    // The builder returns a generic container, and this cast gives access to the grid and refresh.
    // The jassert stops a debug run if the type code built some other container.
    sequencer = dynamic_cast<CurveSequencerContainer*> (control.get());
    jassert (sequencer != nullptr);

    window.setBounds (0, 0, 700, 300);
    window.addToDesktop (0);
    window.setVisible (true);
    window.addAndMakeVisible (*sequencer);
    sequencer->attachToState (p.state());
    sequencer->setBounds (window.getLocalBounds());
    // This first refresh copies the attached state into the steps, so tests start from drawn
    // values rather than defaults.
    tick();
}

CurveSequencerFixture::~CurveSequencerFixture()
{
    control.reset();
}

std::vector<ParameterBase*> CurveSequencerFixture::productList (ControlTestProcessor& processor)
{
    std::vector<ParameterBase*> list;

    // Step 1's value is already the described entry, so the values start at step 2. With 16 steps
    // the list holds 15 values followed by 16 curves, 31 entries in all.
    for (int step = 2; step <= Index::numSteps; ++step)
        list.push_back (processor.entry (Index::stepValue (step)));

    for (int step = 1; step <= Index::numSteps; ++step)
        list.push_back (processor.entry (Index::stepCurve (step)));

    return list;
}

juce::Point<float> CurveSequencerFixture::inValueArea (int step, float heightShare) const
{
    auto& grid = sequencer->getGrid();
    // The grid's bounds are relative to the sequencer, so adding the sequencer's position gives
    // window coordinates.
    const auto area = grid.getBoundsInParent().toFloat() + sequencer->getPosition().toFloat();
    // For example, a 640-pixel grid showing 16 steps gives 40-pixel steps, and the centre of step
    // 3 lies at area.getX() + 140.
    const auto stepWidth = area.getWidth() / (float) grid.getVisibleLength();
    // heightShare scales the value area's bottom edge, so 0 is the grid's top and 1 is where the
    // values end.
    return { area.getX() + stepWidth * ((float) step + 0.5f), area.getY() + heightShare * grid.getValueAreaBottom() };
}

juce::Point<float> CurveSequencerFixture::inCurveStrip (int step) const
{
    auto& grid = sequencer->getGrid();
    const auto area = grid.getBoundsInParent().toFloat() + sequencer->getPosition().toFloat();
    const auto stepWidth = area.getWidth() / (float) grid.getVisibleLength();
    // The point lies halfway between the bottom of the value area and the bottom of the grid,
    // which is the strip below the values.
    return { area.getX() + stepWidth * ((float) step + 0.5f), area.getY() + 0.5f * (grid.getValueAreaBottom() + area.getHeight()) };
}
