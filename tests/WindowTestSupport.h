#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

//==============================================================================
/** Whether an X display can be opened (the window tests fail without one rather than pass). */
bool xDisplayAvailable();

/** The pixels of a part of the screen, as the X server shows them. */
juce::Image grabScreen (juce::Rectangle<int> area);

/** A left click at a screen position, sent through the X server as a pointer would. Returns once
    the server has taken it. A press comes at least a double-click time after the one before it (the
    call waits out the rest), so that two clicks of a test never count as one double click. */
void clickAt (juce::Point<int> position);

/** The pointer moves to a screen position and the left button goes down there, through the X server;
    spaced from the press before it as clickAt is. */
void pressAt (juce::Point<int> position);
/** The pointer moves to a screen position (dragging while the button is down), through the X server. */
void moveTo (juce::Point<int> position);
/** The left button goes up where the pointer is, through the X server. */
void releaseButton();

/** Handles now, on the message thread, the X events that the server has delivered to this process:
    on the application's own connection and on a hosted plug-in's (whose connection the host's run
    loop watches). JUCE's event loop reads a connection only when its socket has data; an X call
    that waits for a reply (a repaint, a pointer query, a window property) reads the events that
    came before the reply into Xlib's queue and leaves the socket empty, and there they would wait
    until some later event arrived. */
void handleDeliveredXEvents();

/** Whether every window the application has on the desktop is mapped and viewable on the X display. */
bool desktopWindowsViewable();

//==============================================================================
/** A host's window: a plain desktop window at the screen's origin holding an editor, and
    following its size. */
class DesktopEditorWindow final : public juce::Component
{
public:
    explicit DesktopEditorWindow (juce::AudioProcessorEditor& editorToShow);
    ~DesktopEditorWindow() override;

    void paint (juce::Graphics& g) override;
    void childBoundsChanged (juce::Component* child) override;

private:
    juce::AudioProcessorEditor& editor;
};

//==============================================================================
/**
    A window test as a JUCE application (JUCE installs its X error handlers only for
    one): a list of steps run on the message thread, each an action and what it waits
    for, given as long as a loaded machine may need; only a step whose result never
    comes fails. The steps start once the test's windows show on the X display. Prints
    its checks and "N passed, N failed", and exits non-zero when one failed.

    Every tick first handles the X events that the server has delivered to this process
    (see handleDeliveredXEvents), so that a click reaches its window once, when it is sent.
*/
class WindowTestApplication : public juce::JUCEApplication, private juce::Timer
{
public:
    /** `testName` is printed; screenshots go to `snapshotFolder`. */
    WindowTestApplication (juce::String testName, juce::File snapshotFolder);

    /** Prints the test's name and, when there is an X display, starts the test. */
    void initialise (const juce::String&) final;

    const juce::String getApplicationName() override { return testName; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    void systemRequestedQuit() override { quit(); }
    void anotherInstanceStarted (const juce::String&) override {}

protected:
    /** The test's own start, once an X display is there: its windows, then runSteps(). */
    virtual void start() = 0;

    struct Step
    {
        std::function<void()> action; ///< may be empty
        std::function<bool()> done;   ///< what the step waits for; empty: nothing
        juce::String what;            ///< the check, as a sentence
        /** For an action that sends pointer input: whether that input has reached the editor. Empty:
            the action is sent once. Otherwise, while it says no, the action is sent again, but only
            once every X event the server has delivered has been handled and at least resendAfterMs
            after the last send (far beyond a double click): so only input the X server truly lost. */
        std::function<bool()> reached = {};
    };

    /** Counts the presses that reach a component or any of its children (for pressReached). */
    void watchPresses (juce::Component& component);
    /** A Step::reached for a click into the watched component: a press reached it since the step's
        action was first sent. */
    std::function<bool()> pressReached();

    /** Input whose Step::reached says no is sent again this long after the last send. */
    static constexpr juce::uint32 resendAfterMs = 2000;

    /** Starts running the steps (every 250 ms). */
    void runSteps (std::vector<Step> stepsToRun);

    /** Saves a component's pixels as the X server shows them, as `name`.png. */
    juce::Image saveScreenshot (juce::Component& component, const juce::String& name);
    /** Saves a component's pixels and tells whether they match their reference; when the last
        try fails, its drawing and difference picture stay in the build folder. */
    bool screenshotMatches (juce::Component& component, const juce::String& name);

    /** Counts a check, printing it when it fails. */
    void expect (bool condition, const juce::String& what);
    /** Prints the result and quits; a fatal message counts as a failed check. */
    void finish (const juce::String& fatal = {});

private:
    void timerCallback() override;
    /** Sends the step's action again when Step::reached says that its input was lost. */
    void resendIfLost (const Step& step);

    static constexpr int maxWaitTicks = 120; // 30 s at 250 ms

    struct PressCounter final : public juce::MouseListener
    {
        void mouseDown (const juce::MouseEvent&) override { ++presses; }
        int presses = 0;
    };

    PressCounter pressCounter;
    int pressesBeforeAction = 0;
    juce::uint32 lastSentAt = 0;
    juce::String testName;
    juce::File snapshots;
    std::vector<Step> steps;
    size_t next = 0;
    bool started = false;
    int waited = 0;
    int passed = 0, failed = 0;
};

//==============================================================================
/** Runs a window test application (see TARDIVO_WINDOW_TEST_MAIN) with HOME pointed at a fresh
    folder of its own for the whole run, and returns its exit code. */
int runWindowTest (int argc, char* argv[], juce::JUCEApplicationBase::CreateInstanceFunction createApplication);

/** A window test's entry point, in place of START_JUCE_APPLICATION: the settings, presets and
    desktop caches of the run go to a home of the test's own, set before JUCE starts (which already
    asks the desktop's settings, writing into HOME), and removed when it ends. */
#define TARDIVO_WINDOW_TEST_MAIN(AppClass)                                                                     \
    JUCE_CREATE_APPLICATION_DEFINE (AppClass)                                                                  \
    int main (int argc, char* argv[]) { return runWindowTest (argc, argv, &juce_CreateApplication); }
