#pragma once

#include "ui/framework/ControlEditorParameter.h"
#include "ui/framework/ControlEditorParameterDelegate.h"
#include "ui/framework/Overlay.h"

#include <memory>
#include <vector>

//==============================================================================
/**
    The control-value editor: an overlay with a centred panel holding one row
    per parameter of an edit request, at most two side by side, in which the
    user types a value in the parameter's units or restores its default.

    A commit or the default button closes it; a click beside the panel closes
    it without changing anything. Closing keeps the rows bound; the next
    request binds them anew. Message thread only.
*/
class ControlEditorOverlay : public Overlay,
                             public ControlEditorParameterDelegate
{
public:
    /** Builds the overlay with its two rows, hidden, each telling the overlay when its edit is over. */
    ControlEditorOverlay();
    ~ControlEditorOverlay() override;

    //==============================================================================
    /** Fills the panel in the editor's dark blue with slightly rounded corners; the
        backdrop stays transparent. */
    void paint (juce::Graphics& g) override;
    /** Centres the panel (0.3 of the height tall; 0.2 of the width wide for one pair, 0.6 for
        two) and places the rows side by side in it. With no pairs nothing is laid out. */
    void resized() override;

    /** Hides the overlay. */
    void editFinished() override;

    //==============================================================================
    /** The entries of an edit request that have a host parameter in the state, each paired
        with it, in request order; entries without a parameter or host parameter are dropped. */
    static std::vector<ControlEditorPair> pairEntries (const std::vector<ControlEditorEntry>& entries,
                                                       juce::AudioProcessorValueTreeState& state);

    /** Shows a request: keeps the pairs, binds one row per pair (the first two), hides the
        others, lays the overlay out and shows it in front, the first row's value entry
        focused. An empty list changes nothing. */
    void showRequest (std::vector<ControlEditorPair> pairs);

    //==============================================================================
    const std::vector<ControlEditorPair>& getPairs() const noexcept { return pairs; }
    int getNumRows() const noexcept { return (int) rows.size(); }
    ControlEditorParameter& getRow (int index) { return *rows.at ((size_t) index); }

    /** The panel's colour and its opacity as an overlay. */
    static constexpr juce::uint32 panelColour = 0xff003d52;
    static constexpr float defaultOpacity = 0.95f;

private:
    /** The number of rows the current pairs use: at most the rows there are. */
    int getNumShownRows() const noexcept;

    std::vector<std::unique_ptr<ControlEditorParameter>> rows;
    std::vector<ControlEditorPair> pairs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlEditorOverlay)
};
