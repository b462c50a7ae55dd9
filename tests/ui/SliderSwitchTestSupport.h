#pragma once

// What the slider, knob, switch and radio-group tests share: a count of the
// repaints a control asks for, mouse gestures delivered through the framework's
// own routing, an edit-request recorder and a way to deliver posted messages.

#include "UITestSupport.h"

#include "ui/framework/UIContainerDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

namespace juce
{
// JUCE's own step of the message loop (juce_events): dispatches one posted message.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

//==============================================================================
/** Delivers the messages posted to the message thread so far, as the running loop would. */
inline void deliverPostedMessages()
{
    for (int i = 0; i < 10000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

//==============================================================================
/**
    Counts the repaints asked of a component and its children while it lives:
    every repaint of a visible component passes through its cached image. Also
    notes whether any came from a thread other than the message thread.
    The component must be visible and have a size.
*/
class RepaintCount
{
public:
    explicit RepaintCount (juce::Component& watched) : component (watched)
    {
        component.setCachedComponentImage (new Counter (*this));
        count = 0; // installing the counter repaints once
    }

    ~RepaintCount() { component.setCachedComponentImage (nullptr); }

    int get() const noexcept { return count.load(); }
    void reset() noexcept { count = 0; }
    bool anyOffTheMessageThread() const noexcept { return offTheMessageThread.load(); }

private:
    struct Counter final : public juce::CachedComponentImage
    {
        explicit Counter (RepaintCount& o) : owner (o) {}
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { return note(); }
        bool invalidate (const juce::Rectangle<int>&) override { return note(); }
        void releaseResources() override {}

        bool note()
        {
            ++owner.count;

            if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
                owner.offTheMessageThread = true;

            return false;
        }

        RepaintCount& owner;
    };

    juce::Component& component;
    std::atomic<int> count { 0 };
    std::atomic<bool> offTheMessageThread { false };
};

//==============================================================================
/**
    A window with no display in which controls receive mouse presses, drags and
    releases through the framework's routing, with a clock of its own that keeps
    separate gestures from counting as double clicks.
*/
class GestureWindow
{
public:
    explicit GestureWindow (juce::Component& content)
    {
        window.addAndMakeVisible (content);
        window.setBounds (content.getBounds().withZeroOrigin().withPosition (100, 100));
        content.setTopLeftPosition (0, 0);
        window.addToDesktop (0);
        window.setVisible (true);
    }

    /** Presses a button at a position (window coordinates). */
    void press (juce::Point<float> position, juce::ModifierKeys button = leftButton())
    {
        send (position, {});
        held = button;
        send (position, held);
    }

    /** Moves the pointer, dragging while a button is held. */
    void moveTo (juce::Point<float> position) { send (position, held); }

    /** Releases the held button where the pointer is. */
    void release (juce::Point<float> position)
    {
        held = {};
        send (position, {});
        clock += 1000; // the next press starts a new gesture
    }

    void click (juce::Point<float> position, juce::ModifierKeys button = leftButton())
    {
        press (position, button);
        release (position);
    }

    /** Two presses in quick succession at one position. */
    void doubleClick (juce::Point<float> position, juce::ModifierKeys button = leftButton())
    {
        press (position, button);
        held = {};
        send (position, {});
        press (position, button);
        release (position);
    }

    /** A press, a drag through the given points and a release at the last one. */
    void drag (juce::Point<float> from, std::initializer_list<juce::Point<float>> through)
    {
        press (from);
        auto last = from;

        for (auto point : through)
        {
            moveTo (point);
            last = point;
        }

        release (last);
    }

    static juce::ModifierKeys leftButton() { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier); }
    static juce::ModifierKeys rightButton() { return juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier); }

private:
    void send (juce::Point<float> position, juce::ModifierKeys mods)
    {
        using Source = juce::MouseInputSource;
        window.getPeer()->handleMouseEvent (Source::InputSourceType::mouse, position, mods, Source::defaultPressure,
                                            Source::defaultOrientation, clock);
        clock += 20;
    }

    HeadlessWindow window;
    juce::ModifierKeys held;
    juce::int64 clock = 100000;
};


//==============================================================================
/** A control's whole drawing, caption and children included, on a transparent image. */
inline juce::Image paintControl (juce::Component& control)
{
    return control.createComponentSnapshot (control.getLocalBounds(), true, 1.0f);
}

/** Whether a pixel is the default accent at an alpha, within 3 per channel. */
inline bool isAccentWithAlpha (juce::Colour c, juce::uint8 alpha)
{
    return coloursNear (c, accent.withAlpha (alpha), 3);
}

/** The edit-request recorder under the name these tests use. */
using RecordingDelegate = RecordingEditDelegate;
