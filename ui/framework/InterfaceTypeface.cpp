/*
 * Creates each embedded Oswald face once, in a function-local static that C++ initialises on the
 * first call even when several threads race to it. Fonts of any pixel height then wrap that one
 * shared typeface.
 */
#include "ui/framework/InterfaceTypeface.h"

#include "FontData.h"

juce::Typeface::Ptr InterfaceTypeface::getLight()
{
    static const juce::Typeface::Ptr face = juce::Typeface::createSystemTypefaceFor (FontData::Oswald_300Light_ttf,
                                                                                     (size_t) FontData::Oswald_300Light_ttfSize);
    return face;
}

juce::Typeface::Ptr InterfaceTypeface::getBold()
{
    static const juce::Typeface::Ptr face = juce::Typeface::createSystemTypefaceFor (FontData::Oswald_700Bold_ttf,
                                                                                     (size_t) FontData::Oswald_700Bold_ttfSize);
    return face;
}

juce::Font InterfaceTypeface::light (float height)
{
    // Builds a new Font on each call; only the typeface behind it is shared.
    return juce::Font (getLight()).withHeight (height);
}

juce::Font InterfaceTypeface::bold (float height)
{
    return juce::Font (getBold()).withHeight (height);
}
