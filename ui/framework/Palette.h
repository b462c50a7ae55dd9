#pragma once

#include <cstdint>

//==============================================================================
/**
    The interface's base colours, 32-bit ARGB. Every drawing takes its colours
    from here, from the design description or from the control's accent colour.
*/
namespace Palette
{
constexpr uint32_t background    = 0xff1d1d1d;
constexpr uint32_t defaultAccent = 0xff00b8f8;
constexpr uint32_t lightAccent   = 0xffeee2df;
constexpr uint32_t grey          = 0xff808080;
constexpr uint32_t coral         = 0xffff6759;
constexpr uint32_t orange        = 0xffffa600;
constexpr uint32_t green         = 0xff54bd61;
constexpr uint32_t yellow        = 0xffffcc00;
constexpr uint32_t purple        = 0xff977be4;
constexpr uint32_t white         = 0xffffffff;
constexpr uint32_t black         = 0xff000000;
constexpr uint32_t recordRed     = 0xffff0000;

/** The alpha of everything a greyed-out control draws. */
constexpr uint8_t greyedAlpha = 0x66;
} // namespace Palette
