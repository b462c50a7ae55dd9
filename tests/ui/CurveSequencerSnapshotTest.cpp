// Draws the curve sequencer in its states at the product's design size into a
// PNG in the build folder (tests/ui/snapshots) and compares it with its
// reference in tests/reference.

#include "CurveSequencerTestSupport.h"

#include "ui/controls/CurveSequencerStepFooter.h"
#include "ui/framework/ContainerBuilder.h"

using Index = TimeStretchParameterIndex;

namespace
{
/** Paints a component with its children into the sheet at a position. */
void paintAt (juce::Graphics& g, juce::Component& component, int x, int y)
{
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (x, y, component.getWidth(), component.getHeight());
    g.setOrigin (x, y);
    component.paintEntireComponent (g, false);
}

/** Gives the product's sequencer a pattern of values and kinds through its parameters. */
void setPattern (ControlTestProcessor& p)
{
    const float values[] = { 0.2f, 0.5f, 0.8f, 1.0f, 0.75f, 0.25f, 0.0f, 0.6f,
                             0.33f, 0.9f, 0.5f, 0.5f, 0.1f, 0.66f, 0.4f, 0.7f };
    const int kinds[] = { 1, 4, 0, 3, 2, 1, 4, 0, 1, 3, 0, 2, 4, 1, 3, 0 };

    for (int step = 1; step <= 16; ++step)
    {
        p.setValue (Index::stepValue (step), values[step - 1]);
        p.setValue (Index::stepCurve (step), (float) kinds[step - 1]);
    }
}
} // namespace

TEST (Snapshots, CurveSequencer)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor p;
    setPattern (p);

    juce::Image sheet (juce::Image::ARGB, 1100, 720, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (Palette::background));

    ContainerBuilder builder;
    auto makeSequencer = [&] (std::vector<ParameterBase*> list)
    {
        auto control = builder.build (p.entry (Index::Step01Value), "Sequencer", ContainerType::curveSequencer, std::move (list), {}, {});
        auto* sequencer = dynamic_cast<CurveSequencerContainer*> (control.release());
        EXPECT_NE (sequencer, nullptr);
        sequencer->attachToState (p.state());
        sequencer->setSize (520, 200);
        sequencer->refresh();
        return std::unique_ptr<CurveSequencerContainer> (sequencer);
    };

    const auto productList = CurveSequencerFixture::productList (p);

    // The product's sequencer: groups of four steps, some randomness, step 6 flashing.
    auto normal = makeSequencer (productList);
    normal->setAccentColour (juce::Colour (Palette::defaultAccent));
    normal->setStepsPerBeat (4.0f);
    normal->setRandomness (0.3f);
    normal->flashStep (5);
    normal->refresh();
    paintAt (g, *normal, 12, 12);

    // The same greyed out: no flash and no randomness bars.
    auto greyed = makeSequencer (productList);
    greyed->setAccentColour (juce::Colour (Palette::defaultAccent));
    greyed->setStepsPerBeat (4.0f);
    greyed->setRandomness (0.3f);
    greyed->setGreyedOut (true);
    greyed->flashStep (5);
    greyed->refresh();
    paintAt (g, *greyed, 556, 12);

    // Eight steps in groups of three at half the amount, in another accent.
    auto eight = makeSequencer (productList);
    eight->setAccentColour (juce::Colour (Palette::orange));
    eight->setStepsPerBeat (3.0f);
    eight->setVisibleLength (8);
    eight->setRandomness (0.0f);
    eight->getGrid().setAmount (0.5f);
    paintAt (g, *eight, 12, 236);

    // Values only (no curve strip), one step per beat ("1/4").
    const std::vector<ParameterBase*> valuesOnly (productList.begin(), productList.begin() + 15);
    auto plain = makeSequencer (valuesOnly);
    plain->setAccentColour (juce::Colour (Palette::green));
    plain->setStepsPerBeat (1.0f);
    plain->setRandomness (0.0f);
    paintAt (g, *plain, 556, 236);

    // Too few parameters: an empty frame.
    auto empty = std::make_unique<CurveSequencerContainer> (p.parameter (Index::Step01Value), std::vector<Parameter*> {}, "Sequencer");
    empty->setSize (520, 200);
    paintAt (g, *empty, 12, 460);

    // Each curve kind's footer picture, plain and greyed.
    for (int kind = 0; kind < 5; ++kind)
        for (const bool greyedOut : { false, true })
        {
            CurveSequencerStepFooter footer;
            footer.setSize (48, 28);
            footer.curveKind = kind;
            footer.greyedOut = greyedOut;
            paintAt (g, footer, 556 + kind * 100 + (greyedOut ? 50 : 0), 460);
        }

    saveSnapshot (sheet, "curveseq_controls");
    EXPECT_TRUE (matchesReference (sheet, "curveseq_controls"));
}
