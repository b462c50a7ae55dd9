/*
 * Implements the base of the control containers: an uppercase caption at the top, optional accent
 * ticks at the left and right edges, greying, and margin switches that scale a unit margin. A
 * mouse path turns clicks into edit requests for the bound parameter. The caption's height follows
 * the design font on each resize unless hideCaption zeroed it, and the ticks' height depends on
 * it.
 */
#include "ui/framework/UIContainer.h"

#include "engine/Parameter.h"
#include "ui/framework/CamelCaseToLabel.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/InterfaceTypeface.h"
#include "ui/framework/UIContainerDelegate.h"

namespace
{
// Changes only a to z, so other bytes, UTF-8 ones included, pass unchanged: "Dry/Wet" becomes
// "DRY/WET".
std::string toUpperAscii (std::string text)
{
    for (auto& c : text)
        if (c >= 'a' && c <= 'z')
            c = (char) (c - 'a' + 'A');

    return text;
}
} // namespace

UIContainer::UIContainer (std::string controlName)
    : UIContainer (nullptr, std::move (controlName))
{
}

UIContainer::UIContainer (ParameterBase* controlParameter, std::string controlName)
    : parameter (controlParameter)
    , caption (std::make_unique<juce::Label>())
    , name (toUpperAscii (std::move (controlName)))
{
    caption->setText (juce::String (name), juce::dontSendNotification);
    caption->setJustificationType (juce::Justification::centred);
    caption->setFont (InterfaceTypeface::light (0.8f * captionHeight));
    caption->setColour (juce::Label::textColourId, juce::Colour (Palette::white));
    addAndMakeVisible (*caption);

    // A click anywhere inside the control, its caption included, reaches mouseDown.
    addMouseListener (this, true);
}

UIContainer::~UIContainer()
{
    // Undoes the self-registration made in the constructor.
    removeMouseListener (this);
}

//==============================================================================
void UIContainer::mouseDown (const juce::MouseEvent& event)
{
    // The lambda builds the entry list only when needed: empty without a parameter, and an empty
    // name falls back to a label made from the identifier.
    editRequest.handle (event, delegate,
                        [this] (const juce::MouseEvent&) -> std::vector<ControlEditorEntry>
                        {
                            if (parameter == nullptr)
                                return {};

                            auto entryName = name.empty() ? camelCaseToLabel (parameter->getIdentifier()) : name;
                            // dynamic_cast gives null when the parameter is not a Parameter, and
                            // the entry then carries null.
                            return { ControlEditorEntry (juce::String (entryName), dynamic_cast<Parameter*> (parameter)) };
                        });
}

void UIContainer::paint (juce::Graphics& g)
{
    // Missing flags count as off: with one element only the left tick can draw.
    const auto leftTick = optionFlags.size() > 0 && optionFlags[0];
    const auto rightTick = optionFlags.size() > 1 && optionFlags[1];

    if (! leftTick && ! rightTick)
        return;

    const auto width = (float) getWidth();
    // Ticks sit halfway down the area below the caption: caption 20 and height 100 give y = 20 +
    // 80 × 0.5 = 60.
    const auto y = captionHeight + ((float) getHeight() - captionHeight) * 0.5f;
    const auto tickLength = 0.8f * getUnitMargin();

    juce::Path ticks;

    if (leftTick)
    {
        ticks.startNewSubPath (0.0f, y);
        ticks.lineTo (tickLength, y);
    }

    if (rightTick)
    {
        ticks.startNewSubPath (width, y);
        ticks.lineTo (width - tickLength, y);
    }

    g.setColour (accentColour);
    g.strokePath (ticks, juce::PathStrokeType (1.5f * getLineThickness(), juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));
}

void UIContainer::resized()
{
    // When hidden, the caption keeps captionHeight 0 from hideCaption and is not laid out.
    if (! showCaption)
        return;

    captionHeight = getTitleHeight();
    caption->setBounds (0, 0, getWidth(), (int) captionHeight);
    caption->setFont (InterfaceTypeface::light (0.8f * captionHeight));
}

//==============================================================================
void UIContainer::setParameter (ParameterBase* newParameter)
{
    parameter = newParameter;
}

void UIContainer::setAccentColour (juce::Colour colour)
{
    accentColour = colour;
}

void UIContainer::setGreyedOut (bool shouldBeGreyedOut)
{
    greyedOut = shouldBeGreyedOut;
    caption->setColour (juce::Label::textColourId, shouldBeGreyedOut ? juce::Colour (Palette::white).withAlpha (Palette::greyedAlpha)
                                                                     : juce::Colour (Palette::white));
    repaint();
}

void UIContainer::refresh()
{
    repaint();
}

//==============================================================================
float UIContainer::getTitleHeight() const
{
    // A 15-pixel design font gives an 18-pixel caption band.
    return showCaption ? 1.2f * getDesignFont().getHeight() : 0.0f;
}

void UIContainer::setLabelText (const std::string& text)
{
    name = toUpperAscii (text);
    caption->setText (juce::String (name), juce::dontSendNotification);
}

float UIContainer::getLeftMargin() const { return leftMargin ? getUnitMargin() : 0.0f; }
float UIContainer::getRightMargin() const { return rightMargin ? getUnitMargin() : 0.0f; }
// Top and bottom margins are twice the side ones.
float UIContainer::getTopMargin() const { return topMargin ? 2.0f * getUnitMargin() : 0.0f; }
float UIContainer::getBottomMargin() const { return bottomMargin ? 2.0f * getUnitMargin() : 0.0f; }

void UIContainer::setMarginSwitches (bool left, bool right, bool top, bool bottom) noexcept
{
    leftMargin = left;
    rightMargin = right;
    topMargin = top;
    bottomMargin = bottom;
}

void UIContainer::hideCaption()
{
    showCaption = false;
    // Zeroed at once, so paint centres the ticks vertically before any resize.
    captionHeight = 0.0f;
    caption->setVisible (false);
}
