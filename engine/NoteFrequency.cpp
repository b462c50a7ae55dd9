/*
 * Converts between MIDI note numbers and hertz on the equal-tempered scale anchored at note 0.
 * Each direction uses one exp or log with precomputed constants. -1500 and 0 Hz serve as matching
 * sentinels.
 */
#include "engine/NoteFrequency.h"

#include <cmath>

namespace
{
constexpr float note0Hertz = 8.175799f;          // MIDI note 0
constexpr float semitoneLog = 0.057762265f;      // ln 2 / 12
constexpr float semitonesPerLog = 17.31234f;     // 12 / ln 2
constexpr float inverseNote0Hertz = 0.1223122f;  // 1 / 8.175799
} // namespace

float noteToFrequency (float note) noexcept
{
    if (note <= -1500.0f)
        return 0.0f;

    // The clamp keeps exp below float overflow. For example, note 69 gives 8.1758 · e^3.9856 ≈ 440
    // Hz.
    if (note > 1499.0f)
        note = 1499.0f;

    return note0Hertz * std::exp (note * semitoneLog);
}

float frequencyToNote (float hertz) noexcept
{
    if (hertz > 0.0f)
        return semitonesPerLog * std::log (hertz * inverseNote0Hertz);

    // Zero and negative inputs return the same sentinel that noteToFrequency() maps back to 0.
    return -1500.0f;
}
