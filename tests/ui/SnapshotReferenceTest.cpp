/*
 * Checks comparison with stored reference pictures: the same drawing matches, and unless the
 * update variable is set, a square moved 4 pixels fails and leaves a difference picture in the
 * failure folder, while a drawing of another size or an unknown reference name also fails.
 */
#include "UITestSupport.h"

namespace
{
/** A small drawing whose square can be moved. */
juce::Image squareAt (int x)
{
    auto image = makeCanvas (64, 32);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff1d1d1d));
    g.setColour (juce::Colour (0xff00b8f8));
    g.fillRect (x, 8, 16, 16);
    return image;
}
} // namespace

TEST (SnapshotReference, TheSameDrawingMatchesAndAMovedOneFailsWithADifferencePicture)
{
    EXPECT_TRUE (matchesReference (squareAt (8), "reference_probe"));

    if (std::getenv ("TARDIVO_UPDATE_REFERENCES") != nullptr)
        return;

    EXPECT_FALSE (matchesReference (squareAt (12), "reference_probe"));
    EXPECT_TRUE (juce::File (TARDIVO_REFERENCE_FAILURE_DIR_FOR_TESTS).getChildFile ("reference_probe-diff.png").existsAsFile());

    EXPECT_FALSE (matchesReference (makeCanvas (10, 10), "reference_probe")) << "another size";
    EXPECT_FALSE (matchesReference (squareAt (8), "no_such_reference"));
}
