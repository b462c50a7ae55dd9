// Draws every pad of the kit in its states at the product's design size into
// one sheet (tests/ui/snapshots/pad_controls.png) and compares it with its
// reference in tests/reference.

#include "PadTestSupport.h"

#include "ui/controls/FilterContainer.h"
#include "ui/controls/TimeStopXYControlContainer.h"
#include "ui/controls/XYControlView.h"
#include "ui/controls/XYMidiContainer.h"
#include "ui/framework/Palette.h"

using Index = TimeStretchParameterIndex;

namespace
{
constexpr int sheetPadWidth = 240, sheetPadHeight = 200;
} // namespace

TEST (PadSnapshots, EveryPadInItsStates)
{
    ScopedDesignUnits units (330.0f, true);
    ControlTestProcessor p;
    GridSheet sheet (sheetPadWidth, sheetPadHeight, 4, 4);
    auto* curve = p.parameter (Index::TriggerCurve);
    auto* duration = p.parameter (Index::TriggerDuration);
    auto* trigger = p.parameter (Index::TriggerOnOff);
    auto* hold = p.parameter (Index::TriggerHold);

    auto pressAt = [] (PadWindow& window, juce::Component& view, float fx, float fy)
    {
        const auto b = view.getBounds().toFloat();
        window.press ({ b.getX() + fx * b.getWidth(), b.getY() + fy * b.getHeight() });
    };

    // Row 1: the plain pad idle, pressed low and left, pressed high and right in another accent,
    // greyed and pressed.
    for (int state = 0; state < 4; ++state)
    {
        XYControlContainer<XYControlView> pad (curve, duration, "XY Pad");
        pad.attachToState (p.state());
        PadWindow window (pad, sheetPadWidth, sheetPadHeight);
        pad.setGreyedOut (state == 3);

        if (state > 0)
            pressAt (window, pad.getView(), state == 1 ? 0.3f : 0.8f, state == 1 ? 0.7f : 0.25f);

        if (state == 2)
            pad.setAccentColour (juce::Colour (Palette::orange));

        sheet.add (pad);
    }

    // Row 2: the MIDI pad springing back to the centre (hold off), holding away from it, greyed;
    // the filter pad as a low pass.
    for (int state = 0; state < 3; ++state)
    {
        p.setValue (hold->getIndex(), state == 0 ? 0.0f : 1.0f);
        XYMidiContainer pad (curve, duration, hold, "MIDI Pad");
        pad.attachToState (p.state());
        PadWindow window (pad, sheetPadWidth, sheetPadHeight);
        pad.setAccentColour (juce::Colour (state == 1 ? Palette::purple : Palette::defaultAccent));
        pad.setGreyedOut (state == 2);

        if (state > 0)
        {
            p.setValue (curve->getIndex(), 0.6f);
            p.setValue (duration->getIndex(), 1.6f);
        }

        pad.refresh();
        sheet.add (pad);
    }

    {
        FilterContainer pad (p.parameter (Index::SlowDownLowFrequency), curve, "Filter");
        pad.attachToState (p.state());
        PadWindow window (pad, sheetPadWidth, sheetPadHeight);
        p.setValue (Index::SlowDownLowFrequency, 800.0f);
        p.setValue (curve->getIndex(), 0.5f);
        pad.refresh();
        sheet.add (pad);
    }

    // Row 3: the filter pad as a band pass, as a high pass greyed; the time-stop pad idle at full
    // speed and pressed.
    for (int state = 0; state < 2; ++state)
    {
        FilterContainer pad (p.parameter (Index::SlowDownLowFrequency), curve, "Filter");
        pad.getView().filterType = state == 0 ? BiquadType::bandPass : BiquadType::highPass;
        pad.attachToState (p.state());
        PadWindow window (pad, sheetPadWidth, sheetPadHeight);
        pad.setGreyedOut (state == 1);
        p.setValue (Index::SlowDownLowFrequency, state == 0 ? 2000.0f : 300.0f);
        pad.refresh();
        sheet.add (pad);
    }

    for (int state = 0; state < 2; ++state)
    {
        TimeStopXYControlContainer pad (curve, duration, trigger, "Trigger");
        pad.attachToState (p.state());
        PadWindow window (pad, sheetPadWidth, sheetPadHeight);
        pad.getView().setSpeed (1.0f);

        if (state == 1)
            pressAt (window, pad.getView(), 0.8f, 0.3f);

        pad.refresh();
        sheet.add (pad);
    }

    // Row 4: the time-stop pad triggered by automation at a quarter speed, pressed with the other
    // curve at half speed, holding, and greyed.
    for (int state = 0; state < 4; ++state)
    {
        TimeStopXYControlContainer pad (curve, duration, trigger, "Trigger");
        pad.attachToState (p.state());
        PadWindow window (pad, sheetPadWidth, sheetPadHeight);
        const float speeds[] = { 0.25f, 0.5f, 0.0f, 0.75f };
        pad.getView().setSpeed (speeds[state]);
        p.setValue (Index::TriggerOnOff, 0.0f);

        if (state == 0)
        {
            p.setValue (curve->getIndex(), -0.8f);
            p.setValue (duration->getIndex(), 0.5f);
            p.setValue (Index::TriggerOnOff, 1.0f);
        }
        else if (state == 1)
        {
            pressAt (window, pad.getView(), 0.15f, 0.9f);
        }
        else if (state == 2)
        {
            pad.getView().setHolding (true);
        }
        else
        {
            pad.setGreyedOut (true);
        }

        pad.refresh();
        sheet.add (pad);
    }

    sheet.check ("pad_controls");
}
