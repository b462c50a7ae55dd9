#pragma once

#include "GalleryProcessor.h"
#include "PadTestSupport.h"

#include "engine/Parameter.h"
#include "engine/ParameterUI.h"
#include "ui/framework/Palette.h"
#include "ui/framework/UIContainerDelegate.h"

#include <limits>
#include <map>
#include <string>
#include <vector>

//==============================================================================
/**
    The kit gallery's processor for the tests of the kit's views: parameters
    and display entries looked up by identifier, their host values, the state
    and its undo manager, at the product's design units.
*/
struct GalleryViewTest : public ::testing::Test
{
    ScopedDesignUnits units { 330.0f, true };
    GalleryProcessor processor;

    juce::AudioProcessorValueTreeState& state() noexcept { return processor.getParameterState(); }
    juce::UndoManager& undoManager() noexcept { return processor.getUndoManager(); }

    /** The table index of an identifier (host parameter or display entry); -1 when absent. */
    int index (const std::string& identifier)
    {
        const auto* list = processor.getKernel().getParameterList();

        for (int i = 0; i < list->getTableSize(); ++i)
            if (auto* entry = list->getEntry (i); entry != nullptr && entry->getIdentifier() == identifier)
                return i;

        return -1;
    }

    ParameterBase* entry (const std::string& identifier)
    {
        return processor.getKernel().getParameterList()->getEntry (index (identifier));
    }

    Parameter* parameter (const std::string& identifier) { return dynamic_cast<Parameter*> (entry (identifier)); }
    ParameterUI* displayEntry (const std::string& identifier) { return dynamic_cast<ParameterUI*> (entry (identifier)); }

    /** The kernel's display values of an entry, as the engine writes them. */
    std::atomic<float>* display (const std::string& identifier)
    {
        return processor.getKernel().getDisplayValues (index (identifier));
    }

    float value (const std::string& identifier) { return processor.value (index (identifier)); }
    void setValue (const std::string& identifier, float plainValue) { processor.setValue (index (identifier), plainValue); }

    /** Brings the state's tree up to date and forgets the undo history. */
    void clearHistory()
    {
        state().copyState();
        undoManager().clearUndoHistory();
    }
};


//==============================================================================
/** The end points of the straight segments of a path, by x rounded to whole pixels. */
inline std::map<int, float> pathVertices (const juce::Path& path)
{
    std::map<int, float> vertices;
    juce::Path::Iterator it (path);

    while (it.next())
        if (it.elementType == juce::Path::Iterator::lineTo || it.elementType == juce::Path::Iterator::startNewSubPath)
            vertices[juce::roundToInt (it.x1)] = it.y1;

    return vertices;
}

/** Whether every coordinate of a path is a finite number. */
inline bool pathIsFinite (const juce::Path& path)
{
    juce::Path::Iterator it (path);

    while (it.next())
        for (auto v : { it.x1, it.y1, it.x2, it.y2, it.x3, it.y3 })
            if (! std::isfinite (v))
                return false;

    return std::isfinite (path.getBounds().getWidth()) && std::isfinite (path.getBounds().getHeight());
}

