#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** Category names of a preset, in file order (lower case when this plug-in wrote them). */
using CategoryList = std::vector<juce::String>;
