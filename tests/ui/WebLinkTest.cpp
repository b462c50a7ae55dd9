/*
 * Checks that WebLink::open accepts only http and https addresses that have a host, with the
 * scheme matched regardless of case, and refuses every other address. It also checks that a
 * WebLinkButton whose URL has another scheme opens nothing when clicked. A RecordedWebLinks object
 * lives through each test and collects every address actually opened, so each test ends by
 * comparing that record with the accepted cases.
 */
#include "HeaderTestSupport.h"

TEST (WebLink, OpensOnlyHttpAndHttpsAddressesWithAHost)
{
    const struct { const char* address; bool opens; } cases[] = {
        { "https://velmor.audio/tardivo", true },
        { "http://velmor.audio", true },
        { "HTTPS://VELMOR.AUDIO/help", true },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "ftp://velmor.audio/pack.zip", false },
        { "velmor.audio", false },
        { "https://", false },
        { "", false },
    };

    RecordedWebLinks links;

    for (const auto& c : cases)
        EXPECT_EQ (WebLink::open (juce::String (c.address)), c.opens) << c.address;

    // Only the three accepted addresses reach the recorder, in the order they were tried and with
    // their letter case kept as written.
    EXPECT_EQ (links.opened, juce::StringArray ({ "https://velmor.audio/tardivo", "http://velmor.audio",
                                                  "HTTPS://VELMOR.AUDIO/help" }));
}

TEST (WebLink, AHyperlinkToAnotherSchemeOpensNothing)
{
    RecordedWebLinks links;
    HeadlessWindow window;
    window.setBounds (0, 0, 200, 40);
    window.addToDesktop (0);
    window.setVisible (true);

    WebLinkButton safe ("help", juce::URL ("https://velmor.audio/help"));
    WebLinkButton unsafe ("local", juce::URL ("file:///tmp/run.sh"));
    // A link's pointing-hand cursor would be set on the stand-in window, which has no native
    // window under a real display: plain cursors, before the links are shown.
    safe.setMouseCursor (juce::MouseCursor::NormalCursor);
    unsafe.setMouseCursor (juce::MouseCursor::NormalCursor);
    window.addAndMakeVisible (safe);
    window.addAndMakeVisible (unsafe);
    safe.setBounds (0, 0, 100, 40);
    unsafe.setBounds (100, 0, 100, 40);

    // Each click lands in the middle of one button: x 50 in the https link, x 150 in the file
    // link, so only the first click may record anything.
    window.click ({ 50.0f, 20.0f }, juce::ModifierKeys::leftButtonModifier);
    window.click ({ 150.0f, 20.0f }, juce::ModifierKeys::leftButtonModifier);

    EXPECT_EQ (links.opened, juce::StringArray ({ "https://velmor.audio/help" }));
}
