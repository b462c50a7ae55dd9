/*
 * Describes the fourth kit page: a sample view and the controls of its eight parameters, all in
 * one section of three columns. prepare runs once the controls exist. It creates a SampleLoader
 * bound to the view, installs it as the view's file handler and loads a generated stereo sample.
 * Two clicks follow: one on REVERSE, which must flip the drawn sample, and one inside the view,
 * which must change nothing.
 */
#include "GalleryEditor.h"
#include "GalleryKits.h"
#include "GalleryProcessor.h"

#include "../SampleViewTestLoader.h"

#include "ui/controls/SampleLoader.h"
#include "ui/controls/SampleViewContainer.h"
#include "ui/framework/ContainerType.h"
#include "ui/framework/Palette.h"

namespace
{
SampleViewContainer* sampleViewOf (GalleryEditor& editor, int index)
{
    // Yields null when no control exists at the index or when it is not a sample view.
    return dynamic_cast<SampleViewContainer*> (editor.getControl (index));
}
} // namespace

// The kit's sample view, with the controls of its eight parameters beside it, showing a generated
// stereo sample loaded through a test file handler.
GalleryPage galleryKit4 (GalleryParameterTable& table)
{
    using Range = GalleryParameterTable;

    // This entry is added first, so its index directly follows the last index of kit 3.
    const auto sample = table.addDisplayEntry ("Kit4Sample", 1);
    const auto reverse = table.addParameter ("Kit4Reverse", Range::makeRange (0, 1, RangeKind::onOff, stepped), 0.0f);
    const auto gain = table.addParameter ("Kit4Gain", Range::makeRange (-24, 24, RangeKind::decibels), 0.0f);
    // Start, end and loop start get no cell or descriptor of their own. They reach the sample view
    // only through its descriptor's index list.
    const auto start = table.addParameter ("Kit4Start", Range::makeRange (0, 100, RangeKind::percent), 8.0f);
    const auto end = table.addParameter ("Kit4End", Range::makeRange (0, 100, RangeKind::percent), 85.0f);
    const auto loop = table.addParameter ("Kit4LoopStart", Range::makeRange (0, 100, RangeKind::percent), 45.0f);
    // This stepped integer range of 0..2 pairs with the three radio labels, in order FADE, HARD,
    // OFF.
    const auto loopMode = table.addParameter ("Kit4LoopMode", Range::makeRange (0, 2, RangeKind::integer, stepped), 0.0f);
    const auto loopOn = table.addParameter ("Kit4LoopOn", Range::makeRange (0, 1, RangeKind::onOff, stepped), 1.0f);
    const auto fade = table.addParameter ("Kit4LoopFade", Range::makeRange (0, 100, RangeKind::percent), 35.0f);

    GalleryPage page;

    // The columns split the width 8:1:1. The sample cell's height weight of 3 and the loop mode
    // cell's weight of 2 set their heights against the other cells in their columns.
    page.sections.push_back (std::make_unique<Section> (
        std::vector<SectionColumn> {
            galleryColumn (8, { galleryCell (sample, 3) }),
            galleryColumn (1, { galleryCell (reverse), galleryCell (gain), galleryCell (loopOn) }),
            galleryColumn (1, { galleryCell (loopMode, 2), galleryCell (fade) }) },
        "Sample view", Palette::defaultAccent));
    page.placements.push_back (galleryPlacement (*page.sections.back(), 1));

    auto describe = [&page] (int index, std::string label, int type, std::vector<int> extra = {},
                             std::vector<std::string> options = {})
    {
        page.descriptors[index] = ControlDescriptor (std::move (label), type, std::move (extra), std::move (options), {}, {});
    };

    // The sample view is given all eight parameter indices.
    describe (sample, "", ContainerType::sampleView, { reverse, gain, start, end, loop, loopMode, loopOn, fade });
    describe (reverse, "Reverse", ContainerType::onOff);
    describe (gain, "Gain", ContainerType::knob);
    describe (loopOn, "Loop", ContainerType::onOff);
    describe (loopMode, "Loop mode", ContainerType::radio, {}, { "FADE", "HARD", "OFF" });
    describe (fade, "Fade", ContainerType::knob);

    // The view's loader takes dropped files, and shows three seconds of a generated sample to
    // begin with. It keeps the samples the rows draw, and lives as long as the design.
    auto loader = std::make_shared<std::unique_ptr<SampleLoader>>();

    // The loader is held through a shared holder of a unique_ptr. The copied lambda can fill it
    // later, and the loader then lives as long as the page's callback, beyond this call.
    page.prepare = [sample, loader] (GalleryEditor& editor, GalleryProcessor&)
    {
        // The generated sample has 2 channels of 3 × 44100 samples at 44100 Hz, which is three
        // seconds.
        if (auto* view = sampleViewOf (editor, sample))
        {
            *loader = std::make_unique<SampleLoader> (view->getView());
            // The view gets only a raw pointer to the loader. The shared holder keeps owning it.
            view->getView().setFileHandler (loader->get());
            (*loader)->loadSamples (SampleViewTestLoader::channelsOf (SampleViewTestLoader::makeTestSample (2, 3 * 44100, 44100.0)));
        }
    };

    page.clicks.push_back ({ reverse, { 0.5f, 0.6f }, "a click on REVERSE draws the sample back to front", {},
                             [reverse, sample] (GalleryProcessor& processor)
                             {
                                 auto* editor = editorOf (processor);
                                 auto* view = editor != nullptr ? sampleViewOf (*editor, sample) : nullptr;
                                 // The check requires both the host value to be on and the first
                                 // row to draw its sample reversed.
                                 return processor.value (reverse) > 0.5f && view != nullptr
                                        && view->getView().getRow (0)->isReversed();
                             } });

    // The target lambda returns the inner view, so the fractions 0.3 and 0.5 are measured against
    // the view, not the whole container.
    page.clicks.push_back ({ sample, { 0.3f, 0.5f }, "a click inside the sample view neither zooms nor moves a cursor",
                             [] (UIContainer& control) -> juce::Component*
                             {
                                 auto* view = dynamic_cast<SampleViewContainer*> (&control);
                                 return view != nullptr ? &view->getView() : nullptr;
                             },
                             [sample, start, end] (GalleryProcessor& processor)
                             {
                                 auto* editor = editorOf (processor);
                                 auto* view = editor != nullptr ? sampleViewOf (*editor, sample) : nullptr;
                                 // The check passes only if no zoom happened (scale 1) and start
                                 // and end still sit at their defaults of 8 and 85.
                                 return view != nullptr && view->getView().getScaleX() == 1.0f
                                        && processor.value (start) == 8.0f && processor.value (end) == 85.0f;
                             } });

    return page;
}
