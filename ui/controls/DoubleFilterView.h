#pragma once

#include "engine/BiquadCoefficients.h"
#include "ui/controls/LogFrequencyAxis.h"
#include "ui/controls/OnOffContainer.h"
#include "ui/controls/PadView.h"
#include "ui/framework/ContainerBuilder.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>

class Parameter;

//==============================================================================
/**
    The drawing of two engine filters in one view: a low-pass (filter 1) and a
    high-pass (filter 2), their combined magnitude response over a logarithmic
    frequency axis, a round handle per filter that is on (frequency to the
    right, resonance upwards), an "LP" and an "HP" switch, and a two-line value
    readout per filter. A left press takes the nearer handle that is on (handle
    2 when both are equally far) and drags it, frequency evenly in notes.

    The response is computed from the engine's own biquad coefficients at
    44.1 kHz, so the drawing and the sound agree. The axis spans 11 octaves
    from 12 Hz across the width and -24 dB (bottom) to +24 dB (top); values
    are drawn clamped to 12..21940.3 Hz and ±24 dB. While the kernel publishes
    display values for the filter parameters, a second, live response is drawn
    behind the first.

    Threads: valueChanged() may run on any thread and only stores values,
    the on flags and the dirty flag (atomics). Paths, handle centres and labels
    are rebuilt on the message thread, in paint() after refresh() or resized()
    cleared the response path, and only when a value they depend on changed: a
    hover change redraws the handles alone.
*/
class DoubleFilterView : public PadView
{
public:
    using FilterParameters = ContainerBuilder::FilterParameterSet;

    /** The places of the eight parameters: frequency, resonance, gain, on/off of filter 1, then of filter 2. */
    enum Slot : int
    {
        frequency1, resonance1, gain1, onOff1,
        frequency2, resonance2, gain2, onOff2,
        slotCount
    };

    /** A view for the two filters' parameters (not owned; any may be null). Makes a switch for
        each filter with an on/off parameter. Allocates. */
    DoubleFilterView (const FilterParameters& filter1, const FilterParameters& filter2);
    ~DoubleFilterView() override;

    //==============================================================================
    /** Hands the view the state, the host parameter of each slot (null when missing) and the
        kernel's display values of frequency, resonance and gain of both filters (null when
        missing); reads the on flags. Message thread. */
    void attach (juce::AudioProcessorValueTreeState& state, const std::array<juce::RangedAudioParameter*, slotCount>& hosts,
                 const std::array<std::atomic<float>*, 6>& displays);

    /** A parameter changed: moves the matching handle record or on flag, then marks the view
        dirty whatever the identifier. Any thread; lock-free, never allocates. */
    void valueChanged (const juce::String& identifier, float value) noexcept;

    /** Follows the display values, rebuilds and repaints when something changed, then lets the
        switches show pending values. An idle view repaints nothing. Message thread. */
    void refresh();

    /** Clears the paths, so that the next paint rebuilds them (after a change of the greyed-out
        state, for example). Message thread. */
    void invalidatePaths();

    /** Sets the handle and switch colours of filter 1 (lighter) and filter 2 (darker). */
    void setFilterColours (juce::Colour lighter, juce::Colour darker);

    //==============================================================================
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    /** The combined response of both filters across the view (filters that are off count as 1),
        filled down to the bottom edge; updates each filter's readout with its clamped pair.
        Message thread; allocates. */
    juce::Path buildResponsePath (float frequency1Hz, float resonance1Db, float gain1Db,
                                  float frequency2Hz, float resonance2Db, float gain2Db);

    /** The two-line readout of a filter: "1000 Hz" over "0.0 dB". */
    static juce::String labelText (float frequencyHz, float resonanceDb);

    /** The frequency axis: 12 Hz to 12 × 2^11 Hz. */
    static constexpr LogFrequencyAxis axis { 12.0f, 24576.0f };
    static constexpr float minimumFrequency = 12.0f;            ///< Hz at the left edge
    static constexpr float maximumFrequency = 21940.29850746f;  ///< highest frequency drawn, just below 22050 Hz
    static constexpr float decibelRange = 24.0f;                ///< the vertical axis spans ±24 dB
    static constexpr double designSampleRate = 44100.0;         ///< the rate the drawn coefficients are designed for

    //==============================================================================
    bool isHandleOn (int filter) const noexcept;
    /** A handle's pixel centre, as last laid out, rebuilt or dragged. Message thread. */
    juce::Point<int> getHandleCentre (int filter) const noexcept { return centres[(size_t) filter]; }
    bool isDirty() const noexcept { return dirty.load (std::memory_order_relaxed); }
    bool isDragging() const noexcept { return isPressed(); }
    bool isNearerHandle1() const noexcept { return nearerHandleIs1; }

    const juce::Path& getResponsePath() const noexcept { return responsePath; }
    const juce::Path& getLivePath() const noexcept { return livePath; }
    const juce::Path& getHandlePath (int filter) const noexcept { return handlePaths[(size_t) filter]; }
    /** How often the paths were rebuilt; for tests of the rebuild rule. */
    int getRebuildCount() const noexcept { return rebuilds; }

    const juce::Label& getInfoLabel (int filter) const noexcept { return infoLabels[(size_t) filter]; }
    /** A filter's switch, or null when it has no on/off parameter. */
    OnOffContainer* getSwitch (int filter) const noexcept { return switches[(size_t) filter].get(); }

    /** x of a frequency and y of a level, in pixels of the current size. */
    float xOfFrequency (float hertz) const noexcept;
    float yOfDecibels (float decibels) const noexcept;

protected:
    /** A left press on the view takes the nearer handle that is on; none when both are off. */
    int handleForPress (const juce::MouseEvent& event) override;
    /** The dragged handle's centre follows the pointer. */
    void handleMoved (juce::Point<float> pointer) override;

private:
    /** A slot's current plain value from its host parameter, or the fallback. */
    float currentValue (int slot, float fallback) const noexcept;
    /** The handle centres from the current frequencies and resonances. */
    void layoutHandles();
    /** Rebuilds the response, handles and (when live) the live path. */
    void rebuild();
    /** Rebuilds the handle circles alone (after a hover change). */
    void rebuildHandles();
    void updateFilterLabel (int filter, float frequencyHz, float resonanceDb);
    bool isLive() const noexcept;

    std::array<std::atomic<bool>, 2> handlesOn {};
    std::atomic<bool> dirty { false };
    std::array<std::unique_ptr<OnOffContainer>, 2> switches;
    std::array<juce::Label, 2> infoLabels;
    std::array<juce::Point<int>, 2> centres;
    juce::Path responsePath;
    std::array<juce::Path, 2> handlePaths;
    juce::Path livePath;
    std::array<std::atomic<float>*, 6> displays {};
    std::array<float, 6> lastDisplayValues {};
    bool hovering = false;
    juce::Point<int> mousePosition;
    bool nearerHandleIs1 = true;
    bool handlesPending = false; ///< a hover change awaits the next refresh (message thread)
    bool handlesValid = false;
    juce::Colour lighterColour { Palette::defaultAccent }, darkerColour { Palette::defaultAccent };
    std::array<BiquadType, 2> filterTypes { BiquadType::lowPass, BiquadType::highPass };
    int rebuilds = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleFilterView)
};
