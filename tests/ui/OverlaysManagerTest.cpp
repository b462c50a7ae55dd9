/*
 * Tests that OverlaysManager builds the About overlay and the preset browser, in that order and
 * both hidden, and hands its delegate, pack-info flag and category names to the browser. It also
 * tests that toggle keeps at most one listed overlay visible. SilentBrowserDelegate answers each
 * callback with nothing or a default result, only so that a real delegate pointer can be passed.
 */
#include "HeaderTestSupport.h"

#include "presets/browser/PresetBrowser.h"
#include "ui/framework/OverlaysManager.h"

namespace
{
// Each override does nothing, so no browser action here can reach a preset store.
struct SilentBrowserDelegate final : PresetBrowserDelegate
{
    void directorySelected (PresetDirectory*) override {}
    void presetSelected (Preset*) override {}
    PresetRequest makeRequest (PresetRequest::Action) override { return {}; }
    PresetResult savePreset (const PresetRequest&) override { return {}; }
    PresetResult savePresetAs (const PresetRequest&) override { return {}; }
    PresetResult deletePreset (const PresetRequest&) override { return {}; }
    void categoryFilterChanged (const CategoryList&) override {}
    void searchTextChanged (const juce::String&) override {}
    void favouritesChanged() override {}
    void showAbout() override {}
};
} // namespace

TEST (OverlaysManager, MakesTheAboutOverlayAndTheBrowserHiddenInThatOrder)
{
    SilentBrowserDelegate delegate;
    auto logo = makeTestLogo();
    // The fourth argument shows up as isShowingPackInfo and the last as getCategoryNames in the
    // checks below.
    OverlaysManager manager (&delegate, logo.get(), {}, true, { "bass", "drums" });

    // ASSERT rather than EXPECT, because the next lines index elements 0 and 1.
    ASSERT_EQ (manager.getOverlays().size(), 2u);
    EXPECT_EQ (manager.getOverlays()[0], &manager.getAboutOverlay());
    EXPECT_EQ (manager.getOverlays()[1], &manager.getBrowser());
    EXPECT_FALSE (manager.getAboutOverlay().isVisible());
    EXPECT_FALSE (manager.getBrowser().isVisible());

    EXPECT_EQ (manager.getBrowser().getDelegate(), &delegate);
    EXPECT_TRUE (manager.getBrowser().isShowingPackInfo());
    EXPECT_EQ (manager.getBrowser().getCategoryNames(), (CategoryList { "bass", "drums" }));
}

TEST (OverlaysManager, TogglingShowsOneOverlayAtATime)
{
    // Null delegate and logo, and no categories: toggling needs none of them.
    OverlaysManager manager (nullptr, nullptr, {}, false, {});
    auto& about = manager.getAboutOverlay();
    auto& browser = manager.getBrowser();

    manager.toggle (browser);
    EXPECT_TRUE (browser.isVisible());

    // Showing About while the browser is open hides the browser, so only one listed overlay is
    // ever shown.
    manager.toggle (about);
    EXPECT_TRUE (about.isVisible());
    EXPECT_FALSE (browser.isVisible()) << "opening About hides the browser";

    manager.toggle (about);
    EXPECT_FALSE (about.isVisible());
    EXPECT_FALSE (browser.isVisible()) << "toggling About twice leaves every overlay hidden";

    // An overlay that is not in the list (the control-value editor) is left alone.
    struct OtherOverlay : Overlay {} other;
    // This overlay is not in the manager's list. Showing the browser leaves it visible, yet
    // toggling it still hides both listed overlays; what happens to this overlay itself is not
    // checked.
    other.setVisible (true);
    manager.toggle (browser);
    EXPECT_TRUE (other.isVisible());
    manager.toggle (other);
    EXPECT_FALSE (browser.isVisible());
    EXPECT_FALSE (about.isVisible());
}
