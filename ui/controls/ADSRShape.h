#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    The envelope drawn over the ADSR control's first four columns: attack,
    decay and the sustain plateau each take at most a quarter of the width, the
    release its share of what remains. Each field is the position of its slider
    along its track, 0..1. Takes no mouse clicks. Message thread only.
*/
class ADSRShape final : public juce::Component
{
public:
    ADSRShape();
    ~ADSRShape() override;

    /** Fills the envelope in the light accent at alpha 0x33 and strokes it one line thickness wide. */
    void paint (juce::Graphics& g) override;

    /** The envelope's outline in a w × h area (pixels): from (0, h) through the peak, the end of the
        decay, the end of the plateau and the end of the release, closed. */
    static juce::Path makePath (float width, float height, float attack, float decay, float sustain, float release);

    float attack = 0.0f, decay = 0.0f, sustain = 0.0f, release = 0.0f; ///< slider positions, 0..1

    static constexpr juce::uint32 lineColour = 0xffeee2df;
    static constexpr juce::uint8 fillAlpha = 0x33;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ADSRShape)
};
