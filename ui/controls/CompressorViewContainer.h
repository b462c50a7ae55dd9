#pragma once

#include "ui/controls/CompressorWindow.h"
#include "ui/framework/UIContainer.h"

#include <memory>
#include <string>

class Parameter;
class ParameterUI;

//==============================================================================
/**
    The compressor control: a CompressorWindow below the caption, inside the
    margins, drawn from the five values the engine publishes for the control's
    display entry, and dragged to change two parameters.

    A display entry that publishes fewer than five values, a missing entry or
    missing parameters leave the window drawing its last values (initially
    0): never a read beyond the engine's array. refresh() repaints only when a
    value changed. Greying out changes only the caption. Message thread only.
*/
class CompressorViewContainer : public UIContainer
{
public:
    /** The control for a display entry and the two parameters the drag moves (not owned; any
        may be null). Allocates. */
    CompressorViewContainer (ParameterUI* display, std::string label, Parameter* parameterA, Parameter* parameterB);
    ~CompressorViewContainer() override;

    void resized() override;
    /** Hands the window the state, the display values (when the entry publishes five) and
        the host parameters of A and B. Message thread. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Stores the colour here and in the window; no repaint. */
    void setAccentColour (juce::Colour colour) override;
    /** Repaints the window when a display value changed. */
    void refresh() override;

    CompressorWindow& getWindow() noexcept { return *window; }

private:
    std::unique_ptr<CompressorWindow> window;
    Parameter* parameterA = nullptr;
    Parameter* parameterB = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompressorViewContainer)
};
