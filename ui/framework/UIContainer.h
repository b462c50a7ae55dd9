#pragma once

#include "ui/framework/RightPressEditRequest.h"
#include "ui/framework/Palette.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

class ParameterBase;
class UIContainerDelegate;

//==============================================================================
/**
    The base of every control of the interface: a component with an upper-case
    caption, the parameter it shows, an accent colour, a greyed-out state, four
    margin switches, and a refresh flag that asks the editor's timer to call
    refresh() every tick.

    A right click anywhere inside the control (the container listens to all its
    nested children) asks the delegate to open the control-value editor for the
    control's parameter. Sizes come from the design units.

    Message thread only.
*/
class UIContainer : public juce::Component
{
public:
    /** A control without a parameter; the name is stored upper-cased. Allocates. */
    explicit UIContainer (std::string name);
    /** A control for a parameter (not owned; may be null). Allocates. */
    UIContainer (ParameterBase* parameter, std::string name);
    ~UIContainer() override;

    //==============================================================================
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    /** Stores the parameter (not owned). */
    virtual void setParameter (ParameterBase* newParameter);
    /** Binds the control to its parameters in the processor's state; called once by the editor after building. */
    virtual void attachToState (juce::AudioProcessorValueTreeState& state) = 0;
    /** Stores the accent colour; no repaint. */
    virtual void setAccentColour (juce::Colour colour);
    /** Greys the control out (caption at alpha 0x66) or restores it, and repaints. */
    virtual void setGreyedOut (bool shouldBeGreyedOut);
    /** Called by the editor's timer while the refresh flag is set: repaints. */
    virtual void refresh();

    //==============================================================================
    /** 1.2 × the design font height when the caption is shown, else 0 (pixels). */
    float getTitleHeight() const;
    /** The name := the text upper-cased; the caption shows it. */
    void setLabelText (const std::string& text);
    /** The control's name, upper-cased. */
    const std::string& getName() const noexcept { return name; }

    /** The unit margin when the left switch is on, else 0 (pixels). */
    float getLeftMargin() const;
    /** The unit margin when the right switch is on, else 0 (pixels). */
    float getRightMargin() const;
    /** Twice the unit margin when the top switch is on, else 0 (pixels). */
    float getTopMargin() const;
    /** Twice the unit margin when the bottom switch is on, else 0 (pixels). */
    float getBottomMargin() const;
    /** Which sides keep a margin; all on at construction. */
    void setMarginSwitches (bool left, bool right, bool top, bool bottom) noexcept;

    /** Hides the caption: show caption off, caption height 0, caption component hidden. */
    void hideCaption();
    bool isCaptionShown() const noexcept { return showCaption; }
    /** The caption height from the last layout (pixels). */
    float getCaptionHeight() const noexcept { return captionHeight; }
    juce::Label& getCaption() noexcept { return *caption; }

    //==============================================================================
    ParameterBase* getParameter() const noexcept { return parameter; }
    void setDelegate (UIContainerDelegate* newDelegate) noexcept { delegate = newDelegate; }
    UIContainerDelegate* getDelegate() const noexcept { return delegate; }

    /** Copied from the control description; elements 0 and 1 switch on the connector ticks. */
    void setOptionFlags (std::vector<bool> newFlags) { optionFlags = std::move (newFlags); }
    const std::vector<bool>& getOptionFlags() const noexcept { return optionFlags; }

    bool needsRefresh() const noexcept { return refreshFlag; }
    bool isGreyedOut() const noexcept { return greyedOut; }
    juce::Colour getAccentColour() const noexcept { return accentColour; }
    bool showsLiveDisplay() const noexcept { return liveDisplay; }
    void setLiveDisplay (bool shouldShow) noexcept { liveDisplay = shouldShow; }

protected:
    UIContainerDelegate* delegate = nullptr;
    std::vector<bool> optionFlags;
    bool refreshFlag = false;
    ParameterBase* parameter = nullptr;
    bool greyedOut = false;
    bool liveDisplay = true;
    juce::Colour accentColour { Palette::defaultAccent };
    float captionHeight = 24.0f;
    bool showCaption = true;
    std::unique_ptr<juce::Label> caption;
    std::string name;
    bool leftMargin = true, rightMargin = true, topMargin = true, bottomMargin = true;

    /** The right press's request to edit the control's parameters: the one guard of every control. */
    RightPressEditRequest editRequest;

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UIContainer)
};
