#pragma once

#include "ui/framework/ParameterRef.h"
#include "ui/framework/ParameterWrite.h"
#include "ui/framework/UIView.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>

class Parameter;

//==============================================================================
/**
    The drawn part of the double slider: a horizontal bar split into three
    coloured parts by a low and a high thumb, with the two frequencies written
    at its ends.

    Thumb positions run from 0 at the left edge to 1 at the right edge and are
    linear in note number, so logarithmic in frequency. A press picks the
    nearer thumb, or, well between the two, the whole range; every press is
    one undo step, however long the drag.

    Threads: setPositionFromValue() may run on any thread (automation on the
    audio thread): it only stores a position and the repaint flag, lock-free.
    Everything else runs on the message thread.
*/
class DoubleSliderView : public UIView
{
public:
    /** What a press drags. */
    enum class DragMode
    {
        lowThumb = 0,
        highThumb = 1,
        bothThumbs = 2,
        none = 3
    };

    /** The parts left of the low thumb, between the thumbs and right of the high thumb. */
    using SegmentColours = std::array<juce::Colour, 3>;

    /** A view for a pair of frequency parameters (not owned; they outlive the view). Allocates. */
    DoubleSliderView (Parameter& lowParameter, Parameter& highParameter, SegmentColours segmentColours);
    ~DoubleSliderView() override;

    //==============================================================================
    /** Takes the state and the two host parameters (either may be null when the state lacks it).
        Without both, the view draws an empty frame and ignores the mouse. Message thread. */
    void attach (juce::AudioProcessorValueTreeState& state, juce::RangedAudioParameter* lowHost,
                 juce::RangedAudioParameter* highHost) noexcept;

    /** Whether the view has its state and both host parameters. */
    bool isBound() const noexcept { return state != nullptr && lowHostParameter != nullptr && highHostParameter != nullptr; }

    /** Moves the thumb of the matching identifier to a value (Hz) and asks for a repaint; another
        identifier only asks for the repaint. Any thread; lock-free, no allocation. */
    void setPositionFromValue (const juce::String& identifier, float value) noexcept;

    /** When a repaint is pending: the labels take the parameters' values and the view repaints.
        Idle, it does nothing. Message thread. */
    void refresh();

    //==============================================================================
    /** The 0..1 position of a frequency (Hz) over a reference's range, linear in note number
        (0 for an empty range). */
    static float positionOfValue (float hertz, const ParameterRef& reference) noexcept;
    /** The frequency (Hz) at a 0..1 position over a reference's range, linear in note number;
        positions outside 0..1 give frequencies outside the range. */
    static float valueOfPosition (float position, const ParameterRef& reference) noexcept;
    /** A thumb's label: the frequency rounded to whole hertz, then " Hz". Allocates. */
    static juce::String hertzText (float hertz);

    //==============================================================================
    float getLowPosition() const noexcept { return lowPosition.load (std::memory_order_relaxed); }
    float getHighPosition() const noexcept { return highPosition.load (std::memory_order_relaxed); }
    DragMode getDragMode() const noexcept { return dragMode; }
    const ParameterRef& getLowReference() const noexcept { return *lowReference; }
    const ParameterRef& getHighReference() const noexcept { return *highReference; }
    Parameter& getLowParameter() const noexcept { return lowParameter; }
    Parameter& getHighParameter() const noexcept { return highParameter; }
    const juce::Label& getLowLabel() const noexcept { return *lowLabel; }
    const juce::Label& getHighLabel() const noexcept { return *highLabel; }

    //==============================================================================
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The middle part's alpha while greyed out. */
    static constexpr juce::uint8 greyedMiddleAlpha = 76;
    /** How far from both thumbs (in positions) a press between them must be to drag both. */
    static constexpr float rangeGrabDistance = 0.05f;

private:
    void apply (const juce::MouseEvent& event);
    void writeValue (juce::RangedAudioParameter& host, const ParameterRef& reference, float position);
    void updateLabels();

    std::unique_ptr<ParameterRef> lowReference, highReference;
    juce::RangedAudioParameter* lowHostParameter = nullptr;
    juce::RangedAudioParameter* highHostParameter = nullptr;
    std::atomic<float> lowPosition { 0.0f }, highPosition { 0.0f };
    float pressPosition = 0.0f, lowAtPress = 0.0f, highAtPress = 0.0f;
    juce::AudioProcessorValueTreeState* state = nullptr;
    ParameterWrite write;
    Parameter& lowParameter;
    Parameter& highParameter;
    DragMode dragMode = DragMode::none;
    std::atomic<bool> repaintPending { false };
    SegmentColours colours;
    std::unique_ptr<juce::Label> lowLabel, highLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleSliderView)
};
