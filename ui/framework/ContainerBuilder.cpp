/*
 * Turns one control description into its UI container, or null. The description holds a main
 * entry, a type code, extra entries, option texts and float values. build first checks with
 * ContainerType that the counts suit the type, then each case casts entries with asParameter (host
 * parameters) or asDisplayEntry (display-only values) and passes them to the container's
 * constructor. The double filter first splits its entries into two sets with sortFilterParameters.
 * Some cases turn a failed cast into a null result; others pass the null pointer on to the
 * container.
 */
#include "ui/framework/ContainerBuilder.h"

#include "engine/Parameter.h"
#include "engine/ParameterUI.h"
#include "ui/controls/ADSRContainer.h"
#include "ui/controls/BitFlagsGroupContainer.h"
#include "ui/controls/CompressorViewContainer.h"
#include "ui/controls/CurveSequencerContainer.h"
#include "ui/controls/DoubleCompressorViewContainer.h"
#include "ui/controls/DoubleFilterContainer.h"
#include "ui/controls/DoubleSliderContainer.h"
#include "ui/controls/DropdownListContainer.h"
#include "ui/controls/FilterContainer.h"
#include "ui/controls/KnobContainer.h"
#include "ui/controls/LEDContainer.h"
#include "ui/controls/MorvaneViewContainer.h"
#include "ui/controls/MultiOscilloscopeContainer.h"
#include "ui/controls/MultibandCompressorContainer.h"
#include "ui/controls/MutableContainer.h"
#include "ui/controls/OnOffContainer.h"
#include "ui/controls/OnOffGroupContainer.h"
#include "ui/controls/PeakMeterContainer.h"
#include "ui/controls/PelluxaViewContainer.h"
#include "ui/controls/PhaserViewContainer.h"
#include "ui/controls/RadioContainer.h"
#include "ui/controls/SampleViewContainer.h"
#include "ui/controls/SimpleButtonContainer.h"
#include "ui/controls/SimpleCurveContainer.h"
#include "ui/controls/SliderContainer.h"
#include "ui/controls/StepSequencerContainer.h"
#include "ui/controls/TableWaveshaperViewContainer.h"
#include "ui/controls/TimeStopXYControlContainer.h"
#include "ui/controls/WaveformKnobContainer.h"
#include "ui/controls/WaveshaperViewContainer.h"
#include "ui/controls/WavetableViewContainer.h"
#include "ui/controls/XYControlView.h"
#include "ui/controls/XYMidiContainer.h"
#include "ui/framework/ColourHelpers.h"

std::unique_ptr<UIContainer> ContainerBuilder::build (ParameterBase* parameter, std::string label, int typeCode,
                                                      std::vector<ParameterBase*> parameters,
                                                      std::vector<std::string> options, std::vector<float> values)
{
    // This check runs before the switch, so no case sees a description rejected by ContainerType.
    if (! ContainerType::acceptsDescription (typeCode, parameters.size(), options.size(), values.size()))
        return nullptr;

    switch (typeCode)
    {
        // Each container family adds its case here; a type without one builds nothing.
        case ContainerType::slider:
            // A main entry that is not a Parameter reaches the container as a null pointer.
            return std::make_unique<SliderContainer> (asParameter (parameter), std::move (label), std::move (options));

        case ContainerType::knob:
        {
            // The knob's optional activity display comes from the first extra entry, if there is
            // one.
            auto knob = std::make_unique<KnobContainer> (asParameter (parameter), std::move (label), std::move (options));

            if (! parameters.empty())
                knob->setActivityEntry (asDisplayEntry (parameters[0]));

            return knob;
        }

        case ContainerType::waveformKnob:
            // Only the first option text is used; options.at throws std::out_of_range when the
            // list is empty.
            return std::make_unique<WaveformKnobContainer> (asParameter (parameter), std::move (label), options.at (0));

        case ContainerType::onOff:
            return std::make_unique<OnOffContainer> (asParameter (parameter), std::move (label), std::move (options));

        case ContainerType::onOffGroup:
        {
            // The main parameter leads the group, followed by the extras in order; each entry that
            // fails the cast is stored as null.
            std::vector<ParameterBase*> entries { asParameter (parameter) };

            for (auto* entry : parameters)
                entries.push_back (asParameter (entry));

            return std::make_unique<OnOffGroupContainer> (std::move (entries), std::move (label), std::move (options));
        }

        case ContainerType::bitFlagsGroup:
            return std::make_unique<BitFlagsGroupContainer> (asParameter (parameter), std::move (label), std::move (options));

        case ContainerType::simpleButton:
            return std::make_unique<SimpleButtonContainer> (asParameter (parameter), std::move (label));

        // The pads take every parameter as a host parameter: a display-only entry in any of
        // their places builds nothing.
        case ContainerType::xyControl:
        {
            auto* x = asParameter (parameter);
            // x comes from the main entry and y from the first extra entry.
            auto* y = asParameter (parameters[0]);

            if (x == nullptr || y == nullptr)
                return nullptr;

            return std::make_unique<XYControlContainer<XYControlView>> (x, y, std::move (label));
        }

        case ContainerType::timeStopXYControl:
        {
            auto* x = asParameter (parameter);
            auto* y = asParameter (parameters[0]);
            auto* trigger = asParameter (parameters[1]);

            if (x == nullptr || y == nullptr || trigger == nullptr)
                return nullptr;

            return std::make_unique<TimeStopXYControlContainer> (x, y, trigger, std::move (label));
        }

        case ContainerType::xyMidi:
        {
            auto* x = asParameter (parameter);
            auto* y = asParameter (parameters[0]);
            // A hold entry that is present but not a Parameter rejects the whole pad. With no hold
            // entry, the two-parameter constructor is used.
            auto* hold = parameters.size() > 1 ? asParameter (parameters[1]) : nullptr;

            if (x == nullptr || y == nullptr || (parameters.size() > 1 && hold == nullptr))
                return nullptr;

            if (hold == nullptr)
                return std::make_unique<XYMidiContainer> (x, y, std::move (label));

            return std::make_unique<XYMidiContainer> (x, y, hold, std::move (label));
        }

        case ContainerType::filter:
        {
            auto* x = asParameter (parameter);
            auto* y = asParameter (parameters[0]);

            if (x == nullptr || y == nullptr)
                return nullptr;

            return std::make_unique<FilterContainer> (x, y, std::move (label));
        }

        case ContainerType::doubleFilter:
        {
            // The two sets are filled by kind, not by position; a slot with no matching entry
            // stays null.
            const auto sets = sortFilterParameters (parameter, parameters);
            return std::make_unique<DoubleFilterContainer> (sets[0], sets[1], std::move (label));
        }

        case ContainerType::radio:
            return std::make_unique<RadioContainer> (asParameter (parameter), std::move (label), std::move (options));

        case ContainerType::stepSequencer:
        {
            std::vector<Parameter*> rest;

            for (auto* entry : parameters)
                rest.push_back (asParameter (entry));

            return std::make_unique<StepSequencerContainer> (asParameter (parameter), std::move (rest), std::move (label));
        }

        case ContainerType::curveSequencer:
        {
            std::vector<Parameter*> rest;
            rest.reserve (parameters.size());

            for (auto* entry : parameters)
                rest.push_back (asParameter (entry));

            return std::make_unique<CurveSequencerContainer> (asParameter (parameter), std::move (rest), std::move (label));
        }

        case ContainerType::doubleSlider:
        {
            auto* low = asParameter (parameter);
            auto* high = asParameter (parameters[0]);

            if (low == nullptr || high == nullptr)
                return nullptr;

            // The three segment colours are decoded from the first three values through
            // colourFromValue.
            return std::make_unique<DoubleSliderContainer> (
                *low, *high, std::move (label),
                DoubleSliderView::SegmentColours { colourFromValue (values[0]), colourFromValue (values[1]),
                                                   colourFromValue (values[2]) });
        }

        case ContainerType::peakMeter:
            // A meter whose entry is not a display entry builds nothing.
            if (auto* entry = asDisplayEntry (parameter))
                return std::make_unique<PeakMeterContainer> (entry, std::move (label));

            return nullptr;

        case ContainerType::led:
            if (auto* entry = asDisplayEntry (parameter))
                return std::make_unique<LEDContainer> (entry, std::move (label));

            return nullptr;
        // Each container family adds its case here, in code order; a type without one builds nothing.
        case ContainerType::dropdownList:
            // The main entry is passed uncast, with the options and values.
            return std::make_unique<DropdownListContainer> (parameter, std::move (label), std::move (options), std::move (values));

        case ContainerType::mutableControl:
        {
            // As for the on/off group: main entry first, then the extras, each cast to Parameter.
            std::vector<ParameterBase*> entries { asParameter (parameter) };

            for (auto* entry : parameters)
                entries.push_back (asParameter (entry));

            return std::make_unique<MutableContainer> (std::move (entries), std::move (label));
        }

        case ContainerType::adsr:
        {
            std::vector<Parameter*> rest;

            for (auto* entry : parameters)
                rest.push_back (asParameter (entry));

            return std::make_unique<ADSRContainer> (asParameter (parameter), std::move (rest), std::move (label));
        }

        case ContainerType::phaserView:
            // parameters.at (0) throws when there are no extra entries.
            return std::make_unique<PhaserViewContainer> (asParameter (parameter), asParameter (parameters.at (0)), std::move (label));

        // The bend parameter is a host parameter; the points and the form are optional.
        case ContainerType::simpleCurve:
        {
            auto* k = asParameter (parameter);

            if (k == nullptr)
                return nullptr;

            // The points are read as a display entry and the form as a parameter. Each is null
            // when absent or when the cast fails.
            auto* points = parameters.size() > 0 ? asDisplayEntry (parameters[0]) : nullptr;
            auto* form = parameters.size() > 1 ? asParameter (parameters[1]) : nullptr;
            return std::make_unique<SimpleCurveContainer> (k, std::move (label), points, form);
        }

        case ContainerType::compressorView:
            // The view's data is the main display entry; the two extra entries become parameters,
            // and at throws if either is missing.
            return std::make_unique<CompressorViewContainer> (asDisplayEntry (parameter), std::move (label),
                                                              asParameter (parameters.at (0)), asParameter (parameters.at (1)));

        case ContainerType::multibandCompressor:
        {
            std::vector<Parameter*> levels;
            levels.reserve (parameters.size());

            for (auto* entry : parameters)
                levels.push_back (asParameter (entry));

            // One level parameter is kept per extra entry, in order.
            return std::make_unique<MultibandCompressorContainer> (asDisplayEntry (parameter), levels, std::move (label));
        }

        case ContainerType::doubleCompressorView:
            return std::make_unique<DoubleCompressorViewContainer> (asDisplayEntry (parameter), std::move (label));
        // The kit's animated and drawn views: a missing parameter or display value leaves an
        // empty frame rather than building nothing.
        case ContainerType::multiOscilloscope:
            return std::make_unique<MultiOscilloscopeContainer> (asDisplayEntry (parameter), std::move (label));

        case ContainerType::pelluxaView:
            return std::make_unique<PelluxaViewContainer> (asDisplayEntry (parameter), std::move (label));

        case ContainerType::waveshaperView:
        {
            auto view = std::make_unique<WaveshaperViewContainer> (asParameter (parameter), std::move (label));

            // With any extras, the first two become the drag parameters; at (1) throws when only
            // one extra is given.
            if (! parameters.empty())
                view->getWindow().setDragParameters (asParameter (parameters.at (0)), asParameter (parameters.at (1)));

            return view;
        }

        case ContainerType::morvaneView:
            return std::make_unique<MorvaneViewContainer> (asDisplayEntry (parameter), std::move (label));

        case ContainerType::wavetableView:
            // The main entry and the first extra entry are both cast to Parameter; a failed cast
            // passes null on.
            return std::make_unique<WavetableViewContainer> (asParameter (parameter), asParameter (parameters.at (0)),
                                                             std::move (label));

        case ContainerType::tableWaveshaperView:
            // Needs the main entry plus at least two extras; at throws if either extra is missing.
            return std::make_unique<TableWaveshaperViewContainer> (asParameter (parameter), asParameter (parameters.at (0)),
                                                                   asParameter (parameters.at (1)), std::move (label));

        case ContainerType::sampleView:
        {
            std::vector<Parameter*> extras;
            extras.reserve (parameters.size());

            for (auto* entry : parameters)
                extras.push_back (asParameter (entry));

            // Every extra entry is cast to Parameter and kept in order; a failed cast is stored as
            // null.
            return std::make_unique<SampleViewContainer> (asDisplayEntry (parameter), std::move (extras), std::move (label));
        }

        default:
            // Type codes with no case build nothing.
            return nullptr;
    }
}

std::array<ContainerBuilder::FilterParameterSet, 2> ContainerBuilder::sortFilterParameters (
    ParameterBase* parameter, const std::vector<ParameterBase*>& parameters)
{
    // Value-initialised, so every slot of both sets starts null.
    std::array<FilterParameterSet, 2> sets {};
    int seenFrequency = 0, seenResonance = 0, seenGain = 0, seenOnOff = 0;

    // The first entry of each kind goes to set 0, and every later one to set 1, so a third entry
    // of a kind overwrites the second.
    auto place = [&sets] (int& seen, Parameter* FilterParameterSet::*slot, Parameter* p)
    {
        sets[seen == 0 ? 0u : 1u].*slot = p;
        ++seen;
    };

    auto sort = [&] (ParameterBase* entry)
    {
        auto* p = asParameter (entry);

        if (p == nullptr)
            return;

        // Entries of any other kind, and entries that are not Parameters, are skipped.
        switch (p->getKind())
        {
            case RangeKind::onOff:
                place (seenOnOff, &FilterParameterSet::onOff, p);
                break;
            case RangeKind::frequency:
                place (seenFrequency, &FilterParameterSet::frequency, p);
                break;
            case RangeKind::decibels:
                // Decibel parameters are split by a case-sensitive search for "Res" in the
                // identifier: one containing it is a resonance, any other is a gain.
                if (p->getIdentifier().find ("Res") != std::string::npos)
                    place (seenResonance, &FilterParameterSet::resonance, p);
                else
                    place (seenGain, &FilterParameterSet::gain, p);
                break;
            default:
                break;
        }
    };

    // The main entry is sorted first, so it always lands in set 0. For example, frequency A as
    // main, then frequency B and on/off C, give set 0 = {A, C} and set 1 = {B}.
    sort (parameter);

    for (auto* entry : parameters)
        sort (entry);

    return sets;
}

Parameter* ContainerBuilder::asParameter (ParameterBase* entry) noexcept
{
    // dynamic_cast yields null for a null entry or one that is not a Parameter.
    return dynamic_cast<Parameter*> (entry);
}

ParameterUI* ContainerBuilder::asDisplayEntry (ParameterBase* entry) noexcept
{
    // Likewise null for a null entry or one that is not a ParameterUI.
    return dynamic_cast<ParameterUI*> (entry);
}
