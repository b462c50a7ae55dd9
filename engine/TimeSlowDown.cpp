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

void TimeSlowDown::requestSpeed (double ratio, ChangeRequest::Timing timing) noexcept
{
    speedRequest.ask (ratio, timing);
}

double TimeSlowDown::getTargetSpeed() const noexcept
{
    const auto target = speedRequest.getTarget();
    return std::isnan (target) ? -1.0 : target;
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

    const auto request = speedRequest.takeUp();
    segmentTargetSpeed = std::isnan (request.target) ? getCurrentSpeed() : request.target;
    speedChangeOffset = 0;

    // A speed asked for at once applies as it was asked for, even when a quantised request followed it;
    // the first speed ever asked for needs no trigger either.
    if (! std::isnan (request.atOnce))
    {
        currentSpeed.store (request.atOnce, std::memory_order_relaxed);
        speedPending = false;
    }
    else if (getCurrentSpeed() == -1.0 && ! std::isnan (request.target))
    {
        currentSpeed.store (request.target, std::memory_order_relaxed);
    }

    speedBeforeChange = getCurrentSpeed();
}

void TimeSlowDown::checkPendingSpeed() noexcept
{
    if (getCurrentSpeed() != segmentTargetSpeed)
        speedPending = true;
}

void TimeSlowDown::applyPendingSpeed() noexcept
{
    if (segmentTargetSpeed != getCurrentSpeed())
    {
        currentSpeed.store (segmentTargetSpeed, std::memory_order_relaxed);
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
