/*
 * Draws and drives a phaser display: a frame bowed in at top and bottom, a logarithmic frequency
 * grid, and two rows of notch bars placed from engine values, with a horizontal drag that moves a
 * frequency parameter in semitones. The notch values come from two atomic arrays set through
 * setNotchSources, and readNotchValues is their only reader: refresh uses it to spot changes, and
 * paint uses it to rebuild the cached bar path. The outline and the bars are cached paths that
 * resized and the setters invalidate. A drag needs attachToState first, and runs between
 * mouseDown's begin and mouseUp's end of one write.
 */
#include "ui/controls/PhaserViewContainer.h"

#include "engine/NoteFrequency.h"
#include "engine/Parameter.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/DisplayBinding.h"
#include "ui/framework/RightPressEditRequest.h"

#include <cmath>

namespace
{
constexpr float semitonesPerWidth = 127.0f;
} // namespace

PhaserViewContainer::PhaserViewContainer (Parameter* mainParameter, Parameter* frequencyParameter, std::string label)
    : UIContainer (mainParameter, std::move (label))
    , frequency (frequencyParameter)
{
}

PhaserViewContainer::~PhaserViewContainer() = default;

//==============================================================================
void PhaserViewContainer::attachToState (juce::AudioProcessorValueTreeState& newState)
{
    state = &newState;
    // getParameter gives null for an identifier the state lacks, so frequencyHost is null then and
    // also without a frequency; the drag checks it before any write.
    frequencyHost = frequency != nullptr ? newState.getParameter (juce::String (frequency->getIdentifier())) : nullptr;
}

void PhaserViewContainer::setNotchSources (const std::atomic<float>* centres, int centreCount,
                                           const std::atomic<float>* spreads, int spreadCount)
{
    // Both or neither: the bars read one value a row from each.
    const auto usable = centres != nullptr && spreads != nullptr && centreCount >= rowCount && spreadCount >= rowCount;
    centreSource = usable ? centres : nullptr;
    spreadSource = usable ? spreads : nullptr;
    refreshFlag = usable;

    if (! usable)
        notchBars.clear();

    // The next paint rebuilds the bars from the new sources instead of trusting a path built from
    // the old ones.
    notchBarsValid = false;
    repaint();
}

void PhaserViewContainer::setNotchStyle (int count, float width, float alpha)
{
    // At least one notch a row keeps the count that notchNote divides by above zero; the alpha
    // stays within a colour's range.
    notchCount = juce::jmax (1, count);
    barWidth = width;
    barAlpha = juce::jlimit (0.0f, 1.0f, alpha);
    notchBarsValid = false;
    repaint();
}

bool PhaserViewContainer::readNotchValues (std::array<float, 4>& values) const noexcept
{
    if (centreSource == nullptr || spreadSource == nullptr)
        return false;

    // The four values are packed as centre 0, centre 1, spread 0, spread 1, so values[row] and
    // values[row + 2] belong to one row; only the first two of each array are read, as rowCount
    // demands.
    values = { centreSource[0].load (std::memory_order_relaxed), centreSource[1].load (std::memory_order_relaxed),
               spreadSource[0].load (std::memory_order_relaxed), spreadSource[1].load (std::memory_order_relaxed) };
    return true;
}

void PhaserViewContainer::refresh()
{
    std::array<float, 4> values;

    if (! readNotchValues (values))
        return;

    for (size_t k = 0; k < values.size(); ++k)
    {
        // The first changed value is enough: all four are stored together, one repaint is asked
        // for, and that paint rebuilds the bars.
        if (DisplayBinding::differs (drawnNotchValues[k], values[k]))
        {
            notchBarsValid = false;
            drawnNotchValues = values;
            repaint();
            return;
        }
    }
}

//==============================================================================
float PhaserViewContainer::notchNote (int k, int count, float centre, float spread) noexcept
{
    const auto n = (float) juce::jmax (1, count);
    // u spreads the notches evenly inside -1..1 without reaching either end, so atanh stays
    // finite: 4 notches give -0.75, -0.25, 0.25, 0.75, and 1 notch gives 0.
    const auto u = ((float) k - (n - 1.0f) / 2.0f) * 2.0f / n;
    // With spread 24 the divisor is 1, so for 4 notches k = 0 lies about 1.27 semitones above the
    // centre and k = 3 as far below; each further 25 of spread divides every offset by 10.
    return -std::atanh (u) * 1.3f / std::pow (10.0f, (spread - 24.0f) * 0.05f * 0.8f) + centre;
}

float PhaserViewContainer::notePosition (float note) noexcept
{
    constexpr auto span = highestNote - lowestNote;
    static_assert (span > 0.0f);
    // Linear in notes over the 125 semitones between the edges: note 75.5 sits at 0.5.
    return (note - lowestNote) / span;
}

void PhaserViewContainer::rebuildNotchBars (const std::array<float, 4>& values)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    // Half a bar scales with the view: the default factor 4 on a 500-pixel view gives 2.2 pixels,
    // so a bar 4.4 pixels wide.
    const auto halfBar = barWidth * 0.5f * width * 0.0022f;

    notchBars.clear();

    for (int row = 0; row < 2; ++row)
    {
        for (int k = 0; k < notchCount; ++k)
        {
            const auto p = notePosition (notchNote (k, notchCount, values[(size_t) row], values[(size_t) row + 2]));

            // Beyond the grid (or not a number): not drawn.
            if (! (p >= 0.0f && p <= 1.0f))
                continue;

            notchBars.addRectangle (width * p - halfBar, (float) row * 0.5f * height, 2.0f * halfBar, 0.5f * height);
        }
    }

    drawnNotchValues = values;
    notchBarsValid = true;
}

//==============================================================================
void PhaserViewContainer::drawGrid (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto thickness = getLineThickness();
    const juce::Colour white (Palette::white);
    const auto axis = gridAxis();

    auto strokeLines = [&] (const std::vector<int>& lines, float alpha)
    {
        juce::Path path;

        for (auto hertz : lines)
        {
            const auto x = width * axis.positionOf ((float) hertz);
            path.startNewSubPath (x, 0.0f);
            path.lineTo (x, height);
        }

        g.setColour (white.withAlpha (alpha));
        g.strokePath (path, juce::PathStrokeType (thickness));
    };

    strokeLines (minorLines, 0.1f);
    strokeLines (majorLines, 0.4f);

    juce::Path centreLine;
    centreLine.startNewSubPath (0.0f, 0.5f * height);
    centreLine.lineTo (width, 0.5f * height);
    g.setColour (white.withAlpha (0.1f));
    g.strokePath (centreLine, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void PhaserViewContainer::drawNotches (juce::Graphics& g)
{
    std::array<float, 4> values;

    if (! readNotchValues (values))
        return;

    // The cached path is rebuilt only after a size or style change, or when the engine values
    // moved since it was built.
    if (! notchBarsValid || values != drawnNotchValues)
        rebuildNotchBars (values);

    const auto width = (float) getWidth();
    // The gradient runs across the whole width, so a bar's colour follows its place on the
    // frequency axis.
    juce::ColourGradient gradient (juce::Colour (Palette::purple).withAlpha (barAlpha), 0.0f, 0.0f,
                                   juce::Colour (Palette::coral).withAlpha (barAlpha), width, 0.0f, false);
    gradient.addColour (0.2, juce::Colour (Palette::defaultAccent).withAlpha (barAlpha));
    gradient.addColour (0.4, juce::Colour (Palette::green).withAlpha (barAlpha));
    gradient.addColour (0.6, juce::Colour (Palette::yellow).withAlpha (barAlpha));
    gradient.addColour (0.8, juce::Colour (Palette::orange).withAlpha (barAlpha));
    g.setGradientFill (gradient);
    g.fillPath (notchBars);
}

void PhaserViewContainer::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    if (outline.isEmpty())
    {
        // The top and bottom edges bow inwards towards the middle.
        outline.startNewSubPath (1.0f, 1.0f);
        outline.lineTo (1.0f, height - 1.0f);
        // The control points sit at a whole third and two thirds of the height: for a height of 90
        // the bottom edge rises to y 74.5 at the middle and the top edge dips to 15.5.
        outline.quadraticTo (width / 2.0f, (float) (int) (2.0f * height / 3.0f), width - 1.0f, height - 1.0f);
        outline.lineTo (width - 1.0f, 1.0f);
        outline.quadraticTo (width / 2.0f, (float) (int) (height / 3.0f), 1.0f, 1.0f);
        outline.closeSubPath();
    }

    juce::Graphics::ScopedSaveState clip (g);
    g.reduceClipRegion (outline);

    drawGrid (g);
    drawNotches (g);

    // Only the inner half of the stroke shows, inside the clip.
    g.setColour (juce::Colour (Palette::white));
    g.strokePath (outline, juce::PathStrokeType (3.0f * getLineThickness()));
}

void PhaserViewContainer::resized()
{
    UIContainer::resized();
    outline.clear();
    notchBarsValid = false;
}

//==============================================================================
void PhaserViewContainer::mouseDown (const juce::MouseEvent& event)
{
    if (RightPressEditRequest::isEditPress (event))
    {
        UIContainer::mouseDown (event);
        return;
    }

    // A press on the control's own area arrives twice, directly and through its own mouse
    // listening: one press is one gesture.
    if (! dragPress.isNew (event))
        return;

    if (state != nullptr)
        write.begin (*state);

    pressPosition = event.getEventRelativeTo (this).getPosition();
    // The host's normalised value becomes its frequency and then a note, the fixed point each drag
    // offset is added to.
    startNote = frequencyHost != nullptr ? frequencyToNote (frequencyHost->convertFrom0to1 (frequencyHost->getValue()))
                                         : 0.0f;
}

void PhaserViewContainer::mouseDrag (const juce::MouseEvent& event)
{
    const auto width = (float) getWidth();

    if (RightPressEditRequest::isEditPress (event) || state == nullptr || frequencyHost == nullptr || width <= 0.0f)
        return;

    const auto x = event.getEventRelativeTo (this).position.x;
    // A drag of half a 200-pixel view, 100 pixels, moves the note by 63.5 semitones from where the
    // press found it.
    const auto note = startNote + (x - (float) pressPosition.x) / width * semitonesPerWidth;
    write.assign (*state, *frequencyHost, noteToFrequency (note));
}

void PhaserViewContainer::mouseUp (const juce::MouseEvent& event)
{
    // A right press never began a write, so only a left release ends one.
    if (! RightPressEditRequest::isEditPress (event))
        write.end();
}
