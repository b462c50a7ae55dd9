// The mutable control on the kit gallery's parameters: its children, the rows and modes
// its owner supplies, value texts and greying per mode, the row under the pointer, the
// override entries it sends to the control-value editor, and what it does without them.

#include "Kit1TestSupport.h"
#include "SliderSwitchTestSupport.h"

#include "ui/controls/MutableContainer.h"
#include "ui/framework/ControlEditorOverlay.h"
#include "ui/framework/ControlEditorParameter.h"

namespace
{
/** Squares the 0..1 value into the range; the flag is ignored (the control and the editor pass 1). */
void squareMapping (float minimum, float maximum, float& value, int)
{
    // In Pitch mode a normalised 0.8 becomes 24 × 0.64 = 15.36, shown as 15.4 st, and 0.5 becomes
    // 6.0 st.
    value = minimum + (maximum - minimum) * value * value;
}

/** "Volume": gain in dB, a drive that greys the tone out at 0, tone in Hz.
    "Pitch": semitones through a mapping function, then two rows without greying.
    "Short": one row only. */
const MutableModeTable& testModes()
{
    // Each row description holds an override value that also serves as the default, a minimum, a
    // maximum, a unit text, override data, an optional mapping, and the row to grey out when the
    // value is 0 (-1 for none). In Volume, a gain of 0.8 shows -60 + 60 × 0.8 = -12 dB.
    static const MutableModeTable modes {
        { "Volume",
          { { "Gain", { 0.8f, -60.0f, 0.0f, " dB", 7, nullptr, -1 } },
            { "Drive", { 0.0f, 0.0f, 100.0f, " %", 0, nullptr, 2 } },
            { "Tone", { 0.5f, 200.0f, 8000.0f, " Hz", 0, nullptr, -1 } } } },
        { "Pitch",
          { { "Shift", { 0.5f, 0.0f, 24.0f, " st", 0, squareMapping, -1 } },
            { "Fine", { 0.5f, -50.0f, 50.0f, " ct", 0, nullptr, 5 } },
            { "Mix", { 1.0f, 0.0f, 100.0f, " %", 0, nullptr, -1 } } } },
        { "Short", { { "Only", { 0.0f, 0.0f, 10.0f, "", 0, nullptr, 1 } } } },
    };
    return modes;
}

// After the described gain these become entries 1 and 2, read by rows 1 and 2.
const std::vector<std::string> extras { "Kit1MutableDrive", "Kit1MutableTone" };

/** The gallery's mutable control with the test modes and three rows: slider 1, knob 2, knob 3. */
struct MutableFixture
{
    MutableFixture()
    {
        control = f.build<MutableContainer> ("Kit1MutableGain", "Mutable", ContainerType::mutableControl, extras);
        shown = std::make_unique<ShownControl> (*control, 200, 300);
        // The mode table comes before the rows. refresh then fills each row's text from the
        // current mode. With three rows of weight 1 in 300 pixels, y 10 lands on row 0 (Gain) and
        // y 150 on row 1 (Drive).
        control->setModeTable (&testModes());
        control->setRows ({ { &control->getSlider (0), 1 }, { &control->getKnob (1), 1 }, { &control->getKnob (2), 1 } });
        control->setDelegate (&requests);
        control->refresh();
    }

    juce::String text (int row) const
    {
        // The row's child must be a SliderContainer; a failed dynamic_cast to a reference throws
        // std::bad_cast.
        return dynamic_cast<SliderContainer&> (*control->getRows()[(size_t) row].child).getSliderLookAndFeel().shownTextOverride;
    }

    bool greyed (int row) const { return control->getRows()[(size_t) row].child->isGreyedOut(); }

    Kit1Fixture f;
    ScopedDesignUnits units { 330.0f, true };
    std::unique_ptr<MutableContainer> control;
    std::unique_ptr<ShownControl> shown;
    RecordingEditDelegate requests;
};
} // namespace

//==============================================================================
TEST (MutableControl, OwnsSevenHiddenChildrenAndShowsOnlyTheRowsItIsGiven)
{
    Kit1Fixture f;
    auto control = f.build<MutableContainer> ("Kit1MutableGain", "Mutable", ContainerType::mutableControl, extras);
    ASSERT_NE (control, nullptr);
    // One described entry plus two extras. All seven children stay hidden until rows are given.
    EXPECT_EQ (control->getNumEntries(), 3);
    EXPECT_FALSE (control->isCaptionShown());
    EXPECT_TRUE (control->needsRefresh());

    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE (control->getChild (i).isVisible()) << i;

    // Sliders are named from 1, so slider 2 is "3".
    EXPECT_EQ (control->getSlider (2).getName(), "3");
    EXPECT_EQ (control->getKnob (0).getParameter(), f.entry ("Kit1MutableGain"));
    EXPECT_EQ (control->getScaleRadio().getParameter(), f.entry ("Kit1MutableDrive"));
    EXPECT_EQ (control->getScaleRadio().getNumButtons(), 3);

    control->setRows ({ { &control->getKnob (0), 1 }, { &control->getScaleRadio(), 1 }, { nullptr, 1 } });
    // The null row is dropped, and only the children named in rows become visible.
    EXPECT_EQ (control->getRows().size(), 2u); // a child of no one's is left out
    EXPECT_TRUE (control->getKnob (0).isVisible());
    EXPECT_TRUE (control->getScaleRadio().isVisible());
    EXPECT_FALSE (control->getSlider (0).isVisible());
    EXPECT_FALSE (control->getSwitch().isVisible());

    // The scale choice writes its choice normalised: "Minor" is 1.
    control->getScaleRadio().refresh();
    // The third of three choices lands on 1.0. The value is read only after posted messages are
    // delivered.
    control->getScaleRadio().getButton (2).triggerClick();
    deliverPostedMessages();
    EXPECT_FLOAT_EQ (f.value ("Kit1MutableDrive"), 1.0f);
}

TEST (MutableControl, StacksTheRowsByWeightAndFindsTheRowUnderThePointer)
{
    MutableFixture m;
    m.control->setRows ({ { &m.control->getSlider (0), 1 }, { &m.control->getKnob (1), 2 }, { &m.control->getKnob (2), 1 } });
    m.control->setBounds (0, 0, 200, 400);

    // Weights 1, 2 and 1 share 400 pixels as 100, 200 and 100.
    EXPECT_EQ (m.control->getSlider (0).getBounds(), juce::Rectangle<int> (0, 0, 200, 100));
    EXPECT_EQ (m.control->getKnob (1).getBounds(), juce::Rectangle<int> (0, 100, 200, 200));
    EXPECT_EQ (m.control->getKnob (2).getBounds(), juce::Rectangle<int> (0, 300, 200, 100));

    struct Case { float y; int row; };

    // A boundary belongs to the row below it. Any y at or past 400 gives 3, one past the last row.
    for (const auto c : { Case { 0.0f, 0 }, Case { 99.9f, 0 }, Case { 100.0f, 1 }, Case { 299.0f, 1 }, Case { 300.0f, 2 },
                          Case { 399.0f, 2 }, Case { 400.0f, 3 }, Case { 1000.0f, 3 } })
        EXPECT_EQ (m.control->rowAt (c.y), c.row) << "y " << c.y;
}

TEST (MutableControl, ShowsEachRowsValueThroughTheCurrentModesMapping)
{
    MutableFixture m;
    m.f.setValue ("Kit1MutableDrive", 0.25f);
    m.control->refresh();

    // The gain shows -12.0 dB. The drive at 0.25 shows 25 %, and the tone at 0.5 shows 200 + 7800
    // × 0.5 = 4100 Hz.
    EXPECT_EQ (m.text (0), "-12.0 dB");
    EXPECT_EQ (m.text (1), "25.0 %");
    EXPECT_EQ (m.text (2), "4100.0 Hz");

    m.control->setModeName ("Pitch");
    m.control->refresh();
    EXPECT_EQ (m.control->getModeName(), "Pitch");
    EXPECT_EQ (m.text (0), "15.4 st"); // 24 × 0.8²
    // Rows keep their entries when the mode changes: the drive at 0.25 maps to -50 + 100 × 0.25 =
    // -25 ct, and the tone to 50 %.
    EXPECT_EQ (m.text (1), "-25.0 ct");
    EXPECT_EQ (m.text (2), "50.0 %");

    // Automation shows on the next refresh.
    m.f.setValue ("Kit1MutableGain", 0.5f);
    m.control->refresh();
    EXPECT_EQ (m.text (0), "6.0 st");
}

TEST (MutableControl, ARowWhoseValueIsZeroGreysOutTheRowItNames)
{
    MutableFixture m;

    struct Case { const char* mode; float drive; bool toneGreyed; };

    for (const auto c : { Case { "Volume", 0.0f, true }, Case { "Volume", 0.5f, false }, Case { "Volume", 0.0f, true },
                          Case { "Pitch", 0.0f, false }, Case { "Volume", 0.0f, true } })
    {
        m.control->setModeName (c.mode);
        m.f.setValue ("Kit1MutableDrive", c.drive);
        m.control->refresh();
        EXPECT_EQ (m.greyed (2), c.toneGreyed) << c.mode << " drive " << c.drive;
        EXPECT_FALSE (m.greyed (0));
        EXPECT_FALSE (m.greyed (1));
    }
}

TEST (MutableControl, WithoutModeTableRowsOrRowDescriptionsShowsNothingAndIgnoresClicks)
{
    MutableFixture m;
    const auto rightClickAt = [&m] (float y)
    {
        m.shown->window.click ({ 100.0f, y }, juce::ModifierKeys::rightButtonModifier);
    };

    // A mode the table lacks.
    m.control->setModeName ("Unknown");
    // The unknown mode leaves no text, and the right-click at row 0 sends no request.
    m.control->refresh();
    EXPECT_TRUE (m.text (0).isEmpty());
    rightClickAt (50.0f);
    EXPECT_TRUE (m.requests.requests.empty());

    // A mode with fewer descriptions than rows: only its row shows its text and greys its target.
    m.control->setModeName ("Short");
    m.f.setValue ("Kit1MutableGain", 0.0f);
    // In Short, row 0 maps 0 into 0..10 with no unit ("0.0"), and its target greys row 1. Row 1
    // has no description, so its right-click asks nothing.
    m.control->refresh();
    EXPECT_EQ (m.text (0), "0.0");
    EXPECT_TRUE (m.text (1).isEmpty());
    EXPECT_TRUE (m.greyed (1));
    rightClickAt (150.0f);
    EXPECT_TRUE (m.requests.requests.empty());

    // No table at all.
    m.control->setModeTable (nullptr);
    // With no table, the text and the greying both clear.
    m.control->refresh();
    EXPECT_TRUE (m.text (0).isEmpty());
    EXPECT_FALSE (m.greyed (1));
    rightClickAt (50.0f);
    EXPECT_TRUE (m.requests.requests.empty());

    // No rows: every child hidden, changes dropped.
    m.control->setModeTable (&testModes());
    m.control->setRows ({});
    m.f.setValue ("Kit1MutableGain", 1.0f);
    // With no rows, the refresh and the click reach no child.
    m.control->refresh();

    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE (m.control->getChild (i).isVisible());

    rightClickAt (50.0f);
    EXPECT_TRUE (m.requests.requests.empty());
}

TEST (MutableControl, WithOnlyItsDescribedParameterLeavesTheOtherChildrenUnbound)
{
    Kit1Fixture f;
    auto control = f.build<MutableContainer> ("Kit1MutableGain", "Mutable", ContainerType::mutableControl);
    ASSERT_NE (control, nullptr);
    EXPECT_EQ (control->getNumEntries(), 1);
    EXPECT_EQ (control->getSlider (1).getParameter(), nullptr);
    EXPECT_EQ (control->getScaleRadio().getParameter(), nullptr);

    control->setModeTable (&testModes());
    control->setRows ({ { &control->getSlider (0), 1 }, { &control->getSlider (1), 1 }, { &control->getSlider (2), 1 } });
    control->refresh();
    EXPECT_EQ (control->getSlider (0).getSliderLookAndFeel().shownTextOverride, "-12.0 dB");
    // Slider 0 reads the gain. Slider 1 has no parameter and shows no text even though the mode
    // describes it.
    EXPECT_TRUE (control->getSlider (1).getSliderLookAndFeel().shownTextOverride.isEmpty());
}

//==============================================================================
TEST (MutableControl, ARightClickOnARowAsksToEditItsEntryThroughTheRowsMapping)
{
    MutableFixture m;
    m.shown->window.click ({ 100.0f, 150.0f }, juce::ModifierKeys::rightButtonModifier);

    ASSERT_EQ (m.requests.requests.size(), 1u);
    ASSERT_EQ (m.requests.requests[0].size(), 1u);
    const auto& entry = m.requests.requests[0][0];
    EXPECT_EQ (entry.name, "Drive");
    // The entry carries the Volume mode's Drive description: unit, range 0..100, and override
    // value 0.
    EXPECT_EQ (entry.parameter, m.f.parameter ("Kit1MutableDrive"));
    EXPECT_TRUE (entry.displayOverride);
    EXPECT_EQ (entry.overrideText, " %");
    EXPECT_EQ (entry.overrideMinimum, 0.0f);
    EXPECT_EQ (entry.overrideMaximum, 100.0f);
    EXPECT_EQ (entry.overrideValue, 0.0f);

    m.shown->window.click ({ 100.0f, 10.0f }, juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ (m.requests.requests.size(), 2u);
    EXPECT_EQ (m.requests.requests[1][0].name, "Gain");
    // The override data comes from the Gain description's fifth field.
    EXPECT_EQ (m.requests.requests[1][0].overrideData, 7);

    // A left click asks for nothing.
    m.shown->window.click ({ 100.0f, 10.0f });
    EXPECT_EQ (m.requests.requests.size(), 2u);
}

TEST (MutableControl, TheControlValueEditorShowsAndSetsTheValueInTheRowsUnits)
{
    MutableFixture m;
    m.shown->window.click ({ 100.0f, 10.0f }, juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ (m.requests.requests.size(), 1u);

    // Pairs each requested entry with the state. The editor row then shows -12 in the row's unit.
    auto pairs = ControlEditorOverlay::pairEntries (m.requests.requests[0], m.f.state());
    ASSERT_EQ (pairs.size(), 1u);

    ControlEditorParameter row;
    row.setBounds (0, 0, 300, 90);
    row.setParameter (pairs[0]);
    EXPECT_EQ (row.getValueEntry().getText(), "-12");
    EXPECT_EQ (row.getUnitLabel().getText(), " dB");

    row.getValueEntry().setText ("-30");
    row.commitText();
    // -30 dB in -60..0 is (-30 + 60) / 60 = 0.5 normalised.
    EXPECT_FLOAT_EQ (m.f.value ("Kit1MutableGain"), 0.5f);

    // The default is the mapping's override value, as the parameter's own value.
    row.setToDefault();
    EXPECT_FLOAT_EQ (m.f.value ("Kit1MutableGain"), 0.8f);
}
