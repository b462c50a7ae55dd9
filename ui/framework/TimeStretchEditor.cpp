/*
 * Builds the product's editor on the generic Editor and keeps some controls in step with eight
 * parameters. The constructor adjusts a few controls, wires the status updater to the kernel and
 * three controls, and caches each followed parameter's raw value pointer with its flag raised.
 * parameterIndexChanged, on any thread, only raises flags. timerCallback, on the message thread,
 * drains each flag with takeChange and applies the value read then, greying an effect's controls
 * or configuring the step grid. Listening starts last in the constructor and stops first in the
 * destructor.
 */
#include "ui/framework/TimeStretchEditor.h"

#include "engine/TimeStretchDSPKernel.h"
#include "engine/TimeStretchParameterIndex.h"
#include "engine/TimeStretchProcessor.h"
#include "ui/controls/CurveSequencerContainer.h"
#include "ui/controls/OnOffContainer.h"
#include "ui/controls/PeakMeterContainer.h"
#include "ui/controls/RadioContainer.h"
#include "ui/controls/TimeStopXYControlContainer.h"
#include "ui/framework/ContainerBuilder.h"
#include "ui/framework/TimeStretchDesign.h"
#include "ui/framework/TimeStretchStatusUpdater.h"

#include <cmath>

using Index = TimeStretchParameterIndex;

namespace
{
/** Steps per beat for the resolutions "1 bar" to "1/32". */
constexpr float stepsPerBeatTable[] = { 0.25f, 0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f };

/** A value as an on/off switch reads it: anything but 0 (NaN included) is on. */
bool isOn (float value) noexcept { return ! (value == 0.0f); }

/** Halves away from zero; values that are not finite count as 0. */
int roundedValue (float value) noexcept
{
    // Clamping to ±1e6 keeps the int cast in range; 2.5 gives 3, -2.5 gives -3, and infinity or
    // NaN gives 0.
    return std::isfinite (value) ? (int) std::round (juce::jlimit (-1.0e6f, 1.0e6f, value)) : 0;
}
} // namespace

//==============================================================================
TimeStretchEditor::TimeStretchEditor (TimeStretchProcessor& p)
    : Editor (p, std::make_unique<TimeStretchDesign>(), std::make_unique<ContainerBuilder>()),
      statusUpdater (std::make_unique<TimeStretchStatusUpdater>())
{
    adjustControls();

    // Each dynamic_cast yields null for a missing or mismatched control, and update then returns
    // early, as it needs all four targets.
    statusUpdater->setTargets (dynamic_cast<const TimeStretchDSPKernel*> (&p.getKernel()),
                               dynamic_cast<PeakMeterContainer*> (getControl (Index::SlowDownProgressBar)),
                               dynamic_cast<TimeStopXYControlContainer*> (getControl (Index::TriggerCurve)),
                               dynamic_cast<CurveSequencerContainer*> (getControl (Index::Step01Value)));

    // The order must match the Followed enum, since values and changed are indexed by it: position
    // 4 is SequencerStepsPerBeat, the slot of sequencerStepsPerBeat.
    const std::array<int, numFollowed> indices { Index::SlowDownOnOff,         Index::TimeStopOnOff,
                                                 Index::SequencerOnOff,        Index::SequencerLength,
                                                 Index::SequencerStepsPerBeat, Index::SequencerAmount,
                                                 Index::SequencerRandomness,   Index::SequencerSnap };
    auto& state = p.getParameterState();

    for (size_t i = 0; i < indices.size(); ++i)
    {
        // getRawParameterValue returns null for an unknown identifier; takeChange then reads 0.
        values[i] = state.getRawParameterValue (juce::String (p.getParameterList()->getEntry (indices[i])->getIdentifier()));
        changed[i] = true;
    }

    // Last: from here on parameter changes reach this editor. The values are read after the
    // registration, by the first tick (every flag is still raised).
    startListening();
}

TimeStretchEditor::~TimeStretchEditor()
{
    // First: no parameter change may reach this editor while it goes.
    stopListening();
    // The timer stops before the updater goes, so no tick can call update on a freed object.
    stopTimer();
    statusUpdater.reset();
}

float TimeStretchEditor::stepsPerBeatForChoice (float choice) noexcept
{
    // Rounds, then clamps into the table: 4.4 gives index 4 and 3 steps per beat, NaN gives index
    // 0 and 0.25, and 12 clamps to 7 and 8.
    const auto index = juce::jlimit (0, (int) std::size (stepsPerBeatTable) - 1, roundedValue (choice));
    return stepsPerBeatTable[index];
}

void TimeStretchEditor::adjustControls()
{
    // Every tweak goes through dynamic_cast, so a missing control or one of another type is
    // skipped; resized or repaint then applies the changed look.
    if (auto* meter = dynamic_cast<PeakMeterContainer*> (getControl (Index::SlowDownProgressBar)))
    {
        meter->hideCaption();
        meter->getView().setHorizontal (true);
        meter->getView().setDecibelScale (false);
        meter->resized();
    }

    if (auto* mode = dynamic_cast<RadioContainer*> (getControl (Index::TriggerRampMode)))
    {
        mode->getButtonLookAndFeel().iconMode = true;
        mode->repaint();
    }

    for (const auto index : { Index::SlowDownLoopSize, Index::SlowDownFactor })
        if (auto* radio = dynamic_cast<RadioContainer*> (getControl (index)))
        {
            radio->setOneRow (true);
            radio->resized();
        }

    if (auto* snap = dynamic_cast<OnOffContainer*> (getControl (Index::SequencerSnap)))
    {
        snap->getButtonLookAndFeel().square = true;
        snap->repaint();
    }
}

//==============================================================================
void TimeStretchEditor::parameterIndexChanged (int parameterIndex, float)
{
    // Only an atomic store runs here, since this can be the audio thread; the new value is ignored
    // and read later by takeChange.
    auto raise = [this] (Followed followed) { changed[(size_t) followed].store (true); };

    switch (parameterIndex)
    {
        case Index::SlowDownOnOff:         raise (slowDownOnOff); break;
        case Index::TimeStopOnOff:         raise (timeStopOnOff); break;
        case Index::SequencerOnOff:        raise (sequencerOnOff); break;
        case Index::SequencerLength:       raise (sequencerLength); break;
        case Index::SequencerStepsPerBeat: raise (sequencerStepsPerBeat); break;
        case Index::SequencerAmount:       raise (sequencerAmount); break;
        case Index::SequencerRandomness:   raise (sequencerRandomness); break;
        case Index::SequencerSnap:         raise (sequencerSnap); break;
        default:                           break;
    }
}

bool TimeStretchEditor::takeChange (Followed followed, float& value)
{
    // exchange lowers the flag and reports whether it was raised in one step, so a change raised
    // between a test and a clear cannot be lost.
    if (! changed[(size_t) followed].exchange (false))
        return false;

    const auto* source = values[(size_t) followed];
    value = source != nullptr ? source->load() : 0.0f;
    return true;
}

void TimeStretchEditor::greyOut (std::initializer_list<int> indices, bool greyed)
{
    for (const auto index : indices)
        if (auto* control = getControl (index))
            control->setGreyedOut (greyed);
}

void TimeStretchEditor::timerCallback()
{
    // Base tick and engine status come first. Then each effect's switch drives its own controls: a
    // value of 0 greys them, and anything else, NaN included, shows them.
    Editor::timerCallback();
    statusUpdater->update();

    auto value = 0.0f;

    // The filter band (key 5) is the design rule's alone.
    if (takeChange (slowDownOnOff, value))
        greyOut ({ Index::SlowDownLoopSize, Index::SlowDownFactor, Index::SlowDownFilterOnOff, Index::SlowDownProgressBar,
                   Index::SlowDownQuantize, Index::SlowDownFadeSize, Index::SlowDownDryWet },
                 ! isOn (value));

    if (takeChange (timeStopOnOff, value))
        greyOut ({ Index::TriggerHold, Index::TriggerRampMode, Index::TriggerCurve, Index::TimeStopSpeed,
                   Index::TimeStopDryWet },
                 ! isOn (value));

    if (takeChange (sequencerOnOff, value))
        greyOut ({ Index::SequencerLength, Index::SequencerStepsPerBeat, Index::SequencerSnap, Index::Step01Value,
                   Index::SequencerAmount, Index::SequencerRandomness, Index::SequencerFadeSize, Index::SequencerDryWet },
                 ! isOn (value));

    // Returning early when the grid is missing leaves the five sequencer flags raised and unread.
    auto* sequencer = dynamic_cast<CurveSequencerContainer*> (getControl (Index::Step01Value));

    if (sequencer == nullptr)
        return;

    if (takeChange (sequencerSnap, value))
        sequencer->getGrid().setSnap (isOn (value));

    // The length is rounded to whole steps, e.g. 7.5 becomes 8.
    if (takeChange (sequencerLength, value))
        sequencer->setVisibleLength (roundedValue (value));

    if (takeChange (sequencerStepsPerBeat, value))
    {
        sequencer->setStepsPerBeat (stepsPerBeatForChoice (value));
        sequencer->updateStepColours();
        sequencer->repaint();
    }

    // Amount and randomness are divided by 100: 50 becomes 0.5.
    if (takeChange (sequencerAmount, value))
        sequencer->getGrid().setAmount (value / 100.0f);

    if (takeChange (sequencerRandomness, value))
        sequencer->setRandomness (value / 100.0f);
}

//==============================================================================
// The processor meets its editor here, so that the engine includes no interface header.
juce::AudioProcessorEditor* TimeStretchProcessor::createEditor()
{
    // The host owns the returned editor and deletes it.
    return new TimeStretchEditor (*this);
}
