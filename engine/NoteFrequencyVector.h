#pragma once

/** In place over n samples: hertz to MIDI note numbers (no guard for values <= 0). Any thread; never allocates. */
void frequencyToNoteVector (float* values, int count) noexcept;

/** In place over n samples: MIDI note numbers to hertz (no clamping). Any thread; never allocates. */
void noteToFrequencyVector (float* values, int count) noexcept;
