/*
 * Implements the kernel's default hooks and its parameter handling: wiring the parameter table
 * into display storage and link targets, turning incoming values into clamped ramp targets,
 * reading them back in the parameter's own units, and the dice draw. setParameterList must come
 * first, since setParameter, getParameterValue, addGrainExchange and randomizeParameterValues do
 * nothing or return defaults while the table is null. randomizeParameterValues raises the loading
 * flag, and the next process() clears it and calls stateLoaded() on the audio thread.
 */
#include "engine/DSPKernel.h"

#include "engine/GrainExchange.h"

#include "engine/NoteFrequency.h"
#include "engine/RoundedIndex.h"
#include "engine/SharedRandom.h"

#include <algorithm>
#include <cmath>

DSPKernel::DSPKernel() = default;
DSPKernel::~DSPKernel() = default;

// The default keeps the drawn value unchanged.
float DSPKernel::constrainRandomValue (std::map<int, float>, int, float value)
{
    return value;
}

std::string DSPKernel::mapParameterId (const std::string& identifier)
{
    return identifier;
}

void DSPKernel::prepare() {}
void DSPKernel::reset() {}

void DSPKernel::process (int, int, int)
{
    // The exchange reads and clears the flag in one atomic step, so several setLoading() calls
    // before one process() give a single stateLoaded().
    if (loading.exchange (false, std::memory_order_acq_rel))
        stateLoaded();
}

void DSPKernel::handleMidiEvent (const uint8_t*, int, double, int) {}

int DSPKernel::getLatencySamples() const
{
    return 0;
}

void DSPKernel::setNyquist (float newNyquist) noexcept
{
    nyquist = newNyquist;
    // A zero Nyquist gives a reciprocal of 0 instead of infinity.
    nyquistReciprocal = newNyquist != 0.0f ? 1.0f / newNyquist : 0.0f;
}

void DSPKernel::setRampLength (uint64_t samples) noexcept
{
    // Stored even without a table, so a list attached later takes it up in setParameterList.
    rampLength.store (samples, std::memory_order_relaxed);

    if (parameterList != nullptr)
        parameterList->setRampLength (samples);
}

void DSPKernel::setParameterList (std::unique_ptr<ParameterList> list)
{
    // Only the first non-null list is taken; later calls and null change nothing, so the display
    // storage is sized once.
    if (listSet || list == nullptr)
        return;

    listSet = true;
    parameterList = std::move (list);
    parameterList->setRampLength (getRampLength());

    const auto size = parameterList->getTableSize();
    // Every table index gets a buffer slot, a display-values slot (null unless its entry has
    // display values) and a flag starting at 0.
    parameterBuffers.resize (size);
    displayValues.resize ((size_t) size);
    displayFlags = std::make_unique<std::atomic<uint8_t>[]> ((size_t) size);

    for (int i = 0; i < size; ++i)
    {
        displayFlags[(size_t) i].store (0);

        if (auto* entry = parameterList->getEntry (i); entry != nullptr && entry->getDisplayValueCount() > 0)
        {
            const auto count = (size_t) entry->getDisplayValueCount();
            displayValues[(size_t) i] = std::make_unique<std::atomic<float>[]> (count);

            for (size_t k = 0; k < count; ++k)
                displayValues[(size_t) i][k].store (0.0f);
        }
    }

    // Links are resolved once, after the whole table exists, so a link may name any parameter
    // regardless of order.
    for (auto* parameter : parameterList->getOrderedParameters())
        if (auto* links = parameter->getLinks())
            for (auto& link : *links)
                link.target = parameterList->findParameter (mapParameterId (link.identifier));
}

std::atomic<float>* DSPKernel::getDisplayValues (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, (int) displayValues.size()) ? displayValues[(size_t) index].get() : nullptr;
}

std::atomic<uint8_t>* DSPKernel::getDisplayFlag (int index) const noexcept
{
    return displayFlags != nullptr && juce::isPositiveAndBelow (index, (int) displayValues.size()) ? &displayFlags[(size_t) index]
                                                                                                  : nullptr;
}

void DSPKernel::addGrainExchange (int index)
{
    if (parameterList == nullptr || ! juce::isPositiveAndBelow (index, parameterList->getTableSize()))
        return;

    grainExchanges.resize ((size_t) parameterList->getTableSize());

    if (grainExchanges[(size_t) index] == nullptr)
        grainExchanges[(size_t) index] = std::make_unique<GrainExchange>();
}

GrainExchange* DSPKernel::getGrainExchange (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, (int) grainExchanges.size()) ? grainExchanges[(size_t) index].get() : nullptr;
}

void DSPKernel::setParameter (int index, float value, uint64_t requestedRampLength)
{
    auto* parameter = parameterList != nullptr ? parameterList->getParameter (index) : nullptr;
    jassert (parameter != nullptr);

    // A value that is not a number (or is infinite) would stay in a ramp or a setting for good:
    // it is ignored, and the last good value stays.
    if (parameter == nullptr || ! std::isfinite (value))
        return;

    // Bounds in kernel units: minimum and maximum times the kernel scale.
    const auto scale = parameter->getKernelScale();
    const auto low = parameter->getMinimum() * scale;
    const auto high = parameter->getMaximum() * scale;
    auto& holder = parameter->getRampHolder();

    if (parameter->isStepped())
    {
        // Stepped parameters skip the ramp; the subclass is told the value as it was passed in.
        holder.setValue (std::clamp (value, low, high));
        parameterValueChanged (index, value);
        return;
    }

    // The ramp runs over the larger of the request and the kernel's length, capped to fit 32 bits:
    // a request of 0 with a kernel length of 256 gives 256 samples.
    const auto n = (uint32_t) std::min<double> ((double) std::max (requestedRampLength, getRampLength()), 0x7fffffff);
    float target;

    if (const auto& discrete = parameter->getDiscreteValues(); ! discrete.empty())
    {
        const auto i = roundedIndex (value, 0, (int) parameter->getMaximum());
        parameter->setLastDiscreteSelection (std::clamp (value, 0.0f, parameter->getMaximum()));
        // An index past the table's end takes its last entry: with three values and a maximum of
        // 4, index 4 gives the third.
        target = discrete[(size_t) std::min (i, (int) discrete.size() - 1)];
    }
    else if (parameter->getKind() == RangeKind::frequency && (parameter->getFlags() & linearFrequency) == 0)
    {
        // Logarithmic frequencies ramp in note space, clamped between the notes of the minimum and
        // maximum; getParameterValue converts back.
        target = std::clamp (frequencyToNote (value),
                             frequencyToNote (parameter->getMinimum()),
                             frequencyToNote (parameter->getMaximum()));
    }
    else
    {
        // With scale 0.01 and range 0..100, a value of 150 becomes 1.5 and is clamped to 1.
        target = std::clamp (value * scale, low, high);
    }

    holder.setValue (target);
    // The holder takes the target at once while the ramp state moves to it over n samples.
    holder.getRampState()->setTarget (target, n, holder.roundsToInteger());
}

float DSPKernel::getParameterValue (int index) const noexcept
{
    auto* parameter = parameterList != nullptr ? parameterList->getParameter (index) : nullptr;

    if (parameter == nullptr)
        return 0.0f;

    const auto& holder = parameter->getRampHolder();

    // Discrete parameters read back the stored selection, not the table value it picked.
    if (! parameter->getDiscreteValues().empty())
        return parameter->getLastDiscreteSelection();

    if (auto* ramp = holder.getRampState())
    {
        const auto target = ramp->getTarget();

        if (parameter->getKind() == RangeKind::frequency && (parameter->getFlags() & linearFrequency) == 0)
            return noteToFrequency (target);

        // Undoes the kernel scale: a value set as 50 with scale 0.01 reads back 50.
        return target / parameter->getKernelScale();
    }

    return holder.getValue();
}

std::vector<ParameterValuePair> DSPKernel::randomizeParameterValues()
{
    std::vector<ParameterValuePair> result;

    if (parameterList == nullptr)
        return result;

    setLoading();

    const auto exclusions = parameterList->getRandomizeExclusions();
    std::map<int, float> chosen;

    for (auto* parameter : parameterList->getOrderedParameters())
    {
        const auto index = parameter->getIndex();

        if (std::find (exclusions.begin(), exclusions.end(), (int64_t) index) != exclusions.end())
            continue;

        float v;

        if (parameter->getKind() == RangeKind::onOff)
        {
            // On/off parameters get 1 when the draw modulo 1000 exceeds 500, else 0.
            v = SharedRandom::next() % 1000 > 500 ? 1.0f : 0.0f;
        }
        else
        {
            const auto r = SharedRandom::nextUnit();

            // A range with its own mapping takes the unit draw through it in place; otherwise the
            // draw is linear between minimum and maximum.
            if (const auto& range = parameter->getRange(); range.fromNormalised != nullptr)
            {
                v = r;
                range.fromNormalised (range.minimum, range.maximum, &v, 1);
            }
            else
            {
                v = parameter->getMinimum() + (parameter->getMaximum() - parameter->getMinimum()) * r;
            }

            if (parameter->getKind() == RangeKind::integer)
                v = std::round (v);
        }

        // Each value passes through constrainRandomValue with the values drawn so far in table
        // order, and the result is recorded for later parameters.
        v = constrainRandomValue (chosen, index, v);
        chosen[index] = v;
        result.push_back ({ parameter, v });
    }

    return result;
}
