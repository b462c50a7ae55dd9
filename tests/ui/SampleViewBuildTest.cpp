/*
 * Checks how a sample view container is made and first filled. The builder yields one only when
 * given all eight extra parameters, and a container with fewer stays a hidden frame that binds
 * nothing. A null extra leaves only its own role at rest. Attaching to the state pushes every
 * current value into the view, and the file chooser's pattern list matches the extensions of the
 * view's registered formats.
 */
#include "SampleViewTestSupport.h"

#include "ui/framework/ContainerBuilder.h"
#include "ui/framework/ContainerType.h"

namespace
{
// Copies the pointers into a vector of the base type, because the builder takes ParameterBase
// pointers; each element converts implicitly through the range constructor.
std::vector<ParameterBase*> entriesOf (std::vector<Parameter*> parameters)
{
    return { parameters.begin(), parameters.end() };
}
} // namespace

//==============================================================================
TEST (SampleViewBuild, TypeCode32BuildsTheSampleViewFromEightExtraParametersAndNothingFromFewer)
{
    SampleTestProcessor processor;
    ContainerBuilder builder;
    auto extras = entriesOf (processor.extras());

    auto built = builder.build (&processor.display, "Sample", ContainerType::sampleView, extras, {}, {});
    auto* sampleView = dynamic_cast<SampleViewContainer*> (built.get());
    ASSERT_NE (sampleView, nullptr);
    EXPECT_TRUE (sampleView->isComplete());
    EXPECT_TRUE (sampleView->needsRefresh()) << "the editor calls it every tick";
    EXPECT_EQ (sampleView->getParameter(), &processor.display);
    EXPECT_EQ (sampleView->getView().getMouseCursor(), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));

    // With seven extras left, the builder returns null rather than an incomplete container.
    extras.pop_back();
    EXPECT_EQ (builder.build (&processor.display, "Sample", ContainerType::sampleView, extras, {}, {}), nullptr);
}

TEST (SampleViewBuild, ContainerGivenFewerThanEightExtraParametersIsAnEmptyFrameThatBindsNothing)
{
    ScopedDesignUnits units (2.0f, 4.0f, 14.0f);
    SampleTestProcessor processor;

    for (size_t count : { 0u, 1u, 5u, 7u })
    {
        auto extras = processor.extras();
        extras.resize (count);
        SampleViewContainer container (&processor.display, extras, "Sample");
        container.attachToState (processor.state);
        container.setBounds (0, 0, 400, 200);

        EXPECT_FALSE (container.isComplete()) << count;
        EXPECT_FALSE (container.getView().isVisible()) << count;

        // Bound, 6 dB would give a row gain near 1.995; the unbound row keeps 1.0.
        processor.setValue (processor.gain, 6.0f);
        container.refresh();
        EXPECT_FLOAT_EQ (container.getView().getRow (0)->getGain(), 1.0f) << count;
        // Put back to 0 dB, since the same processor serves the next count.
        processor.setValue (processor.gain, 0.0f);

        auto image = paintComponent (container);
        // Every visible pixel must also be a bright one, so nothing but the light caption is
        // painted.
        EXPECT_EQ (countPixels (image, [] (juce::Colour c) { return c.getAlpha() > 0; }),
                   countPixels (image, [] (juce::Colour c) { return c.getAlpha() > 0 && c.getBrightness() > 0.9f; }))
            << count << ": only the caption shows";
    }
}

TEST (SampleViewBuild, AMissingExtraParameterLeavesItsRoleAtRestAndTheOthersWork)
{
    ScopedDesignUnits units (2.0f, 4.0f, 14.0f);
    SampleTestProcessor processor;
    auto extras = processor.extras();
    // Nulls are put in by role index; the checks below expect both null roles to stay at rest
    // while the start cursor still follows its parameter.
    extras[SampleViewContainer::displayGain] = nullptr;
    extras[SampleViewContainer::loopSwitch] = nullptr;

    SampleViewContainer container (&processor.display, extras, "Sample");
    container.attachToState (processor.state);

    // The 12 dB on the missing gain role is ignored and the row stays at 1.0, while 40 percent on
    // start reaches the cursor as 0.4.
    processor.setValue (processor.gain, 12.0f);
    processor.setValue (processor.start, 40.0f);
    container.refresh();

    EXPECT_FLOAT_EQ (container.getView().getRow (0)->getGain(), 1.0f);
    EXPECT_NEAR (container.getView().getControlView().getCursor (0)->position, 0.4f, 1.0e-5f);
    EXPECT_FALSE (container.getView().getControlView().loopRegionShown) << "the loop switch stays off";
}

TEST (SampleViewBuild, AttachingAppliesEveryCurrentValue)
{
    ScopedDesignUnits units (2.0f, 4.0f, 14.0f);
    SampleTestProcessor processor;
    // Every value is set before the container exists, so only attachToState can bring them into
    // the view.
    processor.setValue (processor.reverse, 1.0f);
    processor.setValue (processor.gain, -6.0f);
    processor.setValue (processor.start, 20.0f);
    processor.setValue (processor.end, 60.0f);
    processor.setValue (processor.loop, 30.0f);
    processor.setValue (processor.loopMode, 0.0f);
    processor.setValue (processor.loopSwitch, 1.0f);
    processor.setValue (processor.fade, 50.0f);

    SampleViewContainer container (&processor.display, processor.extras(), "Sample");
    container.attachToState (processor.state);
    auto& view = container.getView();

    EXPECT_TRUE (view.getRow (1)->isReversed());
    // −6 dB becomes the linear gain 10^(−6/20) ≈ 0.5012.
    EXPECT_NEAR (view.getRow (1)->getGain(), 0.5012f, 1.0e-4f);
    EXPECT_NEAR (view.getRow (0)->getRegionStart(), 0.2f, 1.0e-6f);
    EXPECT_NEAR (view.getRow (0)->getRegionEnd(), 0.6f, 1.0e-6f);
    EXPECT_NEAR (view.getControlView().getCursor (2)->position, 0.3f, 1.0e-6f);
    // Loop mode 0 with the switch on shows the loop region, and in that mode a fade of 50 percent
    // shows as 0.5.
    EXPECT_TRUE (view.getControlView().loopRegionShown);
    EXPECT_NEAR (view.getControlView().fadeAmount, 0.5f, 1.0e-6f);
}

TEST (SampleViewBuild, TheFileChooserOffersEveryExtensionOfTheRegisteredFormats)
{
    SampleTestProcessor processor;
    SampleViewContainer container (&processor.display, processor.extras(), "Sample");
    const auto patterns = juce::StringArray::fromTokens (container.getFilePatterns(), ",", {});

    EXPECT_TRUE (patterns.contains ("*.wav"));
    EXPECT_TRUE (patterns.contains ("*.aiff"));
    // A trailing comma would add an empty token to the split above.
    EXPECT_FALSE (container.getFilePatterns().endsWith (","));

    int extensions = 0;

    for (auto* format : container.getView().getFormatManager())
        extensions += format->getFileExtensions().size();

    // One pattern per extension of each format in the view's format manager, so no extension is
    // dropped.
    EXPECT_EQ (patterns.size(), extensions);

    for (const auto& pattern : patterns)
        EXPECT_TRUE (pattern.startsWith ("*.")) << pattern;
}
