/*
 * Tests the overlay base class. backdropAlpha turns an opacity into an 8-bit alpha, and paint
 * fills only the panel rectangle with the backdrop colour at that alpha. A left click beside the
 * panel hides the overlay, while one on it does not. InsetOverlay sets its panel only in resized,
 * so each test calls setBounds before it paints or clicks. An overlay without that override keeps
 * its whole bounds as the panel, so no click hides it.
 */
#include "UITestSupport.h"

#include "ui/framework/Overlay.h"

namespace
{
/** An overlay whose panel is a centred part of it, as the control-value editor lays itself out. */
struct InsetOverlay : Overlay
{
    // Writes the inherited opacity field before anything paints, so backdropAlpha (opacity) in the
    // checks below matches what paint uses.
    explicit InsetOverlay (float newOpacity) { opacity = newOpacity; }
    // For the 200 by 100 bounds used here, the panel spans x 20..180 and y 20..80. So (5, 5) lies
    // beside it and (100, 50) lies on it.
    void resized() override { panel = getLocalBounds().reduced (20); }
};
} // namespace

TEST (Overlay, BackdropAlphaFollowsTheOpacity)
{
    // The alpha is opacity times 255, rounded and clamped: 0.85 gives 216.75, which rounds to 217,
    // and 0.95 gives 242.25, which rounds to 242. Values below 0 give 0, values above 1 give 255,
    // and NaN gives 0.
    const struct { float opacity; int alpha; } cases[] = {
        { -1.0f, 0 }, { 0.0f, 0 }, { 0.85f, 217 }, { 0.95f, 242 }, { 1.0f, 255 }, { 3.0f, 255 },
        { std::numeric_limits<float>::quiet_NaN(), 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ ((int) Overlay::backdropAlpha (c.opacity), c.alpha) << "opacity " << c.opacity;
}

TEST (Overlay, PaintsItsPanelAndNothingAtOpacityZero)
{
    // Covers a zero opacity, one inside the range, and one above 1 that clamps to 255.
    for (const float opacity : { 0.0f, 0.85f, 2.0f })
    {
        InsetOverlay overlay (opacity);
        overlay.setBounds (0, 0, 200, 100);
        auto image = makeCanvas (200, 100);
        {
            // The Graphics lives only inside this block, so its drawing is finished before the
            // pixels are read.
            juce::Graphics g (image);
            overlay.paint (g);
        }

        EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0) << "outside the panel";
        // At opacity 0 this alpha is 0, which is why the colour check below is skipped: a fully
        // transparent pixel carries no useful colour.
        EXPECT_EQ ((int) image.getPixelAt (100, 50).getAlpha(), (int) Overlay::backdropAlpha (opacity));

        if (opacity > 0.0f)
        {
            // The alpha is forced to 255 so that only the RGB of the painted backdrop is compared.
            EXPECT_TRUE (coloursNear (image.getPixelAt (100, 50).withAlpha ((juce::uint8) 255),
                                      juce::Colour (Overlay::backdropColour)));
        }
    }
}

TEST (Overlay, AClickBesideThePanelHidesItAndOneOnItDoesNot)
{
    // The window goes on the desktop and is shown so that simulated clicks reach the overlay
    // inside it.
    HeadlessWindow window;
    window.setBounds (0, 0, 200, 100);
    window.addToDesktop (0);
    window.setVisible (true);

    InsetOverlay overlay (0.95f);
    window.addAndMakeVisible (overlay);
    // setBounds triggers resized, which places the panel before any click arrives.
    overlay.setBounds (window.getLocalBounds());

    window.click ({ 100.0f, 50.0f }, juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE (overlay.isVisible());

    window.click ({ 5.0f, 5.0f }, juce::ModifierKeys::leftButtonModifier);
    EXPECT_FALSE (overlay.isVisible());
}

TEST (Overlay, TheBaseLayoutKeepsEveryClick)
{
    HeadlessWindow window;
    window.setBounds (0, 0, 200, 100);
    window.addToDesktop (0);
    window.setVisible (true);

    // With no resized override, the panel stays the whole bounds, so even the corner clicks at (1,
    // 1) and (199, 99) land on it.
    struct PlainOverlay : Overlay {} overlay;
    window.addAndMakeVisible (overlay);
    overlay.setBounds (window.getLocalBounds());
    EXPECT_EQ (overlay.getPanel(), window.getLocalBounds());

    window.click ({ 1.0f, 1.0f }, juce::ModifierKeys::leftButtonModifier);
    window.click ({ 199.0f, 99.0f }, juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE (overlay.isVisible());
}
