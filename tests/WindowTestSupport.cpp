#include "WindowTestSupport.h"

#include "SnapshotReference.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <functional>
#include <iostream>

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
/** Sends fake pointer events on a connection of its own and flushes them. */
void sendPointer (std::function<void (Display*)> events)
{
    if (auto* display = XOpenDisplay (nullptr))
    {
        events (display);
        XFlush (display);
        XCloseDisplay (display);
    }
}
} // namespace

void clickAt (juce::Point<int> position)
{
    sendPointer ([position] (Display* display)
    {
        XTestFakeMotionEvent (display, -1, position.x, position.y, CurrentTime);
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
        XTestFakeButtonEvent (display, 1, False, CurrentTime);
    });
}

void pressAt (juce::Point<int> position)
{
    sendPointer ([position] (Display* display)
    {
        XTestFakeMotionEvent (display, -1, position.x, position.y, CurrentTime);
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
    });
}

void moveTo (juce::Point<int> position)
{
    sendPointer ([position] (Display* display) { XTestFakeMotionEvent (display, -1, position.x, position.y, CurrentTime); });
}

void releaseButton()
{
    sendPointer ([] (Display* display) { XTestFakeButtonEvent (display, 1, False, CurrentTime); });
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

void WindowTestApplication::runSteps (std::vector<Step> stepsToRun)
{
    steps = std::move (stepsToRun);
    next = 0;
    started = false;
    startTimer (250);
}

void WindowTestApplication::timerCallback()
{
    if (next >= steps.size())
        return finish();

    auto& step = steps[next];

    if (! started)
    {
        pressesBeforeAction = pressCounter.presses;

        if (step.action)
            step.action();

        started = true;
        waited = 0;
        return;
    }

    const auto done = ! step.done || step.done();

    if (! done && ++waited < maxWaitTicks)
    {
        const auto lostClick = step.resendLostClick && pressCounter.presses == pressesBeforeAction;

        if ((step.repeat || lostClick) && step.action && waited % 8 == 0)
            step.action();

        return;
    }

    if (step.done)
        expect (done, step.what);

    ++next;
    started = false;
}

void WindowTestApplication::watchPresses (juce::Component& component)
{
    component.addMouseListener (&pressCounter, true);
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
