/*
 * Builds a bare processor whose eight sample parameters become host parameters in an
 * `AudioProcessorValueTreeState`; a ninth is deliberately left out. Values are read and written in
 * plain units by converting through the host parameter's 0..1 range. The fixture builds the
 * container on this processor, attaches it to the state, wraps it in a mouse-routing window and
 * destroys the window before the container.
 */
#include "SampleViewTestSupport.h"

#include "engine/PluginProcessor.h"

namespace
{
ParameterRange rangeOf (float minimum, float maximum, RangeKind kind)
{
    ParameterRange range;
    range.minimum = minimum;
    range.maximum = maximum;
    range.kind = kind;
    return range;
}
} // namespace

// Members are initialised in declaration order, so every parameter and `undo` exist before `state`
// calls `makeLayout`.
SampleTestProcessor::SampleTestProcessor()
    : BareAudioProcessor ("SampleTest")
    , reverse (1, "SampleReverse", rangeOf (0.0f, 1.0f, RangeKind::onOff), 0.0f)
    , gain (2, "SampleGain", rangeOf (-24.0f, 24.0f, RangeKind::decibels), 0.0f)
    , start (3, "SampleStart", rangeOf (0.0f, 100.0f, RangeKind::percent), 10.0f)
    , end (4, "SampleEnd", rangeOf (0.0f, 100.0f, RangeKind::percent), 90.0f)
    , loop (5, "SampleLoopStart", rangeOf (0.0f, 100.0f, RangeKind::percent), 50.0f)
    , loopMode (6, "SampleLoopMode", rangeOf (0.0f, 2.0f, RangeKind::integer), 0.0f)
    , loopSwitch (7, "SampleLoopOn", rangeOf (0.0f, 1.0f, RangeKind::onOff), 1.0f)
    , fade (8, "SampleLoopFade", rangeOf (0.0f, 100.0f, RangeKind::percent), 0.0f)
    , stranger (9, "SampleStranger", rangeOf (0.0f, 100.0f, RangeKind::percent), 0.0f)
    , state (*this, &undo, "SampleTest", makeLayout())
{
}

SampleTestProcessor::~SampleTestProcessor() = default;

juce::AudioProcessorValueTreeState::ParameterLayout SampleTestProcessor::makeLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // Only the entries of `extras()` are added, so `stranger` has no host parameter in the state.
    for (auto* p : extras())
        layout.add (PluginProcessor::createHostParameter (*p));

    return layout;
}

std::vector<Parameter*> SampleTestProcessor::extras()
{
    return { &reverse, &gain, &start, &end, &loop, &loopMode, &loopSwitch, &fade };
}

juce::RangedAudioParameter& SampleTestProcessor::host (Parameter& p)
{
    // For a parameter that is not in the state the lookup returns null, and the assertion fires in
    // debug builds.
    auto* h = state.getParameter (juce::String (p.getIdentifier()));
    jassert (h != nullptr);
    return *h;
}

float SampleTestProcessor::value (Parameter& p)
{
    auto& h = host (p);
    return h.convertFrom0to1 (h.getValue());
}

void SampleTestProcessor::setValue (Parameter& p, float plainValue)
{
    auto& h = host (p);
    // Going through `setValueNotifyingHost` makes listeners and the host see the change, as they
    // would with automation.
    h.setValueNotifyingHost (h.convertTo0to1 (plainValue));
}

//==============================================================================
void keepNormalPointer (SampleViewContainer& container)
{
    container.getView().setMouseCursor (juce::MouseCursor::NormalCursor);
}

SampleViewFixture::SampleViewFixture()
{
    // The container receives the display entry, the eight extras in role order and a name.
    container = std::make_unique<SampleViewContainer> (&processor.display, processor.extras(), "Sample");
    keepNormalPointer (*container);
    container->attachToState (processor.state);
    window = std::make_unique<PadWindow> (*container, width, height);
    container->refresh();
}

SampleViewFixture::~SampleViewFixture()
{
    // The window is built on the container, so it is destroyed first.
    window.reset();
    container.reset();
}

juce::Point<float> SampleViewFixture::at (float fx, float fy)
{
    const auto bounds = view().getBounds().toFloat();
    // Maps fractions of the view's bounds to a point; for example fx = 0.5 on a view 600 wide
    // starting at x = 0 gives x = 300.
    return { bounds.getX() + fx * bounds.getWidth(), bounds.getY() + fy * bounds.getHeight() };
}

juce::Point<float> SampleViewFixture::cursorCentre (size_t index)
{
    auto* cursor = controls().getCursor (index);
    // The cursor's own bounds are converted into the window's coordinate space before taking their
    // centre.
    return window->getLocalArea (cursor, cursor->getLocalBounds()).toFloat().getCentre();
}
