/*
 * Judges a drawing against its stored PNG. matchesReference either rewrites the reference or loads
 * it, checks its size, then counts the pixels beyond the channel tolerance against
 * allowedDifferingPixels. drawingsMatch applies the same rule to two images in memory. Earlier
 * failure pictures are deleted at the start of each comparison.
 */
#include "SnapshotReference.h"

#include <cstdlib>

namespace
{
bool updatingReferences()
{
    const auto* value = std::getenv ("TARDIVO_UPDATE_REFERENCES");
    // Any other value leaves comparison mode on.
    return value != nullptr && juce::String (value) == "1";
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    // The old file is deleted first because a juce::FileOutputStream opened on an existing file
    // writes after its end.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    return stream.openedOk() && png.writeImageToStream (image, stream);
}

bool pixelsDiffer (juce::Colour a, juce::Colour b)
{
    // Alpha counts like the colours: with a tolerance of 24, red 100 against 125 differs, while
    // 100 against 124 does not.
    auto far = [] (int x, int y) { return std::abs (x - y) > referenceChannelTolerance; };
    return far (a.getAlpha(), b.getAlpha()) || far (a.getRed(), b.getRed()) || far (a.getGreen(), b.getGreen())
        || far (a.getBlue(), b.getBlue());
}
/** The pixels that differ, marked in red over a dimmed copy of the reference when asked. */
int countDifferingPixels (const juce::Image& image, const juce::Image& reference, juce::Image* diff)
{
    // Both images must share a size; each caller checks the bounds before calling.
    int differing = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto expected = reference.getPixelAt (x, y);
            const auto differs = pixelsDiffer (image.getPixelAt (x, y), expected);
            differing += differs ? 1 : 0;

            if (diff != nullptr)
                diff->setPixelAt (x, y, differs ? juce::Colours::red
                                                : expected.withMultipliedBrightness (0.35f).withAlpha ((juce::uint8) 255));
        }

    return differing;
}

int allowedDifferingPixels (const juce::Image& image)
{
    // One pixel in a thousand, never fewer than 4: 400 x 300 allows 120, and 50 x 50 allows 4
    // instead of 2.
    return juce::jmax (4, image.getWidth() * image.getHeight() / 1000);
}
} // namespace

bool drawingsMatch (const juce::Image& image, const juce::Image& expected)
{
    // The size test runs first, so the pixel walk never reads outside the expected image.
    return image.getBounds() == expected.getBounds()
        && countDifferingPixels (image, expected, nullptr) <= allowedDifferingPixels (image);
}

::testing::AssertionResult matchesReference (const juce::Image& image, const juce::String& name)
{
    const auto referenceFile = juce::File (TARDIVO_REFERENCE_DIR).getChildFile (name + ".png");

    if (updatingReferences())
    {
        // It is written as ARGB, so the stored reference always has an alpha channel.
        if (! writePng (image.convertedToFormat (juce::Image::ARGB), referenceFile))
            return ::testing::AssertionFailure() << "could not write " << referenceFile.getFullPathName();

        return ::testing::AssertionSuccess() << "reference written";
    }

    const auto failures = juce::File (TARDIVO_REFERENCE_FAILURE_DIR);
    const auto actualFile = failures.getChildFile (name + ".png");
    const auto diffFile = failures.getChildFile (name + "-diff.png");
    // Removing these files means a passing run leaves no stale failure pictures behind.
    actualFile.deleteFile();
    diffFile.deleteFile();

    if (! referenceFile.existsAsFile())
    {
        writePng (image, actualFile);
        return ::testing::AssertionFailure() << "no reference picture " << referenceFile.getFullPathName()
                                             << "; look at " << actualFile.getFullPathName()
                                             << " and create it with scripts/update-references.sh";
    }

    const auto reference = juce::ImageFileFormat::loadFrom (referenceFile);

    // An unreadable reference is invalid and shows up as 0 x 0 in the message.
    if (! reference.isValid() || reference.getBounds() != image.getBounds())
    {
        writePng (image, actualFile);
        return ::testing::AssertionFailure() << name << ": the drawing is " << image.getWidth() << " x "
                                             << image.getHeight() << ", its reference "
                                             << reference.getWidth() << " x " << reference.getHeight()
                                             << "; drawing written to " << actualFile.getFullPathName();
    }

    juce::Image diff (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    const auto differing = countDifferingPixels (image, reference, &diff);
    const auto allowed = allowedDifferingPixels (image);

    if (differing <= allowed)
        return ::testing::AssertionSuccess();

    writePng (image, actualFile);
    writePng (diff, diffFile);
    return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ from the reference (at most "
                                         << allowed << " may); drawing " << actualFile.getFullPathName()
                                         << ", difference " << diffFile.getFullPathName();
}
