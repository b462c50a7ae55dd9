#pragma once

//==============================================================================
/**
    Told of the MIDI that a processor receives and sends, for activity displays.
    Called on the audio thread.
*/
class MidiActivityListener
{
public:
    virtual ~MidiActivityListener() = default;

    virtual void noteOnSeen (int note, bool outgoing) = 0;
    virtual void noteOffSeen (int note, bool outgoing) = 0;
    /** Pitch bend on channel 1, 0..1. */
    virtual void pitchBendSeen (float value) = 0;
    /** Modulation wheel on channel 1, 0..1. */
    virtual void modulationWheelSeen (float value) = 0;
};
