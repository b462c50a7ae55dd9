/*
 * Tests the two-thumb frequency slider: the mapping between hertz and bar position, mouse
 * gestures, undo grouping, right-click requests, refresh and repaint behaviour, painted pixels,
 * and what the builder accepts. Most tests use the DoubleSliderGestures fixture, which builds the
 * control through ContainerBuilder on a ControlTestProcessor and shows it in a headless window.
 * MouseGestures sends presses through that window's peer, so the control's own hit-testing picks
 * the thumb or the range. Each test then reads the outcome back from the processor's parameters,
 * the view's positions and labels, the undo manager or the recording delegate.
 */
#include "ControlTestProcessor.h"
#include "DoubleSliderMeterTestSupport.h"

#include "ui/controls/DoubleSliderContainer.h"
#include "ui/framework/ColourHelpers.h"
#include "ui/framework/ContainerBuilder.h"

using Index = TimeStretchParameterIndex;

namespace
{
// Used both as the builder's middle zone colour and as the colour the pixel checks look for.
constexpr juce::uint32 middleColour = 0xffffa600;

/** The product's zone colours: transparent outside the thumbs, orange between them. */
std::vector<float> productColours()
{
    // The builder takes colours as floats through colourToValue, in the order left of the low
    // thumb, between the thumbs, right of the high thumb.
    return { colourToValue (0x00000000), colourToValue (middleColour), colourToValue (0x00000000) };
}

// A frequency range from 20 Hz to 20 kHz, giving the mapping that
// DoubleSlider.PositionsAreLinearInNoteNumber checks, with three decades across the bar.
ParameterRange frequencyRange()
{
    ParameterRange range;
    range.kind = RangeKind::frequency;
    range.minimum = 20.0f;
    range.maximum = 20000.0f;
    return range;
}

// Loose thresholds so that blended edge pixels of the middle zone still count: opaque, strong red,
// middling green, little blue.
bool isMiddle (juce::Colour c) { return c.getAlpha() > 200 && c.getRed() > 200 && c.getGreen() > 120 && c.getGreen() < 200 && c.getBlue() < 60; }
// Accepts only near-white, near-opaque pixels, which is how a thumb paints.
bool isWhiteHandle (juce::Colour c) { return c.getAlpha() > 200 && c.getRed() > 230 && c.getGreen() > 230 && c.getBlue() > 230; }
/** The half-line outline is antialiased to about half opacity. */
bool isOutline (juce::Colour c) { return c.getAlpha() > 90 && c.getRed() > 230 && c.getGreen() > 230 && c.getBlue() > 230; }

/** The product's "Filter" control on a real processor, without caption or margins, so that the
    bar is the whole 200-pixel-wide control and x = 100 is position 0.5. The host keeps its
    frequencies to a thousandth of the range, so the defaults 200 Hz and 4000 Hz read about
    199.5 Hz and 3999 Hz. */
class DoubleSliderGestures : public ::testing::Test
{
protected:
    // The order matters: the delegate and state are attached before the view is shown, and the
    // window must be on the desktop and visible so that mouse events reach the slider and
    // ScopedRepaintCounter counts its repaints.
    void SetUp() override
    {
        ContainerBuilder builder;
        built = builder.build (product.entry (Index::SlowDownLowFrequency), "Filter", ContainerType::doubleSlider,
                               { product.entry (Index::SlowDownHighFrequency) }, {}, productColours());
        slider = dynamic_cast<DoubleSliderContainer*> (built.get());
        ASSERT_NE (slider, nullptr);

        slider->setDelegate (&delegate);
        slider->attachToState (product.state());
        slider->hideCaption();
        slider->setMarginSwitches (false, false, false, false);
        slider->setBounds (0, 0, width, 30);
        window.addAndMakeVisible (*slider);
        window.setBounds (0, 0, width, 30);
        window.addToDesktop (0);
        window.setVisible (true);
        // The first refresh moves the thumbs to the parameters' values; the undo history is
        // cleared after it so that each test sees only the steps its own gestures make.
        slider->refresh();
        product.undoManager().clearUndoHistory();
        // Recorded after the refresh, so these are the values the host actually holds, about 199.5
        // Hz and 3999 Hz rather than exactly 200 and 4000.
        lowAtStart = low();
        highAtStart = high();
    }

    float low() { return product.value (Index::SlowDownLowFrequency); }
    float high() { return product.value (Index::SlowDownHighFrequency); }
    // Turns a bar position into a window point halfway down the 30-pixel control, for example at
    // (0.36) is (72, 15).
    juce::Point<float> at (float position) const { return { position * (float) width, 15.0f }; }
    DoubleSliderView& view() { return slider->getView(); }
    // Both thumbs share one frequency range, so the low parameter's reference serves for either
    // thumb.
    float positionOf (float hertz) { return DoubleSliderView::positionOfValue (hertz, view().getLowReference()); }
    float valueAt (float position) { return DoubleSliderView::valueOfPosition (position, view().getLowReference()); }

    /** Sets both thumbs through their parameters, as automation would, and lets the control catch up. */
    void setRange (float lowHertz, float highHertz)
    {
        product.setValue (Index::SlowDownLowFrequency, lowHertz);
        product.setValue (Index::SlowDownHighFrequency, highHertz);
        slider->refresh();
        product.undoManager().clearUndoHistory();
    }

    // With no caption or margins the bar is the whole width, so pixel x equals position times 200.
    static constexpr int width = 200;
    ScopedDesignUnits units { 330.0f, true };
    ControlTestProcessor product;
    std::unique_ptr<UIContainer> built;
    DoubleSliderContainer* slider = nullptr;
    float lowAtStart = 0.0f, highAtStart = 0.0f;
    RecordingDelegate delegate;
    HeadlessWindow window;
    // Built from window, so it is declared after it and is initialised after it.
    MouseGestures mouse { window };
};
} // namespace

//==============================================================================
TEST (DoubleSlider, PositionsAreLinearInNoteNumber)
{
    // A parameter outside any processor is enough here, because the mapping functions are static
    // and need only its range.
    Parameter parameter (0, "Band", frequencyRange(), 1000.0f);
    const ParameterRef reference (parameter);

    struct Row
    {
        // Each row is a frequency and the bar position expected for it.
        float hertz, position;
    };

    // 20 Hz to 20 kHz spans three decades: each decade is a third of the bar.
    for (const auto& row : { Row { 20.0f, 0.0f }, Row { 200.0f, 1.0f / 3.0f }, Row { 632.456f, 0.5f },
                             Row { 2000.0f, 2.0f / 3.0f }, Row { 20000.0f, 1.0f } })
    {
        // Example: 632.456 Hz is the geometric mean of 20 and 20000 (the square root of 400000),
        // so it sits at 0.5; the reverse mapping is checked to a relative 1.0e-4.
        EXPECT_NEAR (DoubleSliderView::positionOfValue (row.hertz, reference), row.position, 1.0e-4f) << row.hertz;
        EXPECT_NEAR (DoubleSliderView::valueOfPosition (row.position, reference), row.hertz, row.hertz * 1.0e-4f) << row.hertz;
    }

    // Beyond the bar the mapping carries on; the parameter's range clamps what is written.
    EXPECT_GT (DoubleSliderView::valueOfPosition (1.2f, reference), 20000.0f);
    // The view's mapping is not clamped, so a pointer dragged off the bar yields values outside 20
    // to 20000.
    EXPECT_LT (DoubleSliderView::valueOfPosition (-0.2f, reference), 20.0f);

    // A range whose minimum equals its maximum still maps its only value to position 0.
    ParameterRange empty = frequencyRange();
    empty.maximum = empty.minimum;
    Parameter flat (1, "Flat", empty, 20.0f);
    EXPECT_EQ (DoubleSliderView::positionOfValue (20.0f, ParameterRef (flat)), 0.0f);
}

TEST_F (DoubleSliderGestures, StartsWithItsThumbsAtTheParametersValues)
{
    // The host keeps values to about a thousandth of the range, so the defaults are checked
    // loosely.
    EXPECT_NEAR (lowAtStart, 200.0f, 1.0f);
    EXPECT_NEAR (highAtStart, 4000.0f, 10.0f);
    EXPECT_NEAR (view().getLowPosition(), positionOf (lowAtStart), 1.0e-5f);
    EXPECT_NEAR (view().getHighPosition(), positionOf (highAtStart), 1.0e-5f);
    // Labels use the same hertzText formatting that
    // DoubleSlider.LabelsShowFrequenciesRoundedToWholeHertz checks.
    EXPECT_EQ (view().getLowLabel().getText(), DoubleSliderView::hertzText (lowAtStart));
    EXPECT_EQ (view().getHighLabel().getText(), DoubleSliderView::hertzText (highAtStart));
    // No drag is in progress until a press arrives.
    EXPECT_EQ (view().getDragMode(), DoubleSliderView::DragMode::none);
}

TEST_F (DoubleSliderGestures, AThumbAtTheMiddleWritesAbout632Hertz)
{
    // The low thumb starts near 0.333, so a press at 0.36 is 0.027 away and takes it; ending at
    // 0.5 should write the geometric mean, about 632 Hz.
    mouse.drag ({ at (0.36f), at (0.45f), at (0.5f) }); // picks the low thumb, near 0.333

    // 0.5 percent of 632 Hz is about 3.2 Hz, which allows for the host's rounding.
    EXPECT_NEAR (low(), 632.46f, 632.46f * 0.005f); // within the host's thousandth of the range
    EXPECT_EQ (high(), highAtStart);
    // After the release the drag mode returns to none.
    EXPECT_EQ (view().getDragMode(), DoubleSliderView::DragMode::none);
}

TEST_F (DoubleSliderGestures, OnePressDragAndReleaseUndoesAsOneStep)
{
    // The high thumb starts near 0.767, since log10 (4000 / 20) / 3 is about 0.767, so a press at
    // 0.77 takes it.
    mouse.drag ({ at (0.77f), at (0.85f), at (0.9f) }); // the high thumb, dragged in steps

    EXPECT_NEAR (high(), valueAt (0.9f), 30.0f);
    ASSERT_TRUE (product.undoManager().canUndo());
    product.undoManager().undo();
    EXPECT_EQ (high(), highAtStart);
    EXPECT_FALSE (product.undoManager().canUndo());

    // Two gestures are two steps.
    mouse.drag ({ at (0.34f), at (0.2f) });
    // The first gesture took the low thumb to 0.2, roughly 80 Hz, so it is below 150 Hz; undo then
    // reverses the last gesture first.
    mouse.drag ({ at (0.77f), at (0.6f) });
    product.undoManager().undo();
    EXPECT_EQ (high(), highAtStart);
    EXPECT_LT (low(), 150.0f);
    product.undoManager().undo();
    EXPECT_EQ (low(), lowAtStart);
}

TEST_F (DoubleSliderGestures, APressWellBetweenTheThumbsMovesTheWholeRange)
{
    const auto lowPosition = view().getLowPosition();
    const auto highPosition = view().getHighPosition();

    // 0.55 lies between the thumbs and more than 0.05 from both, so the press moves the range; the
    // pointer's net move of -0.1 shifts both thumbs by -0.1.
    mouse.drag ({ at (0.55f), at (0.5f), at (0.45f) });
    slider->refresh();

    EXPECT_NEAR (view().getLowPosition(), lowPosition - 0.1f, 1.0e-3f);
    EXPECT_NEAR (view().getHighPosition(), highPosition - 0.1f, 1.0e-3f);
    EXPECT_NEAR (low(), valueAt (lowPosition - 0.1f), 1.0f);
    EXPECT_NEAR (high(), valueAt (highPosition - 0.1f), 10.0f);

    // Both parameters come back in one step.
    product.undoManager().undo();
    EXPECT_EQ (low(), lowAtStart);
    EXPECT_EQ (high(), highAtStart);
    EXPECT_FALSE (product.undoManager().canUndo());
}

TEST_F (DoubleSliderGestures, DraggingTheRangeAgainstAnEndStopsEachThumbOnItsOwn)
{
    const auto lowPosition = view().getLowPosition();

    // Example: the high thumb at 0.767 plus 0.3 would be 1.067, so it stops at 1 while the low
    // thumb goes on from 0.333 to about 0.633.
    mouse.drag ({ at (0.55f), at (0.75f), at (0.85f) }); // 0.3 to the right: the high thumb stops at 1

    EXPECT_NEAR (view().getHighPosition(), 1.0f, 1.0e-6f);
    EXPECT_NEAR (view().getLowPosition(), lowPosition + 0.3f, 1.0e-3f);
    EXPECT_NEAR (high(), 20000.0f, 1.0f);

    // The press at 0.8 lies between the thumbs and far from both, so it drags the range; both
    // thumbs stop at position 0 and both parameters end at 20 Hz.
    mouse.drag ({ at (0.8f), at (-0.5f) }); // far to the left: both stop at 0, the range is gone
    EXPECT_NEAR (low(), 20.0f, 0.01f);
    EXPECT_NEAR (high(), 20.0f, 0.01f);
}

TEST_F (DoubleSliderGestures, APressCloseToOneThumbTakesThatThumbEvenBetweenThem)
{
    // Between the thumbs but within 0.05 of the low one: the low thumb alone.
    mouse.drag ({ at (0.37f), at (0.4f) });
    EXPECT_EQ (high(), highAtStart);
    EXPECT_NEAR (low(), valueAt (0.4f), 1.0f);
}

TEST_F (DoubleSliderGestures, ThumbsOnTopOfEachOtherGiveThePressToTheHighOne)
{
    // Both thumbs at 1000 Hz share position log10 (50) / 3, about 0.566.
    setRange (1000.0f, 1000.0f);
    const auto shared = view().getLowPosition();
    ASSERT_EQ (view().getHighPosition(), shared);
    const auto lowBefore = low();

    // Dragging to about 0.666 gives the high thumb roughly 2000 Hz, which clears the 1500 Hz
    // check, and leaves the low one unchanged.
    mouse.drag ({ at (shared), at (shared + 0.1f) });

    EXPECT_EQ (low(), lowBefore);
    EXPECT_GT (high(), 1000.0f * 1.5f);
}

TEST_F (DoubleSliderGestures, TheLowThumbMayPassTheHighOneAndTheMiddlePartVanishes)
{
    // The low thumb is pressed near 0.333 and dragged past the high thumb at about 0.767; the
    // parameters may cross, and the middle zone then has no pixels.
    mouse.drag ({ at (0.34f), at (0.6f), at (0.9f) });
    slider->refresh();

    EXPECT_GT (low(), high());
    EXPECT_EQ (countPixels (paintComponent (view()), isMiddle), 0);
}

TEST_F (DoubleSliderGestures, AThumbDraggedPastAnEndStaysOnTheBar)
{
    // The parameter stops at its maximum; the thumb must not leave the bar with the pointer.
    mouse.drag ({ at (0.77f), at (1.0f), at (1.3f) });
    slider->refresh();

    EXPECT_NEAR (high(), 20000.0f, 1.0f);
    EXPECT_EQ (view().getHighPosition(), 1.0f);
    // Pixel 198 is checked because the thumb is drawn inside the right edge at position 1.
    EXPECT_TRUE (isWhiteHandle (paintComponent (view()).getPixelAt (width - 2, 15))); // the thumb at the right edge

    mouse.drag ({ at (0.34f), at (-0.4f) });
    EXPECT_EQ (view().getLowPosition(), 0.0f);
    EXPECT_NEAR (low(), 20.0f, 0.01f);
}

TEST_F (DoubleSliderGestures, ARightClickRequestsBothParametersAndWritesNothing)
{
    // A right-click produces a single request that carries both parameters, low first, and changes
    // no value or undo history.
    mouse.click (at (0.5f), juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));

    ASSERT_EQ (delegate.requests.size(), 1u);
    ASSERT_EQ (delegate.requests[0].size(), 2u);
    EXPECT_EQ (delegate.requests[0][0].name, "SLOW DOWN LOW FREQUENCY");
    EXPECT_EQ (delegate.requests[0][0].parameter, product.parameter (Index::SlowDownLowFrequency));
    EXPECT_EQ (delegate.requests[0][1].name, "SLOW DOWN HIGH FREQUENCY");
    EXPECT_EQ (delegate.requests[0][1].parameter, product.parameter (Index::SlowDownHighFrequency));
    EXPECT_EQ (low(), lowAtStart);
    EXPECT_EQ (high(), highAtStart);
    EXPECT_FALSE (product.undoManager().canUndo());

    // A left click adds no request.
    mouse.click (at (0.5f));
    EXPECT_EQ (delegate.requests.size(), 1u);

    // With the delegate removed, a right-click records nothing.
    slider->setDelegate (nullptr);
    mouse.click (at (0.5f), juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (delegate.requests.size(), 1u);
}

TEST (DoubleSlider, ARightClickOnTheCaptionOrMarginAsksOnce)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor product;
    ContainerBuilder builder;
    RecordingDelegate delegate;
    // Unlike the fixture, this control keeps its caption and margins, so a 60-pixel height leaves
    // room for both areas.
    auto slider = builder.build (product.entry (Index::SlowDownLowFrequency), "Filter", ContainerType::doubleSlider,
                                 { product.entry (Index::SlowDownHighFrequency) }, {}, productColours());
    slider->setDelegate (&delegate);
    slider->attachToState (product.state());
    slider->setBounds (0, 0, 200, 60);

    HeadlessWindow window;
    window.addAndMakeVisible (*slider);
    window.setBounds (0, 0, 200, 60);
    window.addToDesktop (0);
    window.setVisible (true);
    MouseGestures mouse (window);
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);

    // Clicks outside the bar reach the container itself, and each is expected to make exactly one
    // request naming both parameters.
    mouse.click ({ 100.0f, 5.0f }, right);  // the caption
    mouse.click ({ 100.0f, 58.0f }, right); // the bottom margin: the container's own area
    ASSERT_EQ (delegate.requests.size(), 2u);
    EXPECT_EQ (delegate.requests[1].size(), 2u);
}

TEST (DoubleSlider, LabelsShowFrequenciesRoundedToWholeHertz)
{
    struct Row
    {
        float hertz;
        const char* text;
    };

    // Rounding is to the nearest whole hertz with .5 going up, so 440.5 Hz reads 441 Hz and 19.6
    // Hz reads 20 Hz.
    for (const auto& row : { Row { 440.4f, "440 Hz" }, Row { 440.5f, "441 Hz" }, Row { 19.6f, "20 Hz" }, Row { 20000.0f, "20000 Hz" } })
        EXPECT_EQ (DoubleSliderView::hertzText (row.hertz), row.text) << row.hertz;
}

TEST_F (DoubleSliderGestures, LabelsFollowTheParametersAtTheNextRefresh)
{
    product.setValue (Index::SlowDownLowFrequency, 440.0f);
    product.setValue (Index::SlowDownHighFrequency, 20000.0f);
    // Setting a parameter alone leaves the label as it was; only refresh updates it.
    EXPECT_EQ (view().getLowLabel().getText(), DoubleSliderView::hertzText (lowAtStart)); // not before

    slider->refresh();
    EXPECT_EQ (view().getLowLabel().getText(), DoubleSliderView::hertzText (low()));
    EXPECT_NEAR (low(), 440.0f, 3.0f);
    EXPECT_EQ (view().getHighLabel().getText(), "20000 Hz");
}

TEST_F (DoubleSliderGestures, AutomationMovesAThumbAtTheNextRefreshAndIdleRefreshesRepaintNothing)
{
    // The counter intercepts invalidations from here on, so nothing is actually repainted during
    // this test.
    ScopedRepaintCounter repaints (*slider);

    slider->refresh();
    EXPECT_EQ (repaints.getCount(), 0);

    // A change to a parameter the slider does not show must not lead to a repaint.
    product.setValue (Index::SlowDownDryWet, 20.0f); // a parameter the control does not show
    slider->refresh();
    EXPECT_EQ (repaints.getCount(), 0);

    product.setValue (Index::SlowDownLowFrequency, 2000.0f);
    EXPECT_EQ (repaints.getCount(), 0); // stored only
    // The stored position already reads 2/3 for 2000 Hz, yet no repaint has been asked for until
    // refresh runs.
    EXPECT_NEAR (view().getLowPosition(), 2.0f / 3.0f, 1.0e-3f);

    slider->refresh();
    EXPECT_GT (repaints.getCount(), 0);

    // Refreshes with nothing changed must not ask for a repaint.
    repaints.reset();
    slider->refresh();
    slider->refresh();
    EXPECT_EQ (repaints.getCount(), 0);
}

TEST_F (DoubleSliderGestures, DrawsTheThreePartsAndThumbsAndGreysTheMiddle)
{
    const auto image = paintComponent (view());
    // Thumb pixels come from position times width, for example 0.333 becomes x = 67.
    const auto xl = (int) std::round (view().getLowPosition() * width);
    const auto xh = (int) std::round (view().getHighPosition() * width);

    EXPECT_TRUE (coloursNear (image.getPixelAt ((xl + xh) / 2, 15), juce::Colour (middleColour)));
    EXPECT_EQ (image.getPixelAt (xl / 2, 15).getAlpha(), 0);         // left of the low thumb
    EXPECT_EQ (image.getPixelAt ((xh + width) / 2, 15).getAlpha(), 0); // right of the high thumb
    EXPECT_TRUE (isWhiteHandle (image.getPixelAt (xl, 15)));
    EXPECT_TRUE (isWhiteHandle (image.getPixelAt (xh, 15)));
    // Row 2 of 30 is above the thumb, which starts at 15 percent of the height, about row 4.5.
    EXPECT_FALSE (isWhiteHandle (image.getPixelAt (xl, 2))); // thumbs span 0.15 to 0.85 of the height
    // The outline is drawn at the top row and is present even where the zone is transparent.
    EXPECT_TRUE (isOutline (image.getPixelAt (xl / 2, 0))); // the outline

    slider->setGreyedOut (true);
    const auto greyed = paintComponent (view());
    // When greyed out the middle zone is drawn at alpha 76, about 30 percent opacity, while the
    // thumbs stay white.
    EXPECT_TRUE (coloursNear (greyed.getPixelAt ((xl + xh) / 2, 15), juce::Colour (middleColour).withAlpha ((juce::uint8) 76)));
    EXPECT_TRUE (isWhiteHandle (greyed.getPixelAt (xl, 15)));

    slider->setGreyedOut (false);
    EXPECT_TRUE (coloursNear (paintComponent (view()).getPixelAt ((xl + xh) / 2, 15), juce::Colour (middleColour)));
}

TEST (DoubleSlider, WithoutItsHostParametersItDrawsAnEmptyFrameAndWritesNothing)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor product;
    Parameter missingLow (5, "NoSuchLowFrequency", frequencyRange(), 200.0f);
    Parameter missingHigh (6, "NoSuchHighFrequency", frequencyRange(), 4000.0f);

    // Neither parameter in the state, and only one of the two.
    for (auto* lowParameter : { &missingLow, product.parameter (Index::SlowDownLowFrequency) })
    {
        // Built directly with juce colours instead of through the builder, so the missing
        // parameters can be passed.
        DoubleSliderContainer slider (*lowParameter, missingHigh, "Filter",
                                      { juce::Colours::transparentBlack, juce::Colour (middleColour), juce::Colours::transparentBlack });
        slider.attachToState (product.state());
        slider.hideCaption();
        slider.setMarginSwitches (false, false, false, false);
        slider.setBounds (0, 0, 200, 30);
        slider.refresh();
        EXPECT_FALSE (slider.getView().isBound());

        const auto image = paintComponent (slider.getView());
        EXPECT_EQ (countPixels (image, isMiddle), 0);
        EXPECT_TRUE (isOutline (image.getPixelAt (100, 0)));
        EXPECT_EQ (image.getPixelAt (100, 15).getAlpha(), 0); // no thumb, no label

        HeadlessWindow window;
        window.addAndMakeVisible (slider);
        window.setBounds (0, 0, 200, 30);
        window.addToDesktop (0);
        window.setVisible (true);
        product.undoManager().clearUndoHistory();
        const auto lowBefore = product.value (Index::SlowDownLowFrequency);
        // The drag runs from x = 60 to x = 150 over an unbound view; neither the low value nor the
        // undo history may change.
        MouseGestures (window).drag ({ { 60.0f, 15.0f }, { 150.0f, 15.0f } });

        EXPECT_EQ (product.value (Index::SlowDownLowFrequency), lowBefore);
        EXPECT_FALSE (product.undoManager().canUndo());
        // Detaches the slider from the window before the loop body ends.
        window.removeChildComponent (&slider);
    }
}

TEST (DoubleSlider, TheBuilderMakesItFromTwoHostParametersAndThreeColours)
{
    ControlTestProcessor product;
    ContainerBuilder builder;

    auto built = builder.build (product.entry (Index::SlowDownLowFrequency), "Filter", ContainerType::doubleSlider,
                                { product.entry (Index::SlowDownHighFrequency) }, {}, productColours());
    auto* slider = dynamic_cast<DoubleSliderContainer*> (built.get());
    ASSERT_NE (slider, nullptr);
    // A fresh control reports needing a refresh, and its name is the label in capitals.
    EXPECT_TRUE (slider->needsRefresh());
    EXPECT_EQ (slider->getName(), "FILTER");
    EXPECT_EQ (slider->getParameter(), product.entry (Index::SlowDownLowFrequency));
    EXPECT_EQ (&slider->getView().getHighParameter(), product.parameter (Index::SlowDownHighFrequency));
    EXPECT_EQ (slider->getView().getParentComponent(), slider);

    // Fewer than three colours, or a display-only entry on either side, build nothing.
    EXPECT_EQ (builder.build (product.entry (Index::SlowDownLowFrequency), "Filter", ContainerType::doubleSlider,
                              { product.entry (Index::SlowDownHighFrequency) }, {}, { 0.0f, 0.0f }),
               nullptr);
    // A display-only entry such as the progress bar cannot be a thumb on either side, so the
    // builder returns null, just as it does when given fewer than three colours.
    EXPECT_EQ (builder.build (product.entry (Index::SlowDownLowFrequency), "Filter", ContainerType::doubleSlider,
                              { product.entry (Index::SlowDownProgressBar) }, {}, productColours()),
               nullptr);
    EXPECT_EQ (builder.build (product.entry (Index::SlowDownProgressBar), "Filter", ContainerType::doubleSlider,
                              { product.entry (Index::SlowDownHighFrequency) }, {}, productColours()),
               nullptr);
}
