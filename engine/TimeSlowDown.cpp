#include "engine/TimeSlowDown.h"

#include "engine/DSPKernel.h"
#include "engine/VectorOps.h"

#include <algorithm>
#include <cmath>

TimeSlowDown::TimeSlowDown() = default;

void TimeSlowDown::prepare (int numChannels, double newSampleRate)
{
    TimeEffect::prepare (numChannels, newSampleRate);

    for (auto* splitter : { &wetSplitter, &drySplitter })
    {
        splitter->setStageCount (1);
        splitter->prepare (numChannels, newSampleRate);
    }
}

void TimeSlowDown::requestSpeed (double ratio, bool applyAtOnce) noexcept
{
    targetSpeed.store (ratio, std::memory_order_relaxed);

    if (applyAtOnce)
        speedAtOnce.store (ratio, std::memory_order_release);
}

void TimeSlowDown::takeUpRequests() noexcept
{
    // The filter switch is taken up once per segment, so that both channels follow it together;
    // switching on starts from clear filters.
    if (const auto on = filterOn.load (std::memory_order_relaxed); on != filterActive)
    {
        if (on)
        {
            wetSplitter.reset();
            drySplitter.reset();
        }

        filterActive = on;
    }

    speedBeforeChange = getCurrentSpeed();
    speedChangeOffset = 0;

    // A speed asked for at once applies as it was asked for, even when a quantised request followed it.
    if (const auto atOnce = speedAtOnce.exchange (std::numeric_limits<double>::quiet_NaN(), std::memory_order_acquire);
        ! std::isnan (atOnce))
    {
        currentSpeed.store (atOnce, std::memory_order_relaxed);
        speedBeforeChange = atOnce;
        speedPending = false;
    }
}

void TimeSlowDown::fadedOutStageSwitchedOn() noexcept
{
    // The band filter did not run while the stage was off: it starts again from clear filters,
    // as when it is switched on.
    wetSplitter.reset();
    drySplitter.reset();
}

void TimeSlowDown::checkPendingSpeed() noexcept
{
    if (getCurrentSpeed() != getTargetSpeed())
        speedPending = true;
}

void TimeSlowDown::applyPendingSpeed() noexcept
{
    if (getTargetSpeed() != getCurrentSpeed())
    {
        currentSpeed.store (getTargetSpeed(), std::memory_order_relaxed);
        speedChangeOffset = getChangeOffset();
    }

    // Also when the speed asked for was taken back before the trigger: nothing waits now.
    speedPending = false;
}

void TimeSlowDown::fillSpeedBuffer (int numSamples) noexcept
{
    auto* speed = getSpeedBuffer();
    const auto from = std::clamp (speedChangeOffset, 0, numSamples);

    VectorOps::fill (speed, (float) speedBeforeChange, from);
    VectorOps::fill (speed + from, (float) getCurrentSpeed(), numSamples - from);
}

void TimeSlowDown::setFilterOn (bool shouldFilter) noexcept
{
    filterOn.store (shouldFilter, std::memory_order_relaxed);
}

void TimeSlowDown::setSplitFrequencies (const float* lowHz, const float* highHz) noexcept
{
    lowCutoffs = lowHz;
    highCutoffs = highHz;
}

void TimeSlowDown::processExtraStage (float* buffer, int numSamples, int channel) noexcept
{
    if (! filterActive || lowCutoffs == nullptr || highCutoffs == nullptr)
        return;

    const ThreeBandsEqualizerParameters bands { lowCutoffs, highCutoffs, bandGainDecibels, bandGainDecibels,
                                                bandGainDecibels };

    // Only the bands that reach the output are computed: the slowed middle and the input's edges.
    ThreeBandsEqualizer::processMiddleAndEdges (wetSplitter, buffer, drySplitter, getDryCopy(), numSamples, channel, bands);

    // Only the band between the cut-offs is slowed; below and above it the input passes.
    VectorOps::add (buffer, wetSplitter.getMiddleBand(), drySplitter.getLowBand(), numSamples);
    VectorOps::add (buffer, drySplitter.getHighBand(), numSamples);
}
