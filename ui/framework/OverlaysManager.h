#pragma once

#include "presets/CategoryList.h"
#include "ui/framework/AboutOverlay.h"

#include <memory>
#include <vector>

class PresetBrowser;
class PresetBrowserDelegate;

//==============================================================================
/**
    Creates the About overlay and the preset browser for the header and keeps
    the list of overlays that the header's toggles walk, so that at most one of
    them is visible at a time.

    Both overlays are created hidden; the editor adds them to itself and lays
    them out below the header. Message thread only.
*/
class OverlaysManager
{
public:
    /** The browser gets a copy of the category names, shows its pack view when asked, and
        sends its actions to `browserDelegate`. The logo drawable is copied (may be null). */
    OverlaysManager (PresetBrowserDelegate* browserDelegate, const juce::Drawable* logoDrawable,
                     const juce::Image& aboutImage, bool showPackInfo, const CategoryList& categoryNames);
    /** Deletes the About overlay, then the browser. */
    virtual ~OverlaysManager();

    //==============================================================================
    /** The overlays that are shown one at a time, in order: the About overlay, the browser. */
    const std::vector<Overlay*>& getOverlays() const noexcept { return overlays; }
    AboutOverlay& getAboutOverlay() noexcept { return *aboutOverlay; }
    PresetBrowser& getBrowser() noexcept { return *browser; }

    /** Shows an overlay of the list when it is hidden and hides it when it is shown; every other
        overlay of the list is hidden. Nothing is brought to the front. */
    void toggle (Overlay& overlay);

private:
    std::vector<Overlay*> overlays;
    std::unique_ptr<AboutOverlay> aboutOverlay;
    std::unique_ptr<PresetBrowser> browser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OverlaysManager)
};
