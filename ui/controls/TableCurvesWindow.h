#pragma once

#include "ui/controls/TableSource.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstddef>

class Parameter;

//==============================================================================
/**
    What the table views share (the table waveshaper's window and the
    wavetable's): a table of curves that the product owns (rows of 400
    samples), drawn either stacked (3D: a few rows spread evenly through the
    table) or flat, with the row at the current position over them.

    The current position is the first parameter's display value (0..1 over the
    table), as the engine publishes it. Paths are cached: a new position
    rebuilds the current row only; a new second display value, a raised table
    flag or a change of drawing rebuilds both. Without a table the window draws
    no curve, never reading through a missing pointer. Message thread.
*/
class TableCurvesWindow : public juce::Component
{
public:
    ~TableCurvesWindow() override;

    /** Clears both paths; the next paint rebuilds them. */
    void resized() override;

    //==============================================================================
    /** Keeps the state, the host parameters of the two identifiers and the kernel's display
        values of the two indices (each null when missing). Allocates. */
    void attach (juce::AudioProcessorValueTreeState& state, const Parameter* first, const Parameter* second);

    /** The table to draw; the row count is read at once and again whenever the changed flag is raised. */
    void setTableSource (const TableSource& newSource);
    /** The two display values to follow instead of the kernel's (not owned; either may be null). */
    void setDisplayValues (const std::atomic<float>* position, const std::atomic<float>* second) noexcept;

    /** Switches between the stacked and the flat drawing; the paths are rebuilt at the next refresh. */
    void setThreeD (bool shouldBeStacked) noexcept;
    bool isThreeD() const noexcept { return threeD; }

    /** Takes what changed since the last tick and repaints only then. Returns whether it repainted. */
    bool refresh();

    //==============================================================================
    /** Rows in use (at least 1) and how many of them the stacked drawing shows. */
    size_t getRowCount() const noexcept { return rows; }
    size_t getStackedRowCount() const noexcept { return stackedRows; }
    float getLastPosition() const noexcept { return lastPosition; }
    /** The cached stacked rows and current row: empty until the next paint rebuilds them. */
    const juce::Path& getStackPath() const noexcept { return stackPath; }
    const juce::Path& getCurrentPath() const noexcept { return currentPath; }
    juce::RangedAudioParameter* getFirstHostParameter() const noexcept { return firstHost; }
    juce::RangedAudioParameter* getSecondHostParameter() const noexcept { return secondHost; }

    /** Samples per row. */
    static constexpr size_t rowLength = 400;

protected:
    /** A window that stacks at most `maximumStackedRows` rows and starts stacked or flat. */
    TableCurvesWindow (size_t maximumStackedRows, bool startsThreeD);

    /** A flag the window's own kind may raise to have both paths rebuilt at the next refresh;
        true when it was raised. */
    virtual bool takeRedrawRequest() noexcept { return false; }

    /** Strokes the stacked rows (building them when needed) in a colour, one line thickness wide. */
    void drawStack (juce::Graphics& g, juce::Colour colour);
    /** Strokes the row at the current position (building it when needed) in a colour, 1.5 line
        thicknesses wide, over the stack in 3D, across the middle when flat. */
    void drawCurrentRow (juce::Graphics& g, juce::Colour colour);

    juce::AudioProcessorValueTreeState* state = nullptr;

private:
    void readRowCount();

    const size_t maximumStackedRows;
    juce::RangedAudioParameter* firstHost = nullptr;
    juce::RangedAudioParameter* secondHost = nullptr;
    const std::atomic<float>* positionValue = nullptr;
    const std::atomic<float>* secondValue = nullptr;
    TableSource source;
    size_t rows = 2;
    size_t stackedRows = 2;
    juce::Path stackPath, currentPath;
    float lastPosition = 0.0f, lastSecondValue = 0.0f;
    bool threeD;
    bool rebuildPending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TableCurvesWindow)
};
