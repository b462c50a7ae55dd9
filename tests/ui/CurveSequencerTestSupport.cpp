#include "CurveSequencerTestSupport.h"

#include "ui/framework/ContainerBuilder.h"

using Index = TimeStretchParameterIndex;

namespace
{
/** A window peer that draws nowhere, sits at the screen's origin and records repaint requests. */
class CountingPeer final : public juce::ComponentPeer
{
public:
    CountingPeer (RepaintCountingWindow& owner, int flags) : ComponentPeer (owner, flags), window (owner) {}

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    bool contains (juce::Point<int> localPos, bool) const override { return bounds.withZeroOrigin().contains (localPos); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return false; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return true; }
    void grabFocus() override {}
    void repaint (const juce::Rectangle<int>& area) override { window.repaints.push_back (area); }
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software" }; }
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

private:
    RepaintCountingWindow& window;
    juce::Rectangle<int> bounds;
};
} // namespace

//==============================================================================
RepaintCountingWindow::RepaintCountingWindow() = default;

RepaintCountingWindow::~RepaintCountingWindow()
{
    removeFromDesktop();
}

juce::ComponentPeer* RepaintCountingWindow::createNewPeer (int styleFlags, void*)
{
    return new CountingPeer (*this, styleFlags);
}

void RepaintCountingWindow::send (juce::Point<float> position, juce::ModifierKeys mods)
{
    auto* peer = getPeer();
    jassert (peer != nullptr);
    using Source = juce::MouseInputSource;
    peer->handleMouseEvent (Source::InputSourceType::mouse, position, mods, Source::defaultPressure,
                            Source::defaultOrientation, clock += 50);
}

void RepaintCountingWindow::press (juce::Point<float> position, juce::ModifierKeys button)
{
    send (position, {});
    send (position, button);
}

void RepaintCountingWindow::drag (juce::Point<float> position, juce::ModifierKeys button)
{
    send (position, button);
}

void RepaintCountingWindow::release (juce::Point<float> position)
{
    send (position, {});
    clock += 1000; // the next press is never a double click
}

void RepaintCountingWindow::click (juce::Point<float> position, juce::ModifierKeys button)
{
    press (position, button);
    release (position);
}

//==============================================================================
CurveSequencerFixture::CurveSequencerFixture()
{
    ContainerBuilder builder;
    control = builder.build (p.entry (Index::Step01Value), "Sequencer", ContainerType::curveSequencer, productList (p), {}, {});
    sequencer = dynamic_cast<CurveSequencerContainer*> (control.get());
    jassert (sequencer != nullptr);

    window.setBounds (0, 0, 700, 300);
    window.addToDesktop (0);
    window.setVisible (true);
    window.addAndMakeVisible (*sequencer);
    sequencer->attachToState (p.state());
    sequencer->setBounds (window.getLocalBounds());
    tick();
}

CurveSequencerFixture::~CurveSequencerFixture()
{
    control.reset();
}

std::vector<ParameterBase*> CurveSequencerFixture::productList (ControlTestProcessor& processor)
{
    std::vector<ParameterBase*> list;

    for (int step = 2; step <= Index::numSteps; ++step)
        list.push_back (processor.entry (Index::stepValue (step)));

    for (int step = 1; step <= Index::numSteps; ++step)
        list.push_back (processor.entry (Index::stepCurve (step)));

    return list;
}

juce::Point<float> CurveSequencerFixture::inValueArea (int step, float heightShare) const
{
    auto& grid = sequencer->getGrid();
    const auto area = grid.getBoundsInParent().toFloat() + sequencer->getPosition().toFloat();
    const auto stepWidth = area.getWidth() / (float) grid.getVisibleLength();
    return { area.getX() + stepWidth * ((float) step + 0.5f), area.getY() + heightShare * grid.getValueAreaBottom() };
}

juce::Point<float> CurveSequencerFixture::inCurveStrip (int step) const
{
    auto& grid = sequencer->getGrid();
    const auto area = grid.getBoundsInParent().toFloat() + sequencer->getPosition().toFloat();
    const auto stepWidth = area.getWidth() / (float) grid.getVisibleLength();
    return { area.getX() + stepWidth * ((float) step + 0.5f), area.getY() + 0.5f * (grid.getValueAreaBottom() + area.getHeight()) };
}
