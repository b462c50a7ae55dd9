#pragma once

#include "ui/controls/XYControlContainer.h"
#include "ui/controls/XYMidiView.h"

#include <atomic>

class OnOffContainer;

//==============================================================================
/**
    An XY pad that keeps its position or springs back to the centre on
    release, switched by a third ("hold") parameter that a small "HOLD" switch
    in the pad's bottom right corner shows and sets.

    When hold goes off, the pad returns to the centre and writes the midpoints
    of both ranges. Hold may go off on any thread (host automation on the audio
    thread): the change is only stored with a pending flag, and the return to
    the centre happens in refresh() on the message thread. The return belongs
    to the undo step of the user's edit that switched hold off (a click on the
    switch, a typed value); when anything else did (the host, an undo or a
    redo) the host sees it and the undo history does not.

    Built with or without the hold parameter; without it there is no switch
    and the pad holds its position. Message thread, except parameterChanged.
*/
class XYMidiContainer : public XYControlContainer<XYMidiView>
{
public:
    /** The pad for x and y with a "HOLD" switch for the hold parameter (not owned). Allocates. */
    XYMidiContainer (Parameter* xParameter, Parameter* yParameter, Parameter* holdParameter, std::string label);
    /** The pad without hold parameter or switch. Allocates. */
    XYMidiContainer (Parameter* xParameter, Parameter* yParameter, std::string label);
    ~XYMidiContainer() override;

    //==============================================================================
    /** The pad, then the switch in the bottom right tenth by sixth of the pad's area. */
    void resized() override;
    /** Attaches the pad and the switch, and listens to the hold parameter. Allocates. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    void setAccentColour (juce::Colour colour) override;
    void setGreyedOut (bool shouldBeGreyedOut) override;
    /** Returns the pad to the centre when hold went off since the last call, then refreshes the
        pad and the switch. Message thread. */
    void refresh() override;

    /** Any thread: a hold change is stored (and a release marked pending when it goes off);
        other changes go to the pad. Never allocates. */
    void parameterChanged (const juce::String& identifier, float value) override;

    //==============================================================================
    /** The hold switch, or null for a pad without hold parameter. */
    OnOffContainer* getHoldSwitch() const noexcept { return holdSwitch.get(); }
    /** Whether a return to the centre waits for the next refresh. */
    bool isReleasePending() const noexcept { return release.load (std::memory_order_relaxed) != 0; }

private:
    /** A return to the centre waiting for refresh(): bits of one word, so that both are taken
        together. */
    enum ReleaseBits
    {
        releasePending = 1,
        releaseByUser = 2 ///< hold went off by the user's own edit (the switch, a typed value)
    };

    std::unique_ptr<OnOffContainer> holdSwitch;
    juce::String holdIdentifier;
    std::atomic<int> release { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYMidiContainer)
};
