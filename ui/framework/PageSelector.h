#pragma once

#include "ui/framework/ButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

class PageSelectorDelegate;

//==============================================================================
/**
    The row of toggle buttons, one per page, with which the user switches the
    editor's page. The buttons share one radio group, so exactly the current
    page's button is on; a click tells the delegate the page's position.

    The buttons are drawn in the editor's selector colours: light fill and dark
    text when on, blue gradient and white text when off. Message thread only.
*/
class PageSelector : public juce::Component
{
public:
    PageSelector();
    ~PageSelector() override;

    /** Lays the buttons out side by side inside a one-pixel border. */
    void resized() override;

    //==============================================================================
    /** The delegate (not owned; the editor) told of every page button click; may be null. */
    void setDelegate (PageSelectorDelegate* newDelegate) noexcept { delegate = newDelegate; }
    PageSelectorDelegate* getDelegate() const noexcept { return delegate; }

    /** One button per page name, in order; the current one is turned on without
        notification. Replaces earlier buttons. Allocates. */
    void setPages (std::vector<std::string> names, int currentPosition);

    /** The page buttons, in page order. */
    int getNumButtons() const noexcept { return (int) buttons.size(); }
    juce::ToggleButton& getButton (int position) { return *buttons.at ((size_t) position); }
    ButtonLookAndFeel& getButtonLookAndFeel() noexcept { return lookAndFeel; }

private:
    PageSelectorDelegate* delegate = nullptr;
    std::vector<std::unique_ptr<juce::ToggleButton>> buttons;
    ButtonLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageSelector)
};
