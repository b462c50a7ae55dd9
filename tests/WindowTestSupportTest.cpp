// The window tests' own support, in a real window on the X display: clicks sent through the X
// server reach a plain window once each, also when an X call on the message thread has read them
// off the socket before JUCE's event loop looked; two clicks at one place never make one double
// click; and the step runner sends input again only when it truly reached nothing.
//
// A JUCE application (JUCE installs its X error handlers only for one), run under xvfb-run. It
// fails when there is no display rather than passing without having looked at anything.

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "WindowTestSupport.h"

#include <iostream>

namespace
{
/** A plain window at the screen's origin that notes, for each press it gets, how many clicks
    JUCE counted it as (2: the second of a double click). */
class PressTarget final : public juce::Component
{
public:
    PressTarget()
    {
        setOpaque (true);
        setSize (300, 200);
        addToDesktop (juce::ComponentPeer::windowIsTemporary);
        setTopLeftPosition (0, 0);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    void mouseDown (const juce::MouseEvent& e) override { clickCounts.push_back (e.getNumberOfClicks()); }

    std::vector<int> clickCounts;
};

class WindowTestSupportTest final : public WindowTestApplication
{
public:
    WindowTestSupportTest() : WindowTestApplication ("WindowTestSupport", juce::File (TARDIVO_WINDOW_SNAPSHOT_DIR)) {}

    void start() override
    {
        target = std::make_unique<PressTarget>();
        watchPresses (*target);

        const juce::Point<int> inside { 150, 100 }, outside { 800, 600 }; // the root window: nothing there
        std::vector<Step> toRun;

        // A timer that waits for a reply from the X server (a repaint, a pointer query) reads the
        // events before the reply into Xlib's queue; JUCE's event loop, which waits for the socket,
        // would leave them there.
        toRun.push_back ({ [this, inside]
                           {
                               clickAt (inside);
                               auto* display = juce::XWindowSystem::getInstance()->getDisplay();
                               juce::XWindowSystemUtilities::ScopedXLock lock;
                               XSync (display, False);
                               expect (XQLength (display) > 0, "the round trip left the click's events in Xlib's queue");
                           },
                           [this] { return presses() == 1; }, "a click an X round trip read off the socket reaches the window" });

        toRun.push_back ({ [inside]
                           {
                               clickAt (inside);
                               clickAt (inside);
                           },
                           [this] { return presses() == 3; }, "two clicks at one place, sent back to back, both reach the window" });
        toRun.push_back ({ [this] { expectSingleClicks ("two clicks at one place, sent back to back"); }, {}, {} });

        toRun.push_back ({ [this, inside, outside]
                           {
                               clickAt (sends++ == 0 ? outside : inside);
                           },
                           [this] { return presses() == 4; }, "a click that reached nothing is sent again", pressReached() });
        toRun.push_back ({ [this]
                           {
                               expect (sends == 2, "a click that reached nothing is sent again once, not " + juce::String (sends - 1) + " times");
                               expectSingleClicks ("a click sent again");
                               sends = 0;
                               sentAt = juce::Time::getMillisecondCounter();
                           },
                           {}, {} });

        // The step's result comes only after two resend times: its click, which arrived, stays one.
        toRun.push_back ({ [this, inside]
                           {
                               ++sends;
                               clickAt (inside);
                           },
                           [this] { return juce::Time::getMillisecondCounter() - sentAt > 2 * resendAfterMs; },
                           "a slow step's result comes", pressReached() });
        toRun.push_back ({ [this]
                           {
                               expect (sends == 1 && presses() == 5,
                                       "a click that arrived is not sent again while its step waits: sent " + juce::String (sends) + " times");
                           },
                           {}, {} });

        runSteps (std::move (toRun));
    }

    void shutdown() override { target.reset(); }

private:
    int presses() const { return (int) target->clickCounts.size(); }

    void expectSingleClicks (const juce::String& what)
    {
        const auto& counts = target->clickCounts;
        expect (std::all_of (counts.begin(), counts.end(), [] (int clicks) { return clicks == 1; }),
                what + ": every press a single click, not a double click");
    }

    std::unique_ptr<PressTarget> target;
    int sends = 0;
    juce::uint32 sentAt = 0;
};
} // namespace

TARDIVO_WINDOW_TEST_MAIN (WindowTestSupportTest)
