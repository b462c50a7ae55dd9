#pragma once

#include "ui/controls/MorvaneWing.h"
#include "ui/framework/UIContainer.h"

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

class ParameterUI;

//==============================================================================
/**
    A display without controls: a winged figure and two frequency readouts,
    all driven by four display values that the engine publishes for one
    display-only entry.

    Display values 0 and 1 open the upper and the lower pair of wings (0 open,
    each wing a quarter of the width; 1 folded to the centre line); values 2
    and 3 are frequencies in Hz that the left (green) and right (blue) labels
    show as a note name, the deviation from that note in semitones and the
    frequency itself. The upper wings turn green while highlighted.

    refresh(), called on every editor tick, reads the values without locks and
    repaints only what changed; an entry with fewer than four display values
    leaves an empty frame. Message thread.
*/
class MorvaneViewContainer : public UIContainer
{
public:
    /** The view for a display-only entry (not owned; may be null). Allocates. */
    MorvaneViewContainer (ParameterUI* entry, std::string label);
    ~MorvaneViewContainer() override;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;
    /** Takes the kernel's display values of the entry when it publishes at least four. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Shows new label values, moves the wings when an opening changed and repaints only then. */
    void refresh() override;

    //==============================================================================
    /** The four display values to follow instead of the kernel's (not owned; null for none). */
    void setDisplayValues (const std::atomic<float>* values) noexcept;
    /** Draws the upper wings in the highlight colour from the next refresh on. */
    void setHighlight (bool shouldHighlight) noexcept { highlight = shouldHighlight; }

    float getUpperOpening() const noexcept { return upperOpening; }
    float getLowerOpening() const noexcept { return lowerOpening; }
    juce::Label& getLabel (int k) noexcept { return *labels[(size_t) juce::jlimit (0, 1, k)]; }
    MorvaneWing& getWing (int k) noexcept { return *wings[(size_t) juce::jlimit (0, 3, k)]; }

    //==============================================================================
    /** The name of a MIDI note number, "A4" for 69, "C4" for 60, "B-22" for -241: the note
        within the octave, then the octave floor (n / 12) - 1. Any n. */
    static juce::String noteName (int noteNumber);
    /** The readout of a frequency in Hz: note name, deviation from it in semitones and
        the frequency ("A4\n+0.39\n450.0Hz"); a value of 0 or below reads as note -1500. */
    static juce::String labelText (float frequencyHz);

private:
    void layoutWings();

    bool highlight = false;
    const std::atomic<float>* labelValues = nullptr;
    std::unique_ptr<juce::Label> leftLabel, rightLabel;
    std::vector<juce::Label*> labels;
    juce::Font font;
    const std::atomic<float>* displayValues = nullptr;
    float upperOpening = 0.0f, lowerOpening = 0.0f;
    std::array<float, 2> lastLabelValues { 0.0f, 0.0f };
    std::vector<std::unique_ptr<MorvaneWing>> wings;
    bool lastHighlight = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorvaneViewContainer)
};
