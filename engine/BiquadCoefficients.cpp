/*
 * Designs the five coefficients of one biquad section from a frequency, a Q in decibels, a gain
 * and a response type, and measures the magnitude response of a coefficient record. The design
 * uses the prewarped bilinear term K = tan(pi f / fs). computeBiquadCoefficients reads only the
 * sample rate from the record and writes b0, b1, b2, a1 and a2. getBiquadMagnitude only reads
 * them, so a record must be designed before it is measured.
 */
#include "engine/BiquadCoefficients.h"

#include <cmath>
#include <complex>

void computeBiquadCoefficients (BiquadCoefficients& c, float frequencyHz, float qDecibels, float gainDecibels,
                                int type) noexcept
{
    // An out-of-range type returns before any field is written, so the record keeps its previous
    // coefficients.
    if (type < lowPass || type > allPass)
        return;

    constexpr float pi = 3.14159265358979323846f;

    // For example, 1 kHz at 48 kHz gives tan(pi / 48), about 0.0655; at half the sample rate the
    // argument reaches pi / 2, where the tangent grows without bound.
    const float K = std::tan (pi * frequencyHz / c.sampleRate);
    const float K2 = K * K;
    // For example, q = 0 dB gives Q = 1, and q = -3 dB gives Q of about 0.708.
    const float Q = std::pow (10.0f, qDecibels * 0.05f);

    // The peak type takes its gain from the gain argument, every other type from the q argument.
    const float x = type == peak ? gainDecibels : qDecibels;
    // V is the gain's magnitude and boost carries its sign, so a cut and the equal boost share one
    // V: ±6 dB both give V of about 1.995.
    const float V = std::pow (10.0f, std::abs (x) / 20.0f);
    const bool boost = x >= 0.0f;

    // n scales every term so that a0 becomes 1. The a1 and a2 worked out here serve every type
    // except the shelves and the cutting peak.
    const float n = 1.0f / (1.0f + K / Q + K2);
    const float a1 = 2.0f * (K2 - 1.0f) * n;
    const float a2 = (1.0f - K / Q + K2) * n;

    switch (type)
    {
        case lowPass:
            c.b0 = K2 * n;
            c.b1 = 2.0f * c.b0;
            c.b2 = c.b0;
            c.a1 = a1;
            c.a2 = a2;
            break;

        case highPass:
            c.b0 = n;
            c.b1 = -2.0f * n;
            c.b2 = n;
            c.a1 = a1;
            c.a2 = a2;
            break;

        case bandPass:
            c.b0 = K / Q * n;
            c.b1 = 0.0f;
            c.b2 = -K / Q * n;
            c.a1 = a1;
            c.a2 = a2;
            break;

        case notch:
            c.b0 = (1.0f + K2) * n;
            c.b1 = a1;
            c.b2 = c.b0;
            c.a1 = a1;
            c.a2 = a2;
            break;

        case allPass:
            c.b0 = a2;
            c.b1 = a1;
            c.b2 = 1.0f;
            c.a1 = a1;
            c.a2 = a2;
            break;

        case peak:
            if (boost)
            {
                c.b0 = (1.0f + V * K / Q + K2) * n;
                c.b1 = a1;
                c.b2 = (1.0f - V * K / Q + K2) * n;
                c.a1 = a1;
                c.a2 = a2;
            }
            else
            {
                // A cut swaps the boost's numerator and denominator, putting V in the poles, so a
                // -6 dB cut is the exact reciprocal of a +6 dB boost.
                const float m = 1.0f / (1.0f + V * K / Q + K2);
                c.b0 = (1.0f + K / Q + K2) * m;
                c.b1 = 2.0f * (K2 - 1.0f) * m;
                c.b2 = (1.0f - K / Q + K2) * m;
                c.a1 = c.b1;
                c.a2 = (1.0f - V * K / Q + K2) * m;
            }
            break;

        case lowShelf:
        case highShelf:
        {
            // The shelves use a fixed damping of sqrt(2) in place of Q, and s = sqrt(2V) scales
            // their gain-dependent terms.
            const float s = std::sqrt (2.0f * V);
            const float r = std::sqrt (2.0f);
            const float d = 1.0f / (1.0f + r * K + K2);

            if (type == lowShelf)
            {
                if (boost)
                {
                    c.b0 = (1.0f + s * K + V * K2) * d;
                    c.b1 = 2.0f * (V * K2 - 1.0f) * d;
                    c.b2 = (1.0f - s * K + V * K2) * d;
                    c.a1 = 2.0f * (K2 - 1.0f) * d;
                    c.a2 = (1.0f - r * K + K2) * d;
                }
                else
                {
                    // As with the peak, the cut swaps the boost's zero and pole polynomials, so it
                    // inverts the matching boost.
                    const float e = 1.0f / (1.0f + s * K + V * K2);
                    c.b0 = (1.0f + r * K + K2) * e;
                    c.b1 = 2.0f * (K2 - 1.0f) * e;
                    c.b2 = (1.0f - r * K + K2) * e;
                    c.a1 = 2.0f * (V * K2 - 1.0f) * e;
                    c.a2 = (1.0f - s * K + V * K2) * e;
                }
            }
            else
            {
                if (boost)
                {
                    c.b0 = (V + s * K + K2) * d;
                    c.b1 = 2.0f * (K2 - V) * d;
                    c.b2 = (V - s * K + K2) * d;
                    c.a1 = 2.0f * (K2 - 1.0f) * d;
                    c.a2 = (1.0f - r * K + K2) * d;
                }
                else
                {
                    // The high-shelf cut is normalised by its own pole polynomial V + sK + K², the
                    // boost's numerator.
                    const float e = 1.0f / (V + s * K + K2);
                    c.b0 = (1.0f + r * K + K2) * e;
                    c.b1 = 2.0f * (K2 - 1.0f) * e;
                    c.b2 = (1.0f - r * K + K2) * e;
                    c.a1 = 2.0f * (K2 - V) * e;
                    c.a2 = (V - s * K + K2) * e;
                }
            }
            break;
        }

        default:
            break;
    }
}

double getBiquadMagnitude (const BiquadCoefficients& c, double w) noexcept
{
    // z1 is z^-1 on the unit circle; for example, w = 0.5 gives z1 = -j and z2 = -1, while w = 0
    // (DC) gives 1 for both.
    const auto z1 = std::polar (1.0, -3.14159265358979323846 * w);
    const auto z2 = z1 * z1;
    const auto numerator = (double) c.b0 + (double) c.b1 * z1 + (double) c.b2 * z2;
    const auto denominator = 1.0 + (double) c.a1 * z1 + (double) c.a2 * z2;
    return std::abs (numerator) / std::abs (denominator);
}
