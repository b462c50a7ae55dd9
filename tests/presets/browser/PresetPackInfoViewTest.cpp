/*
 * Tests the view that shows a preset pack's name, picture, member count, description, web link and
 * download state, and the status bar that draws download progress. Pack builds a pack directory
 * with filled-in pack info, a 64 by 64 gradient picture and a chosen number of Preset objects,
 * each constructed against that directory; the view reads all of it through showPack. Each test
 * sets the pack info's status, progress or package address before calling showPack. It then checks
 * which children are visible, along with their texts, colours and bounds. The remaining tests
 * check that a click on the picture reaches the delegate and compare a rendered snapshot with a
 * stored reference.
 */
#include "browser/BrowserTestSupport.h"

#include "presets/Preset.h"
#include "presets/browser/PresetPackInfoView.h"
#include "presets/browser/PresetPackInfoViewDelegate.h"
#include "presets/browser/StatusBar.h"

namespace
{
/** A pack directory with a description, a picture and members, made on its own. */
struct Pack
{
    // By default the pack has two members.
    explicit Pack (int members = 2)
    {
        auto& info = directory.getPackInfo();
        info.packName = "Dust";
        info.description = "Grainy stops and slow sand, recorded through an old tape machine.";
        info.webAddress = juce::URL ("https://velmor.audio/packs/dust");
        info.packageAddress = juce::URL ("https://store.velmor.audio/packs/dust.zip");

        juce::Image picture (juce::Image::RGB, 64, 64, true);
        juce::Graphics g (picture);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffc08040), 0, 0, juce::Colour (0xff402010), 64, 64, false));
        g.fillAll();
        directory.setImage (picture);

        // Each Preset is given the directory, and the member counts in the tests below follow the
        // presets that exist.
        for (int i = 0; i < members; ++i)
            presets.push_back (std::make_unique<Preset> ("P" + juce::String (i), directory, juce::StringArray { "DUST" },
                                                         CategoryList(), PresetSource::folder));
    }

    // The directory is declared before presets, so the presets are destroyed while the directory
    // still exists.
    PresetDirectory directory { DirectoryKind::pack, "DUST" };
    std::vector<std::unique_ptr<Preset>> presets;
};

struct CountingViewDelegate final : PresetPackInfoViewDelegate
{
    void action() override { ++actions; }
    int actions = 0;
};
} // namespace

TEST (PresetPackInfoView, NullMembersAreDroppedAndTheOthersCounted)
{
    Pack pack (3);
    pack.directory.addMember (nullptr);
    // Three presets plus the null make four entries; destroying one preset leaves the three the
    // assertion expects.
    pack.presets.pop_back(); // a member gone: two entries and a null are left
    ASSERT_EQ (pack.directory.getMembers().size(), 3u);

    PresetPackInfoView view;
    view.showPack (&pack.directory);
    // showPack removes the null entry from the directory itself, not only from the count it
    // displays.
    EXPECT_EQ (pack.directory.getMembers().size(), 2u);
    EXPECT_EQ (view.getCountLabel().getText(), "2 presets");
    EXPECT_EQ (view.getNameLabel().getText(), "Dust");
    EXPECT_EQ (view.getShownPackInfo(), &pack.directory.getPackInfo());
}

TEST (PresetPackInfoView, WhatIsShownFollowsTheDirectory)
{
    Pack one (1);
    PresetDirectory user (DirectoryKind::user, "USER");
    user.getPackInfo().packName = "User presets";

    PresetPackInfoView view;
    view.showPack (&one.directory);
    // The count is the number followed by " presets", with no singular form.
    EXPECT_EQ (view.getCountLabel().getText(), "1 presets");
    EXPECT_TRUE (view.getImage().isVisible());
    EXPECT_TRUE (view.getWebButton().isVisible());
    EXPECT_EQ (view.getWebAddress().toString (false), "https://velmor.audio/packs/dust");

    // No picture, no web address, no members: less is shown.
    view.showPack (&user);
    EXPECT_FALSE (view.getImage().isVisible());
    EXPECT_FALSE (view.getWebButton().isVisible());
    EXPECT_EQ (view.getCountLabel().getText(), "");
    EXPECT_EQ (view.getNameLabel().getText(), "User presets");
    EXPECT_FALSE (view.getStatusButton().isVisible());
}

TEST (PresetPackInfoView, TheDownloadStateChoosesButtonOrStatusBar)
{
    // Each case gives the status, whether a package address exists, and the expected button
    // visibility, enabled state, bar visibility, label and colour. A pack that is downloading
    // without a package shows a disabled button with the no-package label instead of the bar.
    struct Case { const char* name; int status; bool package; bool button, buttonEnabled, bar; juce::String label; juce::uint32 colour; };
    const Case cases[] = {
        { "idle with a package", PackInfo::idle, true, true, true, false, PresetPackInfoView::getDownloadLabel(), 0xff00b8f8 },
        { "idle without a package", PackInfo::idle, false, false, false, false, PresetPackInfoView::getDownloadLabel(), 0xff00b8f8 },
        { "downloading", PackInfo::downloading, true, false, false, true, {}, 0xff54bd61 },
        { "downloading without a package", PackInfo::downloading, false, true, false, false, PresetPackInfoView::getNoPackageLabel(), 0xff54bd61 },
        { "installed", PackInfo::installed, true, false, false, false, {}, 0xff00b8f8 },
    };

    for (const auto& c : cases)
    {
        Pack pack;
        auto& info = pack.directory.getPackInfo();
        info.status = c.status;
        // A fixed progress lets the bar's value be compared exactly.
        info.downloadProgress = 0.25f;

        // Clearing the package address models a pack that has nothing to download.
        if (! c.package)
            info.packageAddress = juce::URL();

        PresetPackInfoView view;
        view.showPack (&pack.directory);
        auto& button = view.getStatusButton();

        EXPECT_EQ (button.isVisible(), c.button) << c.name;
        EXPECT_EQ (view.getStatusBar().isVisible(), c.bar) << c.name;

        if (c.button)
        {
            EXPECT_EQ (button.isEnabled(), c.buttonEnabled) << c.name;
            EXPECT_EQ (button.getButtonText(), c.label) << c.name;
        }

        if (c.bar)
        {
            EXPECT_EQ (view.getStatusBar().getProgress(), 0.25f) << c.name;
        }

        const juce::Colour colour (c.colour);
        EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), colour) << c.name;
        // Each of the two button colours is paired with a fixed on-colour.
        EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId),
                   juce::Colour (c.colour == 0xff00b8f8 ? 0xff48ccfa : 0xff84cf8e)) << c.name;
    }
}

// In the 600-pixel width, a margin of 30 leaves the description and status rows 540 wide, from 30
// to 570. The image column ends at 30 + 183.6, so the name and count labels start at x 213. The
// 30-pixel count row ends at y 213, where the description begins. The web button sits inside the
// image's lower-right corner.
TEST (PresetPackInfoView, ChildrenArePlacedByTheViewsShares)
{
    Pack pack;
    PresetPackInfoView view;
    view.setBounds (0, 0, 600, 300);
    view.showPack (&pack.directory);

    // Margin 30, image column 183.6, rows of 30.
    struct Case { const char* name; juce::Rectangle<int> actual, expected; };
    const Case cases[] = {
        { "image", view.getImage().getBounds(), { 37, 37, 168, 168 } },
        { "web button", view.getWebButton().getBounds(), { 173, 173, 31, 31 } },
        { "name label", view.getNameLabel().getBounds(), { 213, 30, 356, 183 } },
        { "count label", view.getCountLabel().getBounds(), { 213, 183, 356, 30 } },
        { "description", view.getDescriptionLabel().getBounds(), { 30, 213, 540, 42 } },
        { "status button", view.getStatusButton().getBounds(), { 30, 255, 540, 26 } },
        { "status bar", view.getStatusBar().getBounds(), { 30, 255, 540, 26 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected) << c.name;
}

TEST (StatusBar, ShowsTheRoundedPercentageOverAFilledShare)
{
    // Percentages round to the nearest whole number, so 0.426 gives 43 and 0.994 gives 99, not
    // 100.
    const std::pair<float, const char*> texts[] = {
        { 0.0f, "DOWNLOADING ... 0%" }, { 0.426f, "DOWNLOADING ... 43%" }, { 0.5f, "DOWNLOADING ... 50%" },
        { 0.994f, "DOWNLOADING ... 99%" }, { 1.0f, "DOWNLOADING ... 100%" },
    };

    for (const auto& [progress, text] : texts)
        EXPECT_EQ (StatusBar::getProgressText (progress), text) << progress;

    ScopedDesignUnits units (330.0f, true);
    StatusBar bar;
    bar.setBounds (0, 0, 500, 30);
    // At 0.426 of 500 pixels the fill ends at 213, so column 211 is filled and column 215 is not.
    bar.setProgress (0.426f);
    auto image = makeCanvas (500, 30);
    {
        juce::Graphics g (image);
        bar.paint (g);
    }

    // The accent fill ends at 42.6 % of the width (213 pixels).
    const auto isAccent = [] (juce::Colour c) { return c.getBlue() > 200 && c.getRed() < 60; };
    EXPECT_TRUE (isAccent (image.getPixelAt (5, 26)));
    EXPECT_TRUE (isAccent (image.getPixelAt (211, 26)));
    EXPECT_FALSE (isAccent (image.getPixelAt (215, 26)));
    // Counts near-white, opaque pixels in the middle of the bar as evidence that the percentage
    // text was painted.
    EXPECT_GT (countPixels (image.getClippedImage ({ 125, 0, 250, 30 }),
                            [] (juce::Colour c) { return c.getAlpha() > 200 && c.getBrightness() > 0.95f && c.getSaturation() < 0.1f; }),
               40) << "the text is drawn";
}

TEST (PresetPackInfoView, ClickingThePictureAsksForTheAboutOverlay)
{
    Pack pack;
    HeadlessWindow window;
    window.setBounds (0, 0, 600, 300);
    window.addToDesktop (0);
    window.setVisible (true);

    PresetPackInfoView view;
    CountingViewDelegate delegate;
    view.setDelegate (&delegate);
    window.addAndMakeVisible (view);
    view.setBounds (window.getLocalBounds());
    view.showPack (&pack.directory);

    // The view fills the window from its origin, so its child bounds can be used directly as
    // window points.
    window.click (view.getImage().getBounds().getCentre().toFloat(), juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (delegate.actions, 1);

    // A click on the description must not reach the delegate.
    window.click (view.getDescriptionLabel().getBounds().getCentre().toFloat(), juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (delegate.actions, 1);
}

// Renders a five-member pack while it is downloading, saves the image, then compares it with the
// stored reference of the same name.
TEST (PresetPackInfoView, SnapshotOfADownloadingPack)
{
    ScopedDesignUnits units (330.0f, true);
    Pack pack (5);
    pack.directory.getPackInfo().status = PackInfo::downloading;
    pack.directory.getPackInfo().downloadProgress = 0.426f;

    PresetPackInfoView view;
    view.setBounds (0, 0, 300, 289);
    view.showPack (&pack.directory);
    ASSERT_TRUE (view.getStatusBar().isVisible());

    const auto image = view.createComponentSnapshot (view.getLocalBounds(), true, 1.0f);
    saveSnapshot (image, "browser_pack_view");
    EXPECT_TRUE (matchesReference (image, "browser_pack_view"));
}
