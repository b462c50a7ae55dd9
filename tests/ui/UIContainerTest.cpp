/*
 * Tests UIContainer through a minimal subclass: caption text and visibility, margin and caption
 * sizes taken from the process-wide design units, the greyed-out caption colour, connector ticks
 * painted from option flags, and how right clicks become edit requests sent to a delegate. Each
 * request is captured by RecordingEditDelegate as a vector of entries, each with a name, a
 * parameter pointer and a display override flag. Presses are either built with makeMousePress and
 * handed to mouseDown directly, or delivered through a HeadlessWindow so that the framework's own
 * routing reaches the container.
 */
#include "UITestSupport.h"

#include "engine/Parameter.h"
#include "engine/ParameterUI.h"
#include "ui/framework/UIContainer.h"
#include "ui/framework/UIContainerDelegate.h"


namespace
{
// Overrides attachToState with a no-op so that a container can be built without a value tree
// state; it inherits every UIContainer constructor.
class TestContainer final : public UIContainer
{
public:
    using UIContainer::UIContainer;
    void attachToState (juce::AudioProcessorValueTreeState&) override {}
};

using RecordingDelegate = RecordingEditDelegate;

// Only kind and flags are set; every other field keeps ParameterRange's defaults.
ParameterRange onOffRange()
{
    ParameterRange range;
    range.kind = RangeKind::onOff;
    range.flags = RangeFlags::stepped;
    return range;
}

} // namespace

TEST (UIContainer, StoresItsNameUpperCasedAndShowsItAsCaption)
{
    TestContainer container ("Loop Size");
    EXPECT_EQ (container.getName(), "LOOP SIZE");
    EXPECT_EQ (container.getCaption().getText(), "LOOP SIZE");
    EXPECT_TRUE (container.getCaption().isVisible());

    // setLabelText upper-cases just as the constructor does, so "Dry/Wet" shows as "DRY/WET".
    container.setLabelText ("Dry/Wet");
    EXPECT_EQ (container.getCaption().getText(), "DRY/WET");
}

TEST (UIContainer, MarginsAndCaptionHeightFollowTheDesignUnits)
{
    // Computes units as an editor 330 pixels high with a page selector would; the previous units
    // come back when the scope ends.
    ScopedDesignUnits units (330.0f, true);
    TestContainer container ("Speed");
    container.setSize (80, 200);

    // 1.2 × 15.28 ≈ 18.34, and the caption's integer bounds truncate that to 18 pixels across the
    // full width of 80.
    EXPECT_NEAR (container.getTitleHeight(), 1.2f * 15.28f, 0.01f);
    EXPECT_NEAR (container.getCaptionHeight(), container.getTitleHeight(), 1.0e-4f);
    EXPECT_EQ (container.getCaption().getBounds(), juce::Rectangle<int> (0, 0, 80, (int) container.getTitleHeight()));
    EXPECT_NEAR (container.getLeftMargin(), 1.681f, 0.001f);
    EXPECT_NEAR (container.getTopMargin(), 2.0f * 1.681f, 0.002f);

    // With these switches the left and top margins drop to zero while the bottom margin keeps
    // twice the left unit.
    container.setMarginSwitches (false, true, false, true);
    EXPECT_EQ (container.getLeftMargin(), 0.0f);
    EXPECT_EQ (container.getTopMargin(), 0.0f);
    EXPECT_NEAR (container.getBottomMargin(), 2.0f * 1.681f, 0.002f);

    // Hiding the caption zeroes both heights and makes the label invisible, so child layout can
    // use the full height.
    container.hideCaption();
    EXPECT_EQ (container.getTitleHeight(), 0.0f);
    EXPECT_EQ (container.getCaptionHeight(), 0.0f);
    EXPECT_FALSE (container.getCaption().isVisible());
}

TEST (UIContainer, GreyingOutAndBackRestoresAnOpaqueWhiteCaption)
{
    TestContainer container ("State");
    container.getCaption().setColour (juce::Label::textColourId, juce::Colours::red);

    // Greying out replaces the red set above with white at alpha 0x66.
    container.setGreyedOut (true);
    EXPECT_EQ (container.getCaption().findColour (juce::Label::textColourId).getARGB(), 0x66ffffffu);
    EXPECT_TRUE (container.isGreyedOut());

    // Coming back gives opaque white, not the red set earlier.
    container.setGreyedOut (false);
    EXPECT_EQ (container.getCaption().findColour (juce::Label::textColourId).getARGB(), 0xffffffffu);
}

TEST (UIContainer, OptionFlagsDrawConnectorTicksAtTheEdges)
{
    // Round figures: 4-pixel lines, 10-pixel margins and 16-pixel text, so the probe pixels below
    // fall inside the ticks.
    ScopedDesignUnits units (4.0f, 10.0f, 16.0f);
    TestContainer container ("Filter");
    container.setSize (100, 100);
    container.hideCaption();

    auto paint = [&]
    {
        auto image = makeCanvas (100, 100);
        juce::Graphics g (image);
        container.paint (g);
        return image;
    };

    // With no flags set and the caption hidden, painting leaves every pixel transparent.
    EXPECT_EQ (countPixels (paint(), [] (juce::Colour c) { return c.getAlpha() > 0; }), 0);

    // The first flag draws a tick on the left edge only (x = 3 lies within the 4-pixel line); the
    // second draws one on the right edge (x = 96).
    container.setOptionFlags ({ true, false });
    const auto left = paint();
    EXPECT_TRUE (coloursNear (left.getPixelAt (3, 50), juce::Colour (0xff00b8f8)));
    EXPECT_EQ (left.getPixelAt (96, 50).getAlpha(), 0);

    container.setOptionFlags ({ false, true });
    EXPECT_TRUE (coloursNear (paint().getPixelAt (96, 50), juce::Colour (0xff00b8f8)));
}

TEST (UIContainer, ARightClickRequestsAnEditOfItsParameterUnderItsName)
{
    Parameter parameter (7, "SlowDownOnOff", onOffRange(), 1.0f);
    RecordingDelegate delegate;
    TestContainer container (&parameter, "State");
    container.setSize (60, 60);
    container.setDelegate (&delegate);

    // The press lands at (5, 5) in the container's coordinates at time 1000 ms.
    container.mouseDown (makeMousePress (container, rightButton, juce::Time (1000)));

    ASSERT_EQ (delegate.requests.size(), 1u);
    ASSERT_EQ (delegate.requests[0].size(), 1u);
    EXPECT_EQ (delegate.requests[0][0].name, "STATE");
    EXPECT_EQ (delegate.requests[0][0].parameter, &parameter);
    EXPECT_FALSE (delegate.requests[0][0].displayOverride);
}

// With an empty name, the entry is named after the parameter's identifier, split at each capital
// and upper-cased: "SlowDownOnOff" becomes "SLOW DOWN ON OFF".
TEST (UIContainer, AControlWithoutANameIsListedUnderItsIdentifier)
{
    Parameter parameter (7, "SlowDownOnOff", onOffRange(), 1.0f);
    RecordingDelegate delegate;
    TestContainer container (&parameter, "");
    container.setDelegate (&delegate);

    container.mouseDown (makeMousePress (container, rightButton, juce::Time (1000)));

    ASSERT_EQ (delegate.requests.size(), 1u);
    EXPECT_EQ (delegate.requests[0][0].name, "SLOW DOWN ON OFF");
}

// Three presses that must each produce nothing: one with no delegate set, one with no parameter,
// and one with the left button.
TEST (UIContainer, LeftClicksAndClicksWithoutDelegateOrParameterRequestNothing)
{
    Parameter parameter (7, "SlowDownOnOff", onOffRange(), 1.0f);
    RecordingDelegate delegate;

    TestContainer withoutDelegate (&parameter, "State");
    withoutDelegate.mouseDown (makeMousePress (withoutDelegate, rightButton, juce::Time (1000)));

    TestContainer withoutParameter ("State");
    withoutParameter.setDelegate (&delegate);
    withoutParameter.mouseDown (makeMousePress (withoutParameter, rightButton, juce::Time (1000)));

    TestContainer leftClicked (&parameter, "State");
    leftClicked.setDelegate (&delegate);
    leftClicked.mouseDown (makeMousePress (leftClicked, leftButton, juce::Time (1000)));

    EXPECT_TRUE (delegate.requests.empty());
}

TEST (UIContainer, ADisplayOnlyEntryIsRequestedWithoutAParameter)
{
    // A display-only control: its entry carries the identifier-derived name and a null parameter.
    ParameterUI meter (9, "SlowDownProgressBar", 1);
    RecordingDelegate delegate;
    TestContainer container (&meter, "");
    container.setDelegate (&delegate);

    container.mouseDown (makeMousePress (container, rightButton, juce::Time (1000)));

    ASSERT_EQ (delegate.requests.size(), 1u);
    EXPECT_EQ (delegate.requests[0][0].name, "SLOW DOWN PROGRESS BAR");
    EXPECT_EQ (delegate.requests[0][0].parameter, nullptr);
}

TEST (UIContainer, OnePressDeliveredTwiceAsksOnce)
{
    // A press on the container's own area reaches it directly and through its own mouse listening.
    Parameter parameter (7, "SlowDownOnOff", onOffRange(), 1.0f);
    RecordingDelegate delegate;
    TestContainer container (&parameter, "State");
    container.setDelegate (&delegate);

    const auto press = makeMousePress (container, rightButton, juce::Time (1000));
    // The identical event, with the same time of 1000 ms, is delivered twice and adds one request;
    // the press at 2000 ms counts as a new one.
    container.mouseDown (press);
    container.mouseDown (press);
    EXPECT_EQ (delegate.requests.size(), 1u);

    container.mouseDown (makeMousePress (container, rightButton, juce::Time (2000)));
    EXPECT_EQ (delegate.requests.size(), 2u);
}

TEST (UIContainer, ARightClickOnItsCaptionOrAnywhereInsideReachesIt)
{
    ScopedDesignUnits units (330.0f, true);
    Parameter parameter (7, "SlowDownOnOff", onOffRange(), 1.0f);
    RecordingDelegate delegate;

    HeadlessWindow window;
    TestContainer container (&parameter, "State");
    juce::Label innerChild;
    container.addAndMakeVisible (innerChild);
    innerChild.setBounds (10, 60, 50, 30);
    container.setDelegate (&delegate);
    container.setBounds (0, 0, 120, 120);
    window.addAndMakeVisible (container);
    window.setBounds (100, 100, 120, 120);
    // Adding to the desktop makes createNewPeer build a HeadlessPeer, so the clicks below go
    // through the peer's mouse handling.
    window.addToDesktop (0);
    window.setVisible (true);
    // Makes sure that y = 2 falls on the caption rather than on the container's own area.
    ASSERT_GT (container.getCaption().getHeight(), 4);

    window.click ({ 60.0f, 2.0f }, rightButton); // on the caption
    ASSERT_EQ (delegate.requests.size(), 1u);
    EXPECT_EQ (delegate.requests[0][0].name, "STATE");

    // The label at (10, 60, 50, 30) contains this point, so the press reaches the container from a
    // child it did not create; together with the next click the total is three.
    window.click ({ 20.0f, 70.0f }, rightButton); // on a child added later
    window.click ({ 100.0f, 100.0f }, rightButton); // on the container's own area: asks once
    EXPECT_EQ (delegate.requests.size(), 3u);

    // A left click on the caption adds no request.
    window.click ({ 60.0f, 2.0f }, leftButton);
    EXPECT_EQ (delegate.requests.size(), 3u);
}
