#pragma once

#include <string>

/** The name of a sequencer rate index 0..7: "1 bar", "1/2", "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32".
    An index outside 0..7 gives an empty text. Thread-safe. */
std::string rateName (int index);
