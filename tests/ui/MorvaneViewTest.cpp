// The winged figure (type 25): note names, wing layout and colours, and its refresh.

#include "DrawnViewsTestSupport.h"

#include "ui/controls/MorvaneViewContainer.h"
#include "ui/framework/Palette.h"

#include <cmath>
#include <limits>

using namespace GalleryKit3;

namespace
{
/** The figure on the gallery's entry and its four display values, 400 × 300 in a window. */
struct MorvaneTest : public ::testing::Test
{
    // The fields are built in declaration order, so the design units and the kit exist before this
    // body runs. Because the window is declared after the view, it is destroyed first and never
    // outlives the view it holds.
    MorvaneTest()
    {
        view = kit.build<MorvaneViewContainer> (morvaneFigure, ContainerType::morvaneView);
        view->hideCaption();
        window = std::make_unique<PadWindow> (*view, 400, 300);
        // The kernel's display values for the figure's entry, written directly by the tests. Index
        // 0 is the upper wings' opening, 1 the lower wings', and 2 and 3 the frequencies shown by
        // labels 0 and 1. A refresh reads them.
        values = kit.processor.getKernel().getDisplayValues (kit.index (morvaneFigure));
    }

    ScopedDesignUnits units { 2.0f, 4.0f, 16.0f };
    KitViewsProcessor kit;
    std::unique_ptr<MorvaneViewContainer> view;
    std::unique_ptr<PadWindow> window;
    std::atomic<float>* values = nullptr;
};
} // namespace

//==============================================================================
TEST (MorvaneNotes, NamesNoteNumbersWithTheirOctave)
{
    struct Row
    {
        int note;
        const char* name;
    };

    // Each name is the pitch class plus floor(note / 12) - 1. For example, 69 is 12 × 5 + 9, which
    // gives A and octave 4. For -241, floor(-241 / 12) is -21 and the remainder is 11, which gives
    // B-22.
    for (const auto& row : { Row { 69, "A4" }, Row { 60, "C4" }, Row { 61, "C#4" }, Row { 127, "G9" }, Row { 12, "C0" },
                             Row { 11, "B-1" }, Row { 0, "C-1" }, Row { -1, "B-2" }, Row { -12, "C-2" },
                             Row { -240, "C-21" }, Row { -241, "B-22" }, Row { -250, "D-22" }, Row { -1500, "C-126" } })
        EXPECT_EQ (MorvaneViewContainer::noteName (row.note), row.name) << row.note;
}

TEST (MorvaneNotes, EveryNoteNumberHasANameAndItsOctaveBelowZeroToo)
{
    const juce::StringArray names { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    // The range reaches far below zero, where truncating division and remainder would give wrong
    // names.
    for (int n = -2000; n <= 200; ++n)
    {
        const auto text = MorvaneViewContainer::noteName (n);
        // In C++, % truncates toward zero, so -1 % 12 is -1. Adding 12 and reducing again gives 11
        // (B).
        const auto remainder = ((n % 12) + 12) % 12;
        // Integer division would give -1 / 12 = 0 and octave -1. Flooring gives -1 and octave -2,
        // which matches "B-2" above.
        const auto octave = (int) std::floor ((double) n / 12.0) - 1;
        ASSERT_EQ (text, names[remainder] + juce::String (octave)) << n;
    }
}

TEST (MorvaneNotes, ReadsAFrequencyAsNoteDeviationAndHertz)
{
    // The middle line is the distance from the nearest note in semitones, to two places, relative
    // to A4 at 440 Hz. For 450 Hz that is 12 × log2(450 / 440) ≈ 0.389, shown as "+0.39". A
    // distance that rounds to zero shows "0.00" with no sign.
    EXPECT_EQ (MorvaneViewContainer::labelText (450.0f), "A4\n+0.39\n450.0Hz");
    EXPECT_EQ (MorvaneViewContainer::labelText (261.63f), "C4\n0.00\n261.6Hz");
    EXPECT_EQ (MorvaneViewContainer::labelText (430.0f), "A4\n-0.40\n430.0Hz");
    // Zero and negative frequencies give the same name as note -1500 and no distance. The Hz line
    // still shows the raw value, sign included.
    EXPECT_EQ (MorvaneViewContainer::labelText (0.0f), "C-126\n0.00\n0.0Hz");
    EXPECT_EQ (MorvaneViewContainer::labelText (-5.0f), "C-126\n0.00\n-5.0Hz");

    // A positive frequency far below the lowest note: note -290, named like every other.
    EXPECT_EQ (MorvaneViewContainer::labelText (4.3415e-7f), "A#-26\n0.00\n0.0Hz");
}

TEST (MorvaneWings, UpperWingsAreBlueOrGreenLowerWhiteAndOpeningDarkensThem)
{
    // The third argument is the highlight. It turns wing 1 green but leaves the lower wings 2 and
    // 3 white.
    EXPECT_EQ (MorvaneWing::colourFor (0, 0.0f, false), juce::Colour (Palette::defaultAccent));
    EXPECT_EQ (MorvaneWing::colourFor (1, 0.0f, true), juce::Colour (Palette::green));
    EXPECT_EQ (MorvaneWing::colourFor (2, 0.0f, true), juce::Colour (Palette::white));
    EXPECT_EQ (MorvaneWing::colourFor (3, 0.0f, false), juce::Colour (Palette::white));

    // Phase 1: every channel times 1 / (2 - cos 1), about 68 %.
    EXPECT_EQ (MorvaneWing::colourFor (3, 1.0f, false), juce::Colour (174, 174, 174));
    // The same factor darkens the highlighted green. For white, 255 × 0.685 ≈ 174.7 ends at 174,
    // so the scaled channel is not rounded to the nearest value.
    EXPECT_EQ (MorvaneWing::colourFor (1, 1.0f, true), juce::Colour (57, 129, 66));
}

//==============================================================================
TEST_F (MorvaneTest, WingsSpanTheirColumnsByTheirOpening)
{
    values[0] = 0.5f;
    values[1] = 0.0f;
    view->refresh();

    // A wing is as wide as its 100-pixel column times (1 - opening). The left wings end at x 199
    // and the right wings start at x 200. At 0.5 the upper pair is 49 and 50 wide; at 0 the lower
    // pair fills its columns.
    EXPECT_EQ (view->getWing (0).getBounds(), juce::Rectangle<int> (150, 0, 49, 300));
    EXPECT_EQ (view->getWing (1).getBounds(), juce::Rectangle<int> (200, 0, 50, 300));
    EXPECT_EQ (view->getWing (2).getBounds(), juce::Rectangle<int> (100, 0, 99, 300));
    EXPECT_EQ (view->getWing (3).getBounds(), juce::Rectangle<int> (200, 0, 100, 300));

    // Folded, a wing has no width; openings outside 0..1 are held to it.
    values[1] = 1.0f;
    // -3 is held to 0, so wing 0 spans its whole column again and wing 1 reports phase 0.
    values[0] = -3.0f;
    view->refresh();
    EXPECT_EQ (view->getWing (2).getWidth(), 0);
    EXPECT_EQ (view->getWing (3).getWidth(), 0);
    EXPECT_EQ (view->getWing (0).getBounds(), juce::Rectangle<int> (100, 0, 99, 300));
    EXPECT_EQ (view->getWing (1).getPhase(), 0.0f);
}

TEST_F (MorvaneTest, OpeningsBeyondZeroToOneOrNotFiniteDrawAsTheNearestEnd)
{
    const auto inf = std::numeric_limits<float>::infinity();

    struct Case
    {
        float value, opening;
    };

    // Each case pairs a raw value with the opening it must behave as. Infinity and 4 act as 1.
    // Negative infinity, NaN and -3 act as 0.
    for (const auto c : { Case { inf, 1.0f }, Case { 4.0f, 1.0f }, Case { -inf, 0.0f },
                          Case { std::numeric_limits<float>::quiet_NaN(), 0.0f }, Case { -3.0f, 0.0f } })
    {
        for (int wing = 0; wing < 4; ++wing)
            EXPECT_EQ (MorvaneWing::colourFor (wing, c.value, wing == 1), MorvaneWing::colourFor (wing, c.opening, wing == 1))
                << "wing " << wing << " at " << c.value;

        values[0] = 0.5f; // a change each round, so that the wings are laid out again
        values[1] = 0.5f;
        view->refresh();
        // Both openings take the raw value, so every wing's stored phase must come out clamped.
        values[0] = c.value;
        values[1] = c.value;
        view->refresh();

        for (int wing = 0; wing < 4; ++wing)
            EXPECT_EQ (view->getWing (wing).getPhase(), c.opening) << "wing " << wing << " at " << c.value;
    }
}

TEST_F (MorvaneTest, RepaintsOnlyWhenAnOpeningOrTheHighlightChanged)
{
    // The first refresh takes in the initial values. The second, with nothing changed, must not
    // repaint.
    view->refresh();
    window->resetRepaintCount();
    view->refresh();
    EXPECT_EQ (window->getRepaintCount(), 0);

    values[0] = 0.25f;
    view->refresh();
    EXPECT_GT (window->getRepaintCount(), 0);
    EXPECT_FLOAT_EQ (view->getUpperOpening(), 0.25f);

    window->resetRepaintCount();
    view->setHighlight (true);
    view->refresh();
    EXPECT_GT (window->getRepaintCount(), 0);

    const auto image = paintOnBackground (*view);
    const auto upper = view->getWing (1).getBounds();
    // A pixel counts as green when its green channel exceeds blue by more than 40 and is above
    // 100. More than 200 such pixels inside wing 1 shows the highlight was painted.
    auto isGreen = [] (juce::Colour c) { return c.getGreen() > c.getBlue() + 40 && c.getGreen() > 100; };
    EXPECT_GT (countPixels (image.getClippedImage (upper), isGreen), 200);

    window->resetRepaintCount();
    // The highlight has not changed since the last refresh, so nothing repaints.
    view->refresh();
    EXPECT_EQ (window->getRepaintCount(), 0);
}

TEST_F (MorvaneTest, LabelsShowTheFrequenciesInTheBottomCorners)
{
    values[2] = 450.0f;
    values[3] = 261.63f;
    view->refresh();

    EXPECT_EQ (view->getLabel (0).getText(), "A4\n+0.39\n450.0Hz");
    EXPECT_EQ (view->getLabel (1).getText(), "C4\n0.00\n261.6Hz");

    // c = 0.18 of the parent's height: 54 pixels in a parent 300 high.
    juce::Component parent;
    // The labels follow the parent's height rather than the view's. With the view at 400 × 200,
    // each label is 54 high at y 200 - 54 = 146 and a quarter of the width (100) wide. The font
    // height is 0.3 × 54 = 16.2.
    parent.setSize (600, 300);
    parent.addAndMakeVisible (*view);
    view->setBounds (0, 0, 400, 200);
    EXPECT_EQ (view->getLabel (0).getBounds(), juce::Rectangle<int> (0, 146, 100, 54));
    EXPECT_EQ (view->getLabel (1).getBounds(), juce::Rectangle<int> (300, 146, 100, 54));
    EXPECT_NEAR (view->getLabel (0).getFont().getHeight(), 0.3f * 54.0f, 0.01f);
    // The view outlives this local parent, so it is detached before the parent goes out of scope.
    parent.removeChildComponent (view.get());
}

TEST_F (MorvaneTest, AnEntryWithoutFourDisplayValuesLeavesAnEmptyFrame)
{
    // These entries still build a view. Its wings stay hidden, and no painted pixel may differ
    // from 0xff1d1d1d.
    for (auto* id : { granularCloud, wavetablePosition })
    {
        auto bare = kit.build<MorvaneViewContainer> (id, ContainerType::morvaneView);
        ASSERT_NE (bare, nullptr) << id;
        bare->hideCaption();
        // Declared after the view, so this window is destroyed before the view it shows.
        PadWindow bareWindow (*bare, 400, 300);
        bare->refresh();

        for (int k = 0; k < 4; ++k)
            EXPECT_FALSE (bare->getWing (k).isVisible()) << id;

        const auto image = paintOnBackground (*bare);
        EXPECT_EQ (countPixels (image, [] (juce::Colour c) { return c != juce::Colour (0xff1d1d1d); }), 0) << id;
    }
}
