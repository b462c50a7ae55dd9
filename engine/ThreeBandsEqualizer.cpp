/*
 * Splits one channel of audio into low, middle and high bands with biquad filters, scales each
 * band by its gain in dB and, in process(), sums the three bands back into the buffer. prepare()
 * builds four filters with the current stage count: a low-pass at the low frequency for the low
 * band, a high-pass at the high frequency for the high band, and for the middle band a high-pass
 * at the low frequency followed by a low-pass at its upper edge. processBands() fills the band
 * buffers either in one joint loop, when every filter has a single stage, or band by band through
 * processStages(). processMiddleAndEdges() lets two equalizers share that joint loop, one taking
 * the middle band of one input and the other the low and high bands of another.
 */
#include "engine/ThreeBandsEqualizer.h"

#include "engine/DSPKernel.h"
#include "engine/VectorOps.h"

#include <algorithm>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
#endif

// The three band buffers are zero-filled and hold DSPKernel::maxBlockSize samples, which is why
// every processing call clamps its sample count to that size.
ThreeBandsEqualizer::ThreeBandsEqualizer()
    : lowBand ((size_t) DSPKernel::maxBlockSize, true),
      middleBand ((size_t) DSPKernel::maxBlockSize, true),
      highBand ((size_t) DSPKernel::maxBlockSize, true)
{
    blockSize = DSPKernel::maxBlockSize;
}

void ThreeBandsEqualizer::prepare (int numChannels, double newSampleRate)
{
    ProcessBlock::prepare (numChannels, newSampleRate);

    // The filters are rebuilt on every prepare(), so a stage count changed since the last
    // prepare() takes effect here, and any filter state from before is dropped.
    lowBandLowPass = std::make_unique<BiquadFilter> (lowPass, stageCount);
    highBandHighPass = std::make_unique<BiquadFilter> (highPass, stageCount);
    middleBandLowPass = std::make_unique<BiquadFilter> (lowPass, stageCount);
    middleBandHighPass = std::make_unique<BiquadFilter> (highPass, stageCount);

    for (auto* f : { lowBandLowPass.get(), highBandHighPass.get(), middleBandLowPass.get(), middleBandHighPass.get() })
        f->prepare (numChannels, newSampleRate);

    gain.prepare (numChannels, newSampleRate);
}

// Before the first prepare() the filters are null, so reset() does nothing.
void ThreeBandsEqualizer::reset()
{
    for (auto* f : { lowBandLowPass.get(), highBandHighPass.get(), middleBandLowPass.get(), middleBandHighPass.get() })
        if (f != nullptr)
            f->reset();
}

void ThreeBandsEqualizer::process (float* buffer, int numSamples, int channel, const ThreeBandsEqualizerParameters& p) noexcept
{
    jassert (numSamples <= DSPKernel::maxBlockSize);
    // In release builds an oversized call is silently truncated to the band buffers' size instead
    // of overrunning them.
    numSamples = std::min (numSamples, DSPKernel::maxBlockSize);

    // Before prepare() the buffer is left unchanged.
    if (lowBandLowPass == nullptr || numSamples <= 0)
        return;

    // All three band buffers are filled from `buffer` before the sums below overwrite it, so
    // processing in place works.
    processBands (buffer, numSamples, channel, p, allBands);
    // The buffer becomes low plus middle, and the next line adds the high band.
    VectorOps::add (buffer, lowBand.get(), middleBand.get(), numSamples);
    VectorOps::add (buffer, highBand.get(), numSamples);
}

// The joint loop holds exactly one section per filter, so it is only used when every filter was
// built with a single stage and the channel has filter state.
bool ThreeBandsEqualizer::runsInOnePass (int channel) const noexcept
{
    // The filters were built with the stage count of the last prepare().
    return lowBandLowPass != nullptr && lowBandLowPass->getStages() == 1 && juce::isPositiveAndBelow (channel, channelCount);
}

void ThreeBandsEqualizer::processBands (const float* input, int numSamples, int channel,
                                        const ThreeBandsEqualizerParameters& p, int bands) noexcept
{
    jassert (numSamples <= DSPKernel::maxBlockSize);
    numSamples = std::min (numSamples, DSPKernel::maxBlockSize);

    // On an out-of-range channel the band buffers keep whatever the previous call left in them.
    if (lowBandLowPass == nullptr || numSamples <= 0 || ! juce::isPositiveAndBelow (channel, channelCount))
        return;

    // The block size is passed to every filter on every call, before either path runs.
    for (auto* f : { lowBandLowPass.get(), highBandHighPass.get(), middleBandLowPass.get(), middleBandHighPass.get() })
        f->setBlockSize (blockSize);

    // One section per filter (the kit's splitters): every filter a call needs runs in one loop.
    if (runsInOnePass (channel))
        splitInOnePass (*this, input, *this, input, numSamples, channel, p, bands);
    else
        processStages (input, numSamples, channel, p, bands);
}

// beginCall() gives one section holding this channel's coefficients and state for the given
// frequency and Q; the joint loop ticks these sections directly instead of calling the filter.
BiquadFilter::Section ThreeBandsEqualizer::beginLow (int channel, const ThreeBandsEqualizerParameters& p) noexcept
{
    return lowBandLowPass->beginCall (channel, { p.lowFrequency, filterQDecibels, 0.0f });
}

BiquadFilter::Section ThreeBandsEqualizer::beginMiddleHighPass (int channel, const ThreeBandsEqualizerParameters& p) noexcept
{
    return middleBandHighPass->beginCall (channel, { p.lowFrequency, filterQDecibels, 0.0f });
}

// The middle band's high-pass and this low-pass together form a band-pass between the low
// frequency and the upper edge.
BiquadFilter::Section ThreeBandsEqualizer::beginMiddleLowPass (int channel, const ThreeBandsEqualizerParameters& p) noexcept
{
    // With a constant low frequency, the middle band's upper edge is held at the high frequency's first sample.
    const ParameterInput upperEdge = p.lowFrequency.useBuffer ? p.highFrequency : ParameterInput (p.highFrequency.at (0));
    return middleBandLowPass->beginCall (channel, { upperEdge, filterQDecibels, 0.0f });
}

BiquadFilter::Section ThreeBandsEqualizer::beginHigh (int channel, const ThreeBandsEqualizerParameters& p) noexcept
{
    return highBandHighPass->beginCall (channel, { p.highFrequency, filterQDecibels, 0.0f });
}

// The middle band goes into middleSplitter's buffer and the low and high bands into edgeSplitter's
// buffers; the caller reads each band from the splitter that made it.
void ThreeBandsEqualizer::processMiddleAndEdges (ThreeBandsEqualizer& middleSplitter, const float* middleInput,
                                                 ThreeBandsEqualizer& edgeSplitter, const float* edgeInput, int numSamples,
                                                 int channel, const ThreeBandsEqualizerParameters& p) noexcept
{
    jassert (numSamples <= DSPKernel::maxBlockSize);
    numSamples = std::min (numSamples, DSPKernel::maxBlockSize);

    // If either splitter has multi-stage filters or an out-of-range channel, the bands are made by
    // two separate calls; with no samples, both calls return at once.
    if (numSamples <= 0 || ! middleSplitter.runsInOnePass (channel) || ! edgeSplitter.runsInOnePass (channel))
    {
        middleSplitter.processBands (middleInput, numSamples, channel, p, middleBandOnly);
        edgeSplitter.processBands (edgeInput, numSamples, channel, p, lowBandOnly | highBandOnly);
        return;
    }

    splitInOnePass (middleSplitter, middleInput, edgeSplitter, edgeInput, numSamples, channel, p, allBands);
}

void ThreeBandsEqualizer::splitInOnePass (ThreeBandsEqualizer& middleSplitter, const float* middleInput,
                                          ThreeBandsEqualizer& edgeSplitter, const float* edgeInput, int numSamples,
                                          int channel, const ThreeBandsEqualizerParameters& p, int bands) noexcept
{
    // `bands` is a bit mask of lowBandOnly, middleBandOnly and highBandOnly; allBands asks for all
    // three.
    const bool low = (bands & lowBandOnly) != 0, middle = (bands & middleBandOnly) != 0, high = (bands & highBandOnly) != 0;

    // A band that is not asked for runs as a silent section whose output is not kept.
    BiquadFilter::Section highPassOfMiddle, lowPassOfMiddle, lowPassOfLow, highPassOfHigh;

    if (middle)
    {
        highPassOfMiddle = middleSplitter.beginMiddleHighPass (channel, p);
        lowPassOfMiddle = middleSplitter.beginMiddleLowPass (channel, p);
    }

    if (low)
        lowPassOfLow = edgeSplitter.beginLow (channel, p);

    if (high)
        highPassOfHigh = edgeSplitter.beginHigh (channel, p);

    // Band gains in dB, constant or per sample, as the Gain block applies them.
    const auto factor = [] (const ParameterInput& gainDecibels)
    {
        // A per-sample gain gets a placeholder 0, because gainAt() then converts each buffer value
        // and ignores the constant.
        return gainDecibels.useBuffer ? 0.0f : Gain::decibelsToFactor (gainDecibels.value);
    };

    // Constant gains are converted from dB once per call rather than once per sample.
    const auto lowGain = factor (p.lowGain), middleGain = factor (p.middleGain), highGain = factor (p.highGain);
    const auto gainAt = [] (const ParameterInput& gainDecibels, float constant, int i)
    {
        return gainDecibels.useBuffer ? Gain::decibelsToFactor (gainDecibels.buffer[i]) : constant;
    };

    // When processBands() passes *this as both splitters, all three outputs land in this
    // equalizer's own buffers.
    auto* middleOut = middleSplitter.middleBand.get();
    auto* lowOut = edgeSplitter.lowBand.get();
    auto* highOut = edgeSplitter.highBand.get();

#if defined(__SSE2__) || defined(_M_X64)
    // The four sections run as two pairs of SSE2 lanes with the same arithmetic, lane by
    // lane, as BiquadFilter::Section::tick(): pair A holds the middle band's high-pass and
    // the low band's low-pass, pair B the middle band's low-pass (fed by pair A) and the
    // high band's high-pass.
    const auto pack = [] (const BiquadFilter::Section& lane0, const BiquadFilter::Section& lane1, double BiquadFilter::Section::*c)
    {
        // _mm_set_pd puts its second argument in the low lane, so lane0 always sits in the low
        // half of the register.
        return _mm_set_pd (lane1.*c, lane0.*c);
    };

    const auto packState = [] (const BiquadFilter::Section& lane0, const BiquadFilter::Section& lane1, double BiquadFilter::State::*v)
    {
        return _mm_set_pd (lane1.state.*v, lane0.state.*v);
    };

    using S = BiquadFilter::Section;
    using St = BiquadFilter::State;
    // Pair A's low lane holds the middle band's high-pass and its high lane the low band's
    // low-pass.
    const auto b0A = pack (highPassOfMiddle, lowPassOfLow, &S::b0), b1A = pack (highPassOfMiddle, lowPassOfLow, &S::b1);
    const auto b2A = pack (highPassOfMiddle, lowPassOfLow, &S::b2), a1A = pack (highPassOfMiddle, lowPassOfLow, &S::a1);
    const auto a2A = pack (highPassOfMiddle, lowPassOfLow, &S::a2);
    const auto b0B = pack (lowPassOfMiddle, highPassOfHigh, &S::b0), b1B = pack (lowPassOfMiddle, highPassOfHigh, &S::b1);
    const auto b2B = pack (lowPassOfMiddle, highPassOfHigh, &S::b2), a1B = pack (lowPassOfMiddle, highPassOfHigh, &S::a1);
    const auto a2B = pack (lowPassOfMiddle, highPassOfHigh, &S::a2);

    // The states are loaded into registers once, updated by every tick, and written back to the
    // sections after the loop.
    auto x1A = packState (highPassOfMiddle, lowPassOfLow, &St::x1), x2A = packState (highPassOfMiddle, lowPassOfLow, &St::x2);
    auto y1A = packState (highPassOfMiddle, lowPassOfLow, &St::y1), y2A = packState (highPassOfMiddle, lowPassOfLow, &St::y2);
    auto x1B = packState (lowPassOfMiddle, highPassOfHigh, &St::x1), x2B = packState (lowPassOfMiddle, highPassOfHigh, &St::x2);
    auto y1B = packState (lowPassOfMiddle, highPassOfHigh, &St::y1), y2B = packState (lowPassOfMiddle, highPassOfHigh, &St::y2);

    // A direct-form-I step: the output comes from the new input, the two previous inputs and the
    // two previous outputs, after which both histories shift by one sample.
    const auto tick = [] (__m128d x, __m128d b0, __m128d b1, __m128d b2, __m128d a1, __m128d a2,
                          __m128d& x1, __m128d& x2, __m128d& y1, __m128d& y2)
    {
        auto y = _mm_add_pd (_mm_mul_pd (b0, x), _mm_mul_pd (b1, x1));
        y = _mm_add_pd (y, _mm_mul_pd (b2, x2));
        y = _mm_sub_pd (y, _mm_mul_pd (a2, y2));
        y = _mm_sub_pd (y, _mm_mul_pd (a1, y1));
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    };

    for (int i = 0; i < numSamples; ++i)
    {
        const auto e = (double) edgeInput[i];
        // Lane 0 takes the middle input and lane 1 the edge input.
        const auto yA = tick (_mm_set_pd (e, (double) middleInput[i]), b0A, b1A, b2A, a1A, a2A, x1A, x2A, y1A, y2A);

        // The middle band passes through a float between its two filters, as filter by filter.
        const auto highPassed = (double) (float) _mm_cvtsd_f64 (yA);
        // Lane 0 of pair B feeds the high-passed middle sample into the middle band's low-pass,
        // while lane 1 feeds the raw edge input to the high band's high-pass, which does not
        // depend on pair A's output.
        const auto yB = tick (_mm_set_pd (e, highPassed), b0B, b1B, b2B, a1B, a2B, x1B, x2B, y1B, y2B);

        if (middle)
            middleOut[i] = (float) _mm_cvtsd_f64 (yB) * gainAt (p.middleGain, middleGain, i);

        // _mm_unpackhi_pd copies the high lane into the low lane, so _mm_cvtsd_f64 reads lane 1,
        // here the low band.
        if (low)
            lowOut[i] = (float) _mm_cvtsd_f64 (_mm_unpackhi_pd (yA, yA)) * gainAt (p.lowGain, lowGain, i);

        if (high)
            highOut[i] = (float) _mm_cvtsd_f64 (_mm_unpackhi_pd (yB, yB)) * gainAt (p.highGain, highGain, i);
    }

    // The reverse of packState: the low lane goes to lane0's state and the high lane to lane1's.
    const auto unpack = [] (__m128d v, BiquadFilter::Section& lane0, BiquadFilter::Section& lane1, double BiquadFilter::State::*field)
    {
        lane0.state.*field = _mm_cvtsd_f64 (v);
        lane1.state.*field = _mm_cvtsd_f64 (_mm_unpackhi_pd (v, v));
    };

    unpack (x1A, highPassOfMiddle, lowPassOfLow, &St::x1);
    unpack (x2A, highPassOfMiddle, lowPassOfLow, &St::x2);
    unpack (y1A, highPassOfMiddle, lowPassOfLow, &St::y1);
    unpack (y2A, highPassOfMiddle, lowPassOfLow, &St::y2);
    unpack (x1B, lowPassOfMiddle, highPassOfHigh, &St::x1);
    unpack (x2B, lowPassOfMiddle, highPassOfHigh, &St::x2);
    unpack (y1B, lowPassOfMiddle, highPassOfHigh, &St::y1);
    unpack (y2B, lowPassOfMiddle, highPassOfHigh, &St::y2);
#else
    // Four independent recursions in one loop keep the processor's pipelines full.
    for (int i = 0; i < numSamples; ++i)
    {
        // The portable loop makes the same three bands by calling each section's own tick().
        const double x = middleInput[i];
        const double e = edgeInput[i];
        // The cast through float between the two middle filters matches the rounding of the
        // filter-by-filter path.
        const auto middleBandSample = (float) lowPassOfMiddle.tick ((double) (float) highPassOfMiddle.tick (x));
        const auto lowBandSample = (float) lowPassOfLow.tick (e);
        const auto highBandSample = (float) highPassOfHigh.tick (e);

        if (middle)
            middleOut[i] = middleBandSample * gainAt (p.middleGain, middleGain, i);

        if (low)
            lowOut[i] = lowBandSample * gainAt (p.lowGain, lowGain, i);

        if (high)
            highOut[i] = highBandSample * gainAt (p.highGain, highGain, i);
    }
#endif

    // Silent sections have no filter to write back to.
    highPassOfMiddle.finish();
    // Finishing each section stores its updated state, so the next call on the same channel
    // continues the recursion where this one stopped.
    lowPassOfMiddle.finish();
    lowPassOfLow.finish();
    highPassOfHigh.finish();
}

// Each band copies the input into its own buffer and filters it in place, so the input is never
// written and the bands do not affect one another.
void ThreeBandsEqualizer::processStages (const float* input, int numSamples, int channel,
                                         const ThreeBandsEqualizerParameters& p, int bands) noexcept
{
    // The middle band's upper edge follows the same rule as in beginMiddleLowPass(), so both paths
    // filter the middle band alike.
    const ParameterInput middleUpperEdge = p.lowFrequency.useBuffer ? p.highFrequency : ParameterInput (p.highFrequency.at (0));

    if ((bands & lowBandOnly) != 0)
    {
        VectorOps::copy (lowBand.get(), input, numSamples);
        // This path runs every stage a filter has, which the joint loop cannot do.
        lowBandLowPass->process (lowBand.get(), numSamples, channel, { p.lowFrequency, filterQDecibels, 0.0f });
        // The Gain block applies the band's gain in dB, constant or per sample, to the filtered
        // band.
        gain.process (lowBand.get(), numSamples, { p.lowGain });
    }

    if ((bands & middleBandOnly) != 0)
    {
        VectorOps::copy (middleBand.get(), input, numSamples);
        middleBandHighPass->process (middleBand.get(), numSamples, channel, { p.lowFrequency, filterQDecibels, 0.0f });
        middleBandLowPass->process (middleBand.get(), numSamples, channel, { middleUpperEdge, filterQDecibels, 0.0f });
        gain.process (middleBand.get(), numSamples, { p.middleGain });
    }

    if ((bands & highBandOnly) != 0)
    {
        VectorOps::copy (highBand.get(), input, numSamples);
        highBandHighPass->process (highBand.get(), numSamples, channel, { p.highFrequency, filterQDecibels, 0.0f });
        gain.process (highBand.get(), numSamples, { p.highGain });
    }
}
