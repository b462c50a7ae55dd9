#pragma once

#include "UITestSupport.h"

#include "ui/framework/UIContainerDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

//==============================================================================
/** Counts the repaints a component asks for (its own and its children's) while it lives.
    The component must be visible for a repaint to count. */
class ScopedRepaintCounter
{
public:
    explicit ScopedRepaintCounter (juce::Component& watched) : component (watched)
    {
        component.setCachedComponentImage (new CountingImage (count));
        count = 0; // installing it asks for one repaint
    }

    ~ScopedRepaintCounter() { component.setCachedComponentImage (nullptr); }

    int getCount() const noexcept { return count; }
    void reset() noexcept { count = 0; }

private:
    /** Swallows every invalidation, so nothing else is repainted. */
    struct CountingImage final : public juce::CachedComponentImage
    {
        explicit CountingImage (int& counter) : repaints (counter) {}
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { ++repaints; return false; }
        bool invalidate (const juce::Rectangle<int>&) override { ++repaints; return false; }
        void releaseResources() override {}
        int& repaints;
    };

    juce::Component& component;
    int count = 0;
};


//==============================================================================
/** Mouse gestures through a headless window's own event routing. */
class MouseGestures
{
public:
    explicit MouseGestures (HeadlessWindow& target) : window (target) {}

    /** Moves to the first point, presses there, drags through the others and releases at the last. */
    void drag (std::initializer_list<juce::Point<float>> path,
               juce::ModifierKeys button = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
    {
        jassert (path.size() > 0);
        send (*path.begin(), {});

        for (const auto& point : path)
            send (point, button);

        send (*(path.end() - 1), {});
        time += 1000; // never a double click
    }

    /** A press and release at one point. */
    void click (juce::Point<float> point, juce::ModifierKeys button = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
    {
        drag ({ point }, button);
    }

private:
    void send (juce::Point<float> point, juce::ModifierKeys buttons)
    {
        using Source = juce::MouseInputSource;
        window.getPeer()->handleMouseEvent (Source::InputSourceType::mouse, point, buttons, Source::defaultPressure,
                                            Source::defaultOrientation, time += 20);
    }

    HeadlessWindow& window;
    juce::int64 time = 100000;
};

/** The edit-request recorder under the name these tests use. */
using RecordingDelegate = RecordingEditDelegate;
