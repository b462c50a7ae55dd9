#include "ui/framework/SliderBinding.h"

SliderBinding::SliderBinding (juce::Slider& sliderToBind)
    : slider (sliderToBind),
      binding (std::make_unique<StateListenerBinding> (static_cast<juce::AudioProcessorValueTreeState::Listener&> (*this)))
{
}

SliderBinding::~SliderBinding()
{
    // First: no change may reach the binding while it goes.
    binding.reset();

    if (hostParameter != nullptr)
    {
        slider.removeListener (this);
        slider.removeMouseListener (this);
    }
}

bool SliderBinding::attach (juce::AudioProcessorValueTreeState& state, const std::string& identifier)
{
    jassert (hostParameter == nullptr);
    auto* host = state.getParameter (juce::String (identifier));

    if (host == nullptr || hostParameter != nullptr)
        return false;

    hostParameter = host;

    // Texts, the double-click value and the range with its stepping are the host parameter's.
    slider.valueFromTextFunction = [host] (const juce::String& text)
    { return (double) host->convertFrom0to1 (host->getValueForText (text)); };
    slider.textFromValueFunction = [host] (double value) { return host->getText (host->convertTo0to1 ((float) value), 0); };
    slider.setDoubleClickReturnValue (true, host->convertFrom0to1 (host->getDefaultValue()));

    auto range = host->getNormalisableRange();
    juce::NormalisableRange<double> sliderRange (
        (double) range.start, (double) range.end,
        [range] (double start, double end, double normalised) mutable
        {
            range.start = (float) start;
            range.end = (float) end;
            return (double) range.convertFrom0to1 ((float) normalised);
        },
        [range] (double start, double end, double value) mutable
        {
            range.start = (float) start;
            range.end = (float) end;
            return (double) range.convertTo0to1 ((float) value);
        },
        [range] (double start, double end, double value) mutable
        {
            range.start = (float) start;
            range.end = (float) end;
            return (double) range.snapToLegalValue ((float) value);
        });
    sliderRange.interval = range.interval;
    sliderRange.skew = range.skew;
    sliderRange.symmetricSkew = range.symmetricSkew;
    slider.setNormalisableRange (sliderRange);

    binding->attach (state, identifier);
    refresh();
    slider.addListener (this);
    slider.addMouseListener (this, false);
    return true;
}

bool SliderBinding::refresh()
{
    if (! pending.exchange (false, std::memory_order_acquire))
        return false;

    // The slider's own listeners (a shape drawn from it) hear the value; this binding does not
    // write it back.
    const juce::ScopedValueSetter<bool> showing (showingParameterValue, true);
    slider.setValue ((double) pendingValue.load (std::memory_order_relaxed), juce::sendNotificationSync);
    return true;
}

void SliderBinding::parameterChanged (const juce::String&, float newValue)
{
    pendingValue.store (newValue, std::memory_order_relaxed);
    pending.store (true, std::memory_order_release);
}

//==============================================================================
void SliderBinding::sliderDragStarted (juce::Slider*)
{
    // The return to the default that ends a double click belongs to the step its presses made, if
    // they made one; anything else is a step of its own.
    const auto joins = awaitingReturn && pressesRecorded;

    if (auto* state = binding->getState())
        write.begin (*state, joins ? ParameterWrite::Step::joinsLast : ParameterWrite::Step::own);
}

void SliderBinding::sliderValueChanged (juce::Slider*)
{
    if (showingParameterValue)
        return;

    // Inside a drag (the slider brackets double clicks, typed text and wheel turns as drags too)
    // the write joins the gesture; anything else is a gesture of its own.
    if (auto* state = binding->getState())
        write.assign (*state, *hostParameter, (float) slider.getValue());
}

void SliderBinding::sliderDragEnded (juce::Slider*)
{
    // The release of a double click's second press: the press joins the step its first press made
    // only when the release turns out to be the double click, which then returns to the default.
    if (awaitingReturn && pressesRecorded && secondPress.has_value() && secondPress->getNumberOfMultipleClicks() > 1)
        write.joinLastStep();

    write.end();

    if (awaitingReturn)
        pressesRecorded = pressesRecorded || write.lastGestureRecorded();
}

//==============================================================================
void SliderBinding::mouseDown (const juce::MouseEvent& event)
{
    // Decided afresh at every press. The second press of a double click: the slider has begun its
    // gesture already, which may join the first press's step when that press made one (a linear
    // slider jumps to the pointer; a knob's press moves nothing); whether it does, its release
    // tells (a second press that drags is a step of its own).
    awaitingReturn = event.getNumberOfClicks() > 1;
    pressesRecorded = awaitingReturn && write.lastGestureRecorded();

    if (awaitingReturn)
        secondPress.emplace (event.source);
    else
        secondPress.reset();
}

void SliderBinding::mouseUp (const juce::MouseEvent& event)
{
    // A second press that dragged or was held long is no double click: no return follows.
    if (event.getNumberOfClicks() < 2)
        awaitingReturn = false;
}

void SliderBinding::mouseDoubleClick (const juce::MouseEvent&)
{
    awaitingReturn = false;
    secondPress.reset();
}
