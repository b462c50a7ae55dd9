#pragma once

#include "engine/Grain.h"

#include <vector>

//==============================================================================
// The identifiers of the third kit page's parameters and entries: the table waveshaper, the
// granular view, the multi-oscilloscope, the wavetable, the waveshaper and the winged figure.
namespace GalleryKit3
{
constexpr const char* tableShaperDrive = "TableShaperDrive";       ///< 0..100, the table waveshaper's vertical axis
constexpr const char* tableShaperBias = "TableShaperBias";         ///< -100..100, its horizontal axis
constexpr const char* tableShaperSymmetry = "TableShaperSymmetry"; ///< on/off, its "Asym"/"Sym" switch
constexpr const char* granularCloud = "GranularCloud";             ///< display-only, the granular view
constexpr const char* scopeDisplay = "ScopeDisplay";               ///< display-only, the multi-oscilloscope
constexpr const char* wavetablePosition = "WavetablePosition";     ///< 0..100, the wavetable's position
constexpr const char* wavetableWarp = "WavetableWarp";             ///< 0..100, its second parameter
constexpr const char* shaperAmount = "ShaperAmount";               ///< 0..100, the waveshaper's own parameter
constexpr const char* shaperLevel = "ShaperLevel";                 ///< -100..100, its vertical drag
constexpr const char* shaperShift = "ShaperShift";                 ///< -2..2, its horizontal drag
constexpr const char* morvaneFigure = "MorvaneFigure";             ///< display-only, four display values

/** A fixed cloud of grains, the same at every run, that the gallery's kernel hands to the granular
    view as an engine would. */
std::vector<Grain> makeGrains();
} // namespace GalleryKit3
