#pragma once

#include "ui/framework/ParameterWrite.h"
#include "ui/framework/UIView.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

//==============================================================================
/**
    One band of the multiband compressor: a lower level A and an upper level B
    on one vertical scale (B's range; A must share it), each a horizontal line
    to drag, the area below A and the area above B shaded, and two engine
    values of the band as a small meter (a bar and an orange mark).

    A press grabs B when it lies above B or within 3 units of it, else A when
    below A or within 3 units, else both; a drag moves what it grabbed by the
    distance travelled on the scale, and A never ends above B. With either
    host parameter missing the view draws only its frame and ignores the
    mouse. Message thread only.
*/
class MultibandCompressorBandView : public UIView
{
public:
    /** The view reads whether to show its meter and its areas (not owned; they outlive it). */
    MultibandCompressorBandView (const bool& meterShown, const bool& areasShown);
    ~MultibandCompressorBandView() override;

    /** Hands the view the state and the host parameters of A and B (null when missing). */
    void attach (juce::AudioProcessorValueTreeState& state, juce::RangedAudioParameter* a, juce::RangedAudioParameter* b);

    //==============================================================================
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    //==============================================================================
    /** The band's two display values as last copied by its container: the marker and the bar. */
    float markerValue = 0.0f;
    float barValue = 0.0f;

    /** B's 0..1 position of a value after snapping (0 without B or with an empty range). */
    float normalised (float value) const noexcept;
    /** The y of a value on the scale, in pixels. */
    float yOf (float value) const noexcept;
    /** The scale value at a y in pixels, clamped to the range and snapped. */
    float valueAt (float y) const noexcept;

    /** Whether both host parameters exist. */
    bool isUsable() const noexcept { return a != nullptr && b != nullptr; }
    bool isHoverA() const noexcept { return hoverA; }
    bool isHoverB() const noexcept { return hoverB; }
    /** How many parameters the current drag moves. */
    size_t getGrabbedCount() const noexcept { return grabbed.size(); }

    /** Distance on the scale within which a press or the pointer catches a line. */
    static constexpr float catchDistance = 3.0f;

private:
    struct Grab
    {
        juce::RangedAudioParameter* parameter;
        float valueAtPress;
    };

    static float plainValue (const juce::RangedAudioParameter& parameter) noexcept;

    juce::AudioProcessorValueTreeState* state = nullptr;
    ParameterWrite write;
    juce::RangedAudioParameter* a = nullptr;
    juce::RangedAudioParameter* b = nullptr;
    const bool& meterShown;
    const bool& areasShown;
    std::vector<Grab> grabbed;
    float pressValue = 0.0f;
    bool hoverB = false, hoverA = false;
    juce::Colour meterColour { Palette::green };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultibandCompressorBandView)
};
