/*
 * Builds the table waveshaper control from a curve window, two sliders, a 2D/3D toggle and a
 * symmetry switch, and keeps them in step. The constructor creates and styles the children.
 * resized() lays them out from the margins. attachToState(), setAccentColour() and refresh() pass
 * each call on to the children. A toggle click goes through toggleClicked(), which stores the
 * state through the optional output pointer and sets the window's view from it.
 */
#include "ui/controls/TableWaveshaperViewContainer.h"

#include "engine/Parameter.h"

TableWaveshaperViewContainer::TableWaveshaperViewContainer (Parameter* main, Parameter* horizontal,
                                                            Parameter* switchParameter, std::string label)
    : UIContainer (main, label)
    , modeToggle (std::make_unique<CustomToggleButton>())
    , window (std::make_unique<TableWaveshaperWindow>())
    , mainSlider (std::make_unique<SliderContainer> (main, label, std::vector<std::string> {}))
    , horizontalSlider (std::make_unique<SliderContainer> (horizontal, label, std::vector<std::string> {}))
    , symmetrySwitch (std::make_unique<OnOffContainer> (switchParameter, "jouj", std::vector<std::string> { "Asym", "Sym" }))
    , mainParameter (main)
    , horizontalParameter (horizontal)
{
    hideCaption();

    mainSlider->hideCaption();
    mainSlider->setMarginSwitches (true, false, false, false);
    horizontalSlider->hideCaption();
    horizontalSlider->setMarginSwitches (false, false, false, false);
    horizontalSlider->getSlider().setSliderStyle (juce::Slider::LinearHorizontal);
    symmetrySwitch->hideCaption();
    // The switch is small over the window's corner: its button takes all of it, its word follows its height.
    symmetrySwitch->setMarginSwitches (false, false, false, false);
    symmetrySwitch->getButtonLookAndFeel().largeText = true;

    toggleLookAndFeel.onText = "3D";
    toggleLookAndFeel.offText = "2D";
    toggleLookAndFeel.accentColour = accentColour;
    modeToggle->setLookAndFeel (&toggleLookAndFeel);
    // The toggle starts in 2D without a notification, so toggleClicked() does not run during
    // construction.
    modeToggle->setToggleState (false, juce::dontSendNotification);
    modeToggle->onClick = [this] { toggleClicked(); };

    addAndMakeVisible (*window);
    addAndMakeVisible (*mainSlider);
    addAndMakeVisible (*horizontalSlider);
    addAndMakeVisible (*modeToggle);
    addAndMakeVisible (*symmetrySwitch);

    refreshFlag = true;
}

TableWaveshaperViewContainer::~TableWaveshaperViewContainer()
{
    // Clears the toggle's look and feel, which this container owns, so the toggle no longer points
    // at it while members are destroyed.
    modeToggle->setLookAndFeel (nullptr);
}

//==============================================================================
void TableWaveshaperViewContainer::toggleClicked()
{
    auto stacked = modeToggle->getToggleState();

    // With an output pointer, the click's state is stored there and read back, so the window shows
    // what the pointer holds; without one, the window follows the toggle alone.
    if (threeDOutput != nullptr)
    {
        *threeDOutput = stacked;
        stacked = *threeDOutput;
    }

    window->setThreeD (stacked);
    window->refresh();
}

void TableWaveshaperViewContainer::mouseDown (const juce::MouseEvent& event)
{
    editRequest.handle (event, delegate, { mainParameter, horizontalParameter });
}

void TableWaveshaperViewContainer::resized()
{
    UIContainer::resized();

    // a is the left margin, f the inner width, e the inner height below the caption and t the top
    // of that area. For a 220 by 220 container with margins of 10 and no caption, f = e = 200. The
    // window is then 188 by 190 at (10, 10), the main slider is a 12-wide strip at x = 198, and
    // the horizontal slider is 10 high at y = 210.
    const auto a = getLeftMargin();
    const auto f = (float) getWidth() - a - getRightMargin();
    const auto e = (float) getHeight() - getTopMargin() - getBottomMargin() - getCaptionHeight();
    const auto t = getCaptionHeight() + getTopMargin();

    // Truncates to whole pixels and clamps negative sizes to zero.
    auto place = [] (juce::Component& c, float x, float y, float w, float h)
    { c.setBounds ((int) x, (int) y, juce::jmax (0, (int) w), juce::jmax (0, (int) h)); };

    place (*window, a, t, f - 0.06f * f, e - 0.05f * e);
    place (*mainSlider, a + f - 0.06f * f, t, 0.06f * f, e - 0.05f * e);
    place (*horizontalSlider, a, t + e - 0.05f * e + a, f - 0.06f * f, 0.05f * e);
    // The toggle takes the corner under the main slider, shifted half a left margin right and
    // narrowed by one margin; with the numbers above, it is 2 by 10 at (203, 210).
    place (*modeToggle, a / 2.0f + a + f - 0.06f * f, t + e - 0.05f * e + a, 0.06f * f - a, 0.05f * e);
    // Placed in this container's own coordinates and sized from the inner area, so it lies over
    // the window's top left: 16 by 24 at (8, 10) with the numbers above.
    place (*symmetrySwitch, 0.04f * e, 0.05f * e, 0.08f * f, 0.12f * e);
}

//==============================================================================
void TableWaveshaperViewContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    window->attach (state, mainParameter, horizontalParameter);
    mainSlider->attachToState (state);
    horizontalSlider->attachToState (state);
    symmetrySwitch->attachToState (state);
}

void TableWaveshaperViewContainer::setAccentColour (juce::Colour colour)
{
    UIContainer::setAccentColour (colour);
    toggleLookAndFeel.accentColour = colour;
    symmetrySwitch->setAccentColour (colour);
    window->setAccentColour (colour);
    mainSlider->setAccentColour (colour);
    horizontalSlider->setAccentColour (colour);
}

void TableWaveshaperViewContainer::refresh()
{
    window->refresh();
    mainSlider->refresh();
    horizontalSlider->refresh();
    symmetrySwitch->refresh();
}
