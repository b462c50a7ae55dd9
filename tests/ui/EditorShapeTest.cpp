// The editor in a window whose size the host chose without asking the editor's limits: the
// interface keeps its shape and scale range, centred, and the rest shows the background.

#include "ControlTestProcessor.h"
#include "UITestSupport.h"

#include "ui/controls/OnOffContainer.h"
#include "ui/framework/PageSelector.h"
#include "ui/framework/PluginHeader.h"
#include "ui/framework/TimeStretchEditor.h"
#include "ui/framework/UIContainer.h"

using Index = TimeStretchParameterIndex;

namespace
{
constexpr juce::uint32 background = 0xff1d1d1d;

/** The product's editor on a processor of its own, in a window without a display, given a size
    the way a host's onSize gives it: straight to its bounds, past its constrainer. */
struct SizedEditor
{
    SizedEditor (int width, int height)
    {
        editor.reset (dynamic_cast<TimeStretchEditor*> (processor.processor.createEditor()));
        window.setBounds (0, 0, width, height);
        window.addToDesktop (0);
        window.setVisible (true);
        window.addAndMakeVisible (*editor);
        editor->setBounds (0, 0, width, height);

        for (int tick = 0; tick < 3; ++tick) // what the editor applies on its first ticks
            editor->timerCallback();

        // The corner resizer sits in the window's corner: out of the pictures compared here.
        for (auto* child : editor->getChildren())
            if (dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr)
                child->setVisible (false);
    }

    ~SizedEditor()
    {
        window.removeChildComponent (editor.get());
        editor.reset();
    }

    /** Where a component lies in the editor. */
    juce::Rectangle<int> boundsOf (juce::Component& component) const
    {
        return editor->getLocalArea (&component, component.getLocalBounds());
    }

    juce::Image picture() const { return editor->createComponentSnapshot (editor->getLocalBounds()); }

    ControlTestProcessor processor;
    HeadlessWindow window;
    std::unique_ptr<TimeStretchEditor> editor;
};

/** Whether every pixel of a picture outside an area is the editor's background. */
::testing::AssertionResult onlyBackgroundOutside (const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (! area.contains (x, y) && image.getPixelAt (x, y).getARGB() != background)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                                     << image.getPixelAt (x, y).toDisplayString (true);

    return ::testing::AssertionSuccess();
}
} // namespace

//==============================================================================
TEST (EditorShape, AnyWindowSizeShowsTheInterfaceAtTheLargestSizeOfItsShapeThatFitsCentred)
{
    const struct
    {
        int width, height;
        juce::Rectangle<int> expected; // where the interface draws, in window pixels
    } cases[] = {
        { 1600, 366, { 245, 0, 1109, 366 } },  // too wide for its height: as high as given, centred across
        { 1200, 300, { 145, 0, 909, 300 } },   // too wide, inside the width range
        { 2000, 1000, { 250, 252, 1500, 495 } }, // larger than the largest size
        { 700, 500, { 0, 118, 800, 264 } },    // narrower than the smallest size: that size, from the left edge
        { 1000, 330, { 0, 0, 1000, 330 } },    // the design size itself
        { 900, 297, { 0, 0, 900, 297 } },      // a smaller size of the shape
        { 1000, 331, { 0, 0, 1000, 330 } },    // one pixel off the shape
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        SizedEditor given (c.width, c.height);
        auto& editor = *given.editor;
        const auto content = editor.getContentBounds();
        ASSERT_EQ (content, c.expected);
        EXPECT_EQ (editor.getUnits().currentHeight, (float) content.getHeight());

        // Every part lies where it lies in an editor of exactly that size, moved by the margins:
        // nothing stretches.
        SizedEditor exact (content.getWidth(), content.getHeight());
        ASSERT_EQ (exact.editor->getContentBounds(), content.withZeroOrigin());
        const auto offset = content.getPosition();

        EXPECT_EQ (given.boundsOf (*editor.getHeader()), exact.boundsOf (*exact.editor->getHeader()) + offset);
        EXPECT_EQ (given.boundsOf (*editor.getPageSelector()), exact.boundsOf (*exact.editor->getPageSelector()) + offset);

        for (const auto& [index, control] : editor.getControls())
            EXPECT_EQ (given.boundsOf (*control), exact.boundsOf (*exact.editor->getControl (index)) + offset)
                << "control " << index;

        // It draws the same picture there (but for antialiasing moved by a hair), and the
        // background everywhere else.
        const auto picture = given.picture();
        const auto visible = content.getIntersection (editor.getLocalBounds());
        EXPECT_TRUE (drawingsMatch (picture.getClippedImage (visible), exact.picture().getClippedImage (visible - offset)));
        EXPECT_TRUE (onlyBackgroundOutside (picture, content));

        if (c.width == 1600)
            saveSnapshot (picture, "editor_shape_1600x366");

        // A click lands on the control drawn under it; one beside the interface on none.
        auto* exactSwitch = dynamic_cast<OnOffContainer*> (exact.editor->getControl (Index::SlowDownOnOff));
        ASSERT_NE (exactSwitch, nullptr);
        const auto switchCentre = exact.boundsOf (exactSwitch->getButton()).getCentre() + offset;
        ASSERT_EQ (given.processor.value (Index::SlowDownOnOff), 1.0f);
        given.window.click (switchCentre.toFloat());
        EXPECT_EQ (given.processor.value (Index::SlowDownOnOff), 0.0f);

        if (content.getX() > 0)
        {
            EXPECT_EQ (editor.getComponentAt (content.getX() / 2, content.getCentreY()), &editor);
        }
    }
}

TEST (EditorShape, AReopenedEditorOpensAtTheSizeItLastDrew)
{
    ControlTestProcessor processor;
    HeadlessWindow window;
    window.setBounds (0, 0, 1600, 600);
    window.addToDesktop (0);

    auto open = [&processor] { return std::unique_ptr<juce::AudioProcessorEditor> (processor.processor.createEditor()); };

    auto editor = open();
    window.addAndMakeVisible (*editor);
    editor->setBounds (0, 0, 1600, 366);
    window.removeChildComponent (editor.get());
    editor.reset();

    editor = open();
    EXPECT_EQ (editor->getWidth(), 1109);
    EXPECT_EQ (editor->getHeight(), 366);
}
