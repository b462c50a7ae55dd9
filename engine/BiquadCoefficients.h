#pragma once

//==============================================================================
/** The response types of a biquad section. */
enum BiquadType : int
{
    lowPass = 0,
    highPass = 1,
    bandPass = 2,
    notch = 3,
    peak = 4,
    lowShelf = 5,
    highShelf = 6,
    allPass = 7
};

//==============================================================================
/**
    The coefficients of one biquad section, normalised so that a0 = 1, with the
    sample rate they were designed for.
*/
struct BiquadCoefficients
{
    float sampleRate = 44100.0f; ///< input to the design, Hz
    float a1 = 0.0f;
    float a2 = 0.0f;
    float b0 = 0.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
};

/**
    Designs a biquad section into `coefficients` (whose sample rate is read).

    `frequencyHz` is the corner or centre frequency; `qDecibels` gives Q = 10^(q / 20);
    `gainDecibels` is the peak type's gain. The shelves take their gain from the q
    argument and use no Q. A type outside 0..7 leaves the record unchanged.
    Any thread; never allocates.
*/
void computeBiquadCoefficients (BiquadCoefficients& coefficients, float frequencyHz, float qDecibels, float gainDecibels,
                                int type) noexcept;

/**
    The magnitude |H| of a section at the normalised frequency w (0..1, 1 = half the
    sample rate): |b0 + b1 z^-1 + b2 z^-2| / |1 + a1 z^-1 + a2 z^-2| with z = e^(j pi w),
    in double precision. Any thread; never allocates.
*/
double getBiquadMagnitude (const BiquadCoefficients& coefficients, double w) noexcept;
