#pragma once

//==============================================================================
/**
    A logarithmic frequency axis: the lowest frequency at position 0, the
    highest at 1, equal ratios equal distances.

    It never yields a number that is not finite: a frequency of 0 or below (or
    not a number) lies at the left edge, and an axis whose ends are not
    positive or coincide puts every frequency at 0 and every position at its
    lowest frequency (0 when that is not positive). Any thread; never allocates.
*/
struct LogFrequencyAxis
{
    /** An axis from lowestHz (position 0) to highestHz (position 1). */
    constexpr LogFrequencyAxis (float lowest, float highest) noexcept : lowestHz (lowest), highestHz (highest) {}

    /** The axis of MIDI notes lowNote to highNote (note 69 = 440 Hz). */
    static LogFrequencyAxis fromNotes (float lowNote, float highNote) noexcept;

    /** The 0..1 position of a frequency in hertz, clamped to the axis. */
    float positionOf (float hertz) const noexcept;

    /** The frequency in hertz at a position, clamped to 0..1. */
    float frequencyAt (float position) const noexcept;

    /** Whether the axis spans a positive, non-empty range. */
    bool isValid() const noexcept;

    float lowestHz;  ///< at position 0
    float highestHz; ///< at position 1
};
