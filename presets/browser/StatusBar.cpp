/*
 * Draws the download bar from the progress value that is set from outside. The fill and the
 * outline are drawn first, then the percentage text from getProgressText on top of them.
 */
#include "presets/browser/StatusBar.h"

#include "ui/framework/DesignUnits.h"
#include "ui/framework/InterfaceTypeface.h"
#include "ui/framework/Palette.h"

juce::String StatusBar::getProgressText (float progressToShow)
{
    // The value is rounded to whole percent: 0.426 gives 43, so the text reads "DOWNLOADING ...
    // 43%".
    return "DOWNLOADING ... " + juce::String (juce::roundToInt (progressToShow * 100.0f)) + "%";
}

void StatusBar::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (juce::Colour (Palette::defaultAccent));
    // Clamping the fill width to 0..1 keeps the bar inside the outline.
    g.fillRect (0.0f, 0.0f, w * juce::jlimit (0.0f, 1.0f, progress), h);

    g.setColour (juce::Colour (Palette::white));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, w, h), 0.5f * getLineThickness());

    g.setFont (juce::Font (InterfaceTypeface::getBold()));
    // The text sits in the middle half of the width and is cut with an ellipsis when it does not
    // fit.
    g.drawText (getProgressText (progress), juce::Rectangle<float> (0.25f * w, 0.0f, 0.5f * w, h),
                juce::Justification::centred, true);
}
