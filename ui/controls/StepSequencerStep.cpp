/*
 * Draws one bar from its host parameter and turns a press into one write sequence. mouseDown
 * begins it, a drag assigns values from the pointer, and a click without a drag toggles the value.
 * mouseUp ends the sequence. parameterChanged may come from any thread and only raises an atomic
 * flag, which refresh consumes on the message thread. refresh also moves a running flash on by one
 * tick per call. The host parameter stays null until attachToState finds it. mouseDown refuses a
 * press without it, and drag and up act only on a press it accepted.
 */
#include "ui/controls/StepSequencerStep.h"

#include "engine/Parameter.h"
#include "ui/framework/DesignUnits.h"

#include <cmath>

StepSequencerStep::StepSequencerStep (Parameter& stepParameter)
    : UIContainer (&stepParameter, stepParameter.getIdentifier())
{
    hideCaption();

    // The step has no children to listen to, and its own presses must arrive once.
    removeMouseListener (this);
}

StepSequencerStep::~StepSequencerStep()
{
    // This destroys the binding in the destructor body, before every other member, rather than
    // last in declaration order.
    binding.reset();
}

//==============================================================================
void StepSequencerStep::attachToState (juce::AudioProcessorValueTreeState& state)
{
    // The binding is created once and reused if the step is attached again.
    if (binding == nullptr)
        binding = std::make_unique<StateListenerBinding> (*this);

    hostParameter = binding->attach (state, parameter->getIdentifier());
}

void StepSequencerStep::parameterChanged (const juce::String&, float)
{
    // The release store pairs with the exchange in refresh, so a change made on another thread is
    // seen there.
    repaintPending.store (true, std::memory_order_release);
}

void StepSequencerStep::refresh()
{
    // Reading and clearing in one exchange means a change arriving between the two cannot be lost.
    auto needsRepaint = repaintPending.exchange (false, std::memory_order_acq_rel);

    if (flashActive)
    {
        const auto remaining = flashLength - (float) flashTick;
        // With length 10, the level is 0.8 at tick 0, 0.4 at tick 5 and 0 at tick 10. At tick 11
        // the remainder is -1, so the flash ends on the twelfth refresh.
        flashLevel = juce::jlimit (0.0f, 0.8f, remaining * 0.8f / flashLength);

        // A flash without a positive length shows nothing (and divides by nothing).
        if (remaining < 0.0f || ! (flashLength > 0.0f))
        {
            flashLevel = 0.0f;
            flashActive = false;
            flashTick = 0;
        }
        else
        {
            ++flashTick;
        }

        // Every refresh during a flash repaints, including the one that clears it, so the last
        // white frame is removed.
        needsRepaint = true;
    }

    if (needsRepaint)
        repaint();
}

void StepSequencerStep::setFlashLength (float ticks) noexcept
{
    // A length that is not a positive, finite number of ticks is no flash at all.
    flashLength = std::isfinite (ticks) && ticks > 0.0f ? ticks : 0.0f;
}

void StepSequencerStep::startFlash() noexcept
{
    flashActive = true;
    flashTick = 0;
}

//==============================================================================
float StepSequencerStep::getProportion() const
{
    if (hostParameter == nullptr)
        return 0.0f;

    const auto& range = hostParameter->getNormalisableRange();
    // Snapping makes the bar show the value the range allows. In a 0..10 range with step 1, a
    // normalised 0.34 becomes 3.4, then 3, then 0.3.
    return range.convertTo0to1 (range.snapToLegalValue (range.convertFrom0to1 (hostParameter->getValue())));
}

void StepSequencerStep::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto v = getProportion();

    g.setColour (colour.withAlpha ((juce::uint8) 0x66));
    // The bar rises from the bottom. A proportion of 0.25 with height 200 fills y 150 to 200.
    g.fillRect (juce::Rectangle<float> (0.0f, (1.0f - v) * h, w, v * h));

    g.setColour (colour);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, w, h), getLineThickness());

    const auto alpha = (juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 1.0f, flashLevel) * 255.0f);

    // The flash is drawn last, over both the bar and the outline. A level that rounds to alpha 0
    // draws nothing.
    if (alpha > 0)
        g.fillAll (juce::Colour (Palette::white).withAlpha (alpha));
}

//==============================================================================
void StepSequencerStep::mouseDown (const juce::MouseEvent& event)
{
    UIContainer::mouseDown (event);
    // Clearing this first means a refused press, such as a right click or an unbound step, leaves
    // drag and up inert.
    pressed = false;

    if (! event.mods.isLeftButtonDown() || hostParameter == nullptr || binding == nullptr || binding->getState() == nullptr)
        return;

    write.begin (*binding->getState());
    const auto& range = hostParameter->getNormalisableRange();
    pressed = true;
    dragged = false;
    // The value is taken at the press, so the click toggles from the value before any change made
    // during this press.
    wasAboveMinimum = range.convertFrom0to1 (hostParameter->getValue()) > range.start;
}

void StepSequencerStep::mouseDrag (const juce::MouseEvent& event)
{
    if (! pressed || getHeight() <= 0)
        return;

    const auto y = event.position.y;
    const auto h = (float) getHeight();

    // A rounded movement of at most 0.5% of the height counts as no drag. With height 200, a 1
    // pixel wobble is still a click.
    if (std::abs (std::round (y - event.mouseDownPosition.y)) / h <= 0.005f)
        return;

    dragged = true;
    const auto& range = hostParameter->getNormalisableRange();
    // The pointer height maps to 0..1 from the bottom and is clamped, so dragging past the bar
    // pins the value to the minimum or maximum. y 50 of 200 gives 0.75.
    write.assign (*binding->getState(), *hostParameter, range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, 1.0f - y / h)));
}

void StepSequencerStep::mouseUp (const juce::MouseEvent&)
{
    if (! pressed)
        return;

    pressed = false;

    if (! dragged)
    {
        const auto& range = hostParameter->getNormalisableRange();
        // A click drops a raised value to the minimum and lifts a value at the minimum to the
        // maximum.
        write.assign (*binding->getState(), *hostParameter, wasAboveMinimum ? range.start : range.end);
    }

    // The write begun in mouseDown is closed for both a drag and a click, so the whole press is
    // one sequence.
    write.end();
}
