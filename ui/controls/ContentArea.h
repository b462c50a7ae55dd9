#pragma once

#include <juce_graphics/juce_graphics.h>

class UIContainer;

//==============================================================================
/**
    The area a single-view control gives its view: below the caption, inside
    the control's margins, each edge truncated to whole pixels. Message thread.
*/
juce::Rectangle<int> getContentArea (const UIContainer& container);
