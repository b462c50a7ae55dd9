/*
 * Tests PageSelector: it makes one radio button per page name with the given page on, lays them
 * out side by side inside a one-pixel border, switches buttons on clicks and reports the clicked
 * page's position to a delegate when one is set, and paints the current page differently from the
 * others. The recording delegate keeps every position it is told, in order.
 */
#include "UITestSupport.h"

#include "ui/framework/PageSelector.h"
#include "ui/framework/PageSelectorDelegate.h"
#include "ui/framework/Palette.h"

namespace
{
struct RecordingSelectorDelegate final : public PageSelectorDelegate
{
    // Every call is kept, so a test can check both the order and the number of selections.
    void pageSelected (int pagePosition) override { selections.push_back (pagePosition); }
    std::vector<int> selections;
};

} // namespace

TEST (PageSelector, MakesOneRadioButtonPerPageWithTheCurrentOneOn)
{
    PageSelector selector;
    // The second argument is the current page's position, so SEQUENCER starts on.
    selector.setPages ({ "DOWN/STOP", "SEQUENCER", "THIRD" }, 1);

    ASSERT_EQ (selector.getNumButtons(), 3);
    const char* names[] = { "DOWN/STOP", "SEQUENCER", "THIRD" };

    for (int i = 0; i < 3; ++i)
    {
        auto& button = selector.getButton (i);
        EXPECT_EQ (button.getButtonText(), names[i]);
        // All buttons share radio group 1, so turning one on turns the others off.
        EXPECT_EQ (button.getRadioGroupId(), 1);
        EXPECT_EQ (button.getToggleState(), i == 1) << i;
        EXPECT_EQ (&button.getLookAndFeel(), &selector.getButtonLookAndFeel());
        EXPECT_TRUE (button.isVisible());
    }
}

TEST (PageSelector, SetsButtonsSideBySideInsideAOnePixelBorder)
{
    struct Case
    {
        int pages, width, height;
        std::vector<juce::Rectangle<int>> bounds;
    };

    // The border takes one pixel from each side and the rest is split evenly: 302 wide gives 300 /
    // 3 = 100 per button, 27 high gives 25. A 1 by 1 selector leaves no room, and each button gets
    // zero size, not a negative one.
    const Case cases[] = {
        { 3, 302, 27, { { 1, 1, 100, 25 }, { 101, 1, 100, 25 }, { 201, 1, 100, 25 } } },
        { 2, 1000, 22, { { 1, 1, 499, 20 }, { 500, 1, 499, 20 } } },
        { 1, 50, 10, { { 1, 1, 48, 8 } } },
        { 2, 1, 1, { { 1, 1, 0, 0 }, { 1, 1, 0, 0 } } },
    };

    for (const auto& c : cases)
    {
        PageSelector selector;
        selector.setSize (c.width, c.height);
        selector.setPages (std::vector<std::string> ((size_t) c.pages, "PAGE"), 0);

        for (int k = 0; k < c.pages; ++k)
            EXPECT_EQ (selector.getButton (k).getBounds(), c.bounds[(size_t) k]) << c.width << " px, button " << k;
    }

    PageSelector none;
    none.setSize (100, 20);
    // An empty page list makes no buttons.
    none.setPages ({}, 0);
    EXPECT_EQ (none.getNumButtons(), 0);
}

TEST (PageSelector, AClickOnAPageButtonTellsTheDelegateAndTurnsTheOtherOff)
{
    HeadlessWindow window;
    window.setBounds (0, 0, 400, 30);
    window.addToDesktop (0);
    window.setVisible (true);

    RecordingSelectorDelegate delegate;
    PageSelector selector;
    selector.setDelegate (&delegate);
    window.addAndMakeVisible (selector);
    selector.setBounds (window.getLocalBounds());
    selector.setPages ({ "DOWN/STOP", "SEQUENCER" }, 0);

    // x = 300 of 400 pixels lies in the second of two 199 pixel wide buttons, which starts at x =
    // 200.
    window.click ({ 300.0f, 15.0f }, leftButton);
    EXPECT_EQ (delegate.selections, std::vector<int> { 1 });
    EXPECT_TRUE (selector.getButton (1).getToggleState());
    EXPECT_FALSE (selector.getButton (0).getToggleState());

    // The current page's button stays on when clicked again.
    window.click ({ 300.0f, 15.0f }, leftButton);
    EXPECT_TRUE (selector.getButton (1).getToggleState());

    window.click ({ 100.0f, 15.0f }, leftButton);
    EXPECT_EQ (delegate.selections.back(), 0);
    EXPECT_TRUE (selector.getButton (0).getToggleState());
    EXPECT_FALSE (selector.getButton (1).getToggleState());
}

TEST (PageSelector, AClickWithoutDelegateOnlySwitchesTheButtons)
{
    HeadlessWindow window;
    window.setBounds (0, 0, 400, 30);
    window.addToDesktop (0);
    window.setVisible (true);

    PageSelector selector;
    window.addAndMakeVisible (selector);
    selector.setBounds (window.getLocalBounds());
    selector.setPages ({ "A", "B" }, 0);

    // With no delegate set, the click still switches the buttons.
    window.click ({ 300.0f, 15.0f }, leftButton);
    EXPECT_TRUE (selector.getButton (1).getToggleState());
}

TEST (PageSelector, DrawsTheCurrentPageLightAndTheOthersBlue)
{
    ScopedDesignUnits units (330.0f, true);
    PageSelector selector;
    selector.setBounds (0, 0, 1000, 22);
    selector.setPages ({ "DOWN/STOP", "SEQUENCER" }, 0);

    auto image = makeCanvas (1000, 22);
    {
        juce::Graphics g (image);
        // Filled with the background first, so the buttons are judged against the colour they are
        // painted on.
        g.fillAll (juce::Colour (Palette::background));
        selector.paintEntireComponent (g, true);
    }

    // The on button is filled light; the off one shows a blue gradient.
    EXPECT_TRUE (coloursNear (image.getPixelAt (20, 11), juce::Colour (Palette::lightAccent), 4));
    const auto off = image.getPixelAt (520, 18);
    EXPECT_GT (off.getBlue(), off.getRed() + 10);

    // The snapshot is saved before comparing, so the image is kept even when the match fails.
    saveSnapshot (image, "pages_selector");
    EXPECT_TRUE (matchesReference (image, "pages_selector"));
}
