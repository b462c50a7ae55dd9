#pragma once

#include "ui/controls/KnobContainer.h"

//==============================================================================
/**
    A knob that draws a small picture named by its decoration word instead of
    its value text ("doublefilter", "shape", "warmth", or a word beginning with
    "waveform"); otherwise a knob in every way. Message thread only.
*/
class WaveformKnobContainer : public KnobContainer
{
public:
    /** A knob for a parameter (not owned; may be null) with its caption, no option labels and
        the decoration word. Allocates. */
    WaveformKnobContainer (Parameter* parameter, std::string label, std::string decorationWord);
    ~WaveformKnobContainer() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformKnobContainer)
};
