/*
 * Owns the About overlay and the preset browser and lists both for toggle(), which shows at most
 * one of them at a time.
 */
#include "ui/framework/OverlaysManager.h"

#include "presets/browser/PresetBrowser.h"

OverlaysManager::OverlaysManager (PresetBrowserDelegate* browserDelegate, const juce::Drawable* logoDrawable,
                                  const juce::Image& aboutImage, bool showPackInfo, const CategoryList& categoryNames)
{
    aboutOverlay = std::make_unique<AboutOverlay> (logoDrawable, aboutImage);
    browser = std::make_unique<PresetBrowser> (categoryNames, showPackInfo);
    browser->setDelegate (browserDelegate);
    // Raw pointers into the two unique_ptrs, valid while the manager owns the overlays.
    overlays = { aboutOverlay.get(), browser.get() };
}

OverlaysManager::~OverlaysManager()
{
    aboutOverlay.reset();
    browser.reset();
}

void OverlaysManager::toggle (Overlay& overlay)
{
    // Read before the loop, because the loop changes this overlay's visibility.
    const auto show = ! overlay.isVisible();

    for (auto* o : overlays)
        o->setVisible (o == &overlay && show);
}
