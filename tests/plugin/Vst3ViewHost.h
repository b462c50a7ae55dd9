#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow", "-Wunused-parameter", "-Wnon-virtual-dtor")
#include <pluginterfaces/gui/iplugview.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

#include <map>
#include <memory>

//==============================================================================
/**
    A host of one VST3 plug-in's editor, held the way a Linux DAW holds it and
    nothing more: the bundle's module opened by hand, its component and edit
    controller made by its factory and connected to each other, and the
    controller's view taken as an IPlugView, to be attached into a window of the
    host's. The host serves the plug-in's file descriptors from its own message
    loop (IRunLoop), takes the view's resize requests (IPlugFrame) and records
    the parameter edits the controller reports (IComponentHandler).

    It never asks the view before it sizes it: what the caller passes to onSize
    is what the view gets. Message thread only.
*/
class Vst3ViewHost
{
public:
    Vst3ViewHost();
    ~Vst3ViewHost();

    /** Opens a bundle and takes its editor view; returns an error text, empty on success. */
    juce::String load (const juce::File& bundle);

    /** The view (null before load). */
    Steinberg::IPlugView* getView() const noexcept;

    /** Attaches the view into a native X window; true when the view accepted it. */
    bool attach (void* xWindow);

    /** The controller's normalised value of the parameter with this title; -1 when there is none. */
    double getParameter (const juce::String& title) const;

    /** How many values of the parameter with this title the controller has reported (performEdit). */
    int getEditCount (const juce::String& title) const;

    /** Called when the view asks for a new size (IPlugFrame::resizeView), before the host gives it. */
    std::function<void (int width, int height)> onResizeRequest;

private:
    struct Module;
    struct Frame;
    struct Handler;

    std::unique_ptr<Module> module;
    std::unique_ptr<Frame> frame;
    std::unique_ptr<Handler> handler;
    std::map<juce::String, unsigned int> parameterIds; // by title

    JUCE_DECLARE_NON_COPYABLE (Vst3ViewHost)
};
