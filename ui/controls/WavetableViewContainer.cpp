/*
 * Lays out a wavetable window with a position slider to its right, a second slider below it and a
 * 2D/3D toggle in the corner. Attach, colour, greying and refresh calls fan out from here to those
 * children. The toggle drives the window's 3D mode and an optional external flag, and it borrows a
 * member look-and-feel, so the destructor detaches it before anything is torn down.
 */
#include "ui/controls/WavetableViewContainer.h"

#include "engine/Parameter.h"

WavetableViewContainer::WavetableViewContainer (Parameter* position, Parameter* second, std::string label)
    : UIContainer (position, label)
    , modeToggle (std::make_unique<CustomToggleButton>())
    , window (std::make_unique<WavetableWindow>())
    , positionSlider (std::make_unique<SliderContainer> (position, label, std::vector<std::string> {}))
    , secondSlider (std::make_unique<SliderContainer> (second, label, std::vector<std::string> {}))
    , positionParameter (position)
    , secondParameter (second)
{
    // Only the position slider keeps a margin, on one side; the second slider has none.
    positionSlider->hideCaption();
    positionSlider->setMarginSwitches (true, false, false, false);
    secondSlider->hideCaption();
    secondSlider->setMarginSwitches (false, false, false, false);
    secondSlider->getSlider().setSliderStyle (juce::Slider::LinearHorizontal);

    lookAndFeel.onText = "3D";
    lookAndFeel.offText = "2D";
    lookAndFeel.accentColour = accentColour;
    modeToggle->setLookAndFeel (&lookAndFeel);
    // No notification is sent, so onClick does not run here and neither modeOutput nor the window
    // is told.
    modeToggle->setToggleState (true, juce::dontSendNotification);
    modeToggle->onClick = [this] { toggleClicked(); };

    addAndMakeVisible (*window);
    addAndMakeVisible (*positionSlider);
    addAndMakeVisible (*secondSlider);
    addAndMakeVisible (*modeToggle);

    refreshFlag = true;
}

WavetableViewContainer::~WavetableViewContainer()
{
    // lookAndFeel is declared after modeToggle and is therefore destroyed before it, so the button
    // is detached first to keep it from holding a dangling pointer.
    modeToggle->setLookAndFeel (nullptr);
    // The sliders and the window are released explicitly in this order, before the remaining
    // members are destroyed.
    secondSlider.reset();
    positionSlider.reset();
    window.reset();
}

//==============================================================================
void WavetableViewContainer::toggleClicked()
{
    const auto stacked = modeToggle->getToggleState();

    // modeOutput may be null; the stored value is true for 3D.
    if (modeOutput != nullptr)
        *modeOutput = stacked;

    window->setThreeD (stacked);
    window->refresh();
}

void WavetableViewContainer::mouseDown (const juce::MouseEvent& event)
{
    // Position first, then the second parameter, as the list the edit request receives.
    editRequest.handle (event, delegate, { positionParameter, secondParameter });
}

void WavetableViewContainer::resized()
{
    UIContainer::resized();

    const auto left = getLeftMargin();
    // The drawing stands below the caption, so that a label never sits over it.
    const auto top = getCaptionHeight() + getTopMargin();
    const auto w = (float) getWidth() - left - getRightMargin();
    const auto h = (float) getHeight() - top - getBottomMargin();
    // a is the width of the right column and b the height of the bottom row; with w = 300 they are
    // 33 and 27 pixels.
    const auto a = 0.11f * w;
    const auto b = 0.09f * w;

    auto place = [] (juce::Component& c, float x, float y, float width, float height)
    { c.setBounds ((int) x, (int) y, juce::jmax (0, (int) width), juce::jmax (0, (int) height)); };

    place (*window, left, top, w - a, h - b);
    place (*positionSlider, w + left - a, top, a, h - b);
    // The bottom row starts one further left margin below the window, leaving a gap that size.
    place (*secondSlider, left, h + top - b + left, w - a, b);
    // The toggle begins half a left margin to the right of the slider column's left edge and is a
    // - left wide.
    place (*modeToggle, 0.5f * left + w + left - a, h + top - b + left, a - left, b);
}

//==============================================================================
void WavetableViewContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    window->attach (state, positionParameter, secondParameter);
    positionSlider->attachToState (state);
    secondSlider->attachToState (state);
}

void WavetableViewContainer::setAccentColour (juce::Colour colour)
{
    UIContainer::setAccentColour (colour);
    lookAndFeel.accentColour = colour;
    window->setColour (colour);
    positionSlider->setAccentColour (colour);
    secondSlider->setAccentColour (colour);
}

void WavetableViewContainer::setGreyedOut (bool shouldBeGreyedOut)
{
    UIContainer::setGreyedOut (shouldBeGreyedOut);
    // Setting the look-and-feel flag does not redraw the button, so the toggle is repainted here.
    lookAndFeel.greyedOut = shouldBeGreyedOut;
    modeToggle->repaint();
    window->setGreyedOut (shouldBeGreyedOut);
    positionSlider->setGreyedOut (shouldBeGreyedOut);
    secondSlider->setGreyedOut (shouldBeGreyedOut);
}

void WavetableViewContainer::refresh()
{
    window->refresh();
    positionSlider->refresh();
    secondSlider->refresh();
}
