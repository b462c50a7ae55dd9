/*
 * Helpers for the header tests: a logo parsed from inline SVG, a component painted over the
 * palette's background, and a recorder that replaces WebLink's launcher with one that collects
 * addresses and restores the previous launcher when it is destroyed.
 */
#include "HeaderTestSupport.h"

#include "ui/framework/Palette.h"

std::unique_ptr<juce::Drawable> makeTestLogo()
{
    const auto svg = juce::parseXML (R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 400" width="400" height="400">
  <circle cx="200" cy="200" r="170" fill="none" stroke="#00b8f8" stroke-width="40"/>
  <rect x="170" y="90" width="60" height="220" fill="#ffffff"/>
</svg>)");
    // When the SVG fails to parse, the result is a null drawable and nothing is dereferenced.
    return svg != nullptr ? juce::Drawable::createFromSVG (*svg) : nullptr;
}

juce::Image paintOverBackground (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    // The fill comes first so that transparent parts of the component show the background colour.
    g.fillAll (juce::Colour (Palette::background));
    component.paintEntireComponent (g, true);
    return image;
}

//==============================================================================
RecordedWebLinks::RecordedWebLinks()
{
    previous = WebLink::setLauncher ([this] (const juce::URL& address)
    {
        opened.add (address.toString (true));
        return true;
    });
}

RecordedWebLinks::~RecordedWebLinks()
{
    WebLink::setLauncher (std::move (previous));
}
