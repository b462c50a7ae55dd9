#pragma once

#include <juce_graphics/juce_graphics.h>

//==============================================================================
/**
    The interface typeface, Oswald, compiled into the plug-in: the Light face
    for every text, the Bold face for titles.

    Each face is created from the embedded font data the first time it is asked
    for and then shared by every editor of the process, so text never depends
    on the fonts installed on the system. Any thread; the first call allocates.
*/
struct InterfaceTypeface
{
    /** Oswald Light, created once per process. */
    static juce::Typeface::Ptr getLight();

    /** Oswald Bold, created once per process. */
    static juce::Typeface::Ptr getBold();

    /** A font of the Light face at a height in pixels. */
    static juce::Font light (float height);

    /** A font of the Bold face at a height in pixels. */
    static juce::Font bold (float height);
};
