#pragma once

/** The frequency in hertz of a MIDI note number (fractional notes allowed); 0 at or below -1500. */
float noteToFrequency (float note) noexcept;

/** The MIDI note number (fractional) of a frequency in hertz; -1500 for 0 Hz or less. */
float frequencyToNote (float hertz) noexcept;
