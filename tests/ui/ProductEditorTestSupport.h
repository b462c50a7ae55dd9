#pragma once

// The product's editor on its own processor, open in a window without a display,
// with its timer run by hand and points of its controls to press.

#include "ControlTestProcessor.h"
#include "UITestSupport.h"

#include "ui/framework/TimeStretchEditor.h"
#include "ui/framework/UIContainer.h"

#include <memory>

//==============================================================================
struct OpenProductEditor
{
    OpenProductEditor() : OpenProductEditor (fixture) {}

    explicit OpenProductEditor (ControlTestProcessor& p) : processor (p)
    {
        editor.reset (dynamic_cast<TimeStretchEditor*> (p.processor.createEditor()));
        window.setBounds (0, 0, 1600, 600);
        window.addToDesktop (0);
        window.setVisible (true);
        window.addAndMakeVisible (*editor);
    }

    ~OpenProductEditor()
    {
        window.removeChildComponent (editor.get());
        editor.reset();
    }

    /** Runs n ticks of the editor's timer, as the message loop would every 16 ms. */
    void tick (int n = 1)
    {
        for (int i = 0; i < n; ++i)
            editor->timerCallback();
    }

    bool greyed (int index) const
    {
        auto* control = editor->getControl (index);
        return control != nullptr && control->isGreyedOut();
    }

    /** A point of a control, as fractions of its bounds, in window coordinates. */
    juce::Point<float> pointOf (int index, float xFraction = 0.5f, float yFraction = 0.5f) const
    {
        auto* control = editor->getControl (index);
        jassert (control != nullptr);
        const auto area = editor->getLocalArea (control, control->getLocalBounds()).toFloat();
        return { area.getX() + xFraction * area.getWidth(), area.getY() + yFraction * area.getHeight() };
    }

    /** A point of a child component of a control (a button, a view), as fractions of its bounds. */
    juce::Point<float> pointOf (juce::Component& part, float xFraction = 0.5f, float yFraction = 0.5f) const
    {
        const auto area = editor->getLocalArea (&part, part.getLocalBounds()).toFloat();
        return { area.getX() + xFraction * area.getWidth(), area.getY() + yFraction * area.getHeight() };
    }

    ControlTestProcessor fixture;
    ControlTestProcessor& processor;
    HeadlessWindow window;
    std::unique_ptr<TimeStretchEditor> editor;
};
