/*
 * Sets the MIDI pad's defaults: always drawn, unfilled, holding, resting centred.
 */
#include "ui/controls/XYMidiView.h"

XYMidiView::XYMidiView()
{
    drawOnlyWhilePressed = false;
    fill = false;
    hold = true;
    restX = 0.5f;
    restY = 0.5f;
}
