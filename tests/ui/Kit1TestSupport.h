#pragma once

// What the tests of the mutable control, the button groups, the ADSR control and the
// step sequencer share: the kit gallery's processor (whose parameters they bind to),
// controls built by the builder and attached to its state, and parameter shortcuts by
// identifier.

#include "CurveSequencerTestSupport.h"
#include "GalleryProcessor.h"
#include "StateParameters.h"
#include "UITestSupport.h"

#include "engine/Parameter.h"
#include "ui/framework/ContainerBuilder.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

//==============================================================================
struct Kit1Fixture
{
    GalleryProcessor processor;

    juce::AudioProcessorValueTreeState& state() noexcept { return processor.getParameterState(); }
    juce::UndoManager& undoManager() noexcept { return processor.getUndoManager(); }

    /** The gallery table's entry of an identifier (a test error when there is none). */
    ParameterBase* entry (const std::string& identifier)
    {
        auto* list = processor.getKernel().getParameterList();

        for (int i = 0; i < list->getTableSize(); ++i)
            if (list->getEntry (i)->getIdentifier() == identifier)
                return list->getEntry (i);

        ADD_FAILURE() << "no gallery entry " << identifier;
        return nullptr;
    }

    Parameter* parameter (const std::string& identifier) { return dynamic_cast<Parameter*> (entry (identifier)); }

    juce::RangedAudioParameter& host (const std::string& identifier) { return hostParameterOf (state(), identifier); }
    float value (const std::string& identifier) { return plainValueOf (state(), identifier); }
    void setValue (const std::string& identifier, float plainValue) { setPlainValue (state(), identifier, plainValue); }

    /** The state's tree brought up to date and the undo history emptied: nothing has happened yet. */
    void settle()
    {
        state().copyState();
        undoManager().clearUndoHistory();
    }

    /** A control built by the builder for an identifier, with extra identifiers, then attached. */
    template <typename Control>
    std::unique_ptr<Control> build (const std::string& identifier, const std::string& label, int typeCode,
                                    const std::vector<std::string>& extra = {}, std::vector<std::string> options = {})
    {
        std::vector<ParameterBase*> extraEntries;

        for (const auto& id : extra)
            extraEntries.push_back (entry (id));

        ContainerBuilder builder;
        auto built = builder.build (entry (identifier), label, typeCode, std::move (extraEntries), std::move (options), {});
        auto* control = dynamic_cast<Control*> (built.get());

        if (control == nullptr)
            return nullptr;

        built.release();
        std::unique_ptr<Control> result (control);
        result->attachToState (state());
        result->refresh();
        return result;
    }
};

/** Identifiers "Kit1Step01" to "Kit1Step16". */
inline std::string kit1StepId (int step)
{
    return "Kit1Step" + juce::String (step).paddedLeft ('0', 2).toStdString();
}

/** Shows a control at a size in a window that delivers mouse gestures and counts repaints. */
struct ShownControl
{
    ShownControl (juce::Component& control, int width, int height)
    {
        window.setBounds (0, 0, width, height);
        window.addToDesktop (0);
        window.setVisible (true);
        window.addAndMakeVisible (control);
        control.setBounds (0, 0, width, height);
    }

    /** The centre of a part of the control, in window pixels. */
    static juce::Point<float> centreOf (juce::Component& part)
    {
        return part.getScreenBounds().toFloat().getCentre();
    }

    RepaintCountingWindow window;
};
