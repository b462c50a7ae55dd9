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
#include "SnapshotReference.h"

#include "ui/framework/PageSelector.h"
#include "ui/framework/UIContainer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <functional>
#include <iostream>

namespace
{
/** The pixels of a part of the screen, as the X server shows them. */
juce::Image grabScreen (juce::Rectangle<int> area)
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return {};

    juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    auto* shot = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(), (unsigned) area.getWidth(),
                            (unsigned) area.getHeight(), AllPlanes, ZPixmap);

    if (shot != nullptr)
    {
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto pixel = XGetPixel (shot, x, y);
                image.setPixelAt (x, y, juce::Colour ((juce::uint8) ((pixel >> 16) & 0xff), (juce::uint8) ((pixel >> 8) & 0xff),
                                                      (juce::uint8) (pixel & 0xff)));
            }

        XDestroyImage (shot);
    }

    XCloseDisplay (display);
    return image;
}

/** A left click at a screen position, sent through the X server as a pointer would. */
void clickAt (juce::Point<int> position)
{
    if (auto* display = XOpenDisplay (nullptr))
    {
        XTestFakeMotionEvent (display, -1, position.x, position.y, CurrentTime);
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
        XTestFakeButtonEvent (display, 1, False, CurrentTime);
        XFlush (display);
        XCloseDisplay (display);
    }
}

void savePng (const juce::Image& image, const juce::String& name)
{
    const juce::File folder (TARDIVO_WINDOW_SNAPSHOT_DIR);
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);
}

/** A plain desktop window at the screen's origin holding the editor. */
class GalleryWindow final : public juce::Component
{
public:
    explicit GalleryWindow (juce::AudioProcessorEditor& editorToShow) : editor (editorToShow)
    {
        addAndMakeVisible (editor);
        setOpaque (true);
        setSize (editor.getWidth(), editor.getHeight());
        addToDesktop (juce::ComponentPeer::windowIsTemporary);
        setTopLeftPosition (0, 0);
        setVisible (true);
    }

    ~GalleryWindow() override { removeChildComponent (&editor); }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

private:
    juce::AudioProcessorEditor& editor;
};

//==============================================================================
class GalleryWindowTest final : public juce::JUCEApplication, private juce::Timer
{
public:
    const juce::String getApplicationName() override { return "GalleryWindowTest"; }
    const juce::String getApplicationVersion() override { return "1.0"; }

    void initialise (const juce::String&) override
    {
        std::cout << "[ RUN      ] KitGalleryWindow" << std::endl;

        if (auto* display = XOpenDisplay (nullptr))
            XCloseDisplay (display);
        else
            return finish ("no X display: run under xvfb-run");

        processor = std::make_unique<GalleryProcessor>();
        processor->prepareToPlay (44100.0, 512);
        editor.reset (dynamic_cast<GalleryEditor*> (processor->createEditorIfNeeded()));
        expect (editor != nullptr, "the gallery has an editor");

        if (editor == nullptr)
            return finish();

        window = std::make_unique<GalleryWindow> (*editor);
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

        startTimer (250);
    }

    void shutdown() override
    {
        stopTimer();
        window.reset();

        if (editor != nullptr && processor != nullptr)
            processor->editorBeingDeleted (editor.get());

        editor.reset();
        processor.reset();
    }

    void systemRequestedQuit() override { quit(); }
    void anotherInstanceStarted (const juce::String&) override {}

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
                           "a click on its button shows KIT " + juce::String (page + 1) });
    }

    /** Chooses the page and compares it, untouched, with its reference. */
    void addPageSteps (int page)
    {
        const auto name = "kit_gallery_page_" + juce::String (page + 1);
        addPageChoice (page);
        steps.push_back ({ {}, [this, name] { return screenshotMatches (name); }, name + " matches its reference" });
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
                               "KIT " + juce::String (page + 1) + ": " + juce::String (click.what) });
        }

        steps.push_back ({ [this, page]
                           {
                               savePng (grabScreen (window->getScreenBounds()),
                                        "kit_gallery_page_" + juce::String (page + 1) + "_clicked");
                           },
                           {}, {} });
    }

    /** Each step acts, then waits until what it expects has happened, for as long as a loaded
        machine may need; only a step whose result never comes fails. */
    void timerCallback() override
    {
        if (next >= steps.size())
            return finish();

        auto& step = steps[next];

        if (! started)
        {
            if (step.action)
                step.action();

            started = true;
            waited = 0;
            return;
        }

        const auto done = ! step.done || step.done();

        if (! done && ++waited < maxWaitTicks)
            return;

        if (step.done)
            expect (done, step.what);

        ++next;
        started = false;
    }

    /** Saves the window's pixels and whether they match their reference; the last try's drawing
        and difference picture stay in the build folder when they never do. */
    bool screenshotMatches (const juce::String& name)
    {
        const auto image = grabScreen (window->getScreenBounds());
        savePng (image, name);
        const auto result = matchesReference (image, name);

        if (! result && waited + 1 >= maxWaitTicks)
            std::cout << result.message() << std::endl;

        return (bool) result;
    }

    void expect (bool condition, const juce::String& what)
    {
        if (condition)
        {
            ++passed;
            return;
        }

        ++failed;
        std::cout << "FAILED: " << what << std::endl;
    }

    void finish (const juce::String& fatal = {})
    {
        stopTimer();

        if (fatal.isNotEmpty())
            expect (false, fatal);

        std::cout << (failed == 0 ? "[       OK ] KitGalleryWindow" : "[  FAILED  ] KitGalleryWindow") << std::endl;
        std::cout << passed << " passed, " << failed << " failed" << std::endl;
        setApplicationReturnValue (failed == 0 ? 0 : 1);
        quit();
    }

    std::unique_ptr<GalleryProcessor> processor;
    std::unique_ptr<GalleryEditor> editor;
    std::unique_ptr<GalleryWindow> window;
    struct Step
    {
        std::function<void()> action; // may be empty
        std::function<bool()> done;   // what the step waits for; empty: nothing
        juce::String what;
    };

    static constexpr int maxWaitTicks = 120; // 30 s at 250 ms
    std::vector<Step> steps;
    size_t next = 0;
    bool started = false;
    int waited = 0;
    int passed = 0, failed = 0;
};
} // namespace

START_JUCE_APPLICATION (GalleryWindowTest)
