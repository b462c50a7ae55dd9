#pragma once

#include "ui/controls/TableCurvesWindow.h"
#include "ui/framework/ParameterWrite.h"

#include <atomic>

//==============================================================================
/**
    The drawing of the table waveshaper: a waveshaper whose shape is read from
    a table of curves (rows of 400 samples) that the product owns.

    Flat (2D), it draws a grey grid of centre and quarter lines and the current
    curve in white; stacked (3D), up to five rows spread evenly through the
    table in the accent colour, with the current curve over them. The current
    curve sits at the table position that the engine publishes as the first
    parameter's display value (0..1).

    A press or drag sets the vertical parameter from the height (0 at the
    bottom, 100 at the top) and the horizontal one from the width (-100 at the
    left, 100 at the right), one undo step per press.

    Paths are cached and rebuilt only after a change that refresh() finds:
    a raised table flag, new display values or a redraw request. Without a
    table the window shows its frame (and the flat grid), never reading
    through a missing pointer. Message thread.
*/
class TableWaveshaperWindow : public TableCurvesWindow
{
public:
    TableWaveshaperWindow();
    ~TableWaveshaperWindow() override;

    //==============================================================================
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    /** The release ends the drag's gesture. */
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    /** Clears the grid, stack and curve paths. */
    void resized() override;

    //==============================================================================
    /** A flag the owner raises to have both paths rebuilt; cleared here (not owned; may be null). */
    void setRedrawRequest (std::atomic<bool>* flag) noexcept { redrawRequest = flag; }

    void setAccentColour (juce::Colour colour) noexcept { accentColour = colour; }

    /** The most rows the stacked view draws. */
    static constexpr size_t maximumStackedRows = 5;

private:
    bool takeRedrawRequest() noexcept override;
    void setFromMouse (juce::Point<float> position);

    ParameterWrite write;
    juce::Colour accentColour { 0xff00b8f8 };
    std::atomic<bool>* redrawRequest = nullptr;
    juce::Path gridPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TableWaveshaperWindow)
};
