// The kit gallery in a real window: the gallery processor's editor on the X display, each
// page chosen with a real click on its page button, screenshot from the X server's pixels
// and compared with its reference; then the clicks each kit page names, sent through XTest,
// and their checks.
//
// A JUCE application (JUCE installs its X error handlers only for one), run under xvfb-run.
// It fails when there is no display rather than passing without having looked at anything.

#include "GalleryDesign.h"
#include "GalleryEditor.h"
#include "GalleryProcessor.h"
#include "WindowTestSupport.h"

#include "ui/framework/PageSelector.h"
#include "ui/framework/UIContainer.h"

#include <iostream>

namespace
{
//==============================================================================
class GalleryWindowTest final : public WindowTestApplication
{
public:
    GalleryWindowTest() : WindowTestApplication ("KitGalleryWindow", juce::File (TARDIVO_WINDOW_SNAPSHOT_DIR)) {}

    void start() override
    {
        processor = std::make_unique<GalleryProcessor>();
        processor->prepareToPlay (44100.0, 512);
        editor.reset (dynamic_cast<GalleryEditor*> (processor->createEditorIfNeeded()));
        expect (editor != nullptr, "the gallery has an editor");

        if (editor == nullptr)
            return finish();

        window = std::make_unique<DesktopEditorWindow> (*editor);
        watchPresses (*editor);
        expect (editor->getWidth() == 1200 && editor->getHeight() == 640,
                "the gallery opens at 1200 x 640, not " + juce::String (editor->getWidth()) + " x "
                    + juce::String (editor->getHeight()));

        // Every description of every page built its control.
        for (int page = 0; page < GalleryDesign::pageCount; ++page)
            for (const auto& [index, descriptor] : editor->getGalleryDesign().getGalleryPage (page).descriptors)
                expect (descriptor.typeCode < 0 || editor->getControl (index) != nullptr,
                        "KIT " + juce::String (page + 1) + ": type code " + juce::String (descriptor.typeCode)
                            + " builds a control for parameter " + juce::String (index));

        // Every page untouched first, so that no page's clicks show on another page's picture.
        for (int page = 0; page < GalleryDesign::pageCount; ++page)
            addPageSteps (page);

        for (int page = 0; page < GalleryDesign::pageCount; ++page)
            addClickSteps (page);

        runSteps (std::move (steps));
    }

    void shutdown() override
    {
        window.reset();

        if (editor != nullptr && processor != nullptr)
            processor->editorBeingDeleted (editor.get());

        editor.reset();
        processor.reset();
    }

private:
    /** Chooses a page with a real click on its page button, and waits until it shows. */
    void addPageChoice (int page)
    {
        steps.push_back ({ [this, page]
                           {
                               auto& button = editor->getPageSelector()->getButton (page);
                               clickAt (button.getScreenBounds().getCentre());
                           },
                           [this, page] { return editor->getCurrentPage() == page; },
                           "a click on its button shows KIT " + juce::String (page + 1), pressReached() });
    }

    /** Chooses the page and compares it, untouched, with its reference. */
    void addPageSteps (int page)
    {
        const auto name = "kit_gallery_page_" + juce::String (page + 1);
        addPageChoice (page);
        steps.push_back ({ {}, [this, name] { return screenshotMatches (*window, name); }, name + " matches its reference" });
    }

    /** Chooses the page again, sends its clicks one by one and waits for each one's result, and
        saves the result (not compared: the pages are compared before any click changes a value). */
    void addClickSteps (int page)
    {
        const auto& clicks = editor->getGalleryDesign().getGalleryPage (page).clicks;

        if (clicks.empty())
            return;

        addPageChoice (page);

        for (size_t i = 0; i < clicks.size(); ++i)
        {
            const auto& click = clicks[i];
            steps.push_back ({ [this, page, i]
                               {
                                   const auto& c = editor->getGalleryDesign().getGalleryPage (page).clicks[i];
                                   auto* control = editor->getControl (c.parameterIndex);
                                   expect (control != nullptr, "the clicked control exists: " + juce::String (c.what));

                                   if (control == nullptr)
                                       return;

                                   auto* target = c.target != nullptr ? c.target (*control) : control;
                                   expect (target != nullptr, "the clicked part exists: " + juce::String (c.what));

                                   if (target == nullptr)
                                       return;

                                   const auto bounds = target->getScreenBounds().toFloat();
                                   clickAt ({ juce::roundToInt (bounds.getX() + c.position.x * bounds.getWidth()),
                                              juce::roundToInt (bounds.getY() + c.position.y * bounds.getHeight()) });
                               },
                               [this, page, i]
                               {
                                   const auto& c = editor->getGalleryDesign().getGalleryPage (page).clicks[i];
                                   return c.check == nullptr || c.check (*processor);
                               },
                               "KIT " + juce::String (page + 1) + ": " + juce::String (click.what), pressReached() });
        }

        steps.push_back ({ [this, page]
                           {
                               saveScreenshot (*window, "kit_gallery_page_" + juce::String (page + 1) + "_clicked");
                           },
                           {}, {} });
    }

    std::unique_ptr<GalleryProcessor> processor;
    std::unique_ptr<GalleryEditor> editor;
    std::unique_ptr<DesktopEditorWindow> window;
    std::vector<Step> steps;
};
} // namespace

TARDIVO_WINDOW_TEST_MAIN (GalleryWindowTest)
