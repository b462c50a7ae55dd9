#include "WindowTestSupport.h"

#include "SnapshotReference.h"
#include "TestHelpers.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstddef>
#include <functional>
#include <iostream>
#include <optional>
#include <string_view>

bool xDisplayAvailable()
{
    if (auto* display = XOpenDisplay (nullptr))
    {
        XCloseDisplay (display);
        return true;
    }

    return false;
}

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

namespace
{
/** When the X server took the last press that clickAt or pressAt sent. */
std::optional<juce::uint32> lastPressTaken;

/** JUCE counts a press as part of a double click when it comes within the double-click time of
    the press before it at (nearly) the same place, by the X server's time stamps: the next press
    waits until that time and a margin have passed since the server took the last one. */
void waitOutDoubleClick()
{
    const auto spacingMs = (juce::uint32) juce::MouseEvent::getDoubleClickTimeout() + 100;

    while (lastPressTaken.has_value() && juce::Time::getMillisecondCounter() - *lastPressTaken < spacingMs)
        juce::Thread::sleep (10);
}

enum class Press
{
    none,
    left
};

/** Sends fake pointer events on a connection of its own and returns once the server has taken
    them (a round trip: their time stamps are from before the return). */
void sendPointer (Press press, std::function<void (Display*)> events)
{
    if (press == Press::left)
        waitOutDoubleClick();

    if (auto* display = XOpenDisplay (nullptr))
    {
        events (display);
        XSync (display, False);
        XCloseDisplay (display);
    }

    if (press == Press::left)
        lastPressTaken = juce::Time::getMillisecondCounter();
}

/** A round trip to the X server on a connection of its own: the input it took before has been
    delivered to the windows' connections when this returns. */
void syncWithServer()
{
    sendPointer (Press::none, [] (Display*) {});
}

/** The display outlives each window test (it never resets between them): every test starts with
    the pointer where a fresh display has it, at the screen's centre, and with no button held, even
    after a test that ended in the middle of a drag. */
void putThePointerAsOnAFreshDisplay()
{
    sendPointer (Press::none, [] (Display* display)
    {
        const auto root = DefaultRootWindow (display);
        Window rootReturn {}, child {};
        int x = 0, y = 0, windowX = 0, windowY = 0;
        unsigned int buttons = 0;

        if (XQueryPointer (display, root, &rootReturn, &child, &x, &y, &windowX, &windowY, &buttons) && (buttons & Button1Mask) != 0)
            XTestFakeButtonEvent (display, 1, False, CurrentTime);

        const auto screen = DefaultScreen (display);
        XTestFakeMotionEvent (display, screen, DisplayWidth (display, screen) / 2, DisplayHeight (display, screen) / 2, CurrentTime);
    });
}

/** Whether a file descriptor is a connection to the X server: a socket whose peer is the server's
    socket (the run loop's other descriptors are the message queues' unnamed socket pairs). */
bool isXServerConnection (int fd)
{
    sockaddr_storage peer {};
    auto length = (socklen_t) sizeof (peer);

    if (getpeername (fd, reinterpret_cast<sockaddr*> (&peer), &length) != 0)
        return false;

    if (peer.ss_family == AF_UNIX && length > offsetof (sockaddr_un, sun_path))
    {
        const auto* address = reinterpret_cast<const sockaddr_un*> (&peer);
        const auto pathLength = length - offsetof (sockaddr_un, sun_path);
        return std::string_view (address->sun_path, pathLength).find ("/.X11-unix/X") != std::string_view::npos;
    }

    const auto isServerPort = [] (in_port_t port) { return ntohs (port) >= 6000 && ntohs (port) < 6100; };

    if (peer.ss_family == AF_INET)
        return isServerPort (reinterpret_cast<const sockaddr_in*> (&peer)->sin_port);

    if (peer.ss_family == AF_INET6)
        return isServerPort (reinterpret_cast<const sockaddr_in6*> (&peer)->sin6_port);

    return false;
}
} // namespace

void clickAt (juce::Point<int> position)
{
    sendPointer (Press::left, [position] (Display* display)
    {
        XTestFakeMotionEvent (display, -1, position.x, position.y, CurrentTime);
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
        XTestFakeButtonEvent (display, 1, False, CurrentTime);
    });
}

void pressAt (juce::Point<int> position)
{
    sendPointer (Press::left, [position] (Display* display)
    {
        XTestFakeMotionEvent (display, -1, position.x, position.y, CurrentTime);
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
    });
}

void moveTo (juce::Point<int> position)
{
    sendPointer (Press::none, [position] (Display* display) { XTestFakeMotionEvent (display, -1, position.x, position.y, CurrentTime); });
}

void releaseButton()
{
    sendPointer (Press::none, [] (Display* display) { XTestFakeButtonEvent (display, 1, False, CurrentTime); });
}

void handleDeliveredXEvents()
{
    JUCE_ASSERT_MESSAGE_THREAD

    // An X connection's callback handles every event queued or waiting on the socket, and returns
    // when there is none: it never waits.
    for (const auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
        if (isXServerConnection (fd))
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
}

bool desktopWindowsViewable()
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    auto viewable = true;
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        auto* component = desktop.getComponent (i);
        auto* peer = component->getPeer();

        if (! component->isVisible() || peer == nullptr)
            continue;

        XWindowAttributes attributes {};
        viewable = viewable
                   && XGetWindowAttributes (display, (::Window) (juce::pointer_sized_uint) peer->getNativeHandle(), &attributes) != 0
                   && attributes.map_state == IsViewable;
    }

    XCloseDisplay (display);
    return viewable;
}

//==============================================================================
DesktopEditorWindow::DesktopEditorWindow (juce::AudioProcessorEditor& editorToShow) : editor (editorToShow)
{
    addAndMakeVisible (editor);
    setOpaque (true);
    setSize (editor.getWidth(), editor.getHeight());
    addToDesktop (juce::ComponentPeer::windowIsTemporary);
    setTopLeftPosition (0, 0);
    setVisible (true);
}

DesktopEditorWindow::~DesktopEditorWindow()
{
    removeChildComponent (&editor);
}

void DesktopEditorWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void DesktopEditorWindow::childBoundsChanged (juce::Component* child)
{
    setSize (child->getWidth(), child->getHeight());
}

//==============================================================================
WindowTestApplication::WindowTestApplication (juce::String nameToPrint, juce::File snapshotFolder)
    : testName (std::move (nameToPrint)), snapshots (std::move (snapshotFolder))
{
}

void WindowTestApplication::initialise (const juce::String&)
{
    std::cout << "[ RUN      ] " << testName << std::endl;
    makeDesktopWhileAlone();

    if (! xDisplayAvailable())
        return finish ("no X display: run under xvfb-run");

    putThePointerAsOnAFreshDisplay();
    start();
}

void WindowTestApplication::runSteps (std::vector<Step> stepsToRun)
{
    // A click sent before its window shows would reach the root window instead.
    steps = { { {}, [] { return desktopWindowsViewable(); }, "the test's windows show on the X display" } };
    steps.insert (steps.end(), std::make_move_iterator (stepsToRun.begin()), std::make_move_iterator (stepsToRun.end()));
    next = 0;
    started = false;
    startTimer (250);
}

void WindowTestApplication::timerCallback()
{
    handleDeliveredXEvents();

    if (next >= steps.size())
        return finish();

    auto& step = steps[next];

    if (! started)
    {
        pressesBeforeAction = pressCounter.presses;

        if (step.action)
            step.action();

        lastSentAt = juce::Time::getMillisecondCounter();
        started = true;
        waited = 0;
        return;
    }

    const auto done = ! step.done || step.done();

    if (! done && ++waited < maxWaitTicks)
    {
        resendIfLost (step);
        return;
    }

    if (step.done)
        expect (done, step.what);

    ++next;
    started = false;
}

void WindowTestApplication::resendIfLost (const Step& step)
{
    if (! step.reached || ! step.action || juce::Time::getMillisecondCounter() - lastSentAt < resendAfterMs)
        return;

    // Everything the server made of the input has been delivered and handled by now: if it still
    // reached nothing, the server lost it.
    syncWithServer();
    handleDeliveredXEvents();

    if (step.reached())
        return;

    std::cout << "no input reached the window for \"" << step.what << "\": sent again" << std::endl;
    step.action();
    lastSentAt = juce::Time::getMillisecondCounter();
}

void WindowTestApplication::watchPresses (juce::Component& component)
{
    component.addMouseListener (&pressCounter, true);
}

std::function<bool()> WindowTestApplication::pressReached()
{
    return [this] { return pressCounter.presses != pressesBeforeAction; };
}

juce::Image WindowTestApplication::saveScreenshot (juce::Component& component, const juce::String& imageName)
{
    const auto image = grabScreen (component.getScreenBounds());
    snapshots.createDirectory();
    const auto file = snapshots.getChildFile (imageName + ".png");
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);
    return image;
}

bool WindowTestApplication::screenshotMatches (juce::Component& component, const juce::String& imageName)
{
    const auto result = matchesReference (saveScreenshot (component, imageName), imageName);

    if (! result && waited + 1 >= maxWaitTicks)
        std::cout << result.message() << std::endl;

    return (bool) result;
}

void WindowTestApplication::expect (bool condition, const juce::String& what)
{
    if (condition)
    {
        ++passed;
        return;
    }

    ++failed;
    std::cout << "FAILED: " << what << std::endl;
}

void WindowTestApplication::finish (const juce::String& fatal)
{
    stopTimer();

    if (fatal.isNotEmpty())
        expect (false, fatal);

    std::cout << (failed == 0 ? "[       OK ] " : "[  FAILED  ] ") << testName << std::endl;
    std::cout << passed << " passed, " << failed << " failed" << std::endl;
    setApplicationReturnValue (failed == 0 ? 0 : 1);
    quit();
}

//==============================================================================
int runWindowTest (int argc, char* argv[], juce::JUCEApplicationBase::CreateInstanceFunction createApplication)
{
    const TemporaryHome home;
    juce::JUCEApplicationBase::createInstance = createApplication;
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}
