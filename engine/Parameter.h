#pragma once

#include "engine/ParameterBase.h"
#include "engine/ParameterRange.h"
#include "engine/RampHolder.h"

#include <atomic>
#include <string>

//==============================================================================
/**
    An automatable parameter: its range, unit, stepping, default, text and the
    kernel's smoothing state for it.

    The description is fixed at construction and may be read from any thread;
    only the ramp holder and the last discrete selection change afterwards.
*/
class Parameter : public ParameterBase
{
public:
    /** Copies the range; the default is in the parameter's own units. Message thread; allocates. */
    Parameter (int index, std::string identifier, const ParameterRange& range, float defaultValue);
    ~Parameter() override;

    //==============================================================================
    /** The text of a value in the parameter's own units, e.g. "250ms", "On", "1/16". */
    virtual std::string valueToText (float value) const;

    /** The index (as a float) of the discrete value nearest to `value`, trying `hint` first. */
    float nearestValueIndex (float value, float hint) const;

    //==============================================================================
    float getMinimum() const noexcept { return range.minimum; }
    float getMaximum() const noexcept { return range.maximum; }
    float getDefault() const noexcept { return defaultValue; }
    RangeKind getKind() const noexcept { return range.kind; }
    uint32_t getFlags() const noexcept { return range.flags; }
    bool isStepped() const noexcept { return (range.flags & RangeFlags::stepped) != 0; }
    float getKernelScale() const noexcept { return range.kernelScale; }
    const ParameterRange& getRange() const noexcept { return range; }
    const std::vector<float>& getDiscreteValues() const noexcept { return range.discreteValues; }
    const std::vector<std::string>& getValueLabels() const noexcept { return range.valueLabels; }
    std::vector<ParameterLink>* getLinks() const noexcept { return range.links.get(); }
    bool hasConverters() const noexcept { return range.fromNormalised != nullptr && range.toNormalised != nullptr; }

    /** Converts one value from 0..1 to the parameter's units with its converter, or linearly. */
    float convertFromNormalised (float normalised) const noexcept;
    /** Converts one value in the parameter's units to 0..1 with its converter, or linearly. */
    float convertToNormalised (float value) const noexcept;

    //==============================================================================
    /** The kernel's smoothing state for this parameter. */
    RampHolder& getRampHolder() noexcept { return rampHolder; }
    const RampHolder& getRampHolder() const noexcept { return rampHolder; }

    /** The last value set on a parameter with discrete values, clamped to 0..maximum. Any thread. */
    float getLastDiscreteSelection() const noexcept { return lastDiscreteSelection.load (std::memory_order_relaxed); }
    void setLastDiscreteSelection (float v) noexcept { lastDiscreteSelection.store (v, std::memory_order_relaxed); }

private:
    ParameterRange range;
    float defaultValue;
    std::atomic<float> lastDiscreteSelection { 0.0f };
    RampHolder rampHolder;
};
