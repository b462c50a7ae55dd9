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
    return std::isfinite (value) ? (int) std::round (juce::jlimit (-1.0e6f, 1.0e6f, value)) : 0;
}
} // namespace

//==============================================================================
TimeStretchEditor::TimeStretchEditor (TimeStretchProcessor& p)
    : Editor (p, std::make_unique<TimeStretchDesign>(), std::make_unique<ContainerBuilder>()),
      statusUpdater (std::make_unique<TimeStretchStatusUpdater>())
{
    adjustControls();

    statusUpdater->setTargets (dynamic_cast<const TimeStretchDSPKernel*> (&p.getKernel()),
                               dynamic_cast<PeakMeterContainer*> (getControl (Index::SlowDownProgressBar)),
                               dynamic_cast<TimeStopXYControlContainer*> (getControl (Index::TriggerCurve)),
                               dynamic_cast<CurveSequencerContainer*> (getControl (Index::Step01Value)));

    readInitialValues();

    // Last: from here on parameter changes reach this editor; every dirty flag is still set, so
    // the first tick applies everything.
    startListening();
}

TimeStretchEditor::~TimeStretchEditor()
{
    // First: no parameter change may reach this editor while it goes.
    stopListening();
    stopTimer();
    statusUpdater.reset();
}

float TimeStretchEditor::stepsPerBeatForChoice (float choice) noexcept
{
    const auto index = juce::jlimit (0, (int) std::size (stepsPerBeatTable) - 1, roundedValue (choice));
    return stepsPerBeatTable[index];
}

void TimeStretchEditor::adjustControls()
{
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

void TimeStretchEditor::readInitialValues()
{
    auto& state = processor.getParameterState();
    auto read = [&state, this] (int index)
    {
        const juce::String identifier (processor.getParameterList()->getEntry (index)->getIdentifier());
        auto* value = state.getRawParameterValue (identifier);
        return value != nullptr ? value->load() : 0.0f;
    };

    slowDownOn = isOn (read (Index::SlowDownOnOff));
    timeStopOn = isOn (read (Index::TimeStopOnOff));
    sequencerOn = isOn (read (Index::SequencerOnOff));
    filterOn = isOn (read (Index::SlowDownFilterOnOff));
    sequencerLength = roundedValue (read (Index::SequencerLength));
    stepsPerBeat = stepsPerBeatForChoice (read (Index::SequencerStepsPerBeat));
    amount = read (Index::SequencerAmount) / 100.0f;
    randomness = read (Index::SequencerRandomness) / 100.0f;
    snapOn = isOn (read (Index::SequencerSnap));
}

//==============================================================================
void TimeStretchEditor::parameterIndexChanged (int parameterIndex, float newValue)
{
    switch (parameterIndex)
    {
        case Index::SlowDownOnOff:
            slowDownOn = isOn (newValue);
            slowDownDirty = true;
            break;
        case Index::TimeStopOnOff:
            timeStopOn = isOn (newValue);
            timeStopDirty = true;
            break;
        case Index::SequencerOnOff:
            sequencerOn = isOn (newValue);
            sequencerDirty = true;
            break;
        case Index::SlowDownFilterOnOff:
            filterOn = isOn (newValue);
            filterDirty = true;
            break;
        case Index::SequencerLength:
            sequencerLength = roundedValue (newValue);
            lengthDirty = true;
            break;
        case Index::SequencerStepsPerBeat:
            stepsPerBeat = stepsPerBeatForChoice (newValue);
            stepsPerBeatDirty = true;
            break;
        case Index::SequencerAmount:
            amount = newValue / 100.0f;
            amountDirty = true;
            break;
        case Index::SequencerRandomness:
            randomness = newValue / 100.0f;
            randomnessDirty = true;
            break;
        case Index::SequencerSnap:
            snapOn = isOn (newValue);
            snapDirty = true;
            break;
        default:
            break;
    }
}

void TimeStretchEditor::greyOut (std::initializer_list<int> indices, bool greyed)
{
    for (const auto index : indices)
        if (auto* control = getControl (index))
            control->setGreyedOut (greyed);
}

void TimeStretchEditor::timerCallback()
{
    Editor::timerCallback();
    statusUpdater->update();

    const bool filterBandGreyed = ! (slowDownOn && filterOn);

    if (slowDownDirty.exchange (false))
    {
        greyOut ({ Index::SlowDownLoopSize, Index::SlowDownFactor, Index::SlowDownFilterOnOff, Index::SlowDownProgressBar,
                   Index::SlowDownQuantize, Index::SlowDownFadeSize, Index::SlowDownDryWet },
                 ! slowDownOn);
        greyOut ({ Index::SlowDownLowFrequency }, filterBandGreyed);
    }

    if (filterDirty.exchange (false))
        greyOut ({ Index::SlowDownLowFrequency }, filterBandGreyed);

    if (timeStopDirty.exchange (false))
        greyOut ({ Index::TriggerHold, Index::TriggerRampMode, Index::TriggerCurve, Index::TimeStopSpeed,
                   Index::TimeStopDryWet },
                 ! timeStopOn);

    if (sequencerDirty.exchange (false))
        greyOut ({ Index::SequencerLength, Index::SequencerStepsPerBeat, Index::SequencerSnap, Index::Step01Value,
                   Index::SequencerAmount, Index::SequencerRandomness, Index::SequencerFadeSize, Index::SequencerDryWet },
                 ! sequencerOn);

    auto* sequencer = dynamic_cast<CurveSequencerContainer*> (getControl (Index::Step01Value));

    if (sequencer == nullptr)
        return;

    if (snapDirty.exchange (false))
        sequencer->getGrid().setSnap (snapOn);

    if (lengthDirty.exchange (false))
        sequencer->setVisibleLength (sequencerLength);

    if (stepsPerBeatDirty.exchange (false))
    {
        sequencer->setStepsPerBeat (stepsPerBeat);
        sequencer->updateStepColours();
        sequencer->repaint();
    }

    if (amountDirty.exchange (false))
        sequencer->getGrid().setAmount (amount);

    if (randomnessDirty.exchange (false))
        sequencer->setRandomness (randomness);
}

//==============================================================================
// The processor meets its editor here, so that the engine includes no interface header.
juce::AudioProcessorEditor* TimeStretchProcessor::createEditor()
{
    return new TimeStretchEditor (*this);
}
