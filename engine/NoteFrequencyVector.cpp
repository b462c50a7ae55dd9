/*
 * Applies the scalar note/hertz formulas to whole arrays as three in-place vector passes.
 */
#include "engine/NoteFrequencyVector.h"

#include "engine/VectorOps.h"

void frequencyToNoteVector (float* values, int count) noexcept
{
    // This pass has no sentinel for values of 0 Hz or less, so their log is passed on unchanged.
    VectorOps::multiply (values, 0.1223122f, count);
    VectorOps::log (values, count);
    VectorOps::multiply (values, 17.31234f, count);
}

void noteToFrequencyVector (float* values, int count) noexcept
{
    // Scaling by ln 2 / 12 before exp gives 2^(note/12).
    VectorOps::multiply (values, 0.05776227f, count);
    VectorOps::exp (values, count);
    VectorOps::multiply (values, 8.175799f, count);
}
