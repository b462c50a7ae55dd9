#pragma once

#include "ui/controls/LogFrequencyAxis.h"
#include "ui/framework/ParameterWrite.h"
#include "ui/framework/UIContainer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <string>
#include <vector>

class Parameter;

//==============================================================================
/**
    A phaser display drawn by the control itself: a lens-shaped frame over a
    logarithmic frequency grid (notes 13 to 138 across the width), coloured
    bars at the phaser's notches in two rows, and a horizontal drag that moves
    a frequency parameter on the semitone scale (the full width is 127
    semitones).

    The notch bars need two engine arrays of two values each (the centre note
    and the spread of each row), supplied by the control's owner through
    setNotchSources() with their lengths; without them, or with shorter ones,
    the view shows the grid and the frame.
    Outline and bars are cached and rebuilt only when the size or a notch
    value changed; refresh() repaints only when a notch value changed.
    Message thread only.
*/
class PhaserViewContainer : public UIContainer
{
public:
    /** The control for its main parameter and the frequency the drag moves (not owned; either
        may be null; a missing frequency is never written). Allocates. */
    PhaserViewContainer (Parameter* mainParameter, Parameter* frequency, std::string label);
    ~PhaserViewContainer() override;

    //==============================================================================
    /** A left press starts one undo step and remembers where the drag starts; a right press is
        the edit request of the base. */
    void mouseDown (const juce::MouseEvent& event) override;
    /** Moves the frequency by 127 semitones per width from where the press found it. */
    void mouseDrag (const juce::MouseEvent& event) override;
    /** The release ends the drag's gesture. */
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Keeps the state and finds the frequency's host parameter (null when missing). */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Repaints when a notch value changed since the last paint; an idle view repaints nothing. */
    void refresh() override;

    //==============================================================================
    /** The engine values of the two rows (not owned): the centre notes and the spreads, each
        array with the number of values it holds. Each must hold one value a row: a null array, or
        one of fewer values, switches the bars off rather than be read beyond its end. Sets the
        refresh flag while the bars are on. Message thread. */
    void setNotchSources (const std::atomic<float>* centres, int centreCount, const std::atomic<float>* spreads,
                          int spreadCount);
    /** Whether the bars are drawn: both sources set, each of one value a row. */
    bool hasNotchSources() const noexcept { return centreSource != nullptr && spreadSource != nullptr; }

    /** The rows of notch bars, and so the values each source must hold. */
    static constexpr int rowCount = 2;
    /** How many notches each row shows (at least 1), their width factor and alpha. Message thread. */
    void setNotchStyle (int count, float barWidth, float barAlpha);

    /** The note at which a notch k of a row with the given centre and spread lies. */
    static float notchNote (int k, int count, float centre, float spread) noexcept;
    /** The 0..1 place of a note between the lowest and the highest note (0 for an empty span). */
    static float notePosition (float note) noexcept;

    static constexpr float lowestNote = 13.0f;   ///< at the left edge
    static constexpr float highestNote = 138.0f; ///< at the right edge
    /** The grid's frequency axis. */
    static LogFrequencyAxis gridAxis() noexcept { return LogFrequencyAxis::fromNotes (lowestNote, highestNote); }

    const juce::Path& getOutline() const noexcept { return outline; }
    const juce::Path& getNotchBars() const noexcept { return notchBars; }
    juce::RangedAudioParameter* getFrequencyHost() const noexcept { return frequencyHost; }

private:
    /** Reads the four notch values; false when the sources are missing. */
    bool readNotchValues (std::array<float, 4>& values) const noexcept;
    void rebuildNotchBars (const std::array<float, 4>& values);
    void drawGrid (juce::Graphics& g);
    void drawNotches (juce::Graphics& g);

    juce::AudioProcessorValueTreeState* state = nullptr;
    ParameterWrite write;
    int notchCount = 1;
    float barWidth = 4.0f;
    float barAlpha = 1.0f;
    const std::atomic<float>* centreSource = nullptr;
    const std::atomic<float>* spreadSource = nullptr;
    juce::Path outline;
    juce::Path notchBars;
    std::array<float, 4> drawnNotchValues {};
    bool notchBarsValid = false;
    juce::Point<int> pressPosition;
    float startNote = 0.0f;
    RightPressEditRequest::SinglePress dragPress;
    Parameter* frequency = nullptr;
    juce::RangedAudioParameter* frequencyHost = nullptr;
    std::vector<int> majorLines { 100, 1000, 10000 };
    std::vector<int> minorLines { 20,   30,   40,   50,   60,   80,   90,   200,  300,  400,  500,
                                  600,  800,  900,  2000, 3000, 4000, 5000, 6000, 8000, 9000, 20000 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PhaserViewContainer)
};
