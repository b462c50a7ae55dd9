// The editor as a host shows it: the built VST3 loaded through JUCE's VST3 hosting,
// its editor in a real window on the X display, real pointer clicks sent through
// the X server, parameters read back through the host, and screenshots of the
// window's pixels as the X server holds them.
//
// A JUCE application (JUCE installs its X error handlers only for one), run under
// xvfb-run by the test script. It fails when there is no display rather than
// passing without having looked at anything.

#include "SnapshotReference.h"
#include "tools/RenderHost.h"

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

/** The host's window: a plain desktop window at the screen's origin holding the editor. */
class HostWindow final : public juce::Component
{
public:
    explicit HostWindow (juce::AudioProcessorEditor& editorToShow) : editor (editorToShow)
    {
        addAndMakeVisible (editor);
        setOpaque (true);
        setSize (editor.getWidth(), editor.getHeight());
        addToDesktop (juce::ComponentPeer::windowIsTemporary);
        setTopLeftPosition (0, 0);
        setVisible (true);
    }

    ~HostWindow() override { removeChildComponent (&editor); }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    void childBoundsChanged (juce::Component* child) override { setSize (child->getWidth(), child->getHeight()); }

private:
    juce::AudioProcessorEditor& editor;
};

//==============================================================================
class EditorWindowTest final : public juce::JUCEApplication, private juce::Timer
{
public:
    const juce::String getApplicationName() override { return "EditorWindowTest"; }
    const juce::String getApplicationVersion() override { return "1.0"; }

    void initialise (const juce::String&) override
    {
        std::cout << "[ RUN      ] EditorWindow" << std::endl;

        if (auto* display = XOpenDisplay (nullptr))
            XCloseDisplay (display);
        else
            return finish ("no X display: run under xvfb-run");

        const auto error = host.load (juce::File (TARDIVO_VST3_BUNDLE_PATH), 44100.0, 512, 2);

        if (error.isNotEmpty())
            return finish ("the bundle did not load: " + error);

        openEditor();
        expect (editor != nullptr, "the plug-in has an editor");

        if (editor == nullptr)
            return finish();

        expect (editor->getWidth() == 1000 && editor->getHeight() == 330,
                "the editor opens at 1000 x 330, not " + juce::String (editor->getWidth()) + " x "
                    + juce::String (editor->getHeight()));

        // Each step acts, then waits until what it expects has happened (the window has drawn, the
        // host has heard of the click), for as long as a loaded machine may need; only a step whose
        // result never comes fails.
        steps = {
            { {}, [this] { return screenshotMatches ("editor_window_down_stop"); }, "the first page matches its reference" },
            { [] { clickAt ({ 750, 43 }); }, // the page selector's second button
              [this] { return screenshotMatches ("editor_window_sequencer"); }, "the second page shows and matches its reference" },
            { [this]
              {
                  expect (parameterValue ("SequencerOnOff") > 0.5f, "the sequencer starts switched on");
                  clickAt ({ 966, 118 }); // the sequencer's on/off switch, at the top of its mix section
              },
              [this] { return parameterValue ("SequencerOnOff") < 0.5f; },
              "a click on the sequencer's switch turns it off in the host" },
            { [this] { editor->setSize (1200, 396); },
              [this] { return editor->getWidth() == 1200 && editor->getHeight() == 396; }, "the editor takes a new size" },
            { [this]
              {
                  closeEditor();
                  openEditor();
              },
              [this] { return editor != nullptr && editor->getWidth() == 1200 && editor->getHeight() == 396; },
              "a reopened editor keeps its size" },
            { [this] { savePng (grabScreen (window->getScreenBounds()), "editor_window_reopened"); }, {}, "" },
        };

        startTimer (250);
    }

    void shutdown() override
    {
        stopTimer();
        closeEditor();
    }

    void systemRequestedQuit() override { quit(); }
    void anotherInstanceStarted (const juce::String&) override {}

private:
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

    void openEditor()
    {
        editor.reset (host.getInstance()->createEditorIfNeeded());

        if (editor != nullptr)
            window = std::make_unique<HostWindow> (*editor);
    }

    void closeEditor()
    {
        window.reset();

        if (editor != nullptr)
            host.getInstance()->editorBeingDeleted (editor.get());

        editor.reset();
    }

    float parameterValue (const juce::String& identifier) const
    {
        auto* parameter = host.findParameter (identifier);
        return parameter != nullptr ? parameter->getValue() : -1.0f;
    }

    /** Saves the window's pixels and whether they match their reference; the last try's
        drawing and difference picture stay in the build folder when they never do. */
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

        std::cout << (failed == 0 ? "[       OK ] EditorWindow" : "[  FAILED  ] EditorWindow") << std::endl;
        std::cout << passed << " passed, " << failed << " failed" << std::endl;
        setApplicationReturnValue (failed == 0 ? 0 : 1);
        quit();
    }

    RenderHost host;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<HostWindow> window;
    struct Step
    {
        std::function<void()> action;  // may be empty
        std::function<bool()> done;    // what the step waits for; empty: nothing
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

START_JUCE_APPLICATION (EditorWindowTest)
