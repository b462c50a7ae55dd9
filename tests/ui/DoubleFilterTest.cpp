// The double filter view: its response against the engine's biquads, its handles, switches,
// readouts, gestures, threads and the rule that paths are rebuilt only after a change.

#include "KitViewsTestSupport.h"

#include "engine/BiquadCoefficients.h"
#include "engine/NoteFrequency.h"
#include "ui/controls/DoubleFilterContainer.h"
#include "ui/framework/ContainerBuilder.h"

#include <cmath>
#include <complex>
#include <thread>

namespace
{
using View = DoubleFilterView;

/** |H| of a biquad at a frequency, computed here from its coefficients. */
double magnitudeOf (const BiquadCoefficients& c, double hertz, double sampleRate)
{
    // z here is e^(−jω) with ω = 2π·f/fs, so the ratio is |B(z)|/|A(z)| with a0 taken as 1. At f =
    // 0, z = 1 and the result is |b0+b1+b2| / |1+a1+a2|.
    const auto z = std::polar (1.0, -juce::MathConstants<double>::twoPi * hertz / sampleRate);
    return std::abs ((double) c.b0 + (double) c.b1 * z + (double) c.b2 * z * z) / std::abs (1.0 + (double) c.a1 * z + (double) c.a2 * z * z);
}

struct DoubleFilterTest : public GalleryViewTest
{
    // This owns the built container. filter points into it and is valid only while built is alive.
    std::unique_ptr<UIContainer> built;
    DoubleFilterContainer* filter = nullptr;

    /** The gallery's double filter, built from its description as the editor builds it. */
    void build (std::vector<std::string> extras = { "LowPassRes", "LowPassOnOff", "HighPassFrequency", "HighPassRes", "HighPassOnOff" },
                const std::string& described = "LowPassFrequency")
    {
        // By default the five extras are the resonance and switch of each filter and the high-pass
        // frequency. Passing a shorter list builds a filter without its switches.
        std::vector<ParameterBase*> list;

        for (const auto& id : extras)
            list.push_back (entry (id));

        // The described entry becomes the container's main parameter, and the extras follow in
        // list order.
        built = ContainerBuilder().build (entry (described), "Double filter", ContainerType::doubleFilter, list, {}, {});
        filter = dynamic_cast<DoubleFilterContainer*> (built.get());
        ASSERT_NE (filter, nullptr);
        filter->attachToState (state());
        // A refresh right after attaching gives the view the state's values before any test paints
        // it.
        filter->refresh();
    }

    View& view() { return filter->getView(); }

    /** A point of the view, as fractions of its size, in window coordinates. */
    juce::Point<float> at (float fx, float fy)
    {
        // The view's bounds are relative to its parent, so (0, 0) is its top-left and (1, 1) its
        // bottom-right.
        const auto b = view().getBounds().toFloat();
        return { b.getX() + fx * b.getWidth(), b.getY() + fy * b.getHeight() };
    }

    /** The expected y of a column: both filters' magnitudes from the engine's design, in dB. */
    float expectedY (int column, bool lowPassOn, bool highPassOn)
    {
        const auto width = (float) view().getWidth();
        const auto height = (float) view().getHeight();
        // Eleven octaves span the width starting at 12 Hz. With a width of 1100, column 500 gives
        // 12 × 2^5 = 384 Hz. The right edge would give 12 × 2^11 = 24576 Hz, which the clamp
        // brings down to 21940.299.
        const auto frequency = juce::jlimit (12.0f, 21940.299f, 12.0f * std::pow (2.0f, (float) column / (width / 11.0f)));
        auto magnitude = 1.0;

        // This designs one biquad at 44.1 kHz from the filter's frequency and resonance with zero
        // gain, then evaluates its magnitude at the column's frequency.
        auto factor = [&] (const char* f, const char* r, int type)
        {
            BiquadCoefficients c;
            c.sampleRate = 44100.0f;
            computeBiquadCoefficients (c, value (f), value (r), 0.0f, type);
            return magnitudeOf (c, frequency, 44100.0);
        };

        // A filter that is off contributes a factor of 1, so with both off the level is 0 dB.
        if (lowPassOn)
            magnitude *= factor ("LowPassFrequency", "LowPassRes", BiquadType::lowPass);

        if (highPassOn)
            magnitude *= factor ("HighPassFrequency", "HighPassRes", BiquadType::highPass);

        // The level is clamped to ±24 dB and mapped linearly: +24 is the top, −24 the bottom and 0
        // dB is height/2. With a height of 300 and a level of 6, y = 300 − 30 × 300 / 48 = 112.5.
        const auto level = juce::jlimit (-24.0f, 24.0f, (float) (20.0 * std::log10 (magnitude)));
        return height - (24.0f + level) * height / 48.0f;
    }
};
} // namespace

//==============================================================================
TEST_F (DoubleFilterTest, TheResponseIsTheProductOfTheEngineBiquadsInDecibelsAcrossElevenOctavesFrom12Hz)
{
    struct Case
    {
        bool lowPassOn, highPassOn;
    };

    // These are all four combinations of the two switches.
    const Case cases[] = { { true, true }, { true, false }, { false, true }, { false, false } };

    build();
    PadWindow window (*filter, 1120, 320);

    for (const auto& c : cases)
    {
        setValue ("LowPassOnOff", c.lowPassOn ? 1.0f : 0.0f);
        setValue ("HighPassOnOff", c.highPassOn ? 1.0f : 0.0f);
        // The refresh picks up the switched parameters, and the paint builds the response path
        // that is read next.
        filter->refresh();
        paintComponent (*filter);

        // This maps each vertex's x to its y. The checks below need one vertex on each integer
        // column.
        const auto vertices = pathVertices (view().getResponsePath());
        const auto width = view().getWidth();
        ASSERT_GT (width, 100);

        // Seven columns are sampled, from the left edge to the last pixel on the right.
        for (auto column : { 0, width / 8, width / 4, width / 2, 5 * width / 8, 3 * width / 4, width - 1 })
        {
            ASSERT_EQ (vertices.count (column), 1u) << column;
            EXPECT_NEAR (vertices.at (column), expectedY (column, c.lowPassOn, c.highPassOn), 0.01f)
                << "column " << column << ", low-pass " << c.lowPassOn << ", high-pass " << c.highPassOn;
        }
    }
}

TEST_F (DoubleFilterTest, AtItsCornerALowPassRisesByItsResonanceAndNeitherFilterOnIsAFlatLineAtMidHeight)
{
    setValue ("LowPassFrequency", 1000.0f);
    setValue ("LowPassRes", 6.0f);
    setValue ("HighPassOnOff", 0.0f);
    build();
    PadWindow window (*filter, 1120, 320);
    paintComponent (*filter);

    // The column whose frequency lies nearest 1000 Hz shows about +6 dB (Q = 10^(6/20) there).
    const auto width = (float) view().getWidth();
    const auto height = (float) view().getHeight();
    // This inverts the x mapping: log2(1000/12) ≈ 6.38 octaves, so the column lies at about 0.58
    // of the width.
    const auto column = juce::roundToInt (std::log2 (1000.0f / 12.0f) * width / 11.0f);
    // This inverts expectedY's mapping: level = 24 − y × 48 / height.
    const auto level = 24.0f - pathVertices (view().getResponsePath()).at (column) * 48.0f / height;
    EXPECT_NEAR (level, 6.0f, 0.3f);

    setValue ("LowPassOnOff", 0.0f);
    filter->refresh();
    paintComponent (*filter);

    // Only interior columns are checked, so the path's end vertices are excluded.
    for (const auto& [x, y] : pathVertices (view().getResponsePath()))
        if (x > 0 && x < view().getWidth())
        {
            EXPECT_FLOAT_EQ (y, 0.5f * height) << x;
        }
}

TEST_F (DoubleFilterTest, DraggingAHandleSetsFrequencyEvenlyInNotesAndResonanceLinearlyAsOneUndoStep)
{
    struct Case
    {
        // Both fractions are measured from the bottom-left, which is why the drag goes to 1 − py
        // in at().
        float px, py; // where the drag ends, as fractions of the view from its left and bottom
    };

    const Case cases[] = { { 0.0f, 0.0f }, { 0.25f, 0.5f }, { 0.5f, 0.75f }, { 0.8f, 0.1f }, { 1.0f, 1.0f } };

    // Only the low-pass on: every press takes its handle.
    setValue ("HighPassOnOff", 0.0f);
    build();
    PadWindow window (*filter, 560, 300);
    // The handle's horizontal scale is even in notes between 20 Hz and 20 kHz, so the checks
    // compare fractions of that note span.
    const auto lowNote = frequencyToNote (20.0f);
    const auto highNote = frequencyToNote (20000.0f);

    for (const auto& c : cases)
    {
        // Emptying the history lets the checks below see the whole gesture as the only undo step.
        clearHistory();
        const auto frequencyBefore = value ("LowPassFrequency");
        const auto resonanceBefore = value ("LowPassRes");

        window.press (at (0.5f, 0.5f));
        window.drag (at (c.px, 1.0f - c.py));
        window.release (at (c.px, 1.0f - c.py));

        // Position -> value -> position is the identity on both scales.
        EXPECT_NEAR ((frequencyToNote (value ("LowPassFrequency")) - lowNote) / (highNote - lowNote), c.px, 2.0e-3f) << c.px;
        // Resonance is linear over −24..24 dB. For example, py = 0.75 gives −24 + 36 = 12 dB.
        EXPECT_NEAR (value ("LowPassRes"), -24.0f + 48.0f * c.py, 0.05f) << c.py;
        EXPECT_NEAR (view().getHandlePosition (0).y, c.py, 1.0e-3f);

        // The handle sits on the drawn axis: x(f) and y(r) of the values, truncated.
        filter->refresh();
        // The drawn axis only spans 12 Hz to 21940.299 Hz, so the frequency is clamped before it
        // is mapped to a pixel.
        const auto f = juce::jlimit (12.0f, 21940.299f, value ("LowPassFrequency"));
        const auto width = (float) view().getWidth();
        const auto height = (float) view().getHeight();
        // The handle's centre is the axis position truncated to an integer pixel, which is why the
        // tolerance is one pixel.
        EXPECT_NEAR (view().getHandleCentre (0).x, (int) (width * std::log2 (f / 12.0f) / 11.0f), 1);
        EXPECT_NEAR (view().getHandleCentre (0).y, (int) (height - (24.0f + value ("LowPassRes")) * height / 48.0f), 1);

        // The whole gesture undoes as one step.
        ASSERT_TRUE (undoManager().canUndo());
        // A single undo has to restore both values, and canUndo then being false shows that the
        // press, drag and release formed one transaction.
        undoManager().undo();
        EXPECT_NEAR (value ("LowPassFrequency"), frequencyBefore, 0.5f);
        EXPECT_NEAR (value ("LowPassRes"), resonanceBefore, 1.0e-3f);
        EXPECT_FALSE (undoManager().canUndo());
    }
}

TEST_F (DoubleFilterTest, APressTakesTheNearerHandleOrHandle2WhenBothAreEquallyFarAndNoneWhenBothAreOff)
{
    build();
    PadWindow window (*filter, 560, 300);

    struct Case
    {
        // This is the fraction along the line from handle 1's centre to handle 2's.
        float towardsHandle2; // 0 at handle 1's centre, 1 at handle 2's
        juce::Point<float> offset;
        const char* moved;    // the frequency that the press writes
    };

    const Case cases[] = {
        { 0.0f, { 3.0f, 2.0f }, "LowPassFrequency" },
        { 1.0f, { -3.0f, 2.0f }, "HighPassFrequency" },
        { 0.5f, {}, "HighPassFrequency" }, // equally far: handle 2
    };

    for (const auto& c : cases)
    {
        // The handle centres are in view coordinates, and adding the view's position gives window
        // coordinates for the press.
        const auto c1 = view().getHandleCentre (0).toFloat() + view().getPosition().toFloat();
        const auto c2 = view().getHandleCentre (1).toFloat() + view().getPosition().toFloat();
        // The small offsets keep each press near its own handle without sitting exactly on the
        // centre. The midpoint case has no offset, so both handles are the same distance away.
        const auto where = c1 + (c2 - c1) * c.towardsHandle2 + c.offset;
        const auto lowPass = value ("LowPassFrequency");
        const auto highPass = value ("HighPassFrequency");
        window.press (where);
        window.release (where);
        // Only the frequency of the handle that took the press may change. The other has to stay
        // exactly equal.
        EXPECT_EQ (value ("LowPassFrequency") != lowPass, juce::String (c.moved) == "LowPassFrequency") << c.towardsHandle2;
        EXPECT_EQ (value ("HighPassFrequency") != highPass, juce::String (c.moved) == "HighPassFrequency") << c.towardsHandle2;
        // Restoring both values and refreshing puts the handles back, so the next case computes
        // its centres from the same layout.
        setValue ("LowPassFrequency", lowPass);
        setValue ("HighPassFrequency", highPass);
        filter->refresh();
    }

    // With both filters off neither handle responds. A full drag changes nothing and leaves no
    // drag in progress.
    setValue ("LowPassOnOff", 0.0f);
    setValue ("HighPassOnOff", 0.0f);
    filter->refresh();
    const auto before = std::make_pair (value ("LowPassFrequency"), value ("HighPassFrequency"));
    window.press (at (0.2f, 0.2f));
    window.drag (at (0.9f, 0.9f));
    window.release (at (0.9f, 0.9f));
    EXPECT_EQ (std::make_pair (value ("LowPassFrequency"), value ("HighPassFrequency")), before);
    EXPECT_FALSE (view().isDragging());
}

TEST_F (DoubleFilterTest, ARightClickMovesNoHandleAndAsksToEditTheHighPassThenTheLowPassFrequency)
{
    build();
    RecordingEditDelegate delegate;
    filter->setDelegate (&delegate);
    PadWindow window (*filter, 560, 300);
    const auto before = std::make_pair (value ("LowPassFrequency"), value ("HighPassFrequency"));

    window.rightClick (at (0.1f, 0.9f));

    EXPECT_EQ (std::make_pair (value ("LowPassFrequency"), value ("HighPassFrequency")), before);
    ASSERT_EQ (delegate.requests.size(), 1u);
    // One request carries both names, high-pass first.
    EXPECT_EQ (delegate.lastNames(), (std::vector<juce::String> { "HIGH PASS FREQUENCY", "LOW PASS FREQUENCY" }));
}

TEST_F (DoubleFilterTest, ReadoutsShowTheClampedValuesInWhiteForAFilterThatIsOnAndGreyForOneThatIsOff)
{
    // The frequency is shown as a whole number of Hz and the level with one decimal. For example,
    // 632.4 and −3.25 show as "632 Hz" and "-3.2 dB".
    EXPECT_EQ (View::labelText (1000.0f, 0.0f), "1000 Hz\n0.0 dB");
    EXPECT_EQ (View::labelText (632.4f, -3.25f), "632 Hz\n-3.2 dB");

    // The low-pass resonance is set to the top of its range, and turning the high-pass off lets
    // the two readout colours be compared.
    setValue ("LowPassRes", 24.0f);
    setValue ("HighPassOnOff", 0.0f);
    build();
    PadWindow window (*filter, 560, 300);
    paintComponent (*filter);

    // The high-pass readout still shows its values while that filter is off. Only the colour of
    // the text marks it as off.
    EXPECT_EQ (view().getInfoLabel (0).getText(), "2500 Hz\n24.0 dB");
    EXPECT_EQ (view().getInfoLabel (1).getText(), "120 Hz\n3.0 dB");
    EXPECT_EQ (view().getInfoLabel (0).findColour (juce::Label::textColourId), juce::Colour (0xffffffff));
    EXPECT_EQ (view().getInfoLabel (1).findColour (juce::Label::textColourId), juce::Colour (0xff808080));
}

TEST_F (DoubleFilterTest, AnOnOffChangeFromOutsideShowsOnItsSwitchAndItsHandleAfterTheNextRefresh)
{
    build();
    PadWindow window (*filter, 560, 300);
    paintComponent (*filter);
    ASSERT_NE (view().getSwitch (1), nullptr);
    EXPECT_TRUE (view().getSwitch (1)->getButton().getToggleState());
    EXPECT_FALSE (view().getHandlePath (1).isEmpty());

    // As automation on another thread would.
    std::thread ([this] { setValue ("HighPassOnOff", 0.0f); }).join();
    // A change from another thread reaches the switch only through a refresh, so the toggle still
    // shows on here.
    EXPECT_TRUE (view().getSwitch (1)->getButton().getToggleState());

    filter->refresh();
    paintComponent (*filter);
    EXPECT_FALSE (view().getSwitch (1)->getButton().getToggleState());
    EXPECT_FALSE (view().isHandleOn (1));
    // Turning one filter off removes only its own handle path.
    EXPECT_TRUE (view().getHandlePath (1).isEmpty());
    EXPECT_FALSE (view().getHandlePath (0).isEmpty());
}

TEST_F (DoubleFilterTest, WithOnlyFrequenciesAndResonancesThereAreNoSwitchesNoHandlesAndAFlatDimResponse)
{
    // Without the on/off extras the container creates no switches and treats both handles as off.
    build ({ "LowPassRes", "HighPassFrequency", "HighPassRes" });
    PadWindow window (*filter, 560, 300);
    const auto image = paintComponent (*filter);

    EXPECT_EQ (view().getSwitch (0), nullptr);
    EXPECT_EQ (view().getSwitch (1), nullptr);
    EXPECT_FALSE (view().isHandleOn (0) || view().isHandleOn (1));
    EXPECT_TRUE (view().getHandlePath (0).isEmpty() && view().getHandlePath (1).isEmpty());

    const auto before = value ("LowPassFrequency");
    // No handle is on, so a press writes no frequency.
    window.press (at (0.5f, 0.5f));
    window.release (at (0.5f, 0.5f));
    EXPECT_EQ (value ("LowPassFrequency"), before);

    // The dim gradient: the accent colour at alpha 0.4 just below the middle.
    const auto probe = image.getPixelAt (view().getX() + view().getWidth() / 2, view().getY() + view().getHeight() / 2 + 3);
    EXPECT_LT (probe.getAlpha(), 0x70);
}

//==============================================================================
TEST_F (DoubleFilterTest, PathsAreRebuiltOnlyAfterAChangeAndAnIdleViewRepaintsNothing)
{
    // Two rounds of paint and refresh let any first-time rebuild happen, so the count taken
    // afterwards is a steady baseline.
    build();
    PadWindow window (*filter, 560, 300);
    paintComponent (*filter);
    filter->refresh();
    paintComponent (*filter);
    const auto rebuilds = view().getRebuildCount();

    window.resetRepaintCount();

    for (int tick = 0; tick < 5; ++tick)
    {
        filter->refresh();
        paintComponent (*filter);
    }

    // With the parameters unchanged, five refresh-and-paint rounds cause no repaint and no
    // rebuild.
    EXPECT_EQ (window.getRepaintCount(), 0);
    EXPECT_EQ (view().getRebuildCount(), rebuilds);

    // A single parameter change rebuilds the paths exactly once, even across two paints.
    setValue ("LowPassRes", -6.0f);
    filter->refresh();
    paintComponent (*filter);
    paintComponent (*filter);
    EXPECT_EQ (view().getRebuildCount(), rebuilds + 1);
    EXPECT_GT (window.getRepaintCount(), 0);
}

TEST_F (DoubleFilterTest, HoveringEnlargesTheNearerHandleAndRedrawsTheHandlesWithoutRebuildingTheResponse)
{
    build();
    PadWindow window (*filter, 560, 300);
    filter->refresh();
    paintComponent (*filter);
    const auto rebuilds = view().getRebuildCount();
    // This is the handle's width when it is not hovered, the baseline for the 1.15× enlargement.
    const auto normal = view().getHandlePath (0).getBounds().getWidth();

    const auto c1 = view().getHandleCentre (0).toFloat() + view().getPosition().toFloat();
    const auto c2 = view().getHandleCentre (1).toFloat() + view().getPosition().toFloat();
    // The pointer is put two pixels from handle 1's centre, so handle 1 is the nearer one.
    window.move (c1 + juce::Point<float> (2.0f, 2.0f));
    window.resetRepaintCount();
    filter->refresh();
    paintComponent (*filter);

    EXPECT_GT (window.getRepaintCount(), 0);
    EXPECT_NEAR (view().getHandlePath (0).getBounds().getWidth(), 1.15f * normal, 0.01f * normal);
    EXPECT_NEAR (view().getHandlePath (1).getBounds().getWidth(), normal, 0.01f * normal);

    window.move (c2 + juce::Point<float> (2.0f, 2.0f));
    filter->refresh();
    paintComponent (*filter);
    // Moving near handle 2 makes it the nearer handle, and it now takes the enlarged size.
    EXPECT_FALSE (view().isNearerHandle1());
    EXPECT_NEAR (view().getHandlePath (1).getBounds().getWidth(), 1.15f * normal, 0.01f * normal);
    // Hover changes redraw the handles only, so the response path is not rebuilt.
    EXPECT_EQ (view().getRebuildCount(), rebuilds);

    // Moving on without changing the nearer handle redraws nothing.
    window.move (c2 + juce::Point<float> (3.0f, 2.0f));
    // Handle 2 stays the nearer one, so this refresh has nothing to repaint.
    window.resetRepaintCount();
    filter->refresh();
    EXPECT_EQ (window.getRepaintCount(), 0);
}

TEST_F (DoubleFilterTest, LiveDisplayValuesDrawASecondResponseUnlessGreyedOutAndANaNCountsAsAChange)
{
    build();
    PadWindow window (*filter, 560, 300);

    // The engine publishes no display values for host parameters: hand the view some, as a
    // kernel that publishes them would.
    std::array<std::atomic<float>, 6> published;
    const float values[] = { 81.0f, 12.0f, 0.0f, 40.0f, 0.0f, 0.0f }; // notes and decibels

    for (size_t k = 0; k < published.size(); ++k)
        published[k].store (values[k]);

    // Slots without a reference stay null.
    std::array<juce::RangedAudioParameter*, View::slotCount> hosts {};

    for (int slot = 0; slot < View::slotCount; ++slot)
        if (const auto* reference = view().getReference (slot))
            hosts[(size_t) slot] = state().getParameter (juce::String (reference->id));

    // The view reads these atomics as its live display values, one per slot, in the order given
    // here.
    view().attach (state(), hosts, { &published[0], &published[1], &published[2], &published[3], &published[4], &published[5] });
    filter->refresh();
    paintComponent (*filter);

    EXPECT_FALSE (view().getLivePath().isEmpty());
    EXPECT_TRUE (pathIsFinite (view().getLivePath()));
    // After a rebuild with live values the readouts show them.
    EXPECT_EQ (view().getInfoLabel (0).getText(), View::labelText (noteToFrequency (81.0f), 12.0f));

    const auto rebuilds = view().getRebuildCount();
    // A NaN differs from every stored value, including itself, so it counts as a change and forces
    // a rebuild. The rebuilt live path must still be finite.
    published[0].store (std::numeric_limits<float>::quiet_NaN());
    filter->refresh();
    paintComponent (*filter);
    EXPECT_EQ (view().getRebuildCount(), rebuilds + 1);
    EXPECT_TRUE (pathIsFinite (view().getLivePath()));

    // Greying the view out drops the live response, even though display values are still
    // published.
    filter->setGreyedOut (true);
    paintComponent (*filter);
    EXPECT_TRUE (view().getLivePath().isEmpty());
}

TEST_F (DoubleFilterTest, AutomationOnAnotherThreadOnlyMovesTheRecordsAndTheNextRefreshRedraws)
{
    build();
    PadWindow window (*filter, 560, 300);
    paintComponent (*filter);
    filter->refresh();
    window.resetRepaintCount();

    // The last write sets 100 + 50 × 199 = 10050 Hz.
    std::thread ([this]
                 {
                     for (int i = 0; i < 200; ++i)
                         setValue ("LowPassFrequency", 100.0f + 50.0f * (float) i);
                 })
        .join();

    // Writes from the other thread trigger no repaint. They only mark the view dirty for the next
    // refresh.
    EXPECT_EQ (window.getRepaintCount(), 0);
    EXPECT_TRUE (view().isDirty());
    // The handle's x is linear over 20..20000 Hz. For example, 10050 Hz gives (10050 − 20) / 19980
    // ≈ 0.502.
    EXPECT_NEAR (view().getHandlePosition (0).x, (value ("LowPassFrequency") - 20.0f) / 19980.0f, 1.0e-5f);

    // This refresh consumes the dirty flag and issues the repaint.
    filter->refresh();
    EXPECT_GT (window.getRepaintCount(), 0);
    EXPECT_FALSE (view().isDirty());
}

//==============================================================================
TEST_F (DoubleFilterTest, AFrequencyOfZeroOrARangeWhoseEndsCoincideDrawsAndMapsWithoutNaN)
{
    build();
    PadWindow window (*filter, 560, 300);

    // Built by hand: a frequency range starting at 0 Hz, and one with equal ends.
    ParameterRef zeroBased (*parameter ("LowPassFrequency"));
    // This is a copy of the parameter's reference whose range starts at 0 Hz.
    zeroBased.minimum = 0.0f;
    ParameterRef empty (*parameter ("LowPassFrequency"));
    // Setting both ends to 1000 Hz gives a range of zero width.
    empty.minimum = empty.maximum = 1000.0f;

    // With a range of zero width, the value maps to position 0.
    EXPECT_FLOAT_EQ (view().positionFromValue (1000.0f, empty), 0.0f);
    EXPECT_TRUE (std::isfinite (view().positionFromValue (0.0f, zeroBased)));

    // Zero, negative and NaN frequencies all land on the left edge instead of producing NaN.
    EXPECT_FLOAT_EQ (view().xOfFrequency (0.0f), 0.0f);
    EXPECT_FLOAT_EQ (view().xOfFrequency (-5.0f), 0.0f);
    EXPECT_FLOAT_EQ (view().xOfFrequency (std::numeric_limits<float>::quiet_NaN()), 0.0f);

    const auto path = view().buildResponsePath (0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 100.0f, 0.0f);
    // Every vertex has to stay finite even when the path is built from zero and NaN arguments.
    EXPECT_TRUE (pathIsFinite (path));
    // The readouts show 12 Hz, the bottom of the drawn axis.
    EXPECT_EQ (view().getInfoLabel (0).getText(), "12 Hz\n0.0 dB");
    EXPECT_EQ (view().getInfoLabel (1).getText(), "12 Hz\n24.0 dB");
}

TEST_F (DoubleFilterTest, OnAZeroBasedRangeTheNoteScaleStartsAtNoteMinus1500AndAnEmptyRangeGivesItsOneValue)
{
    build();
    PadWindow window (*filter, 560, 300);
    auto* host = state().getParameter ("LowPassFrequency");

    view().setParameterFromPosition (0.5f, host, view().getReference (View::frequency1));
    // Position 0.5 is the midpoint in notes between 20 Hz and 20 kHz, not the midpoint in Hz.
    EXPECT_NEAR (value ("LowPassFrequency"), noteToFrequency (0.5f * (frequencyToNote (20.0f) + frequencyToNote (20000.0f))), 1.0f);

    // From 0 Hz, 0.9 of the width lies at note -1500 + 0.9 × 1635, near 0 Hz: the parameter
    // holds its own minimum. The right edge is still the maximum.
    ParameterRef zeroBased (*parameter ("LowPassFrequency"));
    zeroBased.minimum = 0.0f;
    view().setParameterFromPosition (0.9f, host, &zeroBased);
    EXPECT_FLOAT_EQ (value ("LowPassFrequency"), 20.0f);
    view().setParameterFromPosition (1.0f, host, &zeroBased);
    EXPECT_NEAR (value ("LowPassFrequency"), 20000.0f, 1.0f);

    ParameterRef empty (*parameter ("LowPassFrequency"));
    empty.minimum = empty.maximum = 1000.0f;
    // On a range of zero width, every position gives the range's one value.
    view().setParameterFromPosition (0.7f, host, &empty);
    EXPECT_NEAR (value ("LowPassFrequency"), 1000.0f, 0.1f);
}

TEST_F (DoubleFilterTest, AccentShadesAreFiveSixthsTowardsWhiteForFilter1AndFiveSixthsOfEachChannelForFilter2)
{
    // The lighter shade adds a sixth of the way to 255 and truncates: 0xb8 = 184 becomes 184 +
    // 71/6 ≈ 195.8, which is 0xc3. The darker shade keeps five sixths and truncates: 184 × 5/6 ≈
    // 153.3, which is 0x99.
    const juce::Colour cyan (0xff00b8f8);
    EXPECT_EQ (DoubleFilterContainer::lighterShade (cyan), juce::Colour (0xff2ac3f9));
    EXPECT_EQ (DoubleFilterContainer::darkerShade (cyan), juce::Colour (0xff0099ce));
}

TEST_F (DoubleFilterTest, SnapshotBothFiltersOnThenOneOffAndGreyedOut)
{
    build();
    // A fixed accent colour keeps the snapshot independent of any theme.
    filter->setAccentColour (juce::Colour (0xff00b8f8));
    PadWindow window (*filter, 420, 240);
    auto on = paintOnBackground (*filter);
    // The image is saved and then compared with the stored reference of the same name.
    saveSnapshot (on, "double_filter_both_on");
    EXPECT_TRUE (matchesReference (on, "double_filter_both_on"));

    setValue ("LowPassOnOff", 0.0f);
    // The second snapshot combines two states at once: a filter that is off and a greyed-out view.
    filter->setGreyedOut (true);
    filter->refresh();
    auto greyed = paintOnBackground (*filter);
    saveSnapshot (greyed, "double_filter_greyed_low_pass_off");
    EXPECT_TRUE (matchesReference (greyed, "double_filter_greyed_low_pass_off"));
}
