#pragma once

// Shared by the tests of the kit's drawn views (table waveshaper, wavetable, waveshaper, granular
// view, multi-oscilloscope, winged figure): the kit gallery's processor, whose third page holds
// their parameters, and small tables and pictures to draw them with.

#include "PadTestSupport.h"
#include "UITestSupport.h"

#include "GalleryKit3.h"
#include "GalleryProcessor.h"

#include "engine/Parameter.h"
#include "ui/controls/TableSource.h"
#include "ui/framework/ContainerBuilder.h"
#include "ui/framework/UIContainerDelegate.h"

#include <atomic>
#include <memory>
#include <vector>

//==============================================================================
/** The gallery's processor, with its entries and host parameters found by identifier. */
struct KitViewsProcessor
{
    GalleryProcessor processor;

    juce::AudioProcessorValueTreeState& state() noexcept { return processor.getParameterState(); }
    ParameterBase* entry (const char* identifier)
    {
        auto* list = processor.getKernel().getParameterList();

        for (int i = 0; i < list->getTableSize(); ++i)
            if (auto* e = list->getEntry (i); e != nullptr && e->getIdentifier() == identifier)
                return e;

        return nullptr;
    }
    Parameter* parameter (const char* identifier) { return dynamic_cast<Parameter*> (entry (identifier)); }
    int index (const char* identifier) { return entry (identifier)->getIndex(); }
    float value (const char* identifier) { return processor.value (index (identifier)); }
    void setValue (const char* identifier, float v) { processor.setValue (index (identifier), v); }

    /** Builds a control from a description, as the editor does, and attaches it. */
    template <typename Control>
    std::unique_ptr<Control> build (const char* identifier, int typeCode, std::vector<const char*> extras = {})
    {
        std::vector<ParameterBase*> list;

        for (auto* id : extras)
            list.push_back (entry (id));

        ContainerBuilder builder;
        auto built = builder.build (entry (identifier), "", typeCode, list, {}, {});
        std::unique_ptr<Control> control (dynamic_cast<Control*> (built.release()));

        if (control != nullptr)
            control->attachToState (state());

        return control;
    }
};

//==============================================================================
/** A table of rows of 400 samples that a table view reads, owned as a product would own it. */
struct TestTable
{
    /** `rows` rows, each filled by `sampleOf (row, i)`. */
    TestTable (int rows, std::function<float (int row, int i)> sampleOf)
        : count (rows)
    {
        for (int r = 0; r < rows; ++r)
            for (int i = 0; i < 400; ++i)
                samples.push_back (sampleOf (r, i));
    }

    /** The source for a view; the capacity is exactly the rows held. */
    TableSource source() { return { samples.data(), (int) (samples.size() / 400), &count, &changed }; }

    std::vector<float> samples;
    std::atomic<int> count;
    std::atomic<bool> changed { false };
};

/** Rows of constant value: row r holds r / 10 everywhere, so a drawn row shows its blend by its height. */
inline TestTable levelRows (int rows)
{
    return TestTable (rows, [] (int r, int) { return (float) r / 10.0f; });
}

/** Whether a colour is close to white (what the views draw their frames and current curves in). */
inline bool isWhite (juce::Colour c) { return c.getRed() > 235 && c.getGreen() > 235 && c.getBlue() > 235; }

//==============================================================================
/** A delegate that keeps every edit request. */
struct KitViewsDelegate final : public UIContainerDelegate
{
    void editRequested (std::vector<ControlEditorEntry> entries) override { requests.push_back (std::move (entries)); }
    std::vector<std::vector<ControlEditorEntry>> requests;
};

/** The number of sub-paths in a path. */
inline int countSubPaths (const juce::Path& path)
{
    int count = 0;

    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
            ++count;

    return count;
}
