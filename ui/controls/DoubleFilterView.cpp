/*
 * Draws the combined magnitude response of a low-pass and a high-pass filter, one draggable handle
 * for each filter that is on, an on/off switch per filter and a two-line readout per filter.
 * Parameter changes from any thread reach valueChanged, which only stores the handle value, the on
 * flag and the atomic dirty flag. On the message thread, refresh also polls the six published
 * display values, clears the paths and repaints when anything changed. paint then rebuilds lazily:
 * everything when the response path is empty, or only the handle circles when a hover change
 * invalidated them. The mouse methods track which handle is nearer for the hover size, and the
 * PadView base drags the pressed handle.
 */
#include "ui/controls/DoubleFilterView.h"

#include "engine/NoteFrequency.h"
#include "engine/Parameter.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/DisplayBinding.h"
#include "ui/framework/FiniteValue.h"

#include <cmath>
#include <iomanip>
#include <sstream>

namespace
{
// Each filter owns four consecutive slots in Slot enum order, so filter 0 maps to slots 0..3 and
// filter 1 to 4..7; for example resonanceSlot (1) is 5, which is resonance2.
constexpr int frequencySlot (int filter) noexcept { return filter * 4; }
constexpr int resonanceSlot (int filter) noexcept { return filter * 4 + 1; }
constexpr int gainSlot (int filter) noexcept { return filter * 4 + 2; }
constexpr int onOffSlot (int filter) noexcept { return filter * 4 + 3; }

// Clamps to the drawn frequency range; a value finiteOr rejects falls back to the left edge, 12
// Hz.
float clampFrequency (float hertz) noexcept
{
    // For example, 30000 Hz becomes 21940.3 Hz and 5 Hz becomes 12 Hz.
    return juce::jlimit (DoubleFilterView::minimumFrequency, DoubleFilterView::maximumFrequency,
                         finiteOr (hertz, DoubleFilterView::minimumFrequency));
}

// Keeps a level within ±24 dB with 0 dB as the fallback, so 30 becomes 24 and -40 becomes -24.
float clampResonance (float decibels) noexcept
{
    return juce::jlimit (-DoubleFilterView::decibelRange, DoubleFilterView::decibelRange, finiteOr (decibels, 0.0f));
}

const juce::Colour onLabelColour { Palette::white };
const juce::Colour offLabelColour { Palette::grey };
} // namespace

// PadView receives the slot count and each handle's pair of slots, with frequency on the
// horizontal axis and resonance on the vertical one.
DoubleFilterView::DoubleFilterView (const FilterParameters& filter1, const FilterParameters& filter2)
    : PadView (slotCount, { { frequency1, resonance1 }, { frequency2, resonance2 } })
{
    // The array index is the slot number, so this order must match the Slot enum.
    Parameter* const parameters[] = { filter1.frequency, filter1.resonance, filter1.gain, filter1.onOff,
                                      filter2.frequency, filter2.resonance, filter2.gain, filter2.onOff };

    for (int slot = 0; slot < slotCount; ++slot)
        setSlotParameter (slot, parameters[slot]);

    setSlotScale (frequency1, Scale::notes);
    setSlotScale (frequency2, Scale::notes);

    // Filter 1's readout sits at the right edge and filter 2's at the left, as resized places
    // them, so each is aligned towards its outer edge.
    infoLabels[0].setJustificationType (juce::Justification::centredRight);
    infoLabels[1].setJustificationType (juce::Justification::centredLeft);

    for (auto& label : infoLabels)
    {
        // The readouts lie on the drawing: presses go through them.
        label.setInterceptsMouseClicks (false, false);
        label.setBorderSize ({});
        // Readouts start grey; updateFilterLabel turns a readout white while its filter is on.
        label.setColour (juce::Label::textColourId, offLabelColour);
        addAndMakeVisible (label);
    }

    const char* switchTexts[] = { "LP", "HP" };

    // A filter without an on/off parameter gets no switch, and its entry stays null;
    // setFilterColours, refresh and resized each check for that null.
    for (int filter = 0; filter < 2; ++filter)
    {
        auto* onOff = getParameter (onOffSlot (filter));

        if (onOff == nullptr)
            continue;

        auto& filterSwitch = switches[(size_t) filter];
        // The caption is empty and both switch states show the same text, "LP" for filter 1 and
        // "HP" for filter 2.
        filterSwitch = std::make_unique<OnOffContainer> (onOff, std::string(),
                                                         std::vector<std::string> { switchTexts[filter], switchTexts[filter] });
        // The switch is one text line high: margins above and below would cut its text.
        filterSwitch->setMarginSwitches (false, false, false, false);
        filterSwitch->hideCaption();
        filterSwitch->getButtonLookAndFeel().square = false;
        addAndMakeVisible (*filterSwitch);
    }
}

DoubleFilterView::~DoubleFilterView() = default;

//==============================================================================
void DoubleFilterView::attach (juce::AudioProcessorValueTreeState& newState,
                               const std::array<juce::RangedAudioParameter*, slotCount>& newHosts,
                               const std::array<std::atomic<float>*, 6>& newDisplays)
{
    // The on flags read below count a plain value of 0.5 or more as on.
    state = &newState;
    displays = newDisplays;

    for (int slot = 0; slot < slotCount; ++slot)
        setSlotHost (slot, newHosts[(size_t) slot]);

    // A filter without an on/off parameter stays off: no handle, no share in the response.
    for (int filter = 0; filter < 2; ++filter)
        if (auto* onOff = getSlotHost (onOffSlot (filter)))
            handlesOn[(size_t) filter].store (onOff->convertFrom0to1 (onOff->getValue()) >= 0.5f, std::memory_order_relaxed);

    // Hosts are set at this point, so the handle centres come from the real parameter values.
    // Clearing the path makes the next paint rebuild, and the dirty flag makes the next refresh
    // repaint.
    layoutHandles();
    responsePath.clear();
    dirty.store (true, std::memory_order_release);
}

void DoubleFilterView::valueChanged (const juce::String& identifier, float value) noexcept
{
    // storePosition, from PadView, takes the value first; after that, any non-zero on/off value
    // turns that filter's handle on.
    storePosition (identifier, value);

    for (int filter = 0; filter < 2; ++filter)
        if (slotMatches (onOffSlot (filter), identifier))
            handlesOn[(size_t) filter].store (value != 0.0f, std::memory_order_relaxed);

    // Set for every identifier, even one that matches no slot; the release store pairs with the
    // exchange in refresh.
    dirty.store (true, std::memory_order_release);
}

void DoubleFilterView::refresh()
{
    // Each published display value that DisplayBinding::differs reports as changed is remembered
    // and marks the view dirty, so the live path follows the kernel even without parameter
    // changes.
    for (size_t k = 0; k < displays.size(); ++k)
    {
        if (displays[k] == nullptr)
            continue;

        const auto current = displays[k]->load (std::memory_order_relaxed);

        if (DisplayBinding::differs (lastDisplayValues[k], current))
        {
            lastDisplayValues[k] = current;
            dirty.store (true, std::memory_order_relaxed);
        }
    }

    // Reading and clearing happen in one step, so a valueChanged that arrives after this line sets
    // the flag again for the next refresh instead of being lost.
    if (dirty.exchange (false, std::memory_order_acq_rel))
    {
        // An empty response path makes paint call rebuild, which redraws the handles too, so a
        // pending hover change is settled here.
        responsePath.clear();
        livePath.clear();
        layoutHandles();
        handlesPending = false;
        repaint();
    }
    else if (handlesPending)
    {
        // Only the hover changed: the handles are redrawn, the responses stay.
        handlesPending = false;
        // With the response path still filled, paint only calls rebuildHandles.
        handlesValid = false;
        repaint();
    }

    // Switches are refreshed on every call, whether or not the view repainted.
    for (auto& filterSwitch : switches)
        if (filterSwitch != nullptr)
            filterSwitch->refresh();
}

// Neither repaints nor sets the dirty flag; the rebuild waits for the next paint.
void DoubleFilterView::invalidatePaths()
{
    responsePath.clear();
    livePath.clear();
}

void DoubleFilterView::setFilterColours (juce::Colour lighter, juce::Colour darker)
{
    lighterColour = lighter;
    darkerColour = darker;

    if (switches[0] != nullptr)
        switches[0]->setAccentColour (lighter);

    if (switches[1] != nullptr)
        switches[1]->setAccentColour (darker);
}

//==============================================================================
bool DoubleFilterView::isHandleOn (int filter) const noexcept
{
    // filter must be 0 or 1; there is no range check.
    return handlesOn[(size_t) filter].load (std::memory_order_relaxed);
}

float DoubleFilterView::xOfFrequency (float hertz) const noexcept
{
    return (float) getWidth() * axis.positionOf (hertz);
}

float DoubleFilterView::yOfDecibels (float decibels) const noexcept
{
    const auto height = (float) getHeight();
    // The view's height spans 48 dB with +24 dB at the top. For a height of 200, 0 dB gives 200 -
    // 24 × 200 / 48 = 100, which is the middle, and -24 dB gives 200, the bottom edge.
    return height - (decibelRange + finiteOr (decibels, 0.0f)) * height / (2.0f * decibelRange);
}

float DoubleFilterView::currentValue (int slot, float fallback) const noexcept
{
    const auto* host = getSlotHost (slot);
    // Converts the host's normalised value to its plain value; a slot with no host yields the
    // fallback.
    return host != nullptr ? host->convertFrom0to1 (host->getValue()) : fallback;
}

bool DoubleFilterView::isLive() const noexcept
{
    // Only the display for filter 1's frequency decides this; missing displays for the other
    // values fall back to parameter values in rebuild.
    return ! greyedOut && displays[0] != nullptr;
}

//==============================================================================
juce::String DoubleFilterView::labelText (float frequencyHz, float resonanceDb)
{
    std::ostringstream text;
    // Fixed notation shows frequency without decimals and the level with one decimal, so 440.6 Hz
    // and 2.04 dB become "441 Hz" over "2.0 dB".
    text << std::fixed << std::setprecision (0) << frequencyHz << " Hz\n" << std::setprecision (1) << resonanceDb << " dB";
    return juce::String (text.str());
}

void DoubleFilterView::updateFilterLabel (int filter, float frequencyHz, float resonanceDb)
{
    auto& label = infoLabels[(size_t) filter];
    label.setColour (juce::Label::textColourId, isHandleOn (filter) ? onLabelColour : offLabelColour);
    label.setText (labelText (frequencyHz, resonanceDb), juce::dontSendNotification);
}

juce::Path DoubleFilterView::buildResponsePath (float frequency1Hz, float resonance1Db, float gain1Db,
                                                float frequency2Hz, float resonance2Db, float gain2Db)
{
    // Inputs are clamped before they feed both the readouts and the coefficients, so the text
    // matches what is drawn.
    const float frequencies[] = { clampFrequency (frequency1Hz), clampFrequency (frequency2Hz) };
    const float resonances[] = { clampResonance (resonance1Db), clampResonance (resonance2Db) };
    const float gains[] = { finiteOr (gain1Db, 0.0f), finiteOr (gain2Db, 0.0f) };

    std::array<BiquadCoefficients, 2> coefficients;
    std::array<bool, 2> on {};

    for (int filter = 0; filter < 2; ++filter)
    {
        // When rebuild also builds the live path, that second call runs last and leaves the live
        // values in the readouts.
        updateFilterLabel (filter, frequencies[filter], resonances[filter]);
        on[(size_t) filter] = isHandleOn (filter);
        // The coefficients are always designed for 44.1 kHz, whatever the host's rate.
        coefficients[(size_t) filter].sampleRate = (float) designSampleRate;
        computeBiquadCoefficients (coefficients[(size_t) filter], frequencies[filter], resonances[filter], gains[filter],
                                   (int) filterTypes[(size_t) filter]);
    }

    const auto width = getWidth();
    const auto height = (float) getHeight();
    // Dividing by 22050 Hz gives the normalised frequency passed to getBiquadMagnitude; for
    // example, 11025 Hz becomes 0.5.
    const auto nyquist = 0.5 * designSampleRate;

    juce::Path path;
    // The path starts at the bottom-left corner and closes at the bottom-right corner, so the fill
    // reaches the bottom edge.
    path.startNewSubPath (0.0f, height);

    for (int column = 0; column < width; ++column)
    {
        // One point per pixel column. The axis reaches 24576 Hz, so columns whose frequency lies
        // above 21940.3 Hz repeat that frequency's magnitude. A filter that is off leaves its
        // factor at 1 (0 dB), and with both filters off the result is a flat line at mid-height.
        const auto frequency = clampFrequency (axis.frequencyAt ((float) column / (float) width));
        auto magnitude = 1.0;

        for (size_t filter = 0; filter < 2; ++filter)
            if (on[filter])
                magnitude *= getBiquadMagnitude (coefficients[filter], frequency / nyquist);

        // A magnitude of 0 (or one that is not a number) lies at the bottom edge.
        const auto level = magnitude > 0.0 ? (float) (20.0 * std::log10 (magnitude)) : -decibelRange;
        // A magnitude of 2 gives 20 × log10 (2) ≈ 6.02 dB; levels beyond ±24 dB, such as -60 dB,
        // are pinned to the edge.
        path.lineTo ((float) column, yOfDecibels (clampResonance (finiteOr (level, -decibelRange))));
    }

    path.lineTo ((float) width, height);
    path.closeSubPath();
    return path;
}

void DoubleFilterView::layoutHandles()
{
    for (int filter = 0; filter < 2; ++filter)
    {
        // The integer centres come from the host values. handleForPress and mouseMove measure
        // pointer distances against them.
        const auto frequency = clampFrequency (currentValue (frequencySlot (filter), minimumFrequency));
        const auto resonance = clampResonance (currentValue (resonanceSlot (filter), 0.0f));
        centres[(size_t) filter] = { (int) xOfFrequency (frequency), (int) yOfDecibels (resonance) };
    }
}

void DoubleFilterView::rebuildHandles()
{
    const auto bothOn = isHandleOn (0) && isHandleOn (1);
    // The diameter is 45% of the readout height, and a hovered handle is 15% larger; for a label
    // 20 px high, that gives 9 px, or 10.35 px when hovered.
    const auto diameter = 0.45f * (float) infoLabels[0].getHeight();
    const float hovered = 1.15f * diameter;
    // When both filters are on, only the handle nearer the pointer grows. When one is on, hovering
    // enlarges that one; the other's path is cleared below anyway.
    const float diameters[] = { hovering && (! bothOn || nearerHandleIs1) ? hovered : diameter,
                                hovering && (! bothOn || ! nearerHandleIs1) ? hovered : diameter };

    for (int filter = 0; filter < 2; ++filter)
    {
        auto& path = handlePaths[(size_t) filter];
        path.clear();

        // A handle that is off keeps an empty path, so paint fills and strokes nothing for it.
        if (! isHandleOn (filter))
            continue;

        const auto d = diameters[filter];
        const auto frequency = clampFrequency (currentValue (frequencySlot (filter), minimumFrequency));
        const auto resonance = clampResonance (currentValue (resonanceSlot (filter), 0.0f));
        // The circle is centred on the unrounded position, whereas centres holds truncated
        // integers.
        path.addEllipse (xOfFrequency (frequency) - 0.5f * d, yOfDecibels (resonance) - 0.5f * d, d, d);
    }

    // Stays valid until refresh marks a hover change.
    handlesValid = true;
}

void DoubleFilterView::rebuild()
{
    float frequencies[2], resonances[2], gains[2];

    for (int filter = 0; filter < 2; ++filter)
    {
        frequencies[filter] = clampFrequency (currentValue (frequencySlot (filter), minimumFrequency));
        resonances[filter] = clampResonance (currentValue (resonanceSlot (filter), 0.0f));
        // Gain is not clamped; buildResponsePath only replaces a value finiteOr rejects with 0 dB.
        gains[filter] = currentValue (gainSlot (filter), 0.0f);
    }

    rebuildHandles();
    responsePath = buildResponsePath (frequencies[0], resonances[0], gains[0], frequencies[1], resonances[1], gains[1]);

    if (isLive())
    {
        // Published frequencies are notes; a value the kernel does not publish is the parameter's own.
        auto live = [this] (size_t k, int slot, float fallback)
        {
            if (displays[k] == nullptr)
                return currentValue (slot, fallback);

            // Indices 0 and 3 are the two frequencies, published as notes and converted to Hz
            // here; the other four are used as they are. The values are those refresh last
            // recorded.
            return k % 3 == 0 ? noteToFrequency (lastDisplayValues[k]) : lastDisplayValues[k];
        };

        livePath = buildResponsePath (live (0, frequency1, minimumFrequency), live (1, resonance1, 0.0f), live (2, gain1, 0.0f),
                                      live (3, frequency2, minimumFrequency), live (4, resonance2, 0.0f), live (5, gain2, 0.0f));
    }
    else
    {
        livePath.clear();
    }

    // Counts full rebuilds only; a rebuild of the handles alone does not add to it.
    ++rebuilds;
}

//==============================================================================
void DoubleFilterView::paint (juce::Graphics& g)
{
    // An empty response path marks everything stale; otherwise only invalidated handles are
    // rebuilt.
    if (responsePath.isEmpty())
        rebuild();
    else if (! handlesValid)
        rebuildHandles();

    const auto height = (float) getHeight();
    const auto thickness = getLineThickness();
    const juce::Colour white (Palette::white);
    const auto live = isLive();

    if (live)
    {
        // The live response is filled first, so it lies behind everything else, in the accent
        // colour with each channel halved and 40% opacity.
        g.setColour (juce::Colour ((juce::uint8) (accentColour.getRed() / 2), (juce::uint8) (accentColour.getGreen() / 2),
                                   (juce::uint8) (accentColour.getBlue() / 2))
                         .withAlpha (0.4f));
        g.fillPath (livePath);
    }

    // When the view is greyed out or both filters are off, the gradient runs from 40% to 10%
    // opacity; otherwise it runs from opaque to 40%, from mid-height down to the bottom.
    const auto dim = greyedOut || (! isHandleOn (0) && ! isHandleOn (1));
    const auto top = dim ? accentColour.withAlpha (0.4f) : accentColour;
    const auto bottom = accentColour.withAlpha (dim ? 0.1f : 0.4f);
    g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.5f * height, bottom, 0.0f, height, false));
    g.fillPath (responsePath);

    if (live)
    {
        g.setColour (white.withAlpha (0.5f));
        g.strokePath (livePath, juce::PathStrokeType (thickness));
    }

    g.setColour (white);
    g.strokePath (responsePath, juce::PathStrokeType (thickness));

    // Handles are filled and outlined after both responses, so they lie on top.
    g.setColour (lighterColour);
    g.fillPath (handlePaths[0]);
    g.setColour (darkerColour);
    g.fillPath (handlePaths[1]);
    g.setColour (white);
    g.strokePath (handlePaths[0], juce::PathStrokeType (thickness));
    g.strokePath (handlePaths[1], juce::PathStrokeType (thickness));

    g.drawRect (getLocalBounds().toFloat(), getHalfLineThickness());
}

void DoubleFilterView::resized()
{
    // The paths belong to the old size, so the next paint rebuilds them.
    responsePath.clear();
    livePath.clear();

    const auto width = (float) getWidth();
    const auto font = getDesignFont();
    const auto f = font.getHeight();
    // With a font height f of 10, b is 25: each switch is 25 × 10 and sits at the top margin, and
    // each readout is 50 × 20 directly below it.
    const auto m = 2.0f * getUnitMargin();
    const auto b = 2.5f * f;

    auto place = [] (juce::Component& component, float x, float y, float w, float h)
    { component.setBounds (juce::Rectangle<float> (x, y, w, h).toNearestInt()); };

    // Filter 2's controls take the left corner and filter 1's the right; without a switch, the
    // readout moves up to the top margin.
    if (switches[1] != nullptr)
    {
        place (*switches[1], m, m, b, f);
        place (infoLabels[1], m, m + f, 2.0f * b, 2.0f * f);
    }
    else
    {
        place (infoLabels[1], m, m, 2.0f * b, 2.0f * f);
    }

    if (switches[0] != nullptr)
    {
        place (*switches[0], width - b - m, m, b, f);
        place (infoLabels[0], width - 2.0f * b - m, m + f, 2.0f * b, 2.0f * f);
    }
    else
    {
        place (infoLabels[0], width - 2.0f * b - m, m, 2.0f * b, 2.0f * f);
    }

    for (auto& label : infoLabels)
        label.setFont (font.withHeight (0.8f * f));

    // Handle pixel positions depend on the size.
    layoutHandles();
}

//==============================================================================
int DoubleFilterView::handleForPress (const juce::MouseEvent& event)
{
    // Only left presses on the view itself count, not presses on its switches; -1 means no handle
    // is taken.
    if (! event.mods.isLeftButtonDown() || event.eventComponent != this)
        return -1;

    const auto on1 = isHandleOn (0);
    const auto on2 = isHandleOn (1);

    if (on1 && on2)
    {
        const auto position = event.position;
        const auto d1 = position.getDistanceSquaredFrom (centres[0].toFloat());
        const auto d2 = position.getDistanceSquaredFrom (centres[1].toFloat());
        // A tie goes to handle index 1, filter 2.
        return d2 > d1 ? 0 : 1;
    }

    return on1 ? 0 : (on2 ? 1 : -1);
}

void DoubleFilterView::handleMoved (juce::Point<float> pointer)
{
    // The new values marked the view dirty: the next refresh redraws it.
    centres[(size_t) activeHandle] = pointer.toInt();
}

void DoubleFilterView::mouseUp (const juce::MouseEvent&)
{
    endPress();
}

// handlesPending makes the next refresh rebuild and repaint only the handles.
void DoubleFilterView::mouseEnter (const juce::MouseEvent& event)
{
    hovering = true;
    mousePosition = event.getPosition();
    handlesPending = true;
}

void DoubleFilterView::mouseExit (const juce::MouseEvent&)
{
    hovering = false;
    handlesPending = true;
}

void DoubleFilterView::mouseMove (const juce::MouseEvent& event)
{
    mousePosition = event.getPosition();
    // The comparison uses squared distances to the integer centres, and as in handleForPress a tie
    // favours handle 2.
    const auto d1 = mousePosition.getDistanceSquaredFrom (centres[0]);
    const auto d2 = mousePosition.getDistanceSquaredFrom (centres[1]);

    // Only a change of the nearer handle requests a redraw, so ordinary pointer movement repaints
    // nothing.
    if (nearerHandleIs1 && d1 >= d2)
    {
        nearerHandleIs1 = false;
        handlesPending = true;
    }
    else if (! nearerHandleIs1 && d1 < d2)
    {
        nearerHandleIs1 = true;
        handlesPending = true;
    }
}
