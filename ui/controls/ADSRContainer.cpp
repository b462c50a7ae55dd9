/*
 * Lays out one slider per parameter in equal columns and draws an envelope shape across the first
 * four columns, fed by the first leastParameters sliders. Those sliders redraw the shape through
 * updateShape whenever they move. attachToState and refresh also call updateShape, so the shape
 * follows values that arrive without a change callback. With too few parameters, or any null one,
 * the container keeps no parameters and no sliders, and every method then does nothing or returns
 * early.
 */
#include "ui/controls/ADSRContainer.h"

#include "engine/Parameter.h"
#include "ui/framework/DesignUnits.h"

#include <algorithm>

ADSRContainer::ADSRContainer (Parameter* described, std::vector<Parameter*> extraParameters, std::string label)
    : UIContainer (described, std::move (label))
{
    // The described parameter comes first, so it drives the first column.
    parameters.push_back (described);
    parameters.insert (parameters.end(), extraParameters.begin(), extraParameters.end());

    shape = std::make_unique<ADSRShape>();

    // The shape reads four sliders, each bound to a host parameter: anything less builds nothing.
    const auto complete = parameters.size() >= leastParameters
                          && std::none_of (parameters.begin(), parameters.end(), [] (Parameter* p) { return p == nullptr; });

    if (! complete)
    {
        // Cleared so that parameters and sliders stay the same length and columnAt never indexes
        // past either.
        parameters.clear();
        return;
    }

    for (size_t i = 0; i < parameters.size(); ++i)
    {
        auto slider = std::make_unique<SliderContainer> (parameters[i], std::string(), std::vector<std::string>());
        slider->setMarginSwitches (false, false, false, false);
        slider->resized();

        if (i < leastParameters)
        {
            slider->hideCaption();
            slider->resized();
            // Only the envelope sliders redraw the shape; later ones are plain controls.
            slider->getSlider().onValueChange = [this] { updateShape(); };
        }
        else if (parameters[i]->getIdentifier().find ("Velocity") != std::string::npos)
        {
            slider->setLabelText ("VELOCITY");
        }

        addAndMakeVisible (*slider);
        sliders.push_back (std::move (slider));
    }

    addAndMakeVisible (*shape);
}

ADSRContainer::~ADSRContainer()
{
    for (auto& slider : sliders)
        slider.reset();

    sliders.clear();
    shape.reset();
}

//==============================================================================
void ADSRContainer::updateShape()
{
    if (sliders.size() < leastParameters)
        return;

    auto position = [this] (size_t k)
    {
        auto& slider = sliders[k]->getSlider();
        // A proportion of each slider's own length, from 0 to 1, so any skew in its range shows in
        // the shape.
        return (float) slider.valueToProportionOfLength (slider.getValue());
    };

    const float positions[] = { position (0), position (1), position (2), position (3) };

    // Unchanged positions skip the repaint.
    if (positions[0] == shape->attack && positions[1] == shape->decay && positions[2] == shape->sustain
        && positions[3] == shape->release)
        return;

    shape->attack = positions[0];
    shape->decay = positions[1];
    shape->sustain = positions[2];
    shape->release = positions[3];
    shape->repaint();
}

void ADSRContainer::resized()
{
    UIContainer::resized();

    const auto n = (float) sliders.size();

    if (sliders.empty())
        return;

    const auto m = getUnitMargin();
    const auto left = getLeftMargin();
    const auto w = (float) getWidth() - left - getRightMargin();
    const auto b = (float) getHeight() - getBottomMargin();
    const auto t = getTopMargin() + (isCaptionShown() ? getCaptionHeight() : 0.0f);

    for (size_t i = 0; i < sliders.size(); ++i)
    {
        const auto first = i < leastParameters;
        // Envelope sliders start below the caption. Extra ones start at the top, or two unit
        // margins down when topMargin is set, and are inset by s.
        const auto y = first ? t : (topMargin ? 2.0f * m : 0.0f);
        const auto s = first ? 0.0f : 0.15f * (float) getWidth() / n;

        // Example: width 400, no margins and five sliders give columns 80 wide; the fifth slider
        // is inset by s = 12, placed at x 326 and made 74 wide.
        sliders[i]->setBounds ((int) ((float) i * w / n + left + s / 2.0f), (int) y, juce::jmax (0, (int) (w / n - s / 2.0f)),
                               juce::jmax (0, (int) (b - y)));
    }

    const auto line = getLineThickness();
    // The shape spans four columns from the left margin, starting one line thickness below the
    // caption.
    shape->setBounds ((int) left, (int) (t + line), juce::jmax (0, (int) (w * 4.0f / n)), juce::jmax (0, (int) (b - t - line)));
}

int ADSRContainer::columnAt (float x) const noexcept
{
    const auto n = (int) sliders.size();

    // Uses the whole width, not the margined one. With width 400 and five sliders, x = 170 lies
    // below 240 but not below 160, giving column 2. Any x at or past the width, or having no
    // sliders, gives -1.
    for (int i = 1; i <= n; ++i)
        if (x < (float) getWidth() * (float) i / (float) n)
            return i - 1;

    return -1;
}

void ADSRContainer::mouseDown (const juce::MouseEvent& event)
{
    // The parameter of the column under the pointer, named by its identifier as it is.
    editRequest.handle (event, delegate,
                        [this] (const juce::MouseEvent& press) -> std::vector<ControlEditorEntry>
                        {
                            const auto column = columnAt (press.getEventRelativeTo (this).position.x);

                            // Outside every column, no entry is offered.
                            if (column < 0)
                                return {};

                            auto* p = parameters[(size_t) column];
                            return { ControlEditorEntry (juce::String (p->getIdentifier()), p) };
                        });
}

//==============================================================================
void ADSRContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    if (parameter != nullptr)
    {
        // The container's own parameter is attached for display; refreshFlag is raised when that
        // yields values or when any slider needs a refresh.
        display.attach (state, parameter->getIndex());

        if (display.getValues() != nullptr)
            refreshFlag = true;
    }

    // The sliders take their parameters' values on refresh.
    for (auto& slider : sliders)
    {
        slider->attachToState (state);
        refreshFlag = refreshFlag || slider->needsRefresh();
    }

    // A slider that finds itself already at its parameter's value changes nothing and calls no
    // value-change callback: the shape takes the sliders as they now stand, here and on refresh.
    updateShape();
}

void ADSRContainer::setAccentColour (juce::Colour colour)
{
    for (auto& slider : sliders)
        slider->setAccentColour (colour);
}

void ADSRContainer::refresh()
{
    // Sliders refresh first, so the shape reads their new values.
    for (auto& slider : sliders)
        slider->refresh();

    updateShape();
}
