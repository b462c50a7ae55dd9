// The ADSR control on the kit gallery's envelope parameters: the envelope's points, the
// columns and the velocity column, the shape following the sliders, right-click edit
// requests by column, greying, a pixel probe, and descriptions too short to build.

#include "Kit1TestSupport.h"
#include "ParameterSetProcessor.h"
#include "SliderSwitchTestSupport.h"

#include "ui/controls/ADSRContainer.h"

namespace
{
// Extras passed to the builder after the attack: decay, sustain and release, then velocity, which
// becomes the fifth slider.
const std::vector<std::string> envelopeExtras { "Kit1Decay", "Kit1Sustain", "Kit1Release", "Kit1Velocity" };

// Collects the start and line-to points of a path in order. Curve and close elements are skipped,
// so only the envelope's straight corners are compared.
std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    juce::Path::Iterator it (path);

    while (it.next())
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.push_back ({ it.x1, it.y1 });

    return points;
}

// Builds the gallery's attack control with the four extras, shows it at 500 by 200 and records its
// edit requests. Members are constructed before the body runs, so f, units and requests already
// exist when the control is built.
struct EnvelopeFixture
{
    EnvelopeFixture()
    {
        control = f.build<ADSRContainer> ("Kit1Attack", "Amp", ContainerType::adsr, envelopeExtras);
        shown = std::make_unique<ShownControl> (*control, 500, 200);
        control->setDelegate (&requests);
    }

    Kit1Fixture f;
    ScopedDesignUnits units { 330.0f, true };
    std::unique_ptr<ADSRContainer> control;
    std::unique_ptr<ShownControl> shown;
    RecordingEditDelegate requests;
};
} // namespace

//==============================================================================
TEST (ADSRControl, TheEnvelopeRunsThroughItsFourQuarterWidthStages)
{
    struct Case
    {
        float a, d, s, r;
        std::vector<juce::Point<float>> points;
    };

    // On a 400 by 100 path, attack and decay each take their value times a quarter width (100).
    // The sustain plateau takes a fixed 100, and release takes its value times the width left
    // after the plateau. Sustain s is drawn at y = 100 (1 - s). Trace of the second case: A 0 puts
    // the peak at x 0, D 0.5 reaches x 50, the plateau runs to 150, and release 0.5 of the
    // remaining 250 ends at 275.
    const Case cases[] {
        { 0.5f, 0.5f, 0.5f, 0.5f, { { 0, 100 }, { 50, 0 }, { 100, 50 }, { 200, 50 }, { 300, 100 } } },
        { 0.0f, 0.5f, 0.5f, 0.5f, { { 0, 100 }, { 0, 0 }, { 50, 50 }, { 150, 50 }, { 275, 100 } } },
        { 0.5f, 0.5f, 1.0f, 0.0f, { { 0, 100 }, { 50, 0 }, { 100, 0 }, { 200, 0 }, { 200, 100 } } },
        { 1.0f, 1.0f, 0.0f, 1.0f, { { 0, 100 }, { 100, 0 }, { 200, 100 }, { 300, 100 }, { 400, 100 } } },
    };

    for (const auto& c : cases)
    {
        const auto points = pointsOf (ADSRShape::makePath (400.0f, 100.0f, c.a, c.d, c.s, c.r));
        ASSERT_EQ (points.size(), c.points.size());

        for (size_t i = 0; i < points.size(); ++i)
        {
            EXPECT_NEAR (points[i].x, c.points[i].x, 1.0e-3f) << "point " << i << " of A " << c.a << " D " << c.d;
            EXPECT_NEAR (points[i].y, c.points[i].y, 1.0e-3f) << "point " << i << " of A " << c.a << " D " << c.d;
        }
    }
}

TEST (ADSRControl, PlacesOneSliderPerParameterWithTheShapeOverTheFirstFour)
{
    EnvelopeFixture e;
    auto& c = *e.control;
    // Five sliders: the four shaped stages carry no caption, and velocity keeps its own.
    ASSERT_EQ (c.getNumSliders(), 5);

    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE (c.getSlider (i).isCaptionShown());

    EXPECT_EQ (c.getSlider (4).getName(), "VELOCITY");
    EXPECT_TRUE (c.getSlider (4).isCaptionShown());

    const auto m = getUnitMargin();
    // With margin m, the usable width w = 500 - 2m is cut into fifths. Slider 1 starts at w/5 + m,
    // and velocity starts at 4w/5 + m plus 0.075 of a fifth of 500, which is 7.5 pixels. The shape
    // covers the first four fifths.
    const auto w = 500.0f - 2.0f * m;
    EXPECT_EQ (c.getSlider (1).getX(), (int) (w / 5.0f + m));
    EXPECT_EQ (c.getSlider (4).getX(), (int) (4.0f * w / 5.0f + m + 0.075f * 500.0f / 5.0f));
    EXPECT_EQ (c.getShape().getX(), (int) m);
    EXPECT_EQ (c.getShape().getWidth(), (int) (w * 4.0f / 5.0f));
    EXPECT_GT (c.getShape().getY(), c.getCaptionHeight());
    bool self = true, children = true;
    // The shape takes no clicks, so a right-click over it reaches the container's column lookup.
    c.getShape().getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
}

TEST (ADSRControl, TheShapeFollowsTheSlidersPositions)
{
    EnvelopeFixture e;
    auto& shape = e.control->getShape();
    // The shape holds normalised slider positions, which are the fixture's values over their
    // ranges.
    EXPECT_FLOAT_EQ (shape.attack, 0.1f);   // 200 of 2000 ms
    EXPECT_FLOAT_EQ (shape.decay, 0.25f);   // 500 of 2000 ms
    EXPECT_FLOAT_EQ (shape.sustain, 0.6f);  // 60 %
    EXPECT_FLOAT_EQ (shape.release, 0.5f);  // 1000 of 2000 ms

    e.f.setValue ("Kit1Sustain", 100.0f);
    // The shape reads the sliders only when refreshed, so the new sustain shows only after this
    // call.
    e.control->refresh(); // the editor's next tick
    EXPECT_FLOAT_EQ (shape.sustain, 1.0f);
}

TEST (ADSRControl, OpensWithTheShapeOfTheValuesTheSlidersAlreadyHeld)
{
    // A slider starts at 0 and its attachment sets no value equal to that: a sustain of 0 dB on
    // -60..0 dB must still draw its plateau on the top edge though no slider after the decay's
    // moves when it is attached.
    ParameterSetProcessor processor ({ { "Attack", 0.0f, 2000.0f, RangeKind::milliseconds, 0.0f },
                                       { "Decay", 0.0f, 2000.0f, RangeKind::milliseconds, 500.0f },
                                       { "Sustain", -60.0f, 0.0f, RangeKind::decibels, 0.0f },
                                       { "Release", 0.0f, 2000.0f, RangeKind::milliseconds, 0.0f } });
    ADSRContainer control (processor.parameter ("Attack"),
                           { processor.parameter ("Decay"), processor.parameter ("Sustain"), processor.parameter ("Release") },
                           "Amp");
    control.attachToState (processor.state);

    const auto& shape = control.getShape();
    // Decay 500 of 2000 ms gives 0.25. Sustain 0 dB, the top of -60..0, gives 1. Attack and
    // release at their minimum give 0.
    EXPECT_FLOAT_EQ (shape.attack, 0.0f);
    EXPECT_FLOAT_EQ (shape.decay, 0.25f);
    EXPECT_FLOAT_EQ (shape.sustain, 1.0f);
    EXPECT_FLOAT_EQ (shape.release, 0.0f);
}

TEST (ADSRControl, ARightClickEditsTheParameterOfItsColumnUnderItsIdentifier)
{
    EnvelopeFixture e;

    struct Case { float x; const char* identifier; };

    // Columns follow the slider fifths. x 1 lies in the attack column, 150 in the decay column,
    // and 450 and 499 in velocity. Each right-click must yield one request with one entry, named
    // by the parameter's identifier.
    for (const auto c : { Case { 1.0f, "Kit1Attack" }, Case { 150.0f, "Kit1Decay" }, Case { 450.0f, "Kit1Velocity" },
                          Case { 499.0f, "Kit1Velocity" } })
    {
        e.requests.requests.clear();
        e.shown->window.click ({ c.x, 150.0f }, juce::ModifierKeys::rightButtonModifier);
        ASSERT_EQ (e.requests.requests.size(), 1u) << "x " << c.x;
        ASSERT_EQ (e.requests.requests[0].size(), 1u);
        EXPECT_EQ (e.requests.requests[0][0].name, c.identifier);
        EXPECT_EQ (e.requests.requests[0][0].parameter, e.f.parameter (c.identifier));
    }

    // The lookup is half-open: x 500, the right edge, is in no column and gives -1, while 499.9 is
    // still column 4.
    EXPECT_EQ (e.control->columnAt (500.0f), -1);
    EXPECT_EQ (e.control->columnAt (499.9f), 4);
}

TEST (ADSRControl, GreyingTheControlGreysOnlyItsCaption)
{
    EnvelopeFixture e;
    // Only the container is greyed; the loop checks that no slider took the state on.
    e.control->setGreyedOut (true);
    EXPECT_TRUE (e.control->isGreyedOut());

    for (int i = 0; i < e.control->getNumSliders(); ++i)
        EXPECT_FALSE (e.control->getSlider (i).isGreyedOut());
}

TEST (ADSRControl, FillsTheEnvelopeFaintlyAndOutlinesItInTheDarkenedLightAccent)
{
    ScopedDesignUnits units (2.0f, 1.0f, 10.0f);
    ADSRShape shape;
    shape.setBounds (0, 0, 400, 100);
    shape.attack = shape.decay = shape.sustain = shape.release = 0.5f;

    // All four values are 0.5 on 400 by 100, so by the first case the plateau runs from x 100 to
    // 200 at y 50, and release ends at x 300.
    auto image = makeCanvas (400, 100);
    {
        juce::Graphics g (image);
        shape.paintEntireComponent (g, false);
    }

    // Inside the plateau: the light accent at alpha 0x33; on the plateau's edge: the outline colour.
    EXPECT_TRUE (coloursNear (image.getPixelAt (150, 80), juce::Colour (ADSRShape::lineColour).withAlpha ((juce::uint8) 0x33), 6));
    // (150, 80) lies under the plateau inside the fill, and (150, 50) lies on its line. (350, 20)
    // is past the release end, so it stays transparent. Tolerances of 6 and 8 allow for
    // antialiasing.
    EXPECT_TRUE (coloursNear (image.getPixelAt (150, 50), juce::Colour (0xffb7adab), 8));
    // Outside the envelope: nothing.
    EXPECT_EQ (image.getPixelAt (350, 20).getAlpha(), 0);
}

TEST (ADSRControl, FewerThanFourHostParametersBuildAnEmptyFrame)
{
    Kit1Fixture f;
    ScopedDesignUnits units (330.0f, true);

    // Two short descriptions: one has only two extras, and the other has three extras with a
    // display-only entry in the middle. Both leave fewer than four host parameters, yet the
    // builder still returns a control.
    auto three = f.build<ADSRContainer> ("Kit1Attack", "Amp", ContainerType::adsr, { "Kit1Decay", "Kit1Sustain" });
    auto withDisplayEntry = f.build<ADSRContainer> ("Kit1Attack", "Amp", ContainerType::adsr,
                                                    { "Kit1Decay", "Kit1Button", "Kit1Release" });

    for (auto* control : { three.get(), withDisplayEntry.get() })
    {
        ASSERT_NE (control, nullptr);
        EXPECT_EQ (control->getNumSliders(), 0);

        RecordingEditDelegate requests;
        control->setDelegate (&requests);
        ShownControl shown (*control, 300, 100);
        // An empty frame must survive refresh, a right-click and a paint. With no columns, the
        // right-click sends no request.
        control->refresh();
        shown.window.click ({ 10.0f, 50.0f }, juce::ModifierKeys::rightButtonModifier);
        EXPECT_TRUE (requests.requests.empty());

        auto image = makeCanvas (300, 100);
        juce::Graphics g (image);
        control->paintEntireComponent (g, false);
    }
}
