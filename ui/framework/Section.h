#pragma once

#include "ui/framework/DesignRules.h"
#include "ui/framework/LayoutRecords.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class UIContainer;

//==============================================================================
/**
    A titled, tinted group of controls on a page: places its controls in
    columns by weight and gives them its colour.

    The editor hands the section every control whose parameter index the
    section lists (getControlIds), then calls finishLayout once. The section
    shows the controls but does not own them; it owns its enable rule and its
    title label. An optional switch at the title's left end and an optional
    lamp at its right end take their controls' captions away.
    Message thread only.
*/
class Section : public juce::Component
{
public:
    /** The title is stored upper-cased; the colour is 32-bit ARGB. Allocates. */
    Section (std::vector<SectionColumn> columns, std::string title, uint32_t colour);
    ~Section() override;

    //==============================================================================
    /** The tinted background, when the background is switched on. */
    void paint (juce::Graphics& g) override;
    /** Lays out the title, the title switch and lamp, then every cell (pixels, truncated). */
    void resized() override;

    //==============================================================================
    /** The parameter indices the section shows: the title switch's (when enabled), the
        title lamp's, then column by column and cell by cell each cell's index and its
        alternates. Allocates. */
    std::vector<int> getControlIds() const;

    /** Takes a control (not owned) for one of the listed indices and makes it a visible child. */
    void addContainer (int parameterIndex, UIContainer* control);

    /** Gives every placed control the section's colour and hides the cells' alternates.
        Called by the editor once all controls are placed. */
    void finishLayout();

    //==============================================================================
    /** The control placed for an index, or null (title switch and lamp are not listed here). */
    UIContainer* getControl (int parameterIndex) const;
    UIContainer* getTitleSwitch() const noexcept { return titleSwitch; }
    UIContainer* getTitleLamp() const noexcept { return titleLamp; }

    juce::Colour getColour() const noexcept { return colour; }
    const std::string& getTitle() const noexcept { return title; }
    juce::Label& getTitleLabel() noexcept { return *titleLabel; }
    const std::vector<SectionColumn>& getColumns() const noexcept { return columns; }
    /** The inner area, from the last layout. */
    juce::Rectangle<int> getContentBounds() const noexcept { return contentBounds; }
    /** The title's height from the last layout; 0 when the title is hidden. */
    float getTitleHeight() const noexcept { return titleHeight; }

    /** The section's enable rule, or null; the editor collects it. */
    EnableRule* getRule() const noexcept { return rule.get(); }
    void setRule (std::unique_ptr<EnableRule> newRule) noexcept { rule = std::move (newRule); }

    //==============================================================================
    /** Settings a design may change before the editor is built. The title can only be
        hidden before construction's label set-up has shown it, so hiding also hides
        the label. */
    void setTitleHidden (bool shouldBeHidden);
    void setBackgroundShown (bool shouldBeShown) noexcept { background = shouldBeShown; }
    /** Parameter indices of the title's switch and lamp (-1 = none); the switch index
        counts only while the switch is enabled. */
    void setTitleControls (int switchIndex, int lampIndex, bool switchEnabled) noexcept;

private:
    juce::Colour colour;
    std::unique_ptr<EnableRule> rule;
    std::string title;
    std::vector<SectionColumn> columns;
    std::unique_ptr<juce::Label> titleLabel;
    juce::Rectangle<int> contentBounds;
    float titleHeight = 0.0f;
    std::map<int, UIContainer*> controls;
    bool titleHidden = false;
    bool background = true;
    int32_t titleSwitchIndex = -1, titleLampIndex = -1;
    UIContainer* titleSwitch = nullptr;
    bool titleSwitchEnabled = false;
    UIContainer* titleLamp = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Section)
};
