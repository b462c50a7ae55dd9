/*
 * Converts values between a parameter's units and 0..1 in place, as VectorOps steps over the whole
 * array. The semitone pair works on note numbers from frequencyToNote, so equal steps of the
 * normalised value are equal steps in pitch. The cubic pair cubes the normalised value, or takes
 * the cube root on the way back.
 */
#include "engine/ParameterConverters.h"

#include "engine/NoteFrequency.h"
#include "engine/VectorOps.h"

namespace ParameterConverters
{
void semitoneFromNormalised (float minimum, float maximum, float* values, int count)
{
    const auto lowNote = frequencyToNote (minimum);
    const auto noteSpan = frequencyToNote (maximum) - lowNote;

    // Inputs are clipped first, so values outside 0..1 land on the ends of the range.
    VectorOps::clip (values, 0.0f, 1.0f, count);
    VectorOps::multiply (values, noteSpan, count);
    VectorOps::add (values, lowNote, count);
    VectorOps::multiply (values, 0.057762265f, count);
    VectorOps::exp (values, count);
    VectorOps::multiply (values, 8.175799f, count);
}

void semitoneToNormalised (float minimum, float maximum, float* values, int count)
{
    const auto lowNote = frequencyToNote (minimum);
    const auto noteSpan = frequencyToNote (maximum) - lowNote;

    VectorOps::clip (values, minimum, maximum, count);
    VectorOps::multiply (values, 0.1223122f, count);
    VectorOps::log (values, count);
    VectorOps::multiply (values, 17.31234f, count);
    VectorOps::add (values, -lowNote, count);

    for (int i = 0; i < count; ++i)
        values[i] /= noteSpan;
}

void cubicFromNormalised (float minimum, float maximum, float* values, int count)
{
    VectorOps::clip (values, 0.0f, 1.0f, count);
    VectorOps::pow (values, 3.0f, count);
    VectorOps::multiply (values, maximum - minimum, count);
    VectorOps::add (values, minimum, count);
}

void cubicToNormalised (float minimum, float maximum, float* values, int count)
{
    const auto span = maximum - minimum;

    VectorOps::clip (values, minimum, maximum, count);
    // Example: with a range of 0..8, a value of 1 gives 1/8, whose cube root is 0.5;
    // cubicFromNormalised turns 0.5 back into 0.125 * 8 = 1.
    VectorOps::add (values, -minimum, count);

    for (int i = 0; i < count; ++i)
        values[i] /= span;

    VectorOps::pow (values, 0.33333334f, count);
}
} // namespace ParameterConverters
