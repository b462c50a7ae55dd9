/*
 * Builds four wings and two labels, all hidden, and shows them once four display values are
 * supplied. Each refresh copies values 2 and 3 into the label texts, and values 0 and 1 into the
 * upper and lower openings. A changed opening or highlight lays out the wings again through
 * layoutWings, which sizes each wing from its opening and passes the opening on as its phase.
 * resized places the labels in the bottom corners and lays out the wings as well.
 */
#include "ui/controls/MorvaneViewContainer.h"

#include "engine/ParameterUI.h"
#include "ui/framework/DisplayBinding.h"
#include "ui/framework/InterfaceTypeface.h"
#include "ui/framework/Palette.h"

#include <algorithm>
#include <cmath>

namespace
{
/** The number of display values the view reads. */
constexpr int displayValueCount = 4;
} // namespace

MorvaneViewContainer::MorvaneViewContainer (ParameterUI* entry, std::string label)
    : UIContainer (entry, std::move (label))
    , leftLabel (std::make_unique<juce::Label>())
    , rightLabel (std::make_unique<juce::Label>())
    , font (InterfaceTypeface::light (12.0f))
{
    // Added hidden: setDisplayValues shows them only when values exist, so an unattached view
    // draws just its frame.
    for (int k = 0; k < 4; ++k)
    {
        wings.push_back (std::make_unique<MorvaneWing> (k));
        addChildComponent (*wings.back());
    }

    leftLabel->setColour (juce::Label::textColourId, juce::Colour (Palette::green));
    leftLabel->setJustificationType (juce::Justification::centredLeft);
    rightLabel->setColour (juce::Label::textColourId, juce::Colour (Palette::defaultAccent));
    rightLabel->setJustificationType (juce::Justification::centredRight);
    labels = { leftLabel.get(), rightLabel.get() };

    for (auto* l : labels)
    {
        l->setInterceptsMouseClicks (false, false);
        l->setBorderSize ({});
        addChildComponent (*l);
    }

    refreshFlag = true;
}

MorvaneViewContainer::~MorvaneViewContainer()
{
    // labels holds raw pointers to the two labels, so it is emptied before the labels it points at
    // are destroyed.
    wings.clear();
    labels.clear();
    rightLabel.reset();
    leftLabel.reset();
}

//==============================================================================
juce::String MorvaneViewContainer::noteName (int n)
{
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    // A remainder and an octave that hold below zero too: -1 is B of octave -2.
    const auto remainder = ((n % 12) + 12) % 12;
    // n - remainder is an exact multiple of 12, so the division needs no rounding fix for a
    // negative n. For example, -1500 gives C of octave -126.
    const auto octave = (n - remainder) / 12 - 1;
    return juce::String (names[remainder]) + juce::String (octave);
}

juce::String MorvaneViewContainer::labelText (float v)
{
    // Frequencies that are not finite numbers read as no frequency, like 0.
    const auto e = v > 0.0f && std::isfinite (v) ? 17.31234 * std::log ((double) v * 0.1223122) : -1500.0;
    // For 440 Hz, e comes out within a hundredth of 69, which reads as A4 with a deviation of
    // 0.00. Any value of 0 or below gives note -1500, which reads as C-126.
    const auto note = (int) std::round (e);

    // The deviation in hundredths, so that one that rounds to zero reads "0.00", never "-0.00".
    const auto hundredths = (int) std::round ((e - (double) note) * 100.0);
    const auto deviation = (hundredths > 0 ? "+" : "") + juce::String ((double) hundredths / 100.0, 2);

    return noteName (note) + "\n" + deviation + "\n" + juce::String ((double) v, 1) + "Hz";
}

//==============================================================================
void MorvaneViewContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    const std::atomic<float>* values = nullptr;

    if (parameter != nullptr && parameter->getDisplayValueCount() >= displayValueCount)
    {
        DisplayBinding binding;
        binding.attach (state, parameter->getIndex());
        values = binding.getValues();
    }

    setDisplayValues (values);
}

void MorvaneViewContainer::setDisplayValues (const std::atomic<float>* values) noexcept
{
    displayValues = values;
    // Values 0 and 1 are the openings; values 2 and 3 are the frequencies of the left and right
    // labels.
    labelValues = values != nullptr ? values + 2 : nullptr;

    const auto shown = values != nullptr;

    for (auto& wing : wings)
        wing->setVisible (shown);

    for (auto* l : labels)
        l->setVisible (shown);
}

void MorvaneViewContainer::refresh()
{
    if (displayValues == nullptr)
        return;

    for (size_t k = 0; k < 2; ++k)
    {
        const auto v = labelValues[k].load (std::memory_order_relaxed);

        // A label changes on its own, without relaying the wings or going through the container's
        // repaint below.
        if (DisplayBinding::differs (lastLabelValues[k], v))
        {
            lastLabelValues[k] = v;
            labels[k]->setText (labelText (v), juce::dontSendNotification);
        }
    }

    auto changed = false;
    const auto a = displayValues[0].load (std::memory_order_relaxed);
    const auto b = displayValues[1].load (std::memory_order_relaxed);

    if (DisplayBinding::differs (upperOpening, a))
    {
        upperOpening = a;
        changed = true;
    }

    if (DisplayBinding::differs (lowerOpening, b))
    {
        lowerOpening = b;
        changed = true;
    }

    // The highlight is applied only here, which is why setHighlight takes effect from the next
    // refresh.
    if (changed || highlight != lastHighlight)
    {
        lastHighlight = highlight;
        layoutWings();
        repaint();
    }
}

//==============================================================================
void MorvaneViewContainer::resized()
{
    UIContainer::resized();

    const auto w = getWidth();
    const auto h = getHeight();
    // The labels follow the height of the section around the figure; on its own, its own height.
    const auto parentHeight = getParentComponent() != nullptr && getParentHeight() > 0 ? getParentHeight() : h;
    // With a section 200 high and this view 120 high, c = 36. The labels then fill the bottom 36
    // pixels of each outer quarter, with a font 10.8 high.
    const auto c = (int) std::min (0.18f * (float) parentHeight, (float) h);

    leftLabel->setBounds (0, h - c, w / 4, c);
    rightLabel->setBounds (3 * w / 4, h - c, w / 4, c);
    font.setHeight (0.3f * (float) c);

    for (auto* l : labels)
        l->setFont (font);

    layoutWings();
}

void MorvaneViewContainer::layoutWings()
{
    const auto w = (float) getWidth();
    const auto h = getHeight();

    for (auto& wing : wings)
    {
        const auto p = MorvaneWing::openingOf (wing->isUpper() ? upperOpening : lowerOpening);
        // For w = 400 and p = 0, the mirrored wing spans 100 to 199 and the other spans 200 to
        // 300. At p = 1, both shrink to width 0 at the centre.
        const auto left = wing->isMirrored() ? (int) (w / 4.0f * (1.0f + p)) : (int) (w / 2.0f);
        const auto right = wing->isMirrored() ? (int) (w / 2.0f - 1.0f) : (int) ((1.0f - p) * w / 4.0f + w / 2.0f);

        wing->setPhase (wing->isUpper() ? upperOpening : lowerOpening);
        wing->setHighlight (lastHighlight);
        wing->setBounds (left, 0, std::max (0, right - left), h);
        wing->repaint();
    }
}

void MorvaneViewContainer::paint (juce::Graphics& g)
{
    // Only the base frame is drawn here; the wings and labels are child components that paint
    // themselves.
    UIContainer::paint (g);
}
