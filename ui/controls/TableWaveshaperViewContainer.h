#pragma once

#include "ui/controls/CustomToggleButton.h"
#include "ui/controls/OnOffContainer.h"
#include "ui/controls/SliderContainer.h"
#include "ui/controls/TableWaveshaperWindow.h"
#include "ui/framework/ButtonLookAndFeel.h"
#include "ui/framework/UIContainer.h"

#include <memory>
#include <string>

class Parameter;

//==============================================================================
/**
    A waveshaper drawn from a table of curves: the TableWaveshaperWindow with
    a vertical slider for the main parameter (the window's vertical axis,
    0 to 100) on its right, a horizontal slider for the first extra parameter
    (the horizontal axis, -100 to 100) below it, a "3D"/"2D" toggle in the
    corner and an "Asym"/"Sym" switch for the second extra parameter over the
    window's top left.

    The product that places this control supplies the table, through
    getWindow().setTableSource(), and may keep the toggle's state through
    setThreeDOutput(); without a table the window shows an empty frame.

    The sliders and the switch are bound to their parameters as usual (and
    refreshed, coloured and attached with the control); the window follows the
    engine's display values and writes its two parameters from the mouse.
    A right click asks for the main parameter and the horizontal one.
    Message thread.
*/
class TableWaveshaperViewContainer : public UIContainer
{
public:
    /** The control for its main, horizontal and switch parameters (not owned; any may be null). Allocates. */
    TableWaveshaperViewContainer (Parameter* main, Parameter* horizontal, Parameter* switchParameter, std::string label);
    ~TableWaveshaperViewContainer() override;

    //==============================================================================
    /** A right press asks the delegate to edit the main parameter, then the horizontal one. */
    void mouseDown (const juce::MouseEvent& event) override;
    void resized() override;

    /** Binds the sliders and the switch, and gives the window its host parameters and display values. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Stores the colour here, in the toggle, the switch, the window and both sliders. */
    void setAccentColour (juce::Colour colour) override;
    /** The window's refresh, then the sliders' and the switch's. */
    void refresh() override;

    //==============================================================================
    /** Where each click of the toggle stores its state (not owned; may be null). */
    void setThreeDOutput (bool* output) noexcept { threeDOutput = output; }

    TableWaveshaperWindow& getWindow() noexcept { return *window; }
    juce::ToggleButton& getModeToggle() noexcept { return *modeToggle; }
    SliderContainer& getMainSlider() noexcept { return *mainSlider; }
    SliderContainer& getHorizontalSlider() noexcept { return *horizontalSlider; }
    OnOffContainer& getSwitch() noexcept { return *symmetrySwitch; }

private:
    void toggleClicked();

    ButtonLookAndFeel toggleLookAndFeel;
    std::unique_ptr<CustomToggleButton> modeToggle;
    std::unique_ptr<TableWaveshaperWindow> window;
    std::unique_ptr<SliderContainer> mainSlider, horizontalSlider;
    std::unique_ptr<OnOffContainer> symmetrySwitch;
    bool* threeDOutput = nullptr;
    Parameter* mainParameter = nullptr;
    Parameter* horizontalParameter = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TableWaveshaperViewContainer)
};
