// The editor in a host that sizes the plug-in window itself: the built VST3's editor view taken
// through the VST3 interfaces, attached into a real X window, and given sizes by onSize without
// being asked first; its pixels are read back from the X server, a control is clicked through
// it, and the parameter is read back through the host.
//
// Run under xvfb-run by the test script; it fails when there is no display rather than
// passing without having looked at anything.

#include "SnapshotReference.h"
#include "Vst3ViewHost.h"
#include "WindowTestSupport.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <iostream>
#include <optional>

namespace
{
const juce::Colour editorBackground (0xff1d1d1d);
const juce::Colour hostBackground (0xffff00ff); // a colour the editor never draws
constexpr int cornerResizerSize = 18;            // JUCE's resizer, in the window's bottom-right corner

/** The host's own window, into which the plug-in's view is attached. */
class HostWindow final : public juce::Component
{
public:
    HostWindow()
    {
        setOpaque (true);
        setSize (1000, 330);
        addToDesktop (juce::ComponentPeer::windowIsTemporary);
        setTopLeftPosition (0, 0);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override { g.fillAll (hostBackground); }
};

juce::Rectangle<int> cornerOf (juce::Rectangle<int> area)
{
    return area.removeFromBottom (cornerResizerSize).removeFromRight (cornerResizerSize);
}

/** Whether an area of `a` shows the same drawing as the area of `b` at `bOrigin` (but for
    antialiasing moved by a hair), apart from `skip` (in `a`'s coordinates). */
bool sameArea (const juce::Image& a, juce::Rectangle<int> area, const juce::Image& b, juce::Point<int> bOrigin,
               juce::Rectangle<int> skip = {})
{
    auto cut = [&skip, &area] (const juce::Image& image, juce::Point<int> origin)
    {
        auto copy = image.getClippedImage (area.withPosition (origin)).createCopy();
        juce::Graphics (copy).fillRect (skip - area.getPosition());
        return copy;
    };

    return drawingsMatch (cut (a, area.getPosition()), cut (b, bOrigin));
}

/** Whether every pixel of an image outside `content` and `skip` is the editor's background. */
bool backgroundAround (const juce::Image& image, juce::Rectangle<int> content, juce::Rectangle<int> skip)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (! content.contains (x, y) && ! skip.contains (x, y) && image.getPixelAt (x, y) != editorBackground)
                return false;

    return true;
}

bool showsHostBackground (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) == hostBackground)
                return true;

    return false;
}

/** The smallest size the plug-in's X window announces to the window system (WM_NORMAL_HINTS), or
    nothing when it announces none. */
std::optional<juce::Point<int>> announcedMinimumSize (::Window hostWindow)
{
    std::optional<juce::Point<int>> minimum;
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return minimum;

    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (display, hostWindow, &root, &parent, &children, &count) != 0)
    {
        for (unsigned int i = 0; i < count; ++i)
        {
            XSizeHints hints {};
            long supplied = 0;

            if (XGetWMNormalHints (display, children[i], &hints, &supplied) != 0 && (hints.flags & PMinSize) != 0)
                minimum = juce::Point<int> (hints.min_width, hints.min_height);
        }

        if (children != nullptr)
            XFree (children);
    }

    XCloseDisplay (display);
    return minimum;
}

//==============================================================================
class HostSizedWindowTest final : public WindowTestApplication
{
public:
    HostSizedWindowTest() : WindowTestApplication ("HostSizedWindow", juce::File (TARDIVO_WINDOW_SNAPSHOT_DIR)) {}

    void start() override
    {
        const auto error = host->load (juce::File (TARDIVO_VST3_BUNDLE_PATH));

        if (error.isNotEmpty())
            return finish ("the plug-in's view could not be taken: " + error);

        window = std::make_unique<HostWindow>();
        host->onResizeRequest = [this] (int width, int height) { window->setSize (width, height); };

        if (! host->attach (window->getPeer()->getNativeHandle()))
            return finish ("the view did not attach to the host's X window");

        auto& view = *host->getView();
        expect (view.canResize() == Steinberg::kResultTrue, "the view tells the host it can be resized");
        expect (viewSize() == juce::Point<int> (1000, 330),
                "the view opens at 1000 x 330, not " + viewSize().toString());

        // What the view answers a host that asks: its own shape, within 800 x 264 to 1500 x 495
        // (JUCE's wrapper rounds the width up to a whole pixel).
        const struct { int width, height, expectedWidth, expectedHeight; } asked[] = {
            { 1600, 366, 1110, 366 }, { 700, 500, 800, 264 }, { 2000, 1000, 1500, 495 },
            { 1200, 396, 1200, 396 }, { 800, 264, 800, 264 }, { 600, 198, 800, 264 },
        };

        for (const auto& a : asked)
        {
            Steinberg::ViewRect rect (0, 0, a.width, a.height);
            view.checkSizeConstraint (&rect);
            expect (rect.getWidth() == a.expectedWidth && rect.getHeight() == a.expectedHeight,
                    "checkSizeConstraint (" + juce::String (a.width) + " x " + juce::String (a.height) + ") gives "
                        + juce::String (a.expectedWidth) + " x " + juce::String (a.expectedHeight) + ", not "
                        + juce::String (rect.getWidth()) + " x " + juce::String (rect.getHeight()));
        }

        const auto hostWindowId = (::Window) (juce::pointer_sized_uint) window->getPeer()->getNativeHandle();

        runSteps ({
            { {}, [this] { return settled ("host_sized_1000x330", { 1000, 330 }); }, "the view paints its opening size" },
            { [hostWindowId]
              {
                  const auto minimum = announcedMinimumSize (hostWindowId);
                  std::cout << "the plug-in's window announces "
                            << (minimum ? "a minimum size of " + minimum->toString() : juce::String ("no minimum size"))
                            << std::endl;
              },
              [hostWindowId]
              {
                  const auto minimum = announcedMinimumSize (hostWindowId);
                  return ! minimum || (minimum->x <= 800 && minimum->y <= 264);
              },
              "the plug-in's window announces no minimum size above 800 x 264 to the window system" },

            // Narrower than the smallest size and far too high: 800 x 264 from the left edge,
            // centred in height, the background above and below.
            { [this] { giveSize (700, 500); },
              [this]
              {
                  return settled ("host_sized_700x500", { 700, 500 })
                         && backgroundAround (last, { 0, 118, 700, 264 }, cornerOf (last.getBounds()));
              },
              "at 700 x 500 the interface draws at 800 x 264 from the left edge, centred in height, on the background" },

            // Below the opening size: the view takes it and draws there what it drew inside the
            // narrow window, moved up by the margin.
            { [this]
              {
                  narrow = last;
                  giveSize (800, 264);
              },
              [this]
              {
                  return viewSize() == juce::Point<int> (800, 264) && shot ("host_sized_800x264", { 800, 264 })
                         && sameArea (last, { 0, 0, 700, 264 }, narrow, { 0, 118 });
              },
              "the view shrinks below its opening size, to 800 x 264, and draws the same interface there" },

            // Far too wide: as high as given, centred across, the background beside it.
            { [this] { giveSize (1600, 366); },
              [this]
              {
                  return viewSize() == juce::Point<int> (1600, 366) && settled ("host_sized_1600x366", { 1600, 366 })
                         && backgroundAround (last, wideContent, cornerOf (last.getBounds()));
              },
              "at 1600 x 366 the interface draws at 1109 x 366, centred across, on the background" },

            // The same drawing as at its own size: no control stretched or moved.
            { [this]
              {
                  wide = last;
                  giveSize (1109, 366);
              },
              [this]
              {
                  return shot ("host_sized_1109x366", { 1109, 366 })
                         && sameArea (last, last.getBounds(), wide, wideContent.getPosition(), cornerOf (last.getBounds()));
              },
              "at 1109 x 366 the view draws what it drew centred in 1600 x 366" },

            { [this] { giveSize (1600, 366); },
              [this] { return shot ("host_sized_1600x366", { 1600, 366 }) && sameArea (last, last.getBounds(), wide, {}); },
              "back at 1600 x 366 the view draws the same again" },

            // A click where the slow-down switch is drawn reaches it.
            { [this]
              {
                  clickAt (wideContent.getPosition() + juce::Point<int> (juce::roundToInt (556 * 366 / 330.0),
                                                                         juce::roundToInt (120 * 366 / 330.0)));
              },
              [this] { return host->getEditCount ("SlowDownOnOff") > 0 && host->getParameter ("SlowDownOnOff") < 0.5; },
              "a click where the slow-down switch is drawn turns it off in the host" },
            { [this] { saveScreenshot (*window, "host_sized_1600x366_clicked"); }, {}, {} },
        });
    }

    void shutdown() override
    {
        host.reset();
        window.reset();
    }

private:
    // Where the interface draws in a 1600 x 366 window: as high as the window, of its own shape.
    const juce::Rectangle<int> wideContent { 245, 0, 1109, 366 };

    /** As a host sizes its plug-in window itself: its window first, then the view, never asking. */
    void giveSize (int width, int height)
    {
        window->setSize (width, height);
        Steinberg::ViewRect rect (0, 0, width, height);
        host->getView()->onSize (&rect);
    }

    juce::Point<int> viewSize() const
    {
        Steinberg::ViewRect rect;
        host->getView()->getSize (&rect);
        return { rect.getWidth(), rect.getHeight() };
    }

    /** Takes a screenshot of the window into `last` when the window has the given size. */
    bool shot (const juce::String& name, juce::Point<int> size)
    {
        if (window->getWidth() != size.x || window->getHeight() != size.y)
            return false;

        last = saveScreenshot (*window, name);
        return true;
    }

    /** Whether the window shows a drawing of the given size that covers it and stayed the same
        since the last look (the drawing after a resize comes asynchronously). */
    bool settled (const juce::String& name, juce::Point<int> size)
    {
        const auto before = last;

        return shot (name, size) && before.isValid() && before.getBounds() == last.getBounds()
               && sameArea (last, last.getBounds(), before, {}) && ! showsHostBackground (last);
    }

    std::unique_ptr<Vst3ViewHost> host = std::make_unique<Vst3ViewHost>();
    std::unique_ptr<HostWindow> window;
    juce::Image last, narrow, wide;
};
} // namespace

TARDIVO_WINDOW_TEST_MAIN (HostSizedWindowTest)
