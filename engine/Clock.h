#pragma once

#include "engine/ProcessBlock.h"

#include <cstdint>

//==============================================================================
/**
    Produces the loop triggers of a time effect: one trigger on the first
    sample of every grid step of the host's musical time (`division` steps per
    quarter note, on a grid of 96 ticks per quarter note) while the transport
    plays, or, free-running, one per period. Every trigger passes a random gate
    (always, at the default probability of 100 %); odd grid steps can be
    delayed by the swing.

    A segment is rendered either in one call, renderTriggers(), or in pieces
    (beginSegment() then renderRange()), so that its owner can change the
    division right after a trigger and have the rest of the segment follow the
    new grid. Either way, how the host cuts its audio into segments never moves
    a trigger. Audio thread; never allocates.
*/
class Clock final : public ProcessBlock
{
public:
    /** Ticks per quarter note of the musical grid. */
    static constexpr int ticksPerQuarter = 96;

    Clock() = default;

    //==============================================================================
    /** Takes the segment's transport: tempo (bpm; ignored unless finite and above 0),
        song position at the host block start (quarter notes) and the playing flag.
        A start after a stop re-arms the grid. Audio thread. */
    void setTransport (double tempoBpm, double songPositionQuarters, bool isPlaying) noexcept;

    /** Writes 1 at each trigger of a segment of `numSamples` that starts `startOffset`
        samples into the host block (the buffer is zeroed by the caller). Audio thread. */
    void renderTriggers (float* triggers, int numSamples, int startOffset) noexcept;

    /** Starts a segment for renderRange(). */
    void beginSegment (int numSamples, int startOffset) noexcept;

    /** Renders samples [from, to) of the segment; with `stopAtFirstTrigger`, it stops
        after the first trigger. Returns the index of the first trigger, or `to`. */
    int renderRange (float* triggers, int from, int to, bool stopAtFirstTrigger) noexcept;

    /** The index of the grid cell (of `cellsPerQuarter` per quarter note) that holds
        `position`. A position computed along two paths (one host block, or several
        pieces) may land a rounding error either side of a cell boundary: a tolerance of
        1e-8 quarter notes counts it as on the boundary, so that how the host cuts its
        audio never moves a trigger or changes the step a sequencer picks. */
    static int64_t gridIndex (double position, double cellsPerQuarter) noexcept;

    /** Passes with the trigger probability: round (probability × 10) >= rand() mod 1001. */
    bool randomGate() noexcept;

    //==============================================================================
    /** Grid steps per quarter note (> 0; others are ignored). Within a segment rendered in
        pieces, the pieces after the change follow the new grid. */
    void setDivision (double stepsPerQuarter) noexcept;
    double getDivision() const noexcept { return division; }

    /** Follow the host's musical time (true, the default) or run free. */
    void setSynced (bool shouldSync) noexcept { synced = shouldSync; }
    /** 0..1: odd grid steps are delayed by swing × step length. */
    void setSwing (double amount) noexcept { swing = amount; }
    /** Percent chance that a trigger passes (100 by default). */
    void setProbability (double percent) noexcept { probability = percent; }
    /** The free-running period in ms (250 by default). */
    void setPeriod (float milliseconds) noexcept { periodMs = milliseconds; }
    /** The grid phase in ticks. */
    void setTickOffset (int ticks) noexcept { tickOffset = ticks; }

    /** The song position (quarter notes) reached at the end of the last rendered sample. */
    double getSongPosition() const noexcept { return songPosition; }

private:
    void updateGrid() noexcept;
    int renderUnswung (float* triggers, int from, int to, bool stopAtFirstTrigger, int64_t onGrid) noexcept;

    bool synced = true;
    double swing = 0.0;
    double probability = 100.0;
    double division = 4.0;
    float periodMs = 250.0f;
    int tickOffset = 0;
    double tempo = 120.0;
    double songPosition = 0.0;
    bool playing = false;
    int64_t lastTick = -1;
    int freeRunCounter = 0;
    bool armed = false;
    bool secondHalf = false;

    // The running segment.
    double segmentBase = 0.0;
    double beatsPerSample = 0.0;
    double samplesPerBeat = 22050.0;
    int64_t blockPosition = 0;
    int64_t ticksPerStep = 24;
    int64_t samplesPerStep = 1;
    int64_t swingDelay = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Clock)
};
