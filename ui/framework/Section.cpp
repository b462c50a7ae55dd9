/*
 * Lays out one titled, tinted section of a page and tracks the controls it shows. A design builds
 * it from columns of weighted cells, then may hide the title or pick title switch and lamp
 * indices. The editor asks getControlIds for the indices, hands each control to addContainer and
 * then calls finishLayout once. resized places the title row and scales every cell from its
 * weights into the content area. It also puts every alternate of a cell on the cell's own bounds.
 */
#include "ui/framework/Section.h"

#include "ui/controls/LEDContainer.h"
#include "ui/controls/OnOffContainer.h"

#include "ui/framework/DesignUnits.h"
#include "ui/framework/UIContainer.h"

Section::Section (std::vector<SectionColumn> sectionColumns, std::string sectionTitle, uint32_t sectionColour)
    : colour (sectionColour)
    , title (std::move (sectionTitle))
    , columns (std::move (sectionColumns))
    , titleLabel (std::make_unique<juce::Label>())
{
    // Upper-casing goes through juce::String read as UTF-8, so the stored title and the label show
    // the same text.
    title = juce::String::fromUTF8 (title.c_str()).toUpperCase().toStdString();
    titleLabel->setText (juce::String::fromUTF8 (title.c_str()), juce::dontSendNotification);
    titleLabel->setJustificationType (juce::Justification::centred);
    titleLabel->setColour (juce::Label::textColourId, colour);
    addAndMakeVisible (*titleLabel);
}

Section::~Section() = default;

//==============================================================================
void Section::paint (juce::Graphics& g)
{
    // When the background is switched off the section draws nothing.
    if (! background)
        return;

    const auto width = getWidth();
    const auto height = getHeight();
    // Both gradient points have x 0, so the tint runs top to bottom, from alpha 0x36 at y 1 down
    // to 0x03 two pixels above the bottom.
    g.setGradientFill (juce::ColourGradient (colour.withAlpha ((juce::uint8) 0x36), 0.0f, 1.0f,
                                             colour.withAlpha ((juce::uint8) 0x03), 0.0f, (float) (height - 2), false));
    // The fill is inset by one pixel on each side; jmax keeps a section narrower than two pixels
    // from getting a negative size.
    g.fillRect (1, 1, juce::jmax (0, width - 2), juce::jmax (0, height - 2));
}

void Section::resized()
{
    const auto margin = getUnitMargin();
    // Sides are inset twice as far as top and bottom: with a margin of 4 and a width of 100, the
    // content runs from x 8 and is 84 wide.
    const auto sideInset = (int) (2.0f * margin);
    const auto topInset = (int) margin;
    contentBounds = { sideInset, topInset, juce::jmax (0, getWidth() - 2 * sideInset), juce::jmax (0, getHeight() - 2 * topInset) };

    if (titleHidden)
    {
        // With the title hidden, cells start at the top of the content area and use its full
        // height.
        titleHeight = 0.0f;
    }
    else
    {
        auto font = getDesignFont();
        font = font.withHeight (1.5f * font.getHeight());
        titleLabel->setFont (font);
        // The row is 10% taller than the font, which is 1.5 times the design font.
        titleHeight = font.getHeight() * 1.1f;
        titleLabel->setBounds (contentBounds.getX(), contentBounds.getY(), contentBounds.getWidth(), (int) titleHeight);

        // The switch and the lamp are squares as tall as the title row, placed flush with the
        // section's left and right edges rather than the content's.
        if (titleSwitch != nullptr)
            titleSwitch->setBounds (0, contentBounds.getY(), (int) titleHeight, (int) titleHeight);

        if (titleLamp != nullptr)
            titleLamp->setBounds ((int) ((float) getWidth() - titleHeight), contentBounds.getY(), (int) titleHeight, (int) titleHeight);
    }

    // Each column's height in weight units is the sum of its cells' gaps and heights; the tallest
    // column decides the vertical scale, so shorter columns leave space at their bottom.
    float widthSum = 0.0f, tallestColumn = 0.0f;

    for (const auto& column : columns)
    {
        widthSum += column.widthWeight;
        float columnHeight = 0.0f;

        for (const auto& cell : column.cells)
            columnHeight += cell.heightWeight + cell.gapBefore;

        tallestColumn = juce::jmax (tallestColumn, columnHeight);
    }

    // A section without columns or cells has nothing to place.
    if (! (widthSum > 0.0f) || ! (tallestColumn > 0.0f))
        return;

    const auto xScale = (float) contentBounds.getWidth() / widthSum;
    // Example: a content height of 100, a title of 20 and a tallest column of 2 units give 40
    // pixels per unit.
    const auto yScale = ((float) contentBounds.getHeight() - titleHeight) / tallestColumn;
    float columnsBefore = 0.0f;

    for (const auto& column : columns)
    {
        float y = 0.0f;

        for (const auto& cell : column.cells)
        {
            y += cell.gapBefore;
            // Example: a content width of 200 and columns weighted 1 and 3 give 50 pixels per
            // unit; a full-width cell in the second column starts at x 50 and is 151 wide. The
            // added pixel before truncation keeps neighbouring cells from leaving a gap.
            const juce::Rectangle<int> bounds ((int) ((float) contentBounds.getX() + columnsBefore * xScale),
                                               (int) (y * yScale + (float) contentBounds.getY() + titleHeight),
                                               (int) (cell.widthFactor * column.widthWeight * xScale + 1.0f),
                                               (int) (cell.heightWeight * yScale + 1.0f));

            if (auto* control = getControl (cell.parameterIndex))
                control->setBounds (bounds);

            // Alternates take the same bounds as the cell's main control; finishLayout hides them.
            for (const auto alternate : cell.alternates)
                if (auto* control = getControl (alternate))
                    control->setBounds (bounds);

            y += cell.heightWeight;
        }

        columnsBefore += column.widthWeight;
    }
}

//==============================================================================
std::vector<int> Section::getControlIds() const
{
    std::vector<int> ids;

    // The switch index is listed under the same condition addContainer uses to treat it as the
    // title switch.
    if (titleSwitchIndex >= 0 && titleSwitchEnabled)
        ids.push_back (titleSwitchIndex);

    if (titleLampIndex >= 0)
        ids.push_back (titleLampIndex);

    for (const auto& column : columns)
        for (const auto& cell : column.cells)
        {
            ids.push_back (cell.parameterIndex);
            ids.insert (ids.end(), cell.alternates.begin(), cell.alternates.end());
        }

    return ids;
}

void Section::addContainer (int parameterIndex, UIContainer* control)
{
    if (control == nullptr)
        return;

    addAndMakeVisible (*control);

    if (parameterIndex == titleSwitchIndex && titleSwitchEnabled)
    {
        titleSwitch = control;
        titleSwitch->hideCaption();
        titleSwitch->resized();

        // In a title the switch is a power symbol without words.
        if (auto* onOff = dynamic_cast<OnOffContainer*> (control))
        {
            auto& buttonLook = onOff->getButtonLookAndFeel();
            buttonLook.onText = {};
            buttonLook.offText = {};
            buttonLook.powerIcon = true;
            buttonLook.iconMode = true;
        }
    }
    else if (parameterIndex == titleLampIndex)
    {
        titleLamp = control;
        titleLamp->hideCaption();
        titleLamp->resized();

        // In a title the lamp flashes on each pulse and fades.
        if (auto* lamp = dynamic_cast<LEDContainer*> (control))
            lamp->getView().setDecayMode (true);
    }
    else
    {
        // A second control for the same index replaces the first in the map; both stay children.
        controls[parameterIndex] = control;
    }
}

void Section::finishLayout()
{
    // The title controls are coloured inside the cell loop, so a section without cells leaves
    // their accent unset.
    for (const auto& column : columns)
        for (const auto& cell : column.cells)
        {
            if (titleSwitch != nullptr)
                titleSwitch->setAccentColour (colour);

            if (titleLamp != nullptr)
                titleLamp->setAccentColour (colour);

            // A cell without a control is a design error: it stays empty.
            if (auto* control = getControl (cell.parameterIndex))
                control->setAccentColour (colour);

            for (const auto alternate : cell.alternates)
                if (auto* control = getControl (alternate))
                {
                    // Only the cell's main control stays visible; an alternate is shown again only
                    // by code outside this class.
                    control->setVisible (false);
                    control->setAccentColour (colour);
                }
        }
}

UIContainer* Section::getControl (int parameterIndex) const
{
    const auto found = controls.find (parameterIndex);
    return found != controls.end() ? found->second : nullptr;
}

//==============================================================================
void Section::setTitleHidden (bool shouldBeHidden)
{
    titleHidden = shouldBeHidden;
    // titleHeight changes only at the next resized.
    titleLabel->setVisible (! shouldBeHidden);
}

void Section::setTitleControls (int switchIndex, int lampIndex, bool switchEnabled) noexcept
{
    titleSwitchIndex = switchIndex;
    titleLampIndex = lampIndex;
    titleSwitchEnabled = switchEnabled;
}
