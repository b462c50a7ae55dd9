/*
 * Draws the drop-down's pop-up menu in colours derived from itemColour, and leaves the combo box
 * body and label placement to the control. Items and section headers share the popup font.
 */
#include "ui/framework/ComboBoxLookAndFeel.h"

#include "ui/framework/ColourHelpers.h"
#include "ui/framework/InterfaceTypeface.h"

ComboBoxLookAndFeel::ComboBoxLookAndFeel() = default;
ComboBoxLookAndFeel::~ComboBoxLookAndFeel() = default;

void ComboBoxLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colour (Palette::background));
    // The tint fades over the dark fill from alpha 0x40 at the top to 0x0d at the bottom.
    g.setGradientFill (juce::ColourGradient (itemColour.withAlpha ((juce::uint8) 0x40), 0.0f, 0.0f,
                                             itemColour.withAlpha ((juce::uint8) 0x0d), 0.0f, (float) height, false));
    g.fillRect (0, 0, width, height);
}

void ComboBoxLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool, bool,
                                             bool isHighlighted, bool isTicked, bool, const juce::String& text,
                                             const juce::String&, const juce::Drawable* icon, const juce::Colour* textColour)
{
    // A per-item text colour, when given, replaces itemColour as the bar's base colour.
    auto colour = textColour != nullptr ? *textColour : itemColour;

    // A ticked item keeps its colour. Otherwise it is brightened by 0.2 when highlighted, or else
    // darkened by 1, which halves each channel: 200 becomes 100.
    if (! isTicked)
        colour = isHighlighted ? brighterBy (colour, 0.2f) : darkerBy (colour, 1.0f);

    // Every bar is drawn at alpha 0xb2 over the tinted background.
    g.setColour (colour.withAlpha ((juce::uint8) 0xb2));
    g.fillRect (area);

    // An item with an icon shows only the icon, centred, and no text.
    if (icon != nullptr)
    {
        icon->drawWithin (g, area.withZeroOrigin().toFloat(), juce::RectanglePlacement::centred, 1.0f);
        return;
    }

    g.setColour (juce::Colour (Palette::white));
    g.setFont (getPopupMenuFont());
    g.drawText (text, area, juce::Justification::centred, true);
}

void ComboBoxLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                      const juce::String& sectionName)
{
    g.setColour (juce::Colour (Palette::white));
    g.setFont (getPopupMenuFont());
    g.drawText (sectionName, area, juce::Justification::centredLeft, true);
}

juce::Font ComboBoxLookAndFeel::getPopupMenuFont()
{
    return InterfaceTypeface::light (22.0f);
}

void ComboBoxLookAndFeel::drawComboBox (juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&) {}

juce::Font ComboBoxLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return InterfaceTypeface::light (20.0f);
}

void ComboBoxLookAndFeel::positionComboBoxText (juce::ComboBox&, juce::Label&) {}

juce::PopupMenu::Options ComboBoxLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // Forty-five items give 45 / 20 + 1 = 3 columns.
    return LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label).withMinimumNumColumns (box.getNumItems() / 20 + 1);
}
