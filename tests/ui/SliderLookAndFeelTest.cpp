#include "UITestSupport.h"

#include "ui/framework/ColourHelpers.h"
#include "ui/framework/KnobDecoration.h"
#include "ui/framework/SliderLookAndFeel.h"

#include <cmath>

namespace
{
const juce::Colour liveColour (0xff005c7c); // the accent with each channel halved

bool isSliderInk (juce::Colour c) { return c.getAlpha() > 128 && c.getRed() > 180 && c.getGreen() > 180 && c.getBlue() > 180; }

/** A slider and its look-and-feel painted into an image; round sizes: 4-pixel lines, 3-pixel margins, 16-pixel text. */
struct SliderFixture : public ::testing::Test
{
    SliderFixture()
    {
        slider.setRange (0.0, 10.0);
        lookAndFeel.optionLabels = std::vector<std::string> (11, "88");
    }

    juce::Image paintLinear (bool vertical, int w, int h, double value)
    {
        slider.setValue (value, juce::dontSendNotification);
        const auto proportion = (float) value / 10.0f;
        const auto position = vertical ? (float) h * (1.0f - proportion) : (float) w * proportion;
        auto image = makeCanvas (w, h);
        juce::Graphics g (image);
        lookAndFeel.drawLinearSlider (g, 0, 0, w, h, position, 0.0f, 0.0f,
                                      vertical ? juce::Slider::LinearVertical : juce::Slider::LinearHorizontal, slider);
        return image;
    }

    juce::Image paintKnob (float proportion)
    {
        slider.setValue (10.0 * proportion, juce::dontSendNotification);
        auto image = makeCanvas (100, 100);
        juce::Graphics g (image);
        lookAndFeel.drawRotarySlider (g, 0, 0, 100, 100, proportion, 1.2f * pi, 2.8f * pi, slider);
        return image;
    }

    /** The knob's ring pixel at an angle clockwise from twelve o'clock, at radius 44. */
    static juce::Point<int> ringPoint (float angle, float radius = 44.0f)
    {
        return { (int) std::floor (50.0f + radius * std::sin (angle)), (int) std::floor (50.0f - radius * std::cos (angle)) };
    }

    ScopedDesignUnits units { 4.0f, 3.0f, 16.0f };
    SliderLookAndFeel lookAndFeel;
    juce::Slider slider;
};

using SliderLookAndFeelLinear = SliderFixture;
using SliderLookAndFeelKnob = SliderFixture;

juce::Rectangle<int> textInk (const juce::Image& image)
{
    // Inside the 2-pixel track outline.
    return inkBounds (image.getClippedImage (image.getBounds().reduced (3)), isSliderInk).translated (3, 3);
}
} // namespace

TEST_F (SliderLookAndFeelLinear, VerticalBarFadesDownFromTheValueInsideAWhiteTrack)
{
    const auto image = paintLinear (true, 40, 200, 5.0);

    EXPECT_EQ (image.getPixelAt (20, 60).getAlpha(), 0);                       // above the bar and its text
    EXPECT_TRUE (coloursNear (image.getPixelAt (20, 101), accent, 3));         // full alpha at the top of the bar
    EXPECT_TRUE (coloursNear (image.getPixelAt (20, 196), accent.withAlpha ((juce::uint8) 155), 3));
    EXPECT_TRUE (coloursNear (image.getPixelAt (0, 60), juce::Colours::white)); // the track outline

    const auto ink = textInk (image);
    EXPECT_GE (ink.getY(), 100 - 16);
    EXPECT_LE (ink.getBottom(), 101);
}

TEST_F (SliderLookAndFeelLinear, GreyedOutFadesBarAndTrack)
{
    lookAndFeel.greyedOut = true;
    const auto image = paintLinear (true, 40, 200, 5.0);

    EXPECT_TRUE (coloursNear (image.getPixelAt (20, 101), accent.withAlpha ((juce::uint8) 102), 3));
    EXPECT_TRUE (coloursNear (image.getPixelAt (20, 196), accent.withAlpha ((juce::uint8) 29), 10)); // low alpha reads back coarsely
    EXPECT_TRUE (coloursNear (image.getPixelAt (0, 60), juce::Colour (0x66ffffff)));
}

TEST_F (SliderLookAndFeelLinear, VerticalTextSitsOnTheBarAndMovesBelowTheTopEdge)
{
    const auto minimum = paintLinear (true, 40, 200, 0.0);
    EXPECT_EQ (countPixels (minimum, [] (juce::Colour c) { return c.getAlpha() > 0 && c.getBlue() > 150 && c.getRed() < 100; }), 0); // no bar
    const auto low = textInk (minimum);
    EXPECT_GT (low.getY(), 200 - 20);

    const auto maximum = paintLinear (true, 40, 200, 10.0);
    const auto high = textInk (maximum);
    EXPECT_FALSE (high.isEmpty());
    EXPECT_LT (high.getBottom(), 20);
}

TEST_F (SliderLookAndFeelLinear, HorizontalTextFollowsTheBarsEnd)
{
    const auto nearLeft = textInk (paintLinear (false, 200, 40, 0.5)); // bar ends at 10, before twice the text size
    EXPECT_GE (nearLeft.getX(), 10);

    const auto further = textInk (paintLinear (false, 200, 40, 7.5)); // bar ends at 150
    EXPECT_LE (further.getRight(), 151);
    EXPECT_GE (further.getX(), 150 - 32);
}

TEST_F (SliderLookAndFeelLinear, LiveValueIsAThinDarkBarUnlessGreyed)
{
    lookAndFeel.liveFlag = true;
    lookAndFeel.liveValue = 0.8f; // from the value at y = 100 up to y = 40

    const auto live = paintLinear (true, 40, 200, 5.0);
    EXPECT_TRUE (coloursNear (live.getPixelAt (20, 60), liveColour));
    EXPECT_EQ (live.getPixelAt (15, 60).getAlpha(), 0); // a tenth of the track's width

    lookAndFeel.clearPaths();
    lookAndFeel.greyedOut = true;
    EXPECT_EQ (paintLinear (true, 40, 200, 5.0).getPixelAt (20, 60).getAlpha(), 0);
}

TEST_F (SliderLookAndFeelLinear, PathsAreRebuiltOnlyWhenValueOrBoundsChange)
{
    lookAndFeel.liveFlag = true;
    lookAndFeel.liveValue = 0.8f;
    paintLinear (true, 40, 200, 5.0);

    // The live value moves, but the cached paths stand until the owner clears them.
    lookAndFeel.liveValue = 0.3f;
    EXPECT_TRUE (coloursNear (paintLinear (true, 40, 200, 5.0).getPixelAt (20, 60), liveColour));

    lookAndFeel.clearPaths();
    EXPECT_EQ (paintLinear (true, 40, 200, 5.0).getPixelAt (20, 60).getAlpha(), 0);

    // A new value rebuilds them by itself: the bar's top moves to 40, the live bar now starts there.
    const auto moved = paintLinear (true, 40, 200, 8.0);
    EXPECT_TRUE (coloursNear (moved.getPixelAt (5, 45), accent, 3));
    EXPECT_TRUE (coloursNear (moved.getPixelAt (20, 60), liveColour));

    // So do new bounds at the same value: in a track half as high the bar's top is at 20.
    EXPECT_TRUE (coloursNear (paintLinear (true, 40, 100, 8.0).getPixelAt (5, 25), accent, 3));
}

TEST_F (SliderLookAndFeelKnob, AtHalfTheGapAndDotPointStraightUp)
{
    const auto image = paintKnob (0.5f);

    EXPECT_EQ (image.getPixelAt (50, 6).getAlpha(), 0);                // the gap at the top of the ring
    EXPECT_TRUE (coloursNear (image.getPixelAt (50, 93), accent));      // the ring at the bottom
    EXPECT_TRUE (coloursNear (image.getPixelAt (50, 13), accent));      // the pointer dot below the gap
    EXPECT_EQ (image.getPixelAt (50, 86).getAlpha(), 0);                // no dot at the bottom
}

TEST_F (SliderLookAndFeelKnob, AtZeroTheGapPointsDownAndLeft)
{
    const auto image = paintKnob (0.0f);
    const auto gap = ringPoint (1.2f * pi);
    const auto opposite = ringPoint (0.2f * pi);

    EXPECT_EQ (image.getPixelAt (gap.x, gap.y).getAlpha(), 0);
    EXPECT_TRUE (coloursNear (image.getPixelAt (opposite.x, opposite.y), accent));
}

TEST_F (SliderLookAndFeelKnob, GreyedKnobFadesAndDrawsNoLiveArc)
{
    lookAndFeel.liveFlag = true;
    lookAndFeel.liveValue = 1.0f; // an arc from the value (top) clockwise over 144 degrees
    const auto arcPoint = ringPoint (0.4f * pi, 48.0f);

    EXPECT_TRUE (coloursNear (paintKnob (0.5f).getPixelAt (arcPoint.x, arcPoint.y), liveColour));

    lookAndFeel.clearPaths();
    lookAndFeel.greyedOut = true;
    const auto greyed = paintKnob (0.5f);
    EXPECT_EQ (greyed.getPixelAt (arcPoint.x, arcPoint.y).getAlpha(), 0);
    EXPECT_TRUE (coloursNear (greyed.getPixelAt (50, 93), accent.withAlpha ((juce::uint8) 0x66)));
}

TEST_F (SliderLookAndFeelKnob, ShowsItsValueTextOrItsDecoration)
{
    const auto text = textInk (paintKnob (0.5f));
    EXPECT_FALSE (text.isEmpty());
    EXPECT_NEAR (text.getCentreX(), 50, 3);
    EXPECT_NEAR (text.getCentreY(), 50, 4);

    lookAndFeel.decoration = true;
    lookAndFeel.decorationWord = "waveform|sin";
    lookAndFeel.clearPaths();
    const auto decorated = paintKnob (0.5f);
    const auto curve = inkBounds (decorated, isSliderInk);
    EXPECT_NEAR (curve.getX(), 34, 5);      // from 0.34 w
    EXPECT_NEAR (curve.getRight(), 66, 5);  // to 0.66 w
    EXPECT_NEAR (curve.getY(), 30, 2);      // the crest at h / 2 - 0.16 h, less half the 8-pixel stroke

    lookAndFeel.decorationWord = "unknown";
    lookAndFeel.clearPaths();
    EXPECT_EQ (countPixels (paintKnob (0.5f), isSliderInk), 0);
}

TEST (SliderLookAndFeelText, LabelsByIndexElseTheParametersTextElseNothing)
{
    SliderLookAndFeel lookAndFeel;
    EXPECT_EQ (lookAndFeel.getValueText (3.0), "");

    lookAndFeel.optionLabels = { "1/16", "1/8", "1/4" };
    EXPECT_EQ (lookAndFeel.getValueText (1.9), "1/8");
    EXPECT_EQ (lookAndFeel.getValueText (3.0), "");  // outside the labels
    EXPECT_EQ (lookAndFeel.getValueText (-1.0), "");
}

TEST (SliderLookAndFeelLayout, TheSliderFillsItsBoundsWithoutATextBox)
{
    SliderLookAndFeel lookAndFeel;
    juce::Slider slider;
    slider.setBounds (10, 20, 60, 80);
    const auto layout = lookAndFeel.getSliderLayout (slider);

    EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (0, 0, 60, 80));
    EXPECT_TRUE (layout.textBoxBounds.isEmpty());
}

//==============================================================================
namespace
{
std::vector<juce::Point<float>> curvePoints (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;

    for (juce::Path::Iterator it (path); it.next();)
        points.push_back ({ it.x1, it.y1 });

    return points;
}

float sineY (float s) { return 50.0f - 16.0f * std::sin (2.0f * pi * s); }
float sawY (float s) { auto r = s + 0.5f; if (r > 1.0f) r -= 1.0f; return 50.0f - 16.0f * (2.0f * r - 1.0f); }
float triY (float s) { auto q = s + 0.25f; if (q > 1.0f) q -= 1.0f; return 50.0f - 16.0f * (4.0f * std::min (q, 1.0f - q) - 1.0f); }
} // namespace

TEST (KnobDecoration, AWaveformListCrossFadesNeighbours)
{
    const auto points = curvePoints (KnobDecoration::create ("waveform|sin|saw", 0.5f, 0, 0, 100, 100));
    ASSERT_EQ (points.size(), 41u);

    for (size_t i = 0; i < points.size(); ++i)
    {
        const auto s = (float) i / 40.0f;
        EXPECT_NEAR (points[i].x, 34.0f + (float) i * 32.0f / 40.0f, 1.0e-3f);
        EXPECT_NEAR (points[i].y, 0.5f * sineY (s) + 0.5f * sawY (s), 1.0e-3f) << i;
    }
}

TEST (KnobDecoration, TheWordWaveformAloneMorphsSineTriangleSawtoothSquare)
{
    const auto list = KnobDecoration::parseWaveformWord ("waveform");
    ASSERT_EQ (list.waveforms.size(), 4u);
    EXPECT_FALSE (list.dutyMode);

    const auto atSine = curvePoints (KnobDecoration::create ("waveform", 0.0f, 0, 0, 100, 100));
    const auto atTriangle = curvePoints (KnobDecoration::create ("waveform", 1.0f / 3.0f, 0, 0, 100, 100));
    const auto atSquare = curvePoints (KnobDecoration::create ("waveform", 1.0f, 0, 0, 100, 100));

    for (size_t i = 0; i < 41; ++i)
    {
        const auto s = (float) i / 40.0f;
        EXPECT_NEAR (atSine[i].y, sineY (s), 1.0e-3f);
        EXPECT_NEAR (atTriangle[i].y, triY (s), 1.0e-2f);
        const auto squareY = (i == 0 || i == 40) ? 50.0f : (s > 0.5f ? 66.0f : 34.0f);
        EXPECT_NEAR (atSquare[i].y, squareY, 1.0e-3f);
    }
}

TEST (KnobDecoration, DutyModeNarrowsTheSquaresPulseOverTheLastPart)
{
    const auto list = KnobDecoration::parseWaveformWord ("waveform|sin|sqr|duty");
    ASSERT_EQ (list.waveforms.size(), 2u);
    EXPECT_TRUE (list.dutyMode);

    // n = 2: the first two thirds morph, the last third narrows the pulse from 0.5 to 0.15.
    const auto narrow = curvePoints (KnobDecoration::create ("waveform|sin|sqr|duty", 1.0f, 0, 0, 100, 100));
    EXPECT_NEAR (narrow[5].y, 34.0f, 1.0e-3f);  // s = 0.125: still high
    EXPECT_NEAR (narrow[7].y, 66.0f, 1.0e-3f);  // s = 0.175: already low

    // A list without waveforms never divides by its empty count.
    const auto empty = curvePoints (KnobDecoration::create ("waveform|duty", 0.5f, 0, 0, 100, 100));
    ASSERT_EQ (empty.size(), 41u);
    for (const auto& p : empty)
        EXPECT_TRUE (std::isfinite (p.y));

    // A single waveform has nothing to morph over and is drawn whole.
    const auto single = curvePoints (KnobDecoration::create ("waveform|saw", 0.7f, 0, 0, 100, 100));
    EXPECT_NEAR (single[10].y, sawY (0.25f), 1.0e-3f);
}

TEST (KnobDecoration, ShapeAndWarmthBendWithTheValue)
{
    const auto bump = KnobDecoration::create ("shape", 0.0f, 0, 0, 90, 100).getBounds();
    EXPECT_NEAR (bump.getWidth(), 30.0f, 0.01f);  // w / 3
    EXPECT_NEAR (bump.getHeight(), 25.0f, 0.01f); // h / 4
    EXPECT_NEAR (curvePoints (KnobDecoration::create ("shape", 0.0f, 0, 0, 90, 100))[20].x, 45.0f, 1.0e-3f);
    EXPECT_NEAR (curvePoints (KnobDecoration::create ("shape", 100.0f, 0, 0, 90, 100))[20].x, 57.5f, 1.0e-3f); // the halves part

    const auto curve = KnobDecoration::create ("warmth", 50.0f, 0, 0, 100, 100).getBounds();
    EXPECT_NEAR (curve.getWidth(), 30.0f, 0.01f);
    EXPECT_NEAR (curve.getHeight(), 30.0f, 0.01f);

    const auto filter = KnobDecoration::create ("doublefilter", 0.5f, 0, 0, 100, 100).getBounds();
    EXPECT_NEAR (filter.getX(), 32.0f, 0.01f);
    EXPECT_NEAR (filter.getRight(), 68.0f, 0.01f);
}
