/*
 * Keeps one upper-cased toggle button per category name and a lower-cased list of the selected
 * names. A click runs buttonToggled, which edits the list and reports a copy to the delegate.
 * setSelectedCategories rewrites the toggle states and the list without reporting anything.
 * resized truncates to pixels the fractional bounds from the static computeButtonBounds, which
 * needs only the texts and a size.
 */
#include "presets/browser/CategoriesSelector.h"

#include "presets/browser/CategoriesSelectorDelegate.h"
#include "ui/framework/Palette.h"

#include <algorithm>

namespace
{
/** A button's share of the width: its text length in characters plus one. */
float textWeight (const juce::String& text)
{
    return (float) text.length() + 1.0f;
}
} // namespace

CategoriesSelector::CategoriesSelector() = default;

CategoriesSelector::~CategoriesSelector()
{
    // Each button is detached from the shared look-and-feel and destroyed here, while the
    // lookAndFeel member it points to still exists.
    for (auto& button : buttons)
        button->setLookAndFeel (nullptr);

    buttons.clear();
}

juce::Colour CategoriesSelector::getDefaultTextOffColour() noexcept
{
    return juce::Colour (0x00000000);
}

void CategoriesSelector::setCategories (const CategoryList& names)
{
    // Buttons are appended: buttons from an earlier call stay in place.
    for (const auto& name : names)
    {
        auto button = std::make_unique<juce::ToggleButton> (name.toUpperCase());
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (Palette::background).brighter (0.04f));
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (Palette::defaultAccent));
        button->setColour (juce::TextButton::textColourOffId, getDefaultTextOffColour());
        button->setLookAndFeel (&lookAndFeel);

        // Each button sits in its own unique_ptr, so its address stays fixed when the vector grows
        // and the click handler can hold it raw.
        auto* raw = button.get();
        button->onClick = [this, name, raw] { buttonToggled (name, *raw); };

        addAndMakeVisible (*button);
        buttons.push_back (std::move (button));
    }

    resized();
}

void CategoriesSelector::setSelectedCategories (const CategoryList& categories)
{
    for (auto& button : buttons)
    {
        // The button text is the name upper-cased, so lowering it matches a lower-case category: a
        // name "Bass" shows "BASS" and matches "bass".
        const auto lower = button->getButtonText().toLowerCase();
        const auto on = std::find (categories.begin(), categories.end(), lower) != categories.end();
        button->setToggleState (on, juce::dontSendNotification);
    }

    selected = categories;
}

void CategoriesSelector::buttonToggled (const juce::String& name, juce::ToggleButton& button)
{
    const auto lower = name.toLowerCase();

    // Turning a button on appends its name, which keeps the selection order; turning it off
    // removes every equal entry.
    if (button.getToggleState())
        selected.push_back (lower);
    else
        selected.erase (std::remove (selected.begin(), selected.end(), lower), selected.end());

    if (delegate != nullptr)
        delegate->categoriesChanged (CategoryList (selected));
}

void CategoriesSelector::setLayout (Layout newLayout)
{
    layout = newLayout;
    resized();
}

std::vector<juce::Rectangle<float>> CategoriesSelector::computeButtonBounds (const juce::StringArray& texts, Layout layoutToUse,
                                                                          float width, float height)
{
    std::vector<juce::Rectangle<float>> bounds;
    std::vector<int> rowOf;

    // Returning here also keeps rowOf.back() below from running on an empty vector.
    if (texts.isEmpty())
        return bounds;

    if (layoutToUse == Layout::singleRow)
    {
        auto total = 0.0f;

        for (const auto& text : texts)
            total += textWeight (text);

        auto x = 0.0f;

        for (const auto& text : texts)
        {
            // Each share is its weight over the sum: "PAD" (4) and "BASS" (5) in a width of 90 get
            // 40 and 50.
            const auto w = textWeight (text) / total * width;
            bounds.emplace_back (x, 0.0f, w, 0.0f);
            rowOf.push_back (0);
            x += w;
        }
    }
    else
    {
        // Buttons join the current row while they fit; a full row is centred and a new one begins.
        auto row = 0;
        auto rowStart = (size_t) 0;
        auto rowWidth = 0.0f;

        const auto centreRow = [&] (size_t end)
        {
            auto x = (width - rowWidth) / 2.0f;

            for (auto i = rowStart; i < end; ++i)
            {
                bounds[i].setX (x);
                x += bounds[i].getWidth();
            }
        };

        for (const auto& text : texts)
        {
            // "BASS" (weight 5) in a width of 300 gets 5 / 9.5 * 100, about 52.6.
            const auto w = textWeight (text) / 9.5f * width / 3.0f;

            // A row closes when the next button would reach or pass the full width.
            if (width <= rowWidth + w)
            {
                centreRow (bounds.size());
                ++row;
                rowStart = bounds.size();
                rowWidth = 0.0f;
            }

            bounds.emplace_back (0.0f, 0.0f, w, 0.0f);
            rowOf.push_back (row);
            rowWidth += w;
        }

        centreRow (bounds.size());
    }

    // Rows only increase, so the last row plus one is the row count. Each row gets an equal slice:
    // with 3 rows and a height of 90, row 2 sits at y 60 and is 30 high.
    const auto rows = (float) (rowOf.back() + 1);

    for (size_t i = 0; i < bounds.size(); ++i)
        bounds[i] = { bounds[i].getX(), (float) rowOf[i] / rows * height, bounds[i].getWidth(), height / rows };

    return bounds;
}

void CategoriesSelector::resized()
{
    juce::StringArray texts;

    for (auto& button : buttons)
        texts.add (button->getButtonText());

    const auto area = getLocalBounds();
    const auto bounds = computeButtonBounds (texts, layout, (float) area.getWidth(), (float) area.getHeight());

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const auto& b = bounds[i];
        buttons[i]->setBounds ((int) ((float) area.getX() + b.getX()), (int) ((float) area.getY() + b.getY()),
                               (int) b.getWidth(), (int) b.getHeight());
    }
}
