#pragma once

#include <string>

/** A parameter identifier turned into a caption: a space before every upper-case
    letter except the first character, then every letter upper-cased, all as
    plain ASCII ("SlowDownOnOff" gives "SLOW DOWN ON OFF", "Step01Value" gives
    "STEP01 VALUE"). Allocates. */
std::string camelCaseToLabel (std::string identifier);
