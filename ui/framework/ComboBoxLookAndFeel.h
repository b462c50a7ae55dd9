#pragma once

#include "ui/framework/CommonLookAndFeel.h"

//==============================================================================
/**
    Draws the drop-down control's pop-up menu: a dark background tinted with
    the item colour, one coloured bar per item (lighter when highlighted,
    darker unless ticked), white texts, and one more column for every twenty
    items. The combo box's own body is drawn by the control. Message thread only.
*/
class ComboBoxLookAndFeel : public CommonLookAndFeel
{
public:
    ComboBoxLookAndFeel();
    ~ComboBoxLookAndFeel() override;

    //==============================================================================
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& sectionName) override;
    /** The interface typeface at height 22. */
    juce::Font getPopupMenuFont() override;

    /** Draws nothing: the control draws its own body. */
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    /** The interface typeface at height 20. */
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    /** Leaves the label where it is. */
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    /** The base options with at least (number of items / 20 + 1) columns. */
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

    /** The colour of the menu's bars and tint. */
    juce::Colour itemColour { Palette::defaultAccent };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboBoxLookAndFeel)
};
