#pragma once

#include "ui/controls/TableSource.h"
#include "ui/framework/ParameterWrite.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

class Parameter;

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
class TableWaveshaperWindow : public juce::Component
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
    /** Keeps the state, the host parameters of the two identifiers and the kernel's display
        values of the two indices (each null when missing). Allocates. */
    void attach (juce::AudioProcessorValueTreeState& state, const Parameter* vertical, const Parameter* horizontal);

    /** The table to draw; the row count is read at once and again whenever the changed flag is raised. */
    void setTableSource (const TableSource& newSource);
    /** A flag the owner raises to have both paths rebuilt; cleared here (not owned; may be null). */
    void setRedrawRequest (std::atomic<bool>* flag) noexcept { redrawRequest = flag; }
    /** The two display values to follow instead of the kernel's (not owned; either may be null). */
    void setDisplayValues (const std::atomic<float>* position, const std::atomic<float>* second) noexcept;

    /** Switches the stacked view on or off; the paths are rebuilt at the next refresh. */
    void setThreeD (bool shouldBeStacked) noexcept;
    bool isThreeD() const noexcept { return threeD; }

    void setAccentColour (juce::Colour colour) noexcept { accentColour = colour; }

    /** Takes what changed since the last tick and repaints only then. Returns whether it repainted. */
    bool refresh();

    //==============================================================================
    size_t getRows() const noexcept { return rows; }
    size_t getStackedRows() const noexcept { return stackedRows; }
    float getLastPosition() const noexcept { return lastPositionValue; }
    /** The cached stacked rows and current curve: empty until the next paint rebuilds them. */
    const juce::Path& getStackPath() const noexcept { return stackPath; }
    const juce::Path& getCurvePath() const noexcept { return curvePath; }
    juce::RangedAudioParameter* getVerticalHostParameter() const noexcept { return vertical; }
    juce::RangedAudioParameter* getHorizontalHostParameter() const noexcept { return horizontal; }

    /** Samples per row. */
    static constexpr size_t rowLength = 400;
    /** The most rows the stacked view draws. */
    static constexpr size_t maximumStackedRows = 5;

private:
    void setFromMouse (juce::Point<float> position);
    void readRowCount();

    juce::AudioProcessorValueTreeState* state = nullptr;
    ParameterWrite write;
    juce::Colour accentColour { 0xff00b8f8 };
    juce::RangedAudioParameter* vertical = nullptr;
    juce::RangedAudioParameter* horizontal = nullptr;
    const std::atomic<float>* positionValue = nullptr;
    const std::atomic<float>* secondValue = nullptr;
    TableSource source;
    std::atomic<bool>* redrawRequest = nullptr;
    juce::Path gridPath;
    float centreX = 0.0f, centreY = 0.0f, quarterLeft = 0.0f, quarterRight = 0.0f, quarterBelow = 0.0f,
          quarterAbove = 0.0f;
    size_t rows = 2;
    size_t stackedRows = 2;
    juce::Path stackPath, curvePath;
    float lastPositionValue = 0.0f, lastSecondValue = 0.0f;
    bool threeD = false;
    bool rebuildPending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TableWaveshaperWindow)
};
