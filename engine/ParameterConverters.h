#pragma once

//==============================================================================
/**
    The two converter pairs between a parameter's units and 0..1.

    Each converts `count` values in place; count is at most 4096. All four are
    real-time safe.
*/
namespace ParameterConverters
{
    /** 0..1 to a frequency spread evenly in semitones between minimum and maximum. */
    void semitoneFromNormalised (float minimum, float maximum, float* values, int count);
    /** A frequency (clamped to the range) to its 0..1 position in semitones. */
    void semitoneToNormalised (float minimum, float maximum, float* values, int count);

    /** 0..1 to minimum + x^3 (maximum - minimum): finer steps near the minimum. */
    void cubicFromNormalised (float minimum, float maximum, float* values, int count);
    /** A value (clamped to the range) to its 0..1 position on the cubic curve. */
    void cubicToNormalised (float minimum, float maximum, float* values, int count);
}
