#pragma once

#include <juce_graphics/juce_graphics.h>

//==============================================================================
/**
    The process-wide measures of the interface, in pixels.

    One design unit u is 1/360 of the height at which the editor first opened;
    text, line and margin sizes follow the window height through the ratio of
    the current to that initial height, and are further scaled by the page
    fraction (the share of the window the pages take). Every field is 1.0 until
    an editor computes the units, so the text size is 1 and lines and margins
    are one pixel.

    One record serves every editor of every plug-in instance in the process.
    Message thread only: written by the editor, read everywhere without locks.
*/
struct DesignUnits
{
    float initialHeight = 1.0f;  ///< window height (pixels) at which the units were computed
    float currentHeight = 1.0f;  ///< the window's current height (pixels)
    float headerHeight = 1.0f;   ///< 35 u
    float selectorHeight = 1.0f; ///< 25 u with two or more pages, else 0
    float bottomHeight = 1.0f;   ///< 50 u when the processor passes MIDI through, else 0
    float lineUnit = 1.0f;       ///< 1.5 u
    float textUnit = 1.0f;       ///< 20 u
    float marginUnit = 1.0f;     ///< 2.2 u
    float pageFraction = 1.0f;   ///< (initial height - header - selector - bottom) / initial height

    /** The record every part of the interface reads. Message thread. */
    static DesignUnits& get() noexcept;

    /** Sets every field from the window height at which the editor opens. */
    void compute (float initialWindowHeight, bool hasPageSelector, bool hasBottomBar) noexcept;

    /** current height / initial height. */
    float getRatio() const noexcept;

    /** ratio × page fraction × text unit, in pixels. */
    float getTextSize() const noexcept;

    /** max (1, ratio × page fraction × line unit), in pixels. */
    float getLineThickness() const noexcept;

    /** max (1, ratio × page fraction × margin unit), in pixels. */
    float getUnitMargin() const noexcept;
};

//==============================================================================
/** The interface typeface (Oswald Light) at the design text size. Message thread. */
juce::Font getDesignFont();

/** The design line thickness in pixels, never below 1. Message thread. */
float getLineThickness();

/** Half the design line thickness, never below 0.5. Message thread. */
float getHalfLineThickness();

/** The design unit margin in pixels, never below 1. Message thread. */
float getUnitMargin();
