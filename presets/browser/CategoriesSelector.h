#pragma once

#include "presets/CategoryList.h"
#include "ui/framework/PresetButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class CategoriesSelectorDelegate;

//==============================================================================
/**
    One toggle button per preset category, and the list of the selected ones.

    The preset browser uses one as its category filter (centred rows), the
    save-as dialog another to choose the categories of a new preset (one row).
    A click changes the selection and reports it to the delegate; setting the
    selection from outside reports nothing. Message thread only.
*/
class CategoriesSelector : public juce::Component
{
public:
    /** How the buttons are laid out. */
    enum class Layout
    {
        rows,     ///< centred rows, a 9.5-character text taking a third of the width (browser)
        singleRow ///< one row filling the width, shared by text length (save-as dialog)
    };

    CategoriesSelector();
    ~CategoriesSelector() override;

    //==============================================================================
    /** Appends one toggle button per name, its text upper-cased. Allocates. */
    void setCategories (const CategoryList& names);

    /** Turns on exactly the buttons whose lower-cased text is in `categories`, without any
        report, and makes `categories` the selection. */
    void setSelectedCategories (const CategoryList& categories);

    /** The selected categories, lower-cased, in the order they were selected or set. */
    const CategoryList& getSelectedCategories() const noexcept { return selected; }

    /** Click handler of each button: adds or removes the lower-cased name, then reports. */
    void buttonToggled (const juce::String& name, juce::ToggleButton& button);

    void setDelegate (CategoriesSelectorDelegate* newDelegate) noexcept { delegate = newDelegate; }
    CategoriesSelectorDelegate* getDelegate() const noexcept { return delegate; }

    void setLayout (Layout newLayout);
    Layout getLayout() const noexcept { return layout; }

    /** The buttons, in the order of the names given. */
    int getNumButtons() const noexcept { return (int) buttons.size(); }
    juce::ToggleButton& getButton (int index) const { return *buttons[(size_t) index]; }

    /** The text colour of an unselected button's outline and text when nothing else is set. */
    static juce::Colour getDefaultTextOffColour() noexcept;

    //==============================================================================
    /** Each button's bounds (x, width as fractions before truncation), for a width and height. */
    static std::vector<juce::Rectangle<float>> computeButtonBounds (const juce::StringArray& texts, Layout layout,
                                                                   float width, float height);

    void resized() override;

private:
    CategoriesSelectorDelegate* delegate = nullptr;
    CategoryList selected;
    Layout layout = Layout::rows;
    PresetButtonLookAndFeel lookAndFeel;
    std::vector<std::unique_ptr<juce::ToggleButton>> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CategoriesSelector)
};
