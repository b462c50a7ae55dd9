#pragma once

#include "UITestSupport.h"

#include "ui/framework/WebLink.h"

#include <memory>

//==============================================================================
/** A logo for the header and About tests: a blue ring around a white bar, in a 400 × 400 view box. */
std::unique_ptr<juce::Drawable> makeTestLogo();

/** Paints a component and its children over the editor's background colour. */
juce::Image paintOverBackground (juce::Component& component);

//==============================================================================
/** Records every address WebLink would open, instead of starting a browser, for its lifetime. */
class RecordedWebLinks
{
public:
    RecordedWebLinks();
    ~RecordedWebLinks();

    juce::StringArray opened;

private:
    WebLink::Launcher previous;
};
