/*
 * Tests the overlay in which a user types a parameter's value, driving it the way a user would.
 * OpenEditor puts the overlay in a headless desktop window and sends it key presses and clicks.
 * Each test opens the overlay with entries that pairEntries has matched to the host parameters of
 * an AudioProcessorValueTreeState, then reads the result back through the state. The tests cover
 * what Return, OK, the default button and a click beside the panel write, how undo steps are
 * split, the layout and the drawing. RateProcessor adds two rate parameters, and OpeningDelegate
 * with PlainControl drives the right-click path from a control.
 */
#include "BareAudioProcessor.h"
#include "UITestSupport.h"

#include "ControlTestProcessor.h"
#include "engine/PluginProcessor.h"
#include "ui/framework/ControlEditorOverlay.h"
#include "ui/framework/Palette.h"
#include "ui/framework/ParameterWrite.h"
#include "ui/framework/UIContainer.h"
#include "ui/framework/UIContainerDelegate.h"

#include <cmath>

using Index = TimeStretchParameterIndex;

namespace
{

/** The control-value editor over the page area of an editor at its design size (1000 x 275
    below the header), in a window that takes mouse clicks and key presses. */
struct OpenEditor
{
    // Builds the window at the design size and places the overlay, still hidden, over all of it.
    // Only showRequest makes the overlay visible.
    OpenEditor()
    {
        window.setBounds (0, 0, 1000, 275);
        // Putting the window on the desktop gives it a peer, and type() and pressReturn() send
        // their keys through getPeer(), which has no peer without this call.
        window.addToDesktop (0);
        window.setVisible (true);
        // addChildComponent leaves the overlay hidden, so the tests can check that the overlay
        // becomes visible only when a request shows pairs.
        window.addChildComponent (overlay);
        overlay.setBounds (window.getLocalBounds());
    }

    // Entries without a matching host parameter are dropped before showing. A request that leaves
    // no pairs keeps the overlay hidden, as ALayoutBeforeAnyRequestLeavesThePanelEmpty checks.
    void open (juce::AudioProcessorValueTreeState& state, std::vector<ControlEditorEntry> entries)
    {
        overlay.showRequest (ControlEditorOverlay::pairEntries (entries, state));
    }

    void type (const juce::String& text)
    {
        // Each character goes to the peer as its own key press, so it reaches whichever component
        // has keyboard focus. After open() that is the first row's entry, with its text selected,
        // so the first character replaces the shown value.
        for (auto character : text)
            window.getPeer()->handleKeyPress (juce::KeyPress ((int) character, {}, character));
    }

    // Return goes through the peer too, so it commits the focused row.
    void pressReturn() { window.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey)); }

    void click (juce::Component& target, juce::ModifierKeys button = leftButton)
    {
        // Maps the target's bounds into window coordinates and clicks their centre. The click then
        // passes through the window's own hit testing, so a hidden overlay lets it reach the
        // control below.
        window.click (window.getLocalArea (&target, target.getLocalBounds()).getCentre().toFloat(), button);
    }

    ControlEditorParameter& row (int index) { return overlay.getRow (index); }

    HeadlessWindow window;
    ControlEditorOverlay overlay;
};

// Wraps one of the product's parameters as an entry. The name defaults to "Value" because most
// tests never read it.
ControlEditorEntry entryFor (ControlTestProcessor& product, int index, const char* name = "Value")
{
    return ControlEditorEntry (name, product.parameter (index));
}

//==============================================================================
/** A bare processor holding two rate parameters: one shown as a period in milliseconds,
    one shown in hertz. Both range from 0.0625 to 40 Hz and default to 4 Hz. */
class RateProcessor final : public BareAudioProcessor
{
public:
    // state is declared after period, hertz and undo, so those are built before makeLayout reads
    // them. Moving state above them would hand the layout unbuilt parameters.
    RateProcessor() : BareAudioProcessor ("RateTest"), state (*this, &undo, "RateTest", makeLayout()) {}

    // Gives both rate parameters the same 0.0625 to 40 range. Only the flags differ, and they
    // choose whether the editor shows a period in milliseconds or a rate in hertz.
    static ParameterRange rateRange (uint32_t flags)
    {
        ParameterRange range;
        range.minimum = 0.0625f;
        range.maximum = 40.0f;
        range.kind = RangeKind::rate;
        range.flags = flags;
        return range;
    }

    // Shown as a period, this default of 4 Hz reads as 1000 / 4 = 250 ms, and the range's ends
    // read as 16000 ms (0.0625 Hz) and 25 ms (40 Hz).
    Parameter period { 0, "LfoRate", rateRange (noRangeFlags), 4.0f };
    Parameter hertz { 1, "LfoRateHz", rateRange (RangeFlags::rateInHertz), 4.0f };
    juce::UndoManager undo;
    juce::AudioProcessorValueTreeState state;

    // Converts the host's normalised value back into the parameter's own range, so the tests can
    // compare plain values such as 4 Hz. The identifier must be in this state.
    float value (Parameter& p)
    {
        auto* host = state.getParameter (juce::String (p.getIdentifier()));
        return host->convertFrom0to1 (host->getValue());
    }


private:
    juce::AudioProcessorValueTreeState::ParameterLayout makeLayout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (PluginProcessor::createHostParameter (period));
        layout.add (PluginProcessor::createHostParameter (hertz));
        return layout;
    }
};

//==============================================================================
/** A control that asks the editor to open the control-value editor, as the editor does. */
class OpeningDelegate final : public UIContainerDelegate
{
public:
    // Keeps references only, so the overlay and the state must outlive the delegate.
    OpeningDelegate (ControlEditorOverlay& o, juce::AudioProcessorValueTreeState& s) : overlay (o), state (s) {}

    // Opens the overlay just as OpenEditor::open does, so a right click on a control and a direct
    // open() show the same pairs.
    void editRequested (std::vector<ControlEditorEntry> entries) override
    {
        overlay.showRequest (ControlEditorOverlay::pairEntries (entries, state));
    }

private:
    ControlEditorOverlay& overlay;
    juce::AudioProcessorValueTreeState& state;
};

// A container with nothing attached to the state, so the only thing under test is its request to
// the delegate.
class PlainControl final : public UIContainer
{
public:
    using UIContainer::UIContainer;
    void attachToState (juce::AudioProcessorValueTreeState&) override {}
};
} // namespace

//==============================================================================
TEST (ControlEditorOverlay, ShowsTheValueInItsUnitsAndCommitsTheTypedOneOnReturn)
{
    // One processor serves every case. Each case sets its own starting value and opens a fresh
    // editor, so no text or visibility carries over from the case before.
    ControlTestProcessor product;

    // text and unit are what the row shows before typing. typed is the keyboard input, and
    // expected is the value read back after Return.
    const struct
    {
        int index;
        float initial;
        const char* text;
        const char* unit;
        const char* typed;
        float expected;
    } cases[] = {
        { Index::SlowDownDryWet, 50.0f, "50", "%", "75", 75.0f },
        { Index::SlowDownDryWet, 50.0f, "50", "%", "  62.5 %", 62.5f },
        // Values outside the range are clamped into it.
        { Index::SlowDownDryWet, 50.0f, "50", "%", "150", 100.0f },
        { Index::SlowDownDryWet, 50.0f, "50", "%", "-20", 0.0f },
        { Index::TriggerDuration, 1.0f, "1", "s", "0.5", 0.5f },
        { Index::TriggerDuration, 1.0f, "1", "s", "9", 2.0f },
        { Index::TimeStopSpeed, 0.25f, "0.25", "", "0.75", 0.75f },
        // An integer parameter takes the nearest whole value.
        { Index::SequencerLength, 16.0f, "16", "", "7.6", 8.0f },
        { Index::SlowDownOnOff, 1.0f, "1", "", "0", 0.0f },
    };

    for (const auto& c : cases)
    {
        OpenEditor editor;
        product.setValue (c.index, c.initial);
        editor.open (product.state(), { entryFor (product, c.index, "Dry/Wet") });

        ASSERT_TRUE (editor.overlay.isVisible());
        // Values print in the parameter's own units: 50 shows as "50" and 0.25 as "0.25". Each
        // failure message names the case by its typed text.
        EXPECT_EQ (editor.row (0).getValueEntry().getText(), c.text) << c.typed;
        EXPECT_EQ (editor.row (0).getUnitLabel().getText(), c.unit) << c.typed;
        EXPECT_EQ (editor.row (0).getNameLabel().getText(), "Dry/Wet");

        editor.type (c.typed);
        // The entry now holds exactly the typed text, leading spaces and " %" included, because
        // the first key replaced the selection.
        EXPECT_EQ (editor.row (0).getValueEntry().getText(), c.typed) << "typing replaces the shown value";
        editor.pressReturn();

        // The cases work out as follows. "  62.5 %" gives 62.5 because only the leading number is
        // read. "150" on dry/wet clamps to 100, and "9" on TriggerDuration clamps to 2. "7.6" on
        // SequencerLength rounds to 8.
        EXPECT_FLOAT_EQ (product.value (c.index), c.expected) << c.typed;
        EXPECT_FALSE (editor.overlay.isVisible()) << c.typed;
    }
}

TEST (ControlEditorOverlay, ShowsFrequenciesAndMillisecondsWithTheirUnits)
{
    ControlTestProcessor product;
    // One editor is reused here, so each open() must replace the pair shown before it.
    OpenEditor editor;

    editor.open (product.state(), { entryFor (product, Index::SlowDownLowFrequency) });
    EXPECT_EQ (editor.row (0).getUnitLabel().getText(), "Hz");

    editor.open (product.state(), { entryFor (product, Index::SlowDownFadeSize) });
    EXPECT_EQ (editor.row (0).getUnitLabel().getText(), "ms");

    // A typed frequency lands within the host's resolution of the range.
    editor.open (product.state(), { entryFor (product, Index::SlowDownLowFrequency) });
    // 1000 Hz is checked within 10 rather than exactly.
    editor.type ("1000");
    editor.pressReturn();
    EXPECT_NEAR (product.value (Index::SlowDownLowFrequency), 1000.0f, 10.0f);
}

TEST (ControlEditorOverlay, TextWithoutAFiniteNumberLeavesTheValueAsItIs)
{
    ControlTestProcessor product;
    product.setValue (Index::SlowDownDryWet, 50.0f);
    // Clearing the history keeps the setValue above out of the canUndo check at the end.
    product.undoManager().clearUndoHistory();

    // None of these inputs yields a finite number. "1e999" overflows a double, "." has no digits,
    // and " " and "-" hold no number at all.
    for (const auto* typed : { "abc", " ", "-", "nan", "NaN", "inf", "-inf", "Infinity", "1e999", "." })
    {
        OpenEditor editor;
        editor.open (product.state(), { entryFor (product, Index::SlowDownDryWet) });
        editor.type (typed);
        editor.pressReturn();

        // Exact equality holds here because nothing should have been written, and the overlay
        // still closes on Return.
        EXPECT_EQ (product.value (Index::SlowDownDryWet), 50.0f) << '"' << typed << '"';
        EXPECT_FALSE (editor.overlay.isVisible()) << '"' << typed << '"';
    }

    // This covers all ten inputs above, so none of them may leave an undo step, even an empty one.
    EXPECT_FALSE (product.undoManager().canUndo()) << "nothing was changed, so nothing can be undone";

    // An emptied entry reads as no number too.
    OpenEditor editor;
    editor.open (product.state(), { entryFor (product, Index::SlowDownDryWet) });
    // The whole value is selected on open, so one Delete key empties the entry.
    editor.window.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::deleteKey));
    EXPECT_TRUE (editor.row (0).getValueEntry().isEmpty());
    editor.pressReturn();
    EXPECT_EQ (product.value (Index::SlowDownDryWet), 50.0f);
}

// TriggerCurve starts at 0.5 in every case, so a result of 0 or of ±1 can only come from the typed
// text.
TEST (ControlEditorOverlay, NumbersBeyondAFloatClampToTheRangeAndNumbersTooNearZeroReadAsZero)
{
    // "TriggerCurve" runs from -1 to 1, so that 0 lies inside the range.
    const struct
    {
        const char* typed;
        float expected;
    } cases[] = {
        { "1e30", 1.0f },   { "1e39", 1.0f },  { "1e300", 1.0f },    { "-1e39", -1.0f }, { "-1e300", -1.0f },
        { "1e-400", 0.0f }, { "-1e-400", 0.0f }, { "1e-40", 0.0f }, { "0.25", 0.25f },
    };

    for (const auto& c : cases)
    {
        // A fresh processor per case keeps each case's writes and undo history apart.
        ControlTestProcessor product;
        product.setValue (Index::TriggerCurve, 0.5f);

        OpenEditor editor;
        editor.open (product.state(), { entryFor (product, Index::TriggerCurve) });
        editor.type (c.typed);
        editor.pressReturn();

        // "1e39" and "1e300" are beyond a float's largest value, yet they clamp to the range's end
        // like "1e30". "1e-40" and smaller magnitudes must land on 0, within 1e-6.
        EXPECT_NEAR (product.value (Index::TriggerCurve), c.expected, 1.0e-6f) << '"' << c.typed << '"';
        EXPECT_FALSE (editor.overlay.isVisible()) << '"' << c.typed << '"';
    }
}

TEST (ControlEditorOverlay, ARateIsShownAndTypedAsAPeriodInMilliseconds)
{
    const struct
    {
        bool inHertz;
        float stored;
        const char* text;
        const char* unit;
        const char* typed;
        float expected;
    } cases[] = {
        { false, 4.0f, "250", "ms", "500", 2.0f },
        { false, 4.0f, "250", "ms", "100", 10.0f },
        // A period shorter than the fastest rate, and one longer than the slowest, are clamped.
        { false, 4.0f, "250", "ms", "1", 40.0f },
        { false, 4.0f, "250", "ms", "100000", 0.0625f },
        // No period is no rate: the value stays.
        { false, 4.0f, "250", "ms", "0", 4.0f },
        { false, 0.0625f, "16000", "ms", "16000", 0.0625f },
        { true, 4.0f, "4", "Hz", "10", 10.0f },
        { true, 4.0f, "4", "Hz", "0", 0.0625f },
    };

    for (const auto& c : cases)
    {
        RateProcessor rates;
        // Both parameters share the same range and default, so the flag alone decides between the
        // millisecond and hertz cases.
        auto& parameter = c.inHertz ? rates.hertz : rates.period;
        auto* host = rates.state.getParameter (juce::String (parameter.getIdentifier()));
        // The starting value is set in hertz through the host parameter, without passing through
        // the editor's period conversion.
        host->setValueNotifyingHost (host->convertTo0to1 (c.stored));

        OpenEditor editor;
        // RateProcessor has no index lookup, so the entry takes the Parameter's address directly.
        editor.open (rates.state, { ControlEditorEntry ("Rate", &parameter) });
        EXPECT_EQ (editor.row (0).getValueEntry().getText(), c.text) << c.typed;
        EXPECT_EQ (editor.row (0).getUnitLabel().getText(), c.unit) << c.typed;

        editor.type (c.typed);
        editor.pressReturn();
        // The cases work out as follows. "500" ms gives 1000 / 500 = 2 Hz, and "100" ms gives 10
        // Hz. "1" ms would be 1000 Hz, so it clamps to 40, and "100000" ms would be 0.01 Hz, so it
        // clamps to 0.0625. Shown in hertz, "0" clamps to 0.0625, while as a period "0" leaves 4
        // Hz unchanged.
        EXPECT_NEAR (rates.value (parameter), c.expected, 1.0e-4f) << c.typed;
    }
}

TEST (ControlEditorOverlay, TheDefaultButtonRestoresTheTableDefaultWhateverTheEntryHolds)
{
    // Each case starts from a value different from the default, so a write that does nothing would
    // fail the check.
    ControlTestProcessor product;

    const struct
    {
        int index;
        float initial;
        float expected;
    } cases[] = {
        { Index::SlowDownDryWet, 20.0f, 100.0f },
        { Index::SequencerLength, 5.0f, 16.0f },
        { Index::SlowDownFactor, 0.0f, 3.0f },
        // A default above the range lands on the range's end.
        { Index::TriggerDuration, 0.5f, 2.0f },
    };

    for (const auto& c : cases)
    {
        OpenEditor editor;
        product.setValue (c.index, c.initial);
        editor.open (product.state(), { entryFor (product, c.index) });
        editor.type ("12");
        // "12" is typed first to show that the default button ignores the entry's text.
        editor.click (editor.row (0).getDefaultButton());

        // Dry/wet returns to 100, SequencerLength to 16 and SlowDownFactor to 3. TriggerDuration's
        // default lies above its range, so it clamps to 2.
        EXPECT_FLOAT_EQ (product.value (c.index), c.expected) << c.index;
        EXPECT_FALSE (editor.overlay.isVisible());
    }

    // A rate's default is a stored value: no period conversion.
    RateProcessor rates;
    auto* host = rates.state.getParameter ("LfoRate");
    // 20 Hz lies inside the range and differs from the default.
    host->setValueNotifyingHost (host->convertTo0to1 (20.0f));
    OpenEditor editor;
    editor.open (rates.state, { ControlEditorEntry ("Rate", &rates.period) });
    editor.click (editor.row (0).getDefaultButton());
    // The default of 4 is written as 4 Hz. It is not read as 4 ms, which would be 250 Hz and clamp
    // to 40.
    EXPECT_NEAR (rates.value (rates.period), 4.0f, 1.0e-4f);
}

TEST (ControlEditorOverlay, TheOKButtonCommitsLikeReturn)
{
    ControlTestProcessor product;
    // Starting at 10 and typing "33" makes a commit easy to tell apart from both the old value and
    // the default.
    product.setValue (Index::TimeStopDryWet, 10.0f);

    OpenEditor editor;
    editor.open (product.state(), { entryFor (product, Index::TimeStopDryWet) });
    editor.type ("33");
    // The OK button must both write the value and close the overlay, as Return does.
    editor.click (editor.row (0).getOkButton());

    EXPECT_FLOAT_EQ (product.value (Index::TimeStopDryWet), 33.0f);
    EXPECT_FALSE (editor.overlay.isVisible());
}

TEST (ControlEditorOverlay, AClickBesideThePanelCancelsWithoutChangingAnything)
{
    ControlTestProcessor product;
    product.setValue (Index::SlowDownDryWet, 50.0f);
    // Clearing the history lets canUndo below detect any write the cancel makes.
    product.undoManager().clearUndoHistory();

    OpenEditor editor;
    editor.open (product.state(), { entryFor (product, Index::SlowDownDryWet) });
    editor.type ("75");

    // The point (20, 20) lies outside the one-row panel at (400, 96, 200, 83), so the click
    // cancels: nothing is written and no undo step is added.
    editor.window.click ({ 20.0f, 20.0f }, leftButton);
    EXPECT_FALSE (editor.overlay.isVisible());
    EXPECT_EQ (product.value (Index::SlowDownDryWet), 50.0f);
    EXPECT_FALSE (product.undoManager().canUndo());

    // A click on the panel itself keeps it open.
    editor.open (product.state(), { entryFor (product, Index::SlowDownDryWet) });
    // The name label lies inside the panel, so this click must not count as a click beside it.
    editor.click (editor.row (0).getNameLabel());
    EXPECT_TRUE (editor.overlay.isVisible());
    // Opening again reads the parameter, which still holds 50, so the cancelled "75" does not come
    // back.
    EXPECT_EQ (editor.row (0).getValueEntry().getText(), "50") << "reopening shows the value, not the cancelled text";
}

TEST (ControlEditorOverlay, CommittingTheCurrentValueChangesNothingButCloses)
{
    ControlTestProcessor product;
    product.setValue (Index::SlowDownDryWet, 50.0f);
    // Clearing the history makes canUndo below show whether Return recorded a step.
    product.undoManager().clearUndoHistory();

    OpenEditor editor;
    editor.open (product.state(), { entryFor (product, Index::SlowDownDryWet) });
    // Return with the shown "50" unchanged writes nothing, yet it still closes the overlay.
    editor.pressReturn();

    EXPECT_EQ (product.value (Index::SlowDownDryWet), 50.0f);
    EXPECT_FALSE (editor.overlay.isVisible());
    EXPECT_FALSE (product.undoManager().canUndo());
}

TEST (ControlEditorOverlay, EveryEditIsAnUndoStepOfItsOwn)
{
    ControlTestProcessor product;
    auto& state = product.state();
    // The value from before any edit, which the last undo must bring back.
    const auto initial = product.value (Index::SlowDownDryWet);

    // A control's gesture just before, which must not absorb the edits.
    ParameterWrite::assignAsGesture (state, product.hostParameter (Index::SlowDownDryWet), 30.0f);

    OpenEditor editor;
    editor.open (state, { entryFor (product, Index::SlowDownDryWet) });
    editor.type ("75");
    editor.pressReturn();

    editor.open (state, { entryFor (product, Index::SlowDownDryWet) });
    editor.type ("60");
    editor.pressReturn();

    editor.open (state, { entryFor (product, Index::SlowDownDryWet) });
    editor.click (editor.row (0).getDefaultButton());
    // ASSERT_EQ stops the test here if the default button did not write, since the undo checks
    // below depend on it.
    ASSERT_EQ (product.value (Index::SlowDownDryWet), 100.0f);

    // Undo runs from newest to oldest: 100 goes back to 60, then to 75, then to the gesture's 30,
    // then to the starting value. Each step must exist for undo() to return true.
    const float expectedAfterEachUndo[] = { 60.0f, 75.0f, 30.0f, initial };

    for (const auto expected : expectedAfterEachUndo)
    {
        ASSERT_TRUE (product.undoManager().undo());
        EXPECT_FLOAT_EQ (product.value (Index::SlowDownDryWet), expected);
    }
}

TEST (ControlEditorOverlay, CentresOneRowOrTwoSideBySide)
{
    ControlTestProcessor product;

    const struct
    {
        int pairs;
        juce::Rectangle<int> panel;
        std::vector<juce::Rectangle<int>> rows;
    } cases[] = {
        // 0.3 of the height tall; one pair 0.2 of the width wide, two 0.6 (each row 0.3).
        { 1, { 400, 96, 200, 83 }, { { 400, 96, 200, 83 } } },
        { 2, { 200, 96, 600, 83 }, { { 200, 96, 300, 83 }, { 500, 96, 300, 83 } } },
        // A longer request shows its first two pairs, laid out as two.
        { 3, { 200, 96, 600, 83 }, { { 200, 96, 300, 83 }, { 500, 96, 300, 83 } } },
    };

    for (const auto& c : cases)
    {
        OpenEditor editor;
        // Three parameters, so the third case can send more entries than there are rows.
        const int indices[] = { Index::SlowDownDryWet, Index::TimeStopDryWet, Index::SequencerDryWet };
        std::vector<ControlEditorEntry> entries;

        for (int i = 0; i < c.pairs; ++i)
            entries.push_back (entryFor (product, indices[i]));

        editor.open (product.state(), entries);
        // All three pairs are kept even though only the first two get rows.
        EXPECT_EQ ((int) editor.overlay.getPairs().size(), c.pairs);
        EXPECT_EQ (editor.overlay.getPanel(), c.panel) << c.pairs << " pairs";

        // There are two rows whatever the request holds. The rows beyond the request must be
        // hidden, and the shown ones must match their expected bounds.
        for (int i = 0; i < editor.overlay.getNumRows(); ++i)
        {
            const auto shown = i < (int) c.rows.size();
            EXPECT_EQ (editor.row (i).isVisible(), shown) << c.pairs << " pairs, row " << i;

            if (shown)
            {
                EXPECT_EQ (editor.row (i).getBounds(), c.rows[(size_t) i]) << c.pairs << " pairs, row " << i;
            }
        }
    }
}

TEST (ControlEditorOverlay, ALayoutBeforeAnyRequestLeavesThePanelEmpty)
{
    // The editor lays its overlays out as soon as it opens, before any right click.
    ControlEditorOverlay overlay;
    EXPECT_EQ (overlay.getNumRows(), 2);
    EXPECT_FALSE (overlay.isVisible());
    // Both rows exist before any request, and the overlay is drawn at 0.95 opacity.
    EXPECT_EQ (overlay.getOpacity(), 0.95f);

    // A layout with no pairs leaves the panel and the rows empty and hidden, at any size.
    overlay.setBounds (0, 0, 1000, 275);
    EXPECT_TRUE (overlay.getPanel().isEmpty());
    EXPECT_TRUE (overlay.getRow (0).getBounds().isEmpty());
    EXPECT_FALSE (overlay.getRow (0).isVisible());

    overlay.setBounds (0, 0, 800, 220);
    EXPECT_TRUE (overlay.getPanel().isEmpty());

    // An empty request opens nothing.
    overlay.showRequest ({});
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_TRUE (overlay.getPairs().empty());
}

TEST (ControlEditorOverlay, KeepsOnlyEntriesWithAHostParameter)
{
    ControlTestProcessor product;
    // The display-only progress bar has an entry but must be dropped from the pairs.
    auto* progress = product.entry (Index::SlowDownProgressBar); // display-only
    ParameterRange range;
    // A parameter whose identifier is not in the state also gets no host parameter.
    Parameter foreign (0, "NotInTheState", range, 0.0f);

    const auto pairs = ControlEditorOverlay::pairEntries ({ ControlEditorEntry ("Progress", dynamic_cast<Parameter*> (progress)),
                                                            entryFor (product, Index::SlowDownDryWet, "Mix"),
                                                            ControlEditorEntry ("Foreign", &foreign),
                                                            entryFor (product, Index::TriggerDuration, "Duration") },
                                                          product.state());

    // Only "Mix" and "Duration" survive, in the order given. Each keeps a pointer to its host
    // parameter and to the state.
    ASSERT_EQ (pairs.size(), 2u);
    EXPECT_EQ (pairs[0].entry.name, "Mix");
    EXPECT_EQ (pairs[0].hostParameter, &product.hostParameter (Index::SlowDownDryWet));
    EXPECT_EQ (pairs[0].state, &product.state());
    EXPECT_EQ (pairs[1].entry.name, "Duration");
}

TEST (ControlEditorOverlay, ARightClickOnAControlOpensItForTheControlsParameter)
{
    ControlTestProcessor product;
    product.setValue (Index::SequencerDryWet, 40.0f);
    OpenEditor editor;
    // The delegate carries a control's request to this overlay and state.
    OpeningDelegate delegate (editor.overlay, product.state());

    PlainControl control (product.entry (Index::SequencerDryWet), "Mix");
    control.setDelegate (&delegate);
    editor.window.addAndMakeVisible (control);
    control.setBounds (10, 10, 80, 80);
    // The control was added after the overlay, so the overlay is brought back in front of it.
    editor.overlay.toFront (false);

    // The overlay is hidden, so this left click reaches the control itself.
    editor.click (control, leftButton);
    EXPECT_FALSE (editor.overlay.isVisible()) << "a left click asks for nothing";

    editor.click (control, rightButton);
    ASSERT_TRUE (editor.overlay.isVisible());
    // The overlay shows names exactly as given, as "Dry/Wet" did in the first test. The capitals
    // here therefore come from the entry the control sends.
    EXPECT_EQ (editor.row (0).getNameLabel().getText(), "MIX");
    EXPECT_EQ (editor.row (0).getValueEntry().getText(), "40");
    // Focus goes straight to the value entry, so the user can type at once.
    EXPECT_TRUE (editor.row (0).getValueEntry().hasKeyboardFocus (false));

    // A display-only control opens nothing.
    editor.overlay.setVisible (false);
    PlainControl progress (product.entry (Index::SlowDownProgressBar), "Progress");
    progress.setDelegate (&delegate);
    editor.window.addAndMakeVisible (progress);
    progress.setBounds (900, 10, 80, 80);
    // The right click on the progress bar must leave the overlay hidden.
    editor.click (progress, rightButton);
    EXPECT_FALSE (editor.overlay.isVisible());
}

TEST (ControlEditorOverlay, TheFirstRowTakesTheKeyboardWithItsTextSelected)
{
    ControlTestProcessor product;
    product.setValue (Index::SlowDownDryWet, 20.0f);
    product.setValue (Index::TimeStopDryWet, 80.0f);

    OpenEditor editor;
    editor.open (product.state(), { entryFor (product, Index::SlowDownDryWet, "X"), entryFor (product, Index::TimeStopDryWet, "Y") });

    EXPECT_TRUE (editor.row (0).getValueEntry().hasKeyboardFocus (false));
    // The shown "20" is selected, so the first typed key replaces it, as type() relies on.
    EXPECT_EQ (editor.row (0).getValueEntry().getHighlightedText(), "20");
    EXPECT_EQ (editor.row (1).getValueEntry().getText(), "80");

    // Each row commits its own parameter.
    editor.type ("25");
    // Return commits the focused first row. The second row's 80 is left as it was.
    editor.pressReturn();
    EXPECT_FLOAT_EQ (product.value (Index::SlowDownDryWet), 25.0f);
    EXPECT_FLOAT_EQ (product.value (Index::TimeStopDryWet), 80.0f);

    editor.open (product.state(), { entryFor (product, Index::SlowDownDryWet, "X"), entryFor (product, Index::TimeStopDryWet, "Y") });
    // The default button on row 1 writes TimeStopDryWet's default and leaves row 0's parameter
    // alone.
    editor.click (editor.row (1).getDefaultButton());
    EXPECT_FLOAT_EQ (product.value (Index::TimeStopDryWet), 100.0f);
    EXPECT_FLOAT_EQ (product.value (Index::SlowDownDryWet), 25.0f);
}

TEST (ControlEditorOverlay, AnOverrideShowsAndTakesValuesInItsOwnRange)
{
    ControlTestProcessor product;
    product.setValue (Index::TimeStopSpeed, 0.5f); // 0..1

    {
        // Linear: the override range 0..10 stands for 0..1.
        OpenEditor editor;
        // TimeStopSpeed runs from 0 to 1. Shown over 0 to 10 with unit "x", 0.5 shows as "5", and
        // "2" typed maps back to 0.2.
        editor.open (product.state(), { ControlEditorEntry ("Speed", product.parameter (Index::TimeStopSpeed), 2.5f, "x", 0.0f, 10.0f, 0, nullptr) });
        EXPECT_EQ (editor.row (0).getValueEntry().getText(), "5");
        EXPECT_EQ (editor.row (0).getUnitLabel().getText(), "x");
        editor.type ("2");
        editor.pressReturn();
        EXPECT_NEAR (product.value (Index::TimeStopSpeed), 0.2f, 1.0e-6f);

        // The override value is the default, taken as it is.
        editor.open (product.state(), { ControlEditorEntry ("Speed", product.parameter (Index::TimeStopSpeed), 0.75f, "x", 0.0f, 10.0f, 0, nullptr) });
        editor.click (editor.row (0).getDefaultButton());
        EXPECT_NEAR (product.value (Index::TimeStopSpeed), 0.75f, 1.0e-6f);
    }
    {
        // A mapping halves in both directions; an empty override text keeps the parameter's unit.
        const ControlEditorEntry::OverrideMapping halve = [] (float, float, float& value, int) { value *= 0.5f; };
        product.setValue (Index::TimeStopSpeed, 0.8f);
        OpenEditor editor;
        // With the halving mapping, the stored 0.8 shows as "0.4", and "0.6" typed is halved on
        // the way back to 0.3.
        editor.open (product.state(), { ControlEditorEntry ("Speed", product.parameter (Index::TimeStopSpeed), 0.0f, "", 0.0f, 1.0f, 7, halve) });
        EXPECT_EQ (editor.row (0).getValueEntry().getText(), "0.4");
        EXPECT_EQ (editor.row (0).getUnitLabel().getText(), "");
        editor.type ("0.6");
        editor.pressReturn();
        EXPECT_NEAR (product.value (Index::TimeStopSpeed), 0.3f, 1.0e-6f);
    }
    {
        // An empty override range gives no value.
        product.setValue (Index::TimeStopSpeed, 0.5f);
        OpenEditor editor;
        // The override range runs from 3 to 3, so it has no width. "4" then writes nothing, and
        // the value stays at 0.5.
        editor.open (product.state(), { ControlEditorEntry ("Speed", product.parameter (Index::TimeStopSpeed), 0.0f, "x", 3.0f, 3.0f, 0, nullptr) });
        editor.type ("4");
        editor.pressReturn();
        EXPECT_EQ (product.value (Index::TimeStopSpeed), 0.5f);
    }
    {
        // Numbers near a float's limit over a shown range narrower than 1, linear or mapped by a
        // function that overflows on them, clamp to the shown range's ends as smaller ones do.
        const ControlEditorEntry::OverrideMapping tenfold = [] (float, float, float& value, int) { value *= 10.0f; };
        // Each case gives a mapping (or none), the shown range's top, the typed text and the
        // expected parameter value. "3e38" times ten is beyond a float, yet it must still clamp to
        // the top or bottom, while "0.05" inside the range lands at 0.5.
        const struct { ControlEditorEntry::OverrideMapping mapping; float maximum; const char* typed; float expected; } cases[] = {
            { nullptr, 0.5f, "1e39", 1.0f }, { nullptr, 0.5f, "3e38", 1.0f }, { nullptr, 0.5f, "-3e38", 0.0f },
            { tenfold, 0.1f, "3e38", 1.0f }, { tenfold, 0.1f, "-3e38", 0.0f }, { tenfold, 0.1f, "0.05", 0.5f },
        };

        for (const auto& c : cases)
        {
            // The value is reset to 0.25 before each case, so 0 and 1 show a clamp rather than a
            // leftover value.
            product.setValue (Index::TimeStopSpeed, 0.25f);
            OpenEditor editor;
            editor.open (product.state(), { ControlEditorEntry ("Speed", product.parameter (Index::TimeStopSpeed), 0.0f, "x", 0.0f, c.maximum, 7, c.mapping) });
            editor.type (c.typed);
            editor.pressReturn();
            EXPECT_NEAR (product.value (Index::TimeStopSpeed), c.expected, 1.0e-6f) << c.typed << (c.mapping != nullptr ? ", mapped" : "");
        }
    }
}

TEST (ControlEditorOverlay, DrawsOneOrTwoRowsOnItsPanel)
{
    ControlTestProcessor product;
    product.setValue (Index::SlowDownDryWet, 62.5f);
    product.setValue (Index::TriggerDuration, 0.35f);
    RateProcessor rates;

    // The lambda paints the page background and a translucent green block, then the overlay on
    // top. The areas beside the panel can then be checked.
    auto drawEditor = [] (OpenEditor& editor)
    {
        auto image = makeCanvas (1000, 275);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (Palette::background));
        // Something to see beside the panel: the page below stays visible.
        g.setColour (juce::Colour (Palette::green).withAlpha ((juce::uint8) 0x40));
        g.fillRect (20, 20, 300, 235);
        // Passing true to paintEntireComponent draws the overlay without applying its own alpha
        // level.
        editor.overlay.paintEntireComponent (g, true);
        return image;
    };

    OpenEditor two;
    two.open (product.state(), { entryFor (product, Index::SlowDownDryWet, "SLOW DOWN DRY WET"),
                                 entryFor (product, Index::TriggerDuration, "TRIGGER DURATION") });
    ASSERT_EQ (two.overlay.getPairs().size(), 2u);
    const auto twoRows = drawEditor (two);

    // The point (500, 100) lies inside the two-row panel, which spans x 200 to 800 and y 96 to
    // 179.
    EXPECT_TRUE (coloursNear (twoRows.getPixelAt (500, 100), juce::Colour (ControlEditorOverlay::panelColour)));
    // The point (900, 20) is outside both the panel and the green block. It still shows the plain
    // background, so the overlay paints nothing beyond its panel.
    EXPECT_TRUE (coloursNear (twoRows.getPixelAt (900, 20), juce::Colour (Palette::background))) << "no backdrop";

    saveSnapshot (twoRows, "controleditor_two_rows");
    EXPECT_TRUE (matchesReference (twoRows, "controleditor_two_rows"));

    OpenEditor one;
    // The one-row image shows the rate's 4 Hz as a period of 250 ms.
    one.open (rates.state, { ControlEditorEntry ("LFO RATE", &rates.period) });
    const auto oneRow = drawEditor (one);
    saveSnapshot (oneRow, "controleditor_one_row");
    EXPECT_TRUE (matchesReference (oneRow, "controleditor_one_row"));
}
