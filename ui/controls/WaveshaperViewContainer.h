#pragma once

#include "ui/controls/WaveshaperWindow.h"
#include "ui/framework/UIContainer.h"

#include <memory>
#include <string>

class Parameter;

//==============================================================================
/**
    A waveshaper's transfer curve: one WaveshaperWindow below the caption,
    inside the margins. Given two drag parameters the window draws the level
    line and changes them by dragging; without them it only draws.

    The control neither listens to its parameters nor refreshes: the window
    paints from its own fields. Message thread.
*/
class WaveshaperViewContainer : public UIContainer
{
public:
    /** The view for its described parameter (not owned; may be null). Allocates. */
    WaveshaperViewContainer (Parameter* parameter, std::string label);
    ~WaveshaperViewContainer() override;

    //==============================================================================
    void resized() override;
    /** Gives the window the state and its drag parameters' host parameters. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Stores the colour here and in the window's curve colour. */
    void setAccentColour (juce::Colour colour) override;
    /** The base behaviour, then the window's greyed-out flag. */
    void setGreyedOut (bool shouldBeGreyedOut) override;

    WaveshaperWindow& getWindow() noexcept { return *window; }

private:
    std::unique_ptr<WaveshaperWindow> window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveshaperViewContainer)
};
