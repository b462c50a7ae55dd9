/*
 * Exercises MidiKernel's handling of raw MIDI bytes through a subclass that counts the note,
 * timbre and controller-114 hooks it receives. send passes the bytes to handleMidiEvent with a
 * zero time and offset, and the tests then read held notes, pitch bend, pressure and controller
 * values back from the kernel.
 */
#include "engine/MidiKernel.h"
#include "engine/TimeStretchParameterList.h"

#include <gtest/gtest.h>

namespace
{
/** A kernel that takes MIDI and counts the hooks it hears. */
class ListeningKernel final : public MidiKernel
{
public:
    ListeningKernel() { setParameterList (std::make_unique<TimeStretchParameterList>()); }

    void stateLoaded() override {}
    void parameterValueChanged (int, float) override {}
    void noteOn (int, int velocity, int, double) override { ++noteOns; lastVelocity = velocity; }
    void noteOff (int, int, double) override { ++noteOffs; }
    void timbreChanged (int) override { ++timbreHooks; }
    void controller114Changed() override { ++controller114Hooks; }

    void send (std::initializer_list<uint8_t> bytes)
    {
        const std::vector<uint8_t> data (bytes);
        handleMidiEvent (data.data(), (int) data.size(), 0.0, 0);
    }

    int noteOns = 0, noteOffs = 0, timbreHooks = 0, controller114Hooks = 0, lastVelocity = 0;
};
} // namespace

TEST (MidiKernel, NoteOnWithVelocityZeroActsAsNoteOff)
{
    ListeningKernel kernel;
    kernel.send ({ 0x90, 60, 100 });
    EXPECT_TRUE (kernel.getNotes().isHeld (60));

    // A note-on with velocity 0 releases note 60 and calls noteOff rather than a second noteOn,
    // yet 60 stays the last note number.
    kernel.send ({ 0x90, 60, 0 });
    EXPECT_FALSE (kernel.getNotes().isHeld (60));
    EXPECT_TRUE (kernel.getNotes().getNotes().empty());
    EXPECT_EQ (kernel.noteOns, 1);
    EXPECT_EQ (kernel.noteOffs, 1);
    EXPECT_EQ (kernel.getNotes().getLastNoteNumber(), 60);
}

TEST (MidiKernel, SustainHoldsReleasedNotesUntilThePedalLifts)
{
    ListeningKernel kernel;
    kernel.send ({ 0xb0, 64, 64 });  // pedal down
    kernel.send ({ 0x90, 62, 90 });
    kernel.send ({ 0x80, 62, 0 });
    // While the pedal is down the released note stays in the list; a pedal value of 100 keeps it
    // down, and 63 lifts it and drops the note, so values from 64 up count as down.
    EXPECT_EQ (kernel.getNotes().getNotes().size(), 1u);

    kernel.send ({ 0xb0, 64, 100 }); // still down
    EXPECT_EQ (kernel.getNotes().getNotes().size(), 1u);

    kernel.send ({ 0xb0, 64, 63 });  // up
    EXPECT_TRUE (kernel.getNotes().getNotes().empty());
}

TEST (MidiKernel, Controller114SetsOnlyItsOwnValue)
{
    ListeningKernel kernel;
    kernel.send ({ 0xb0, 114, 127 });

    // Value 127 scales to 1.0; only the controller-114 hook fires, and channel 1's timbre stays at
    // 0.
    EXPECT_FLOAT_EQ (kernel.getController114(), 1.0f);
    EXPECT_EQ (kernel.controller114Hooks, 1);
    EXPECT_EQ (kernel.timbreHooks, 0);
    EXPECT_EQ (kernel.getChannelTimbre (0), 0.0f);
}

TEST (MidiKernel, PitchBendAndPressureAreScaled)
{
    ListeningKernel kernel;
    kernel.send ({ 0xe0, 0, 127 });          // channel 1: global bend from the MSB
    kernel.send ({ 0xe3, 0, 64 });           // channel 4: centre
    kernel.send ({ 0xd3, 127 });

    // A bend on channel 1 goes to the global bend and one on channel 4 to per-channel slot 3; an
    // MSB of 64 is the centre, 0, and full-scale values scale to 1.0.
    EXPECT_FLOAT_EQ (kernel.getGlobalPitchBend(), 1.0f);
    EXPECT_FLOAT_EQ (kernel.getChannelPitchBend (3), 0.0f);
    EXPECT_FLOAT_EQ (kernel.getChannelPressure (3), 1.0f);
}

TEST (MidiKernel, VelocityCurveBendsVelocities)
{
    ListeningKernel kernel;
    // With a curve amount of 0.5, a middle velocity of 64 comes out lower but never below 1, so it
    // still arrives as a note-on.
    kernel.setVelocityCurveAmount (0.5f);
    kernel.send ({ 0x90, 60, 64 });
    EXPECT_LT (kernel.lastVelocity, 64);
    EXPECT_GE (kernel.lastVelocity, 1);
}

TEST (MidiKernel, EffectKernelsIgnoreMidi)
{
    class Silent final : public MidiKernel
    {
    public:
        void stateLoaded() override {}
        void parameterValueChanged (int, float) override {}
        // Returning false from handlesMidi makes the kernel drop the note-on, so no note is held.
        bool handlesMidi() const override { return false; }
    } kernel;

    const uint8_t noteOn[] = { 0x90, 60, 100 };
    kernel.handleMidiEvent (noteOn, 3, 0.0, 0);
    EXPECT_TRUE (kernel.getNotes().getNotes().empty());
}
