#pragma once

#include "ui/controls/ADSRShape.h"
#include "ui/controls/SliderContainer.h"
#include "ui/framework/DisplayBinding.h"
#include "ui/framework/UIContainer.h"

#include <memory>
#include <string>
#include <vector>

class Parameter;

//==============================================================================
/**
    An envelope control: one linear slider per parameter side by side (attack,
    decay, sustain, release, then any further ones such as a velocity amount,
    captioned "VELOCITY" when its identifier says so), with the envelope the
    first four sliders describe drawn over their columns.

    The sliders are bound by SliderBinding (each press or drag undoes as one
    step); the shape follows them. A right click asks to edit the parameter of
    the column under the pointer. Greying the control out greys its caption
    only. A description with fewer than four parameters, or with an entry that
    is not a host parameter, builds an empty frame that ignores input.
    Message thread only.
*/
class ADSRContainer : public UIContainer
{
public:
    /** The described parameter and the extra ones, in order (none owned). Allocates. */
    ADSRContainer (Parameter* parameter, std::vector<Parameter*> extraParameters, std::string label);
    ~ADSRContainer() override;

    //==============================================================================
    /** A right click asks to edit the parameter of the column under the pointer. */
    void mouseDown (const juce::MouseEvent& event) override;
    /** Lays the sliders out in columns and the shape over the first four. */
    void resized() override;

    /** Binds every slider; refreshes every tick when the kernel publishes display values for the
        described parameter. Allocates. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Passes the colour to every slider (not stored here). */
    void setAccentColour (juce::Colour colour) override;
    /** Every slider's refresh, in order. */
    void refresh() override;

    //==============================================================================
    /** Fewest parameters the control needs: attack, decay, sustain and release. */
    static constexpr size_t leastParameters = 4;

    int getNumSliders() const noexcept { return (int) sliders.size(); }
    SliderContainer& getSlider (int index) const { return *sliders.at ((size_t) index); }
    ADSRShape& getShape() noexcept { return *shape; }
    /** The column index (0-based) at a position across the control, or -1 beyond the columns. */
    int columnAt (float x) const noexcept;

private:
    void updateShape();

    std::vector<Parameter*> parameters;
    std::vector<std::unique_ptr<SliderContainer>> sliders;
    std::unique_ptr<ADSRShape> shape;
    DisplayBinding display;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ADSRContainer)
};
