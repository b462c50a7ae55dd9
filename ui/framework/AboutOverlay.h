#pragma once

#include "ui/framework/Overlay.h"
#include "ui/framework/WebLink.h"

#include <memory>

//==============================================================================
/**
    The About overlay: the product's logo, its title, its version and a link to
    its web page, over the translucent backdrop of an overlay.

    The logo is a copy of the design's logo drawable when it has one, else the
    design's About image (an empty logo area when that is null too). The title
    is drawn in Oswald Bold, the version and the link in Oswald Light; every
    measure follows the overlay's height. A click on the backdrop does not close
    it: the header's logo and title toggle it (OverlaysManager).

    Message thread only; construction allocates.
*/
class AboutOverlay : public Overlay
{
public:
    /** The logo drawable is copied (it may be null); the image is shown when there is none. */
    AboutOverlay (const juce::Drawable* logoDrawable, const juce::Image& aboutImage);
    ~AboutOverlay() override;

    //==============================================================================
    /** Lays out the link at the bottom, and the logo, title and version in the upper half. */
    void resized() override;

    //==============================================================================
    /** The component that shows the logo: the logo button or the image. */
    juce::Component& getLogo() noexcept;
    juce::Label& getTitleLabel() noexcept { return *titleLabel; }
    juce::Label& getVersionLabel() noexcept { return *versionLabel; }
    juce::HyperlinkButton& getLink() noexcept { return *link; }

    /** The backdrop's opacity. */
    static constexpr float aboutOpacity = 0.85f;
    /** Colours: the title's text, and the version's and the link's text. */
    static constexpr juce::uint32 titleColour = 0xffffffff;
    static constexpr juce::uint32 versionColour = 0xff00b8f8;

private:
    static void setFontWhenChanged (juce::Label& label, const juce::Font& font);

    std::unique_ptr<juce::Component> topGroup;
    std::unique_ptr<juce::Drawable> logoDrawable;
    std::unique_ptr<juce::DrawableButton> logoButton;
    std::unique_ptr<juce::ImageComponent> logoImage;
    std::unique_ptr<juce::Label> titleLabel;
    std::unique_ptr<juce::Label> versionLabel;
    std::unique_ptr<WebLinkButton> link;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutOverlay)
};
