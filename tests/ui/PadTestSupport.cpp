#include "PadTestSupport.h"

namespace
{
/** A window peer that draws nowhere, sits at the screen's origin and counts repaint requests. */
class CountingPeer final : public juce::ComponentPeer
{
public:
    CountingPeer (PadWindow& owner, int flags) : ComponentPeer (owner, flags), window (owner) {}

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
    void repaint (const juce::Rectangle<int>&) override { window.countRepaint(); }
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software" }; }
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

private:
    PadWindow& window;
    juce::Rectangle<int> bounds;
};
} // namespace

//==============================================================================
PadWindow::PadWindow (juce::Component& content, int width, int height)
{
    addAndMakeVisible (content);
    content.setBounds (0, 0, width, height);
    setBounds (0, 0, width, height);
    addToDesktop (0);
    setVisible (true);
}

PadWindow::~PadWindow()
{
    removeFromDesktop();
}

juce::ComponentPeer* PadWindow::createNewPeer (int styleFlags, void*)
{
    return new CountingPeer (*this, styleFlags);
}

void PadWindow::send (juce::Point<float> position, juce::ModifierKeys buttons)
{
    auto* peer = getPeer();
    jassert (peer != nullptr);
    using Source = juce::MouseInputSource;
    peer->handleMouseEvent (Source::InputSourceType::mouse, position, buttons, Source::defaultPressure,
                            Source::defaultOrientation, clock += 20);
}

void PadWindow::press (juce::Point<float> position)
{
    send (position, {});
    send (position, juce::ModifierKeys::leftButtonModifier);
}

void PadWindow::drag (juce::Point<float> position)
{
    send (position, juce::ModifierKeys::leftButtonModifier);
}

void PadWindow::release (juce::Point<float> position)
{
    send (position, {});
    clock += 1000;
}

void PadWindow::click (juce::Point<float> position)
{
    press (position);
    release (position);
}

void PadWindow::rightClick (juce::Point<float> position)
{
    send (position, {});
    send (position, juce::ModifierKeys::rightButtonModifier);
    send (position, {});
    clock += 1000;
}

void PadWindow::doubleClick (juce::Point<float> position)
{
    press (position);
    send (position, {});
    send (position, juce::ModifierKeys::leftButtonModifier);
    release (position);
}

void PadWindow::move (juce::Point<float> position)
{
    send (position, {});
}

//==============================================================================
ChangeRecorder::ChangeRecorder (juce::AudioProcessorValueTreeState& s, std::vector<juce::String> ids)
    : state (s), watched (std::move (ids))
{
    for (const auto& id : watched)
        state.addParameterListener (id, this);
}

ChangeRecorder::~ChangeRecorder()
{
    for (const auto& id : watched)
        state.removeParameterListener (id, this);
}

void ChangeRecorder::parameterChanged (const juce::String& identifier, float value)
{
    changes.emplace_back (identifier, value);
}

std::vector<juce::String> ChangeRecorder::identifiers() const
{
    std::vector<juce::String> result;

    for (const auto& change : changes)
        result.push_back (change.first);

    return result;
}

juce::Image paintComponent (juce::Component& component)
{
    auto image = makeCanvas (component.getWidth(), component.getHeight());
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}
