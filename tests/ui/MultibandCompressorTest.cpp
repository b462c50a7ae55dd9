// The multiband compressor: three equal bands, the grab and push rules of their level lines,
// their meters from the engine, and the guards against short parameter and display lists.

#include "KitViewsTestSupport.h"

#include "ui/controls/MultibandCompressorContainer.h"
#include "ui/framework/ContainerBuilder.h"

namespace
{
// Two levels per band, lower then upper, for the low, mid and high bands. Band k takes entries 2k
// and 2k + 1.
const std::vector<std::string> levels { "LowBandLower", "LowBandUpper", "MidBandLower", "MidBandUpper", "HighBandLower", "HighBandUpper" };

struct MultibandTest : public GalleryViewTest
{
    // Looks up each extra id and builds a control from the described entry. It returns null when
    // the builder made some other type; in that case the control still owns the object and deletes
    // it. release is called only after the cast succeeds, so ownership moves once into the
    // returned pointer.
    std::unique_ptr<MultibandCompressorContainer> build (std::vector<std::string> extras = levels,
                                                         const std::string& described = "MultibandMeters")
    {
        std::vector<ParameterBase*> list;

        for (const auto& id : extras)
            list.push_back (entry (id));

        auto control = ContainerBuilder().build (entry (described), "Multiband", ContainerType::multibandCompressor, list, {}, {});
        auto* multiband = dynamic_cast<MultibandCompressorContainer*> (control.get());

        if (multiband == nullptr)
            return {};

        control.release();
        multiband->setDelegate (&delegate);
        // The delegate and the state are attached before the control is returned, so right-clicks
        // and value reads work at once.
        multiband->attachToState (state());
        return std::unique_ptr<MultibandCompressorContainer> (multiband);
    }

    /** The window point of a scale value (dB) in a band's view, at its horizontal middle. */
    static juce::Point<float> at (MultibandCompressorBandContainer& band, float decibels)
    {
        auto& view = band.getView();
        const auto origin = view.getScreenPosition().toFloat(); // the window sits at the screen's origin
        // yOf maps a dB value to the view's local y, which is added to the view's window position.
        return { origin.x + 0.5f * (float) view.getWidth(), origin.y + view.yOf (decibels) };
    }

    // Collects the edit requests a right-click sends, so tests can count them and read their
    // names.
    RecordingEditDelegate delegate;
};
} // namespace

//==============================================================================
TEST_F (MultibandTest, ThreeBandsLowMidAndHighShareTheWidthEquallyOverTheWholeHeight)
{
    auto multiband = build();
    ASSERT_NE (multiband, nullptr);
    ASSERT_EQ (multiband->getNumBands(), 3);
    PadWindow window (*multiband, 301, 200);

    const char* names[] = { "LOW", "MID", "HIGH" };

    for (int band = 0; band < 3; ++band)
    {
        EXPECT_EQ (multiband->getBand (band).getName(), names[band]);
        // 301 / 3 is about 100.33, so the bands start at x 0, 100 and 200 (200.67 truncated), each
        // 100 wide.
        EXPECT_EQ (multiband->getBand (band).getBounds(), juce::Rectangle<int> ((int) (band * 301.0f / 3.0f), 0, 100, 200));
        // Parameter A is the band's lower level and B its upper one.
        EXPECT_EQ (multiband->getBand (band).getParameterA(), parameter (levels[(size_t) (2 * band)]));
        EXPECT_EQ (multiband->getBand (band).getParameterB(), parameter (levels[(size_t) (2 * band + 1)]));
    }

    EXPECT_FALSE (multiband->getCaption().isVisible());
}

TEST_F (MultibandTest, APressGrabsTheUpperLineAboveOrNearItTheLowerLineBelowOrNearItAndBothBetween)
{
    struct Case
    {
        float pressAt;     // dB on the scale
        // A drag 2 dB down must move each grabbed line by -2 dB and leave the other untouched.
        bool movesUpper, movesLower;
    };

    // The low band's lines sit at -42 (A) and -12 dB (B); "near" is within 3 dB.
    const Case cases[] = {
        { -5.0f, true, false }, { -14.0f, true, false }, { -27.0f, true, true },
        { -40.0f, false, true }, { -50.0f, false, true },
    };

    // At -14 the press lies between the lines but within 3 dB of the upper, so only the upper
    // moves. At -27 it is more than 3 dB from both and moves both.
    auto multiband = build();
    PadWindow window (*multiband, 300, 240);
    auto& band = multiband->getBand (0);

    for (const auto& c : cases)
    {
        // Both levels are reset each round, because the previous press moved them.
        setValue ("LowBandLower", -42.0f);
        setValue ("LowBandUpper", -12.0f);
        window.press (at (band, c.pressAt));
        window.drag (at (band, c.pressAt - 2.0f));
        window.release (at (band, c.pressAt - 2.0f));

        EXPECT_NEAR (value ("LowBandUpper"), c.movesUpper ? -14.0f : -12.0f, 0.3f) << c.pressAt;
        EXPECT_NEAR (value ("LowBandLower"), c.movesLower ? -44.0f : -42.0f, 0.3f) << c.pressAt;
    }
}

TEST_F (MultibandTest, TheLowerLevelNeverEndsAboveTheUpperOneEitherLinePushesTheOtherAlong)
{
    auto multiband = build();
    PadWindow window (*multiband, 300, 240);
    auto& band = multiband->getBand (1);

    setValue ("MidBandLower", -42.0f);
    setValue ("MidBandUpper", -12.0f);
    // Cleared so the drag is the only undoable step.
    clearHistory();
    window.press (at (band, -12.0f));
    window.drag (at (band, -50.0f));
    window.release (at (band, -50.0f));
    // The upper line is dragged past the lower one at -42. The lower is pushed down to the same
    // value instead of ending above it.
    EXPECT_NEAR (value ("MidBandUpper"), -50.0f, 0.3f);
    EXPECT_NEAR (value ("MidBandLower"), value ("MidBandUpper"), 1.0e-4f);

    ASSERT_TRUE (undoManager().canUndo());
    // One undo restores both levels, so the push belongs to the same undo step as the drag.
    undoManager().undo();
    EXPECT_NEAR (value ("MidBandLower"), -42.0f, 1.0e-3f);
    EXPECT_NEAR (value ("MidBandUpper"), -12.0f, 1.0e-3f);

    window.press (at (band, -42.0f));
    window.drag (at (band, -3.0f));
    window.release (at (band, -3.0f));
    // Dragging the lower line up past -12 pushes the upper line along with it.
    EXPECT_NEAR (value ("MidBandLower"), -3.0f, 0.3f);
    EXPECT_NEAR (value ("MidBandUpper"), value ("MidBandLower"), 1.0e-4f);
}

TEST_F (MultibandTest, HoverWidensTheLineUnderThePointerAndRepaintsOnlyWhenThatChanges)
{
    auto multiband = build();
    PadWindow window (*multiband, 300, 240);
    auto& band = multiband->getBand (2);
    auto& view = band.getView();

    window.move (at (band, -11.0f));
    // Hovering near a line marks it (B is the upper, A the lower), and between the lines both are
    // marked.
    EXPECT_TRUE (view.isHoverB());
    EXPECT_FALSE (view.isHoverA());

    window.resetRepaintCount();
    window.move (at (band, -10.0f));
    // Moving 1 dB keeps the same line under the pointer, so nothing repaints.
    EXPECT_EQ (window.getRepaintCount(), 0);

    window.move (at (band, -45.0f));
    EXPECT_TRUE (view.isHoverA());
    EXPECT_FALSE (view.isHoverB());

    window.move (at (band, -25.0f));
    EXPECT_TRUE (view.isHoverA() && view.isHoverB());
}

TEST_F (MultibandTest, MetersFollowTheEnginesTwoValuesPerBandAndOnlyChangesRepaint)
{
    auto multiband = build();
    PadWindow window (*multiband, 300, 240);
    // The engine publishes six values. For band k, index 2k becomes the marker and 2k + 1 the bar.
    auto* meters = display ("MultibandMeters");
    const float values[] = { -20.0f, -30.0f, -8.0f, -18.0f, -50.0f, -36.0f };

    for (size_t k = 0; k < 6; ++k)
        meters[k].store (values[k]);

    multiband->refresh();

    for (int band = 0; band < 3; ++band)
    {
        EXPECT_EQ (multiband->getBand (band).getView().markerValue, values[2 * band]);
        EXPECT_EQ (multiband->getBand (band).getView().barValue, values[2 * band + 1]);
    }

    window.resetRepaintCount();
    multiband->refresh();
    EXPECT_EQ (window.getRepaintCount(), 0);

    meters[3].store (-17.0f);
    multiband->refresh();
    // Only band 1's bar changed, so exactly one repaint follows.
    EXPECT_EQ (window.getRepaintCount(), 1);

    // A level changed by automation repaints its band once.
    setValue ("HighBandUpper", -6.0f);
    // The first refresh picks up the automated level and repaints band 2. The second sees no
    // change, so the count goes only from 1 to 2.
    multiband->refresh();
    multiband->refresh();
    EXPECT_EQ (window.getRepaintCount(), 2);
}

TEST_F (MultibandTest, ARightClickOnABandAsksToEditItsLowerThenItsUpperLevelOnce)
{
    auto multiband = build();
    PadWindow window (*multiband, 300, 240);

    window.rightClick (at (multiband->getBand (1), -30.0f));

    ASSERT_EQ (delegate.requests.size(), 1u);
    // A single request carries both levels, lower first, named in capitals with spaces.
    EXPECT_EQ (delegate.lastNames(), (std::vector<juce::String> { "MID BAND LOWER", "MID BAND UPPER" }));
}

TEST_F (MultibandTest, FewerThanSixLevelsBuildNoBandAndAnEmptyFrame)
{
    // None of these lists gives six levels: one is empty, one is short, and one ends with a
    // non-level entry. Each builds a control with no band.
    for (auto extras : { std::vector<std::string> {}, std::vector<std::string> { "LowBandLower", "LowBandUpper", "MidBandLower" },
                         std::vector<std::string> { "LowBandLower", "LowBandUpper", "MidBandLower", "MidBandUpper", "HighBandLower", "CompressorCurve" } })
    {
        auto multiband = build (extras);
        ASSERT_NE (multiband, nullptr) << extras.size();
        EXPECT_EQ (multiband->getNumBands(), 0);

        PadWindow window (*multiband, 300, 240);
        // Refreshing and right-clicking with no band must leave the control intact.
        multiband->refresh();
        window.rightClick ({ 150.0f, 120.0f });
        const auto image = paintComponent (*multiband);

        // The frame's left edge, halfway down.
        EXPECT_GT (image.getPixelAt ((int) multiband->getLeftMargin(), 120).getAlpha(), 0);
        // Inside the frame, at its centre, nothing is drawn.
        EXPECT_EQ (image.getPixelAt (150, 120).getAlpha(), 0);
    }
}

TEST_F (MultibandTest, AMeterEntryWithFewerThanSixValuesIsNeverRead)
{
    // The compressor's entry publishes five values.
    auto multiband = build (levels, "CompressorCurve");
    // Five values are fewer than the six bands need, so the meters never read them. The refresh
    // below repaints nothing, and every marker keeps 0.
    ASSERT_NE (multiband, nullptr);
    PadWindow window (*multiband, 300, 240);

    multiband->refresh(); // what attaching left pending
    auto* five = display ("CompressorCurve");

    for (int k = 0; k < 5; ++k)
        five[k].store (-10.0f);

    window.resetRepaintCount();
    multiband->refresh();
    EXPECT_EQ (window.getRepaintCount(), 0);

    for (int band = 0; band < 3; ++band)
        EXPECT_EQ (multiband->getBand (band).getView().markerValue, 0.0f);
}

TEST_F (MultibandTest, SnapshotOfThreeBandsWithTheirMeters)
{
    auto multiband = build();
    // The snapshots are painted with this fixed accent, first as is and then greyed out, each
    // compared with its own reference.
    multiband->setAccentColour (juce::Colour (0xffffa600));
    PadWindow window (*multiband, 360, 240);
    auto* meters = display ("MultibandMeters");
    const float values[] = { -20.0f, -30.0f, -8.0f, -18.0f, -50.0f, -36.0f };

    for (size_t k = 0; k < 6; ++k)
        meters[k].store (values[k]);

    multiband->refresh();
    const auto image = paintOnBackground (*multiband);
    saveSnapshot (image, "multiband_three_bands");
    EXPECT_TRUE (matchesReference (image, "multiband_three_bands"));

    multiband->setGreyedOut (true);
    const auto greyed = paintOnBackground (*multiband);
    saveSnapshot (greyed, "multiband_greyed");
    EXPECT_TRUE (matchesReference (greyed, "multiband_greyed"));
}
