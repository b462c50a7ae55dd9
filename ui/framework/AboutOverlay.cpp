/*
 * Builds the About overlay's components once in the constructor and places them in resized(),
 * where every size is derived from the overlay's height. The logo is either a button showing a
 * copy of the given drawable or an image component. Both are created and sized, but only one is
 * added to the upper group with the title and version. The link sits on its own near the bottom.
 * Fonts are replaced only when they differ, so repeated layouts do not repaint the labels
 * needlessly.
 */
#include "ui/framework/AboutOverlay.h"

#include "ui/framework/InterfaceTypeface.h"
#include "ui/framework/ProductTexts.h"

namespace
{
constexpr float logoShare = 0.18f;    // logo side / overlay height
constexpr float versionFont = 0.4f;   // version and link font / logo side
constexpr float titleFont = 0.55f;    // title font / logo side
constexpr float linkRaise = 0.8f;     // the link sits this share of its own height above the panel's bottom
constexpr int versionOverlap = 8;     // pixels the version label moves up under the title
} // namespace

AboutOverlay::AboutOverlay (const juce::Drawable* logo, const juce::Image& aboutImage)
{
    opacity = aboutOpacity;

    topGroup = std::make_unique<juce::Component>();
    logoButton = std::make_unique<juce::DrawableButton> ("APP", juce::DrawableButton::ImageStretched);
    logoImage = std::make_unique<juce::ImageComponent>();
    titleLabel = std::make_unique<juce::Label>();
    versionLabel = std::make_unique<juce::Label>();
    link = std::make_unique<WebLinkButton> (ProductTexts::aboutLinkText, juce::URL (ProductTexts::aboutLinkAddress));

    if (logo != nullptr)
    {
        // The copy is owned by logoDrawable, which getLogo also tests to pick the shown component.
        logoDrawable = logo->createCopy();
        logoButton->setImages (logoDrawable.get());
        topGroup->addAndMakeVisible (*logoButton);
    }
    else
    {
        // The image is stretched to fit the logo bounds.
        logoImage->setImage (aboutImage, juce::RectanglePlacement::stretchToFit);
        topGroup->addAndMakeVisible (*logoImage);
    }

    addAndMakeVisible (*topGroup);
    topGroup->addAndMakeVisible (*titleLabel);
    topGroup->addAndMakeVisible (*versionLabel);
    addAndMakeVisible (*link);

    link->setColour (juce::HyperlinkButton::textColourId, juce::Colour (versionColour));
    link->setJustificationType (juce::Justification::centred);

    versionLabel->setColour (juce::Label::textColourId, juce::Colour (versionColour));
    versionLabel->setText (juce::String (ProductTexts::versionPrefix) + ProductTexts::version, juce::dontSendNotification);
    versionLabel->setJustificationType (juce::Justification::centred);

    titleLabel->setColour (juce::Label::textColourId, juce::Colour (titleColour));
    titleLabel->setText (ProductTexts::title, juce::dontSendNotification);
    titleLabel->setJustificationType (juce::Justification::centred);
}

AboutOverlay::~AboutOverlay() = default;

juce::Component& AboutOverlay::getLogo() noexcept
{
    // Matches the constructor's choice: the button exists in the tree only when a drawable was
    // given.
    if (logoDrawable != nullptr)
        return *logoButton;

    return *logoImage;
}

void AboutOverlay::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    panel = { 0, 0, w, h };
    const auto pw = panel.getWidth();
    const auto ph = panel.getHeight();

    // Example: height 450 gives a link 50 high with its top at 450 − 40 = 410.
    const auto linkHeight = ph / 9;
    link->setBounds (panel.getX(), (int) ((float) ph - (float) linkHeight * linkRaise), pw, linkHeight);

    topGroup->setBounds (panel.getX(), panel.getY(), pw, ph / 2);

    // Example: height 450 and width 800 give a logo side of 81, left edge 400 − 40.5 = 359.5,
    // stored as 359.
    const auto logoSide = (float) h * logoShare;
    const juce::Rectangle<int> logoBounds ((int) ((float) (topGroup->getWidth() / 2) - logoSide * 0.5f), 0,
                                           (int) logoSide, (int) logoSide);
    // Both logo components get the same bounds, so the title below works whichever is shown.
    logoImage->setBounds (logoBounds);
    logoButton->setBounds (logoBounds);

    titleLabel->setBounds (0, logoImage->getBottom(), pw, ph / 8);
    // The version is pulled up under the title by versionOverlap pixels.
    versionLabel->setBounds (0, titleLabel->getBottom() - versionOverlap, pw, ph / 16);

    // With a logo side of 81, the version font is 32.4 and the title font 44.55.
    const auto light = InterfaceTypeface::light (logoSide * versionFont);
    setFontWhenChanged (*versionLabel, light);
    // With resizing to the button height on, the link's font height follows the button rather than
    // the size given.
    link->setFont (light, true, juce::Justification::horizontallyCentred);
    setFontWhenChanged (*titleLabel, InterfaceTypeface::bold (logoSide * titleFont));
}

void AboutOverlay::setFontWhenChanged (juce::Label& label, const juce::Font& font)
{
    // Equal fonts skip both the set and the repaint.
    if (label.getFont() != font)
    {
        label.setFont (font);
        label.repaint();
    }
}
