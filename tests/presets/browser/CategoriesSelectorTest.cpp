/*
 * Tests the category selector, which shows one toggle button per category name and reports each
 * selection change made by a click to its delegate. Most tests put a selector in a headless
 * window, click button centres, then check toggle states, the selection and the recorded reports.
 * One test calls the static layout function directly with hand-worked positions. The last paints
 * the selector and compares the image with a reference.
 */
#include "browser/BrowserTestSupport.h"

#include "presets/browser/CategoriesSelector.h"
#include "presets/browser/CategoriesSelectorDelegate.h"

namespace
{
// Keeps every list it is given, so tests can check both how many reports arrived and what the last
// one held.
struct RecordingSelectorDelegate final : CategoriesSelectorDelegate
{
    void categoriesChanged (const CategoryList& categories) override { reports.push_back (categories); }
    std::vector<CategoryList> reports;
};

/** A selector in a headless window, ready for clicks. */
struct SelectorInWindow
{
    explicit SelectorInWindow (CategoryList names)
    {
        window.setBounds (0, 0, 300, 60);
        window.addToDesktop (0);
        window.setVisible (true);
        window.addAndMakeVisible (selector);
        selector.setBounds (window.getLocalBounds());
        // The delegate is set before the categories, so any report from building the buttons would
        // also be recorded.
        selector.setDelegate (&delegate);
        selector.setCategories (names);
    }

    void click (int index)
    {
        const auto& button = selector.getButton (index);
        // The selector fills the window from its origin, so a button's bounds in the selector are
        // also window coordinates.
        window.click (button.getBounds().getCentre().toFloat(), juce::ModifierKeys::leftButtonModifier);
    }

    HeadlessWindow window;
    CategoriesSelector selector;
    RecordingSelectorDelegate delegate;
};
} // namespace

TEST (CategoriesSelector, AClickSelectsAndReportsAndASecondClickEmptiesTheSelection)
{
    SelectorInWindow s ({ "Bass", "Lead" });
    ASSERT_EQ (s.selector.getNumButtons(), 2);
    EXPECT_EQ (s.selector.getButton (0).getButtonText(), "BASS");
    EXPECT_EQ (s.selector.getButton (1).getButtonText(), "LEAD");

    // Button texts are upper-case but the selection holds lower-case names: clicking "BASS"
    // selects "bass".
    s.click (0);
    EXPECT_TRUE (s.selector.getButton (0).getToggleState());
    EXPECT_EQ (s.selector.getSelectedCategories(), CategoryList { "bass" });
    ASSERT_EQ (s.delegate.reports.size(), 1u);
    EXPECT_EQ (s.delegate.reports.back(), CategoryList { "bass" });

    // A second click on a selected button deselects it and reports an empty list rather than
    // staying silent.
    s.click (0);
    EXPECT_FALSE (s.selector.getButton (0).getToggleState());
    EXPECT_TRUE (s.selector.getSelectedCategories().empty());
    ASSERT_EQ (s.delegate.reports.size(), 2u);
    EXPECT_TRUE (s.delegate.reports.back().empty());
}

TEST (CategoriesSelector, TheSelectionKeepsTheOrderOfClicks)
{
    SelectorInWindow s ({ "Bass", "Lead", "Pad" });
    s.click (2);
    s.click (0);
    s.click (1);
    EXPECT_EQ (s.selector.getSelectedCategories(), (CategoryList { "pad", "bass", "lead" }));
    // Deselecting "bass" keeps the other two in click order: pad, then lead.
    s.click (0);
    EXPECT_EQ (s.delegate.reports.back(), (CategoryList { "pad", "lead" }));
}

TEST (CategoriesSelector, SettingTheSelectionTurnsButtonsWithoutAnyReport)
{
    SelectorInWindow s ({ "Bass", "Lead" });
    s.click (0);
    // Reports from the setup click are cleared so the check below sees only what
    // setSelectedCategories reports.
    s.delegate.reports.clear();

    s.selector.setSelectedCategories ({ "lead" });
    EXPECT_FALSE (s.selector.getButton (0).getToggleState());
    EXPECT_TRUE (s.selector.getButton (1).getToggleState());
    EXPECT_EQ (s.selector.getSelectedCategories(), CategoryList { "lead" });
    EXPECT_TRUE (s.delegate.reports.empty());
}

TEST (CategoriesSelector, RowsAndSingleRowShareTheWidthByTextLength)
{
    struct Case
    {
        const char* name;
        juce::StringArray texts;
        CategoriesSelector::Layout layout;
        float width;
        std::vector<float> xs, widths, ys;
    };

    const auto rows = CategoriesSelector::Layout::rows;
    const auto single = CategoriesSelector::Layout::singleRow;
    // Rows mode gives a button (characters + 1) / 9.5 of a third of the width: 7 / 9.5 × 100 for
    // six characters.
    const auto w7 = 7.0f / 9.5f * 300.0f / 3.0f; // 73.68

    // Worked row 1: four buttons take 294.74 px, leaving 5.26, so it starts at 2.63; row 2's two
    // take 147.37, leaving 152.63, so it starts at 76.32. The single row splits 200 px in the
    // ratio 3 : 4 : 6 (characters + 1): 46.15, 61.54 and 92.31. Forty W's need 143.86 px, so that
    // button is centred at x = −21.93. "ÉTÉ" counts 3 characters, so both buttons get 80 / 2 = 40.
    const Case cases[] = {
        { "six 6-character names in 300 px: four, then two, each row centred",
          { "AAAAAA", "BBBBBB", "CCCCCC", "DDDDDD", "EEEEEE", "FFFFFF" }, rows, 300.0f,
          { 2.63f, 2.63f + w7, 2.63f + 2 * w7, 2.63f + 3 * w7, 76.32f, 76.32f + w7 },
          { w7, w7, w7, w7, w7, w7 },
          { 0.0f, 0.0f, 0.0f, 0.0f, 30.0f, 30.0f } },
        { "2, 3 and 5 characters in one row of 200 px", { "AB", "CDE", "FGHIJ" }, single, 200.0f,
          { 0.0f, 46.15f, 107.69f }, { 46.15f, 61.54f, 92.31f }, { 0.0f, 0.0f, 0.0f } },
        { "a first button wider than the row opens a row of its own", { juce::String::repeatedString ("W", 40) }, rows, 100.0f,
          { (100.0f - 41.0f / 9.5f * 100.0f / 3.0f) / 2.0f }, { 41.0f / 9.5f * 100.0f / 3.0f }, { 30.0f } },
        { "a multi-byte character counts once", { juce::String::fromUTF8 ("\xc3\x89T\xc3\x89"), "ABC" }, single, 80.0f,
          { 0.0f, 40.0f }, { 40.0f, 40.0f }, { 0.0f, 0.0f } },
    };

    for (const auto& c : cases)
    {
        // The height of 60 gives the second row y = 30.
        const auto bounds = CategoriesSelector::computeButtonBounds (c.texts, c.layout, c.width, 60.0f);
        ASSERT_EQ (bounds.size(), c.xs.size()) << c.name;

        for (size_t i = 0; i < bounds.size(); ++i)
        {
            EXPECT_NEAR (bounds[i].getX(), c.xs[i], 0.01f) << c.name << ", button " << i;
            EXPECT_NEAR (bounds[i].getWidth(), c.widths[i], 0.01f) << c.name << ", button " << i;
            EXPECT_NEAR (bounds[i].getY(), c.ys[i], 0.01f) << c.name << ", button " << i;
        }
    }
}

TEST (CategoriesSelector, ButtonsGetTheirBoundsTruncatedInsideTheComponent)
{
    SelectorInWindow s ({ "AAAAAA", "BBBBBB", "CCCCCC", "DDDDDD", "EEEEEE", "FFFFFF" });
    // Moving the selector leaves the button bounds unchanged, since they are in its own
    // coordinates.
    s.selector.setBounds (10, 5, 300, 61);

    // Fractional bounds are truncated: x 2.63 becomes 2, width 73.68 becomes 73, and 2.63 + 3 ×
    // 73.68 = 223.68 becomes 223.
    EXPECT_EQ (s.selector.getButton (0).getBounds(), juce::Rectangle<int> (2, 0, 73, 30));
    EXPECT_EQ (s.selector.getButton (3).getBounds(), juce::Rectangle<int> (223, 0, 73, 30));
    EXPECT_EQ (s.selector.getButton (4).getBounds(), juce::Rectangle<int> (76, 30, 73, 30));
}

TEST (CategoriesSelector, UnselectedTextsStayReadable)
{
    ScopedDesignUnits units (330.0f, true);
    SelectorInWindow s ({ "Stop", "Slow", "Rhythm", "Texture" });
    s.selector.setSelectedCategories ({ "slow" });
    s.selector.setBounds (0, 0, 300, 40);

    const auto image = s.selector.createComponentSnapshot (s.selector.getLocalBounds(), true, 1.0f);
    saveSnapshot (image, "browser_categories");

    // White text on every button, the unselected ones included.
    for (int i = 0; i < s.selector.getNumButtons(); ++i)
    {
        const auto area = s.selector.getButton (i).getBounds();
        const auto clip = image.getClippedImage (area);
        // Nearly white, unsaturated pixels stand for the text; more than 10 must appear inside
        // every button's area, including the unselected ones.
        EXPECT_GT (countPixels (clip, [] (juce::Colour c) { return c.getBrightness() > 0.9f && c.getSaturation() < 0.1f; }), 10)
            << "button " << i;
    }

    EXPECT_TRUE (matchesReference (image, "browser_categories"));
}
