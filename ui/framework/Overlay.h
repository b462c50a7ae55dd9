#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    A full-size panel that the editor lays over everything below the header to
    show one temporary view (the About overlay, the preset browser, the
    control-value editor).

    It paints a translucent dark backdrop over its panel and hides itself when
    the user clicks outside that panel. With the base's own layout the panel is
    the whole overlay; subclasses that want to close on a click beside their
    content shrink the panel in their own resized().

    Message thread only.
*/
class Overlay : public juce::Component
{
public:
    Overlay() = default;
    ~Overlay() override = default;

    //==============================================================================
    /** Hides the overlay when the click lies outside the panel. */
    void mouseDown (const juce::MouseEvent& event) override;
    /** Fills the panel with the backdrop colour at the overlay's opacity, corners rounded. */
    void paint (juce::Graphics& g) override;
    /** The panel becomes the whole overlay. */
    void resized() override;

    //==============================================================================
    /** The painted area that keeps clicks, in the overlay's coordinates; empty until laid out. */
    juce::Rectangle<int> getPanel() const noexcept { return panel; }
    /** The backdrop's opacity, 0..1 (values outside are clamped when painting). */
    float getOpacity() const noexcept { return opacity; }

    /** The backdrop's alpha byte for an opacity: 0 at or below 0, 255 at or above 1, else rounded. */
    static juce::uint8 backdropAlpha (float opacity) noexcept;

    /** The backdrop colour, before its opacity. */
    static constexpr juce::uint32 backdropColour = 0xff1d1d1d;

protected:
    juce::Rectangle<int> panel;
    float opacity = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Overlay)
};
