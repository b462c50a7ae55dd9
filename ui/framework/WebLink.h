#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

//==============================================================================
/**
    Opens web pages in the system's default browser: only http and https
    addresses with a host (the check the preset library applies to a pack's web
    page), so a link, help or update address can never start a program, open
    a local file or run a script.

    Message thread. Opening hands the address to the system and ignores its
    answer; tests replace the launcher to see what would be opened.
*/
class WebLink
{
public:
    /** What hands an allowed address on to the system. */
    using Launcher = std::function<bool (const juce::URL&)>;

    /** Opens an allowed address; anything else is ignored. True when the address was allowed
        and handed on (whether the system could open it is not known). */
    static bool open (const juce::URL& address);
    /** The same for a text address. */
    static bool open (const juce::String& address);

    /** Replaces what opens allowed addresses (by default the system's browser); returns the
        launcher it replaces. Message thread. */
    static Launcher setLauncher (Launcher newLauncher);
};

//==============================================================================
/** A hyperlink that opens its address through WebLink, so only http and https addresses. */
class WebLinkButton : public juce::HyperlinkButton
{
public:
    WebLinkButton (const juce::String& linkText, const juce::URL& address);

    /** Opens the link's address when it is allowed. */
    void clicked() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WebLinkButton)
};
