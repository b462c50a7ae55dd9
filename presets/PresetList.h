#pragma once

#include "presets/PresetObject.h"

#include <vector>

/** A list of entries or directories, not owning: what the manager hands to the editor and browser. */
using PresetList = std::vector<PresetObject*>;
