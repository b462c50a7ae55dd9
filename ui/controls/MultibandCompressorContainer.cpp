/*
 * Splits the compressor into bandCount band containers set side by side. Band n takes parameters
 * 2n and 2n + 1 as its lower A and upper B, and its name from bandNames. If too few parameters are
 * given, or any needed one is null, no bands are made: the caption stays, paint draws an empty
 * frame, and the other calls loop over nothing. attachToState fetches the engine's display values
 * once and hands each band its own slice of them; refresh() just forwards to the bands.
 */
#include "ui/controls/MultibandCompressorContainer.h"

#include "engine/Parameter.h"
#include "engine/ParameterUI.h"
#include "ui/controls/ContentArea.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/DisplayBinding.h"

#include <algorithm>

namespace
{
const char* const bandNames[] = { "LOW", "MID", "HIGH" };
} // namespace

MultibandCompressorContainer::MultibandCompressorContainer (ParameterUI* display, const std::vector<Parameter*>& parameters,
                                                            std::string label)
    : UIContainer (display, std::move (label))
{
    refreshFlag = true;

    constexpr auto needed = (size_t) (bandCount * parametersPerBand);
    // Only the first needed entries are checked; any beyond them are ignored.
    const auto complete = parameters.size() >= needed
                          && std::all_of (parameters.begin(), parameters.begin() + (long) needed, [] (auto* p) { return p != nullptr; });

    if (! complete)
        return;

    // The bands cover the whole control with captions of their own.
    hideCaption();

    for (size_t band = 0; band < (size_t) bandCount; ++band)
    {
        // Band 1, for example, takes entries 2 and 3 as its A and B.
        bands.push_back (std::make_unique<MultibandCompressorBandContainer> (parameters[2 * band], parameters[2 * band + 1],
                                                                             bandNames[band]));
        addAndMakeVisible (*bands.back());
    }
}

MultibandCompressorContainer::~MultibandCompressorContainer() = default;

//==============================================================================
void MultibandCompressorContainer::mouseDown (const juce::MouseEvent&)
{
}

void MultibandCompressorContainer::paint (juce::Graphics& g)
{
    UIContainer::paint (g);

    if (! bands.empty())
        return;

    // Nothing to edit: an empty frame.
    g.setColour (juce::Colour (Palette::white));
    g.drawRect (getContentArea (*this).toFloat(), getHalfLineThickness());
}

void MultibandCompressorContainer::resized()
{
    UIContainer::resized();

    if (bands.empty())
        return;

    // Each band is truncated to whole pixels: a width of 301 gives bands at x 0, 100 and 200, each
    // 100 wide, and leaves the last pixel bare.
    const auto bandWidth = (float) getWidth() / (float) bands.size();

    for (size_t band = 0; band < bands.size(); ++band)
        bands[band]->setBounds ((int) ((float) band * bandWidth), 0, (int) bandWidth, getHeight());
}

//==============================================================================
void MultibandCompressorContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    std::atomic<float>* values = nullptr;

    // Two values per band or none: an entry that publishes fewer is never read beyond its end.
    if (parameter != nullptr)
    {
        DisplayBinding display;
        display.attach (state, parameter->getIndex(), bandCount * parametersPerBand);
        values = display.getValues();
    }

    for (size_t band = 0; band < bands.size(); ++band)
    {
        // Band n reads from the entry parametersPerBand × n onward; with no values, every band
        // gets null and shows no meter.
        bands[band]->setDisplayValues (values != nullptr ? values + parametersPerBand * band : nullptr);
        bands[band]->attachToState (state);
        // Each band needs the delegate for its right-press edit requests.
        bands[band]->setDelegate (delegate);
    }
}

void MultibandCompressorContainer::setAccentColour (juce::Colour colour)
{
    // Only the bands take the colour; the base class's own colour is left as it was.
    for (auto& band : bands)
        band->setAccentColour (colour);
}

void MultibandCompressorContainer::setGreyedOut (bool shouldBeGreyedOut)
{
    UIContainer::setGreyedOut (shouldBeGreyedOut);

    for (auto& band : bands)
        band->setGreyedOut (shouldBeGreyedOut);
}

void MultibandCompressorContainer::refresh()
{
    // Each band polls its own display values and its own repaint flag.
    for (auto& band : bands)
        band->refresh();
}
