#include "ui/framework/ParameterWrite.h"

#include "engine/ParameterEdit.h"
#include "engine/PluginProcessor.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <cmath>

namespace
{
/** User writes under way (a write's listeners may write in turn; message thread only), and the
    thread making them, which any thread may compare with its own without a lock. */
int userWritesInProgress = 0;
std::atomic<std::thread::id> userWriter {};

float plainValue (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getValue());
}
} // namespace

ParameterWrite::ParameterWrite() = default;

ParameterWrite::~ParameterWrite()
{
    end();
}

void ParameterWrite::begin (juce::AudioProcessorValueTreeState& newState, Step newStep)
{
    end();
    state = &newState;
    step = newStep;
}

bool ParameterWrite::isUserWriteInProgress() noexcept
{
    return userWriter.load (std::memory_order_acquire) == std::this_thread::get_id();
}

void ParameterWrite::joinLastStep() noexcept
{
    if (state != nullptr)
        step = Step::joinsLast;
}

void ParameterWrite::assign (juce::AudioProcessorValueTreeState& newState, juce::RangedAudioParameter& parameter, float value)
{
    // A value that is not a number never reaches the host, the engine or the saved state.
    if (! std::isfinite (value))
        return;

    if (value == plainValue (parameter))
        return;

    if (state != &newState)
    {
        assignAsGesture (newState, parameter, value);
        return;
    }

    auto entry = std::find_if (written.begin(), written.end(), [&parameter] (const Written& w) { return w.parameter == &parameter; });

    if (entry == written.end())
    {
        parameter.beginChangeGesture();
        entry = written.insert (written.end(), { &parameter, plainValue (parameter), 0.0f });
    }

    const auto& range = parameter.getNormalisableRange();
    const auto normalised = range.convertTo0to1 (range.snapToLegalValue (value));
    if (userWritesInProgress++ == 0)
        userWriter.store (std::this_thread::get_id(), std::memory_order_release);

    parameter.setValueNotifyingHost (normalised);

    if (--userWritesInProgress == 0)
        userWriter.store (std::thread::id {}, std::memory_order_release);
    entry->after = range.convertFrom0to1 (normalised);
}

void ParameterWrite::end()
{
    if (state == nullptr)
        return;

    auto* processor = dynamic_cast<PluginProcessor*> (&state->processor);
    auto* otherHistory = processor == nullptr ? state->undoManager : nullptr;
    state = nullptr;

    // A new step only for what the history takes: a gesture that wrote only the momentary trigger
    // or came back to where it began leaves the last step open for what joins it.
    const auto entersHistory = std::any_of (written.begin(), written.end(), [processor, otherHistory] (const Written& w)
    {
        return processor != nullptr ? processor->entersUserHistory (*w.parameter, w.before, w.after)
                                    : otherHistory != nullptr && w.before != w.after;
    });

    const auto recorded = step != Step::hostOnly;
    lastRecorded = recorded && entersHistory;

    if (step == Step::own && entersHistory)
    {
        if (processor != nullptr)
            processor->beginUserEdit();
        else if (otherHistory != nullptr)
            otherHistory->beginNewTransaction();
    }

    for (const auto& w : written)
    {
        w.parameter->endChangeGesture();

        if (! recorded)
            continue;

        if (processor != nullptr)
            processor->recordUserEdit (*w.parameter, w.before, w.after);
        else if (otherHistory != nullptr && w.before != w.after)
            otherHistory->perform (new ParameterEdit (*w.parameter, w.before, w.after));
    }

    written.clear();
}

void ParameterWrite::assignAsGesture (juce::AudioProcessorValueTreeState& state, juce::RangedAudioParameter& parameter,
                                      float value)
{
    ParameterWrite write;
    write.begin (state);
    write.assign (state, parameter, value);
    write.end();
}
