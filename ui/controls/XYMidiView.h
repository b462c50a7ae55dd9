#pragma once

#include "ui/controls/XYControlView.h"

//==============================================================================
/**
    The pad of the MIDI XY control: its handle and crosshair always show (no
    fill), it holds its position on release while hold is on, and otherwise
    springs back to the centre. Threads as XYControlView.
*/
class XYMidiView : public XYControlView
{
public:
    /** Drawn always without fill; hold on; rest at the centre. */
    XYMidiView();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYMidiView)
};
