/*
 * Draws the sample view container on the palette background and compares it with a stored
 * reference image, saving each image under its name. The fixture sets a 30 percent fade. Each test
 * loads a generated sample through the test loader, or leaves the rows empty, and sets parameters
 * or drags with the mouse before checking.
 */
#include "SampleViewTestSupport.h"

namespace
{
struct SampleViewSnapshotTest : public ::testing::Test, public SampleViewFixture
{
    SampleViewSnapshotTest()
    {
        processor.setValue (processor.fade, 30.0f);
        container->refresh();
    }

    /** The control on the interface's background, as the editor shows it. */
    juce::Image draw()
    {
        // Refreshing first makes the drawing reflect the parameter changes made just before the
        // check.
        container->refresh();
        // The image is sized to the container and cleared to transparent before the background is
        // filled.
        juce::Image image (juce::Image::ARGB, container->getWidth(), container->getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (Palette::background));
        // Passing false makes the container's own alpha apply while it paints.
        container->paintEntireComponent (g, false);
        return image;
    }

    void check (const juce::String& name)
    {
        const auto image = draw();
        saveSnapshot (image, name);
        EXPECT_TRUE (matchesReference (image, name));
    }

    // Base classes are built before members, so the fixture's container and view already exist
    // when the loader is constructed.
    SampleViewTestLoader loader { view() };
};
} // namespace

//==============================================================================
TEST_F (SampleViewSnapshotTest, AStereoSampleWithItsCursorsAndFadedLoopRegion)
{
    loader.show (SampleViewTestLoader::makeTestSample (2, 44100, 44100.0));
    check ("sample_view_stereo");
}

TEST_F (SampleViewSnapshotTest, AMonoSampleZoomedInThreeTimesWithTheAnchorWhileDragging)
{
    loader.show (SampleViewTestLoader::makeTestSample (1, 44100, 44100.0));
    container->refresh();
    window->press (at (0.3f, 0.2f));
    // A vertical drag of two thirds of the view's height gives a horizontal scale of 3. The
    // snapshot is taken before the release, with the button still down.
    window->drag (at (0.3f, 0.2f + 2.0f / 3.0f)); // three view widths
    ASSERT_NEAR (view().getScaleX(), 3.0f, 1.0e-3f);
    check ("sample_view_zoomed_dragging");
    window->release (at (0.3f, 0.2f + 2.0f / 3.0f));
}

TEST_F (SampleViewSnapshotTest, AShortSampleAtTheDeepestZoomIsALine)
{
    loader.show (SampleViewTestLoader::makeTestSample (2, 1500, 44100.0));
    container->refresh();
    window->press (at (0.6f, 0.0f));
    // A drag of one and a half view heights on a 1500-sample file zooms in far enough that the row
    // falls into line mode.
    window->drag (at (0.6f, 1.5f));
    window->release (at (0.6f, 1.5f));
    ASSERT_TRUE (row (0).isLineMode());
    check ("sample_view_line");
}

TEST_F (SampleViewSnapshotTest, ReversedWithGainAndALoopRectangleInModeOne)
{
    loader.show (SampleViewTestLoader::makeTestSample (2, 44100, 44100.0));
    processor.setValue (processor.reverse, 1.0f);
    processor.setValue (processor.gain, 4.0f);
    processor.setValue (processor.loopMode, 1.0f);
    // The start, loop and end cursors are set to 5, 30 and 70 percent.
    processor.setValue (processor.start, 5.0f);
    processor.setValue (processor.loop, 30.0f);
    processor.setValue (processor.end, 70.0f);
    check ("sample_view_reversed");
}

TEST_F (SampleViewSnapshotTest, WithoutSamplesEachRowIsAFlatLineAndAHoveringFileWashesTheView)
{
    processor.setValue (processor.loopSwitch, 0.0f);
    view().setFileHandler (&loader);
    // The view needs a file handler before a hovering file can wash it.
    view().fileDragEnter ({ "/tmp/loop.wav" }, 5, 5);
    check ("sample_view_empty_hover");
}
