#pragma once

#include "ui/framework/ControlDescriptor.h"
#include "ui/framework/LayoutRecords.h"
#include "ui/framework/Section.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GalleryEditor;
class GalleryProcessor;
class UIContainer;

//==============================================================================
/** A click the gallery's window test sends to a control, and what it must have done. */
struct GalleryClick
{
    int parameterIndex = -1;              ///< the control clicked
    juce::Point<float> position { 0.5f, 0.5f }; ///< where, as fractions of the control's width and height
    std::string what;                     ///< the check, as a sentence ("a click turns the button on")
    /** The component inside the control that `position` is relative to; empty means the control itself. */
    std::function<juce::Component* (UIContainer&)> target;
    /** Whether the click did what it should (message thread, after the click was handled). */
    std::function<bool (GalleryProcessor&)> check;
};

//==============================================================================
/**
    What one kit page of the gallery shows: its sections (owned here), their
    placements on the page, one control description per parameter index, and
    optionally what to do before the page is shown (e.g. write display values)
    and the clicks the window test sends.
*/
struct GalleryPage
{
    std::vector<std::unique_ptr<Section>> sections;
    std::vector<PagePlacement> placements;
    std::map<int, ControlDescriptor> descriptors;
    /** Called on the message thread once the editor has built its controls (e.g. to hand a control
        what its owner supplies, or to write display values); may be empty. */
    std::function<void (GalleryEditor&, GalleryProcessor&)> prepare;
    std::vector<GalleryClick> clicks;
};
