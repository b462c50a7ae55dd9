#pragma once

#include "ui/framework/ParameterWrite.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>
#include <vector>

class CurveSequencerStep;

//==============================================================================
/**
    The layer above the curve sequencer's steps: it draws the snap lines, the
    step separators and the frame, and takes every mouse gesture of the
    sequencer.

    Dragging in the value area draws the values of the steps passed over
    (snapped to the speed-ratio lines when snap is on); a click in the
    curve-kind strip below cycles the step's kind, and a press there dragged
    over other steps copies the pressed step's kind onto them. Each press
    begins one gesture up to the release: one host gesture for each step it
    writes, and one undo step for all of them.

    The snap lines mark the values that give the speed ratios 1, 3/4, 2/3,
    1/2, 1/3, 1/4 and 0 once the sequencer's amount has scaled them.

    setSnap may be called from any thread; everything else runs on the
    message thread.
*/
class CurveSequencerGrid final : public juce::Component
{
public:
    CurveSequencerGrid();
    ~CurveSequencerGrid() override;

    //==============================================================================
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    /** One snap line: the speed ratio it marks, its label and how it is drawn. */
    struct SnapLine
    {
        float value;             ///< the speed ratio, 0..1
        juce::String label;
        bool labelBelow = false; ///< the label sits below the line rather than above it
        float alpha = 0.4f;
    };

    /** The state the gestures write into (not owned). */
    void setState (juce::AudioProcessorValueTreeState* newState) noexcept { state = newState; }

    /** Adds the next step (not owned; it must outlive the grid's use of it). */
    void addStep (CurveSequencerStep& step) { steps.push_back (&step); }
    int getNumSteps() const noexcept { return (int) steps.size(); }

    /** The share of the height given to the values; relayouts the labels. */
    void setStepHeightFactor (float factor);

    /** Snap on or off. Any thread. */
    void setSnap (bool shouldSnap) noexcept { snap.store (shouldSnap, std::memory_order_relaxed); }
    bool isSnapOn() const noexcept { return snap.load (std::memory_order_relaxed); }

    /** The steps shown, 1..16 (values outside are clamped); repaints. */
    void setVisibleLength (int numSteps);
    int getVisibleLength() const noexcept { return visibleLength; }

    /** The sequencer's amount (0..1) that scales the snap lines; relayouts the labels and repaints. */
    void setAmount (float newAmount);
    float getAmount() const noexcept { return amount; }

    /** Greys the lines and labels; repaints. */
    void setGreyedOut (bool shouldBeGreyedOut);

    const std::vector<SnapLine>& getSnapLines() const noexcept { return snapLines; }
    /** The label component of snap line `index`. */
    juce::Label& getSnapLabel (size_t index) { return *labels[index]; }

    //==============================================================================
    /** The bottom of the value area (pixels): the height times the step height factor. */
    float getValueAreaBottom() const noexcept;

    /** The step under a horizontal position (pixels), among the visible steps; -1 without steps. */
    int stepIndexAt (float x) const noexcept;

    /** The value (0..1) at a height in the value area, from its bottom up; snapped when snap is on. */
    float valueAt (float y) const noexcept;

    /** Where the line of speed ratio `ratio` lies (pixels from the top) in a value area of height
        `valueAreaBottom`: the step value that plays that ratio once scaled by `amount`. */
    static float snapLineY (float ratio, float valueAreaBottom, float amount) noexcept;

    /** The step value (0..1 when the line is visible) on the line of speed ratio `ratio`. */
    static float snapLineValue (float ratio, float amount) noexcept;

    /** The snap value nearest to `value` (the first of equally near lines; 1 when no line is
        nearer than 1). */
    float nearestSnapValue (float value) const noexcept;

private:
    void layoutLabels();
    void writeCurveKind (CurveSequencerStep& step, int kind);

    juce::AudioProcessorValueTreeState* state = nullptr;
    ParameterWrite write;
    float stepHeightFactor = 0.88f;
    std::atomic<bool> snap { false };
    std::vector<CurveSequencerStep*> steps;
    bool greyedOut = false;
    int visibleLength = 16;
    float amount = 1.0f;
    juce::Point<int> pressPoint;
    bool curveDrag = false;
    int pressStep = -1;
    std::vector<SnapLine> snapLines;
    std::vector<std::unique_ptr<juce::Label>> labels;
    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CurveSequencerGrid)
};
