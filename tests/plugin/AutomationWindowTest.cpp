// The editor's controls under a host's eyes: the built VST3 loaded through JUCE's
// VST3 hosting, its editor in a real window on the X display, real pointer
// presses, drags and releases sent through the X server, and every change
// gesture the host receives counted on the hosted instance's parameters.
//
// Each user gesture must reach the host as one gesture (begin, values, end) per
// parameter it touches and none for any other parameter; and a host that turns
// the time-stop trigger on and off between two clicks must never see an undo
// switch it back on.
//
// Run under xvfb-run by the test script; it fails when there is no display rather
// than passing without having looked at anything.

#include "HostGestureRecorder.h"
#include "WindowTestSupport.h"
#include "tools/RenderHost.h"

#include <iostream>

namespace
{
/** Points of the editor at its design size (1000 x 330 at the screen's origin), inside the
    controls whose bounds the product's placement test holds. */
namespace At
{
const juce::Point<int> firstPage { 250, 43 }, sequencerPage { 750, 43 }; // the page selector's buttons
const juce::Point<int> undoButton { 693, 16 };
const juce::Point<int> quantiseSwitch { 499, 230 };
const juce::Point<int> loopSizeQuarter { 187, 124 }; // "1/4", not the default "1 bar"
const juce::Point<int> dryWet { 566, 260 };
const juce::Point<int> fadeKnob { 500, 302 };
const juce::Point<int> pad { 700, 280 };
const int gridLeft = 113, gridWidth = 705, gridValueY = 250; // 16 steps across the grid

juce::Point<int> step (int index, int dy = 0) { return { gridLeft + (int) ((index + 0.5f) * (float) gridWidth / 16.0f), gridValueY + dy }; }
} // namespace At

/** A user gesture: where the button goes down, where the pointer passes, and the parameters the
    host must see one gesture each for. */
struct Gesture
{
    juce::String what;
    std::vector<juce::Point<int>> path; ///< press at the first, release at the last (one point: a click)
    std::vector<juce::String> touched;
};

class AutomationWindowTest final : public WindowTestApplication
{
public:
    AutomationWindowTest() : WindowTestApplication ("AutomationWindow", juce::File (TARDIVO_WINDOW_SNAPSHOT_DIR)) {}

    void start() override
    {
        const auto error = host.load (juce::File (TARDIVO_VST3_BUNDLE_PATH), 44100.0, 512, 2);

        if (error.isNotEmpty())
            return finish ("the bundle did not load: " + error);

        editor.reset (host.getInstance()->createEditorIfNeeded());

        if (editor == nullptr)
            return finish ("the plug-in has no editor");

        window = std::make_unique<DesktopEditorWindow> (*editor);
        recorder = std::make_unique<HostGestureRecorder> (*host.getInstance());

        const auto padPath = [] (juce::Point<int> start)
        {
            std::vector<juce::Point<int>> path { start };

            for (int i = 1; i <= 12; ++i)
                path.push_back (start + juce::Point<int> (4 * i, -3 * i));

            return path;
        };

        std::vector<Step> plan;
        addGesture (plan, { "a drag on the time-stop pad", padPath (At::pad), { "TriggerCurve", "TriggerDuration", "TriggerOnOff" } });
        addGesture (plan, { "a drag on the dry/wet slider", { At::dryWet, At::dryWet + juce::Point<int> (0, -10), At::dryWet + juce::Point<int> (0, -30) },
                             { "SlowDownDryWet" } });
        addGesture (plan, { "a drag on the fade knob", { At::fadeKnob, At::fadeKnob + juce::Point<int> (0, -15), At::fadeKnob + juce::Point<int> (0, 20) },
                             { "SlowDownFadeSize" } });
        addGesture (plan, { "a click on the quantise switch", { At::quantiseSwitch }, { "SlowDownQuantize" } });
        addGesture (plan, { "a click on a loop size", { At::loopSizeQuarter }, { "SlowDownLoopSize" } });

        plan.push_back ({ [] { clickAt (At::sequencerPage); }, [this] { return pageShown (1); }, "the sequencer page shows" });
        addGesture (plan, { "a stroke over three sequencer plan", { At::step (0), At::step (1, -20), At::step (2, 10) },
                             { "Step01Value", "Step02Value", "Step03Value" } });
        plan.push_back ({ [] { clickAt (At::firstPage); }, [this] { return pageShown (0); }, "the first page shows again" });

        addTriggerBetweenClicks (plan);
        runSteps (std::move (plan));
    }

    void shutdown() override
    {
        recorder.reset();
        window.reset();

        if (editor != nullptr)
            host.getInstance()->editorBeingDeleted (editor.get());

        editor.reset();
    }

private:
    juce::HostedAudioProcessorParameter& parameter (const juce::String& identifier) const
    {
        auto* found = host.findParameter (identifier);
        jassert (found != nullptr);
        return *found;
    }

    float valueOf (const juce::String& identifier) const { return parameter (identifier).getValue(); }

    /** Whether the page selector shows a page: the button of the page shown is the lighter one. */
    bool pageShown (int page) const
    {
        const auto shot = grabScreen ({ 0, 0, 1000, 330 });
        const auto shown = page == 0 ? At::firstPage : At::sequencerPage;
        const auto other = page == 0 ? At::sequencerPage : At::firstPage;
        return shot.getPixelAt (shown.x, shown.y).getBrightness() > shot.getPixelAt (other.x, other.y).getBrightness();
    }

    /** Sends a gesture through the X server, waits for the host to see it end, and checks what it saw. */
    void addGesture (std::vector<Step>& plan, Gesture gesture)
    {
        // The pointer goes to the start first, as a hand would, so that the window knows it is there.
        plan.push_back ({ [start = gesture.path.front()] { moveTo (start); }, {}, {} });

        auto send = [path = gesture.path]
        {
            pressAt (path.front());

            for (size_t i = 1; i < path.size(); ++i)
                moveTo (path[i]);

            releaseButton();
        };

        // The first gesture may come before the plug-in's window shows: one that reached nothing
        // is sent again.
        plan.push_back ({ [this, send]
                           {
                               recorder->clear();
                               send();
                           },
                           [this, gesture]
                           {
                               return ! recorder->anyOpen() && std::all_of (gesture.touched.begin(), gesture.touched.end(), [this] (const auto& id)
                                                                            { return recorder->get (parameter (id)).ends > 0; });
                           },
                           gesture.what + " reaches the host", [this] { return ! recorder->all().empty(); } });

        plan.push_back ({ [this, gesture]
                           {
                               for (const auto& id : gesture.touched)
                                   expect (recorder->get (parameter (id)).isPairs (1),
                                           gesture.what + ": one gesture for " + id + ", not " + describe (recorder->get (parameter (id))));

                               expect (recorder->all().size() == gesture.touched.size(),
                                       gesture.what + ": gestures for " + juce::String ((int) recorder->all().size()) + " parameters, not "
                                           + juce::String ((int) gesture.touched.size()));
                           },
                           {}, {} });
    }

    /** The host turns the trigger on, the user clicks a switch, the host turns the trigger off, the
        user clicks again and undoes twice: the trigger stays off. */
    void addTriggerBetweenClicks (std::vector<Step>& plan)
    {
        plan.push_back ({ [this]
                           {
                               quantiseAtStart = valueOf ("SlowDownQuantize");
                               parameter ("TriggerOnOff").setValue (1.0f);
                           },
                           [this] { return valueOf ("TriggerOnOff") > 0.5f; }, "the host turns the trigger on" });
        plan.push_back ({ [] { clickAt (At::quantiseSwitch); }, [this] { return valueOf ("SlowDownQuantize") != quantiseAtStart; },
                           "a click turns quantise over" });
        plan.push_back ({ [this] { parameter ("TriggerOnOff").setValue (0.0f); }, [this] { return valueOf ("TriggerOnOff") < 0.5f; },
                           "the host turns the trigger off" });
        plan.push_back ({ [] { clickAt (At::quantiseSwitch); }, [this] { return valueOf ("SlowDownQuantize") == quantiseAtStart; },
                           "a second click turns quantise back" });
        plan.push_back ({ [] { clickAt (At::undoButton); }, [this] { return valueOf ("SlowDownQuantize") != quantiseAtStart; },
                           "the first undo takes back the second click" });
        plan.push_back ({ [] { clickAt (At::undoButton); }, [this] { return valueOf ("SlowDownQuantize") == quantiseAtStart; },
                           "the second undo takes back the first click" });
        plan.push_back ({ {}, [this] { return ++settleTicks > 4; }, {} });
        plan.push_back ({ [this] { expect (valueOf ("TriggerOnOff") < 0.5f, "after both undos the trigger is off, as the host left it"); }, {}, {} });
    }

    RenderHost host;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<DesktopEditorWindow> window;
    std::unique_ptr<HostGestureRecorder> recorder;
    int settleTicks = 0;
    float quantiseAtStart = 0.0f;
};
} // namespace

TARDIVO_WINDOW_TEST_MAIN (AutomationWindowTest)
