#pragma once

#include "engine/Grain.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

//==============================================================================
/**
    The grains of the granular view, in perspective over the floor: each grain
    a short line along the depth in one of four colours, fainter the further
    it starts, swelling from nothing at the start of its life to six times its
    width factor (in line thicknesses) and back to nothing at the end. Only
    what lies in front of the near plane (depth 0.1, the floor grid's near
    edge) is drawn: a reversed grain that travels past it towards the eye is
    cut there, never projected through the eye.

    The grains are set on the message thread (the owning control takes them
    from its exchange); paint reads them and reuses one path's storage for
    every grain. A white frame closes the picture. Message thread.
*/
class GrainsComponent : public juce::Component
{
public:
    GrainsComponent();
    ~GrainsComponent() override;

    void paint (juce::Graphics& g) override;

    //==============================================================================
    /** The grains drawn, for the owner to fill on the message thread; repaint after changing them. */
    std::vector<Grain>& getGrains() noexcept { return grains; }

    /** The stroke width of a grain for a line thickness: 0 at the start and end of its life,
        6 × width factor × line thickness in the middle. */
    static float strokeWidth (const Grain& grain, float lineThickness) noexcept;
    /** The grain's colour: its palette entry (index clamped into 0..3), fainter with its start depth. */
    juce::Colour colourOf (const Grain& grain) const noexcept;

private:
    std::vector<Grain> grains;
    std::array<juce::Colour, 4> palette;
    juce::Path grainPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GrainsComponent)
};
