/*
 * Every link opening passes one check: an address the preset directory rejects is dropped, and an
 * allowed one goes to a replaceable launcher, by default the system browser; the button's click
 * takes the same path.
 */
#include "ui/framework/WebLink.h"

#include "presets/PresetDirectory.h"

namespace
{
WebLink::Launcher& currentLauncher()
{
    static WebLink::Launcher launcher = [] (const juce::URL& address)
    {
        address.launchInDefaultBrowser();
        return true;
    };

    return launcher;
}
} // namespace

bool WebLink::open (const juce::URL& address)
{
    if (! PresetDirectory::isWebAddressAllowed (address))
        return false;

    // An empty launcher hands nothing on, yet open still reports true.
    if (auto& launcher = currentLauncher())
        launcher (address);

    return true;
}

bool WebLink::open (const juce::String& address)
{
    return open (juce::URL (address));
}

WebLink::Launcher WebLink::setLauncher (Launcher newLauncher)
{
    // Returns the previous launcher so a test can put it back.
    return std::exchange (currentLauncher(), std::move (newLauncher));
}

//==============================================================================
WebLinkButton::WebLinkButton (const juce::String& linkText, const juce::URL& address)
    : juce::HyperlinkButton (linkText, address)
{
}

// Replaces the button's own opening of its URL, so clicks also pass the check.
void WebLinkButton::clicked()
{
    WebLink::open (getURL());
}
