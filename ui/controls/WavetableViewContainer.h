#pragma once

#include "ui/controls/CustomToggleButton.h"
#include "ui/controls/SliderContainer.h"
#include "ui/controls/WavetableWindow.h"
#include "ui/framework/ButtonLookAndFeel.h"
#include "ui/framework/UIContainer.h"

#include <memory>
#include <string>

class Parameter;

//==============================================================================
/**
    A wavetable oscillator's view: the WavetableWindow with a vertical slider
    for the table position (the described parameter) on its right, a
    horizontal slider for the first extra parameter below it and a "3D"/"2D"
    toggle in the corner, starting in 3D.

    The product that places this control supplies the table through
    getWindow().setTableSource() and may keep the toggle's state through
    setModeOutput(); without a table the window shows an empty frame.

    Both sliders are bound to their parameters by SliderBinding and are
    coloured, greyed and refreshed with the control; the window follows the
    engine's display values and repaints only when they or the table change.
    A right click asks for the position parameter and the second one.
    Message thread.
*/
class WavetableViewContainer : public UIContainer
{
public:
    /** The view for the position and the second parameter (not owned; either may be null). Allocates. */
    WavetableViewContainer (Parameter* position, Parameter* second, std::string label);
    ~WavetableViewContainer() override;

    //==============================================================================
    /** A right press asks the delegate to edit the position parameter, then the second one. */
    void mouseDown (const juce::MouseEvent& event) override;
    void resized() override;

    /** Attaches both sliders and gives the window the state, host parameters and display values. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Stores the colour here, in the toggle and the window, then in both sliders. */
    void setAccentColour (juce::Colour colour) override;
    /** Greys the caption, the toggle, the window and both sliders out, or restores them. */
    void setGreyedOut (bool shouldBeGreyedOut) override;
    /** The window's refresh, then both sliders'. */
    void refresh() override;

    //==============================================================================
    /** Where each click of the toggle stores its state (not owned; may be null). */
    void setModeOutput (bool* output) noexcept { modeOutput = output; }

    WavetableWindow& getWindow() noexcept { return *window; }
    juce::ToggleButton& getModeToggle() noexcept { return *modeToggle; }
    SliderContainer& getPositionSlider() noexcept { return *positionSlider; }
    SliderContainer& getSecondSlider() noexcept { return *secondSlider; }

private:
    void toggleClicked();

    std::unique_ptr<CustomToggleButton> modeToggle;
    ButtonLookAndFeel lookAndFeel;
    std::unique_ptr<WavetableWindow> window;
    std::unique_ptr<SliderContainer> positionSlider, secondSlider;
    bool* modeOutput = nullptr;
    Parameter* positionParameter = nullptr;
    Parameter* secondParameter = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableViewContainer)
};
