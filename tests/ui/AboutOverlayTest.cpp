/*
 * Tests the about overlay: its title, version and link, a layout whose measures scale with its
 * bounds, a logo it copies rather than shares, the about image drawn when there is no logo, and
 * clicks on the link versus the backdrop, ending with a snapshot checked against a reference
 * image. Painting goes through the header test helpers, and painted pixels are classed with the
 * two colour predicates below.
 */
#include "HeaderTestSupport.h"

#include "ui/framework/AboutOverlay.h"
#include "ui/framework/InterfaceTypeface.h"
#include "ui/framework/Palette.h"

namespace
{
// Loose thresholds, so that antialiased edges of the accent still count as blue. Light ink needs
// all three channels above 200.
bool isBlue (juce::Colour c) { return c.getBlue() > 200 && c.getRed() < 80 && c.getGreen() > 120; }
bool isLightInk (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; }
} // namespace

TEST (AboutOverlay, ShowsTitleVersionAndASafeLink)
{
    // A null logo and an empty image, since the labels and link do not depend on either.
    AboutOverlay overlay (nullptr, {});

    EXPECT_EQ (overlay.getTitleLabel().getText(), "VELMOR Tardivo");
    EXPECT_TRUE (overlay.getVersionLabel().getText().endsWith ("1.2.0")) << overlay.getVersionLabel().getText();
    // Only the scheme is checked, and that the link shows some text.
    EXPECT_EQ (overlay.getLink().getURL().getScheme(), "https");
    EXPECT_TRUE (overlay.getLink().getButtonText().isNotEmpty());
    EXPECT_EQ (overlay.getOpacity(), 0.85f);
    EXPECT_FALSE (overlay.isVisible()) << "created hidden, as every overlay";
}

TEST (AboutOverlay, AtTheProductSizeTheLogoIs53PixelsAndTheFontsFollowIt)
{
    auto logo = makeTestLogo();
    AboutOverlay overlay (logo.get(), {});
    // At 1000 by 298, the logo is a 53-pixel square centred across the width at x 473, with the
    // title and version rows full width under it and the link near the bottom. The title row (53
    // to 90) overlaps the version row (82 to 100).
    overlay.setBounds (0, 0, 1000, 298);

    EXPECT_EQ (overlay.getPanel(), juce::Rectangle<int> (0, 0, 1000, 298));
    EXPECT_EQ (overlay.getLogo().getBounds(), juce::Rectangle<int> (473, 0, 53, 53));
    EXPECT_EQ (overlay.getTitleLabel().getBounds(), juce::Rectangle<int> (0, 53, 1000, 37));
    EXPECT_EQ (overlay.getVersionLabel().getBounds(), juce::Rectangle<int> (0, 82, 1000, 18));
    EXPECT_EQ (overlay.getLink().getBounds(), juce::Rectangle<int> (0, 271, 1000, 33));

    EXPECT_NEAR (overlay.getTitleLabel().getFont().getHeight(), 29.5f, 0.01f);
    EXPECT_NEAR (overlay.getVersionLabel().getFont().getHeight(), 21.46f, 0.01f);
    EXPECT_EQ (overlay.getTitleLabel().getFont().getTypefacePtr(), InterfaceTypeface::getBold());
    EXPECT_EQ (overlay.getVersionLabel().getFont().getTypefacePtr(), InterfaceTypeface::getLight());

    // Half the size, half the measures.
    overlay.setBounds (0, 0, 500, 149);
    // Halved: a 26-pixel logo centred at x 236, and a title height of 29.5 / 2 = 14.75.
    EXPECT_EQ (overlay.getLogo().getBounds(), juce::Rectangle<int> (236, 0, 26, 26));
    EXPECT_NEAR (overlay.getTitleLabel().getFont().getHeight(), 14.75f, 0.01f);
}

TEST (AboutOverlay, KeepsItsOwnCopyOfTheLogo)
{
    auto logo = makeTestLogo();
    AboutOverlay overlay (logo.get(), {});
    // The caller's drawable is deleted before painting, so the ring and bar pixels counted below
    // can only come from the overlay's own copy.
    logo.reset(); // the design may go on with its own drawable; the overlay must not share it
    overlay.setBounds (0, 0, 1000, 298);
    overlay.setVisible (true);

    const auto image = paintOverBackground (overlay);
    const auto logoArea = image.getClippedImage ({ 473, 0, 53, 53 });
    EXPECT_GT (countPixels (logoArea, isBlue), 200) << "the ring";
    EXPECT_GT (countPixels (logoArea, isLightInk), 50) << "the bar";
}

TEST (AboutOverlay, WithoutLogoOrImageTheLogoAreaStaysEmpty)
{
    AboutOverlay overlay (nullptr, {});
    overlay.setBounds (0, 0, 1000, 298);
    overlay.setVisible (true);

    const auto image = paintOverBackground (overlay);
    // Any red or blue channel above 60 counts as ink, so the logo square must keep the background,
    // while the title and version rows still paint.
    auto anyInk = [] (juce::Colour c) { return c.getRed() > 60 || c.getBlue() > 60; };
    EXPECT_EQ (countPixels (image.getClippedImage ({ 473, 0, 53, 53 }), anyInk), 0);
    EXPECT_GT (countPixels (image.getClippedImage ({ 0, 53, 1000, 37 }), isLightInk), 100) << "the title";
    EXPECT_GT (countPixels (image.getClippedImage ({ 0, 82, 1000, 18 }), isBlue), 50) << "the version";
}

TEST (AboutOverlay, ShowsTheAboutImageWhenThereIsNoLogo)
{
    juce::Image about (juce::Image::ARGB, 20, 20, true);
    about.clear (about.getBounds(), juce::Colours::orange);

    AboutOverlay overlay (nullptr, about);
    overlay.setBounds (0, 0, 1000, 298);
    overlay.setVisible (true);

    const auto image = paintOverBackground (overlay);
    // The 20 by 20 image is found at the logo square's centre (499, 26), so it is drawn in that
    // square.
    EXPECT_TRUE (coloursNear (image.getPixelAt (473 + 26, 26), juce::Colours::orange));
}

TEST (AboutOverlay, TheLinkOpensTheProductPageAndTheBackdropKeepsTheOverlayOpen)
{
    RecordedWebLinks links;
    HeadlessWindow window;
    window.setBounds (0, 0, 1000, 298);
    window.addToDesktop (0);
    window.setVisible (true);

    AboutOverlay overlay (nullptr, {});
    // A link's pointing-hand cursor would be set on the stand-in window, which has no native
    // window under a real display: a plain cursor, before the overlay is shown.
    overlay.getLink().setMouseCursor (juce::MouseCursor::NormalCursor);
    window.addAndMakeVisible (overlay);
    overlay.setBounds (window.getLocalBounds());

    // (100, 200) is on the backdrop, away from the link: the overlay stays visible and no link is
    // opened.
    window.click ({ 100.0f, 200.0f }, juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_TRUE (links.opened.isEmpty());

    window.click (overlay.getLink().getBounds().getCentre().toFloat(), juce::ModifierKeys::leftButtonModifier);
    // Clicking the link's centre records exactly its URL through RecordedWebLinks.
    EXPECT_EQ (links.opened, juce::StringArray ({ overlay.getLink().getURL().toString (true) }));
}

TEST (AboutOverlay, Snapshot)
{
    auto logo = makeTestLogo();
    AboutOverlay overlay (logo.get(), {});
    overlay.setBounds (0, 0, 1000, 298);
    overlay.setVisible (true);

    const auto image = paintOverBackground (overlay);
    // The snapshot is saved before the comparison, so a failing run still leaves its image.
    saveSnapshot (image, "about_overlay");
    EXPECT_TRUE (matchesReference (image, "about_overlay"));
}
