/*
 * Implements the helpers declared in the test support header: a window whose peer has no native
 * window, scoped overrides of the process-wide DesignUnits, image probes, PNG snapshots and a
 * synthetic mouse press. HeadlessWindow::createNewPeer returns a HeadlessPeer that appends every
 * repaint area to the window's repaints vector. press, drag, release, click and doubleClick all
 * feed events through that peer's handleMouseEvent, stamped by a private clock that advances 50 ms
 * per event and a further 1000 ms after each release. ScopedDesignUnits copies the global units
 * when constructed and writes the copy back when destroyed, so nested scopes must end in reverse
 * order.
 */
#include "UITestSupport.h"

#include <cstdlib>

namespace
{
// The whole suite runs as on a system without fonts: JUCE finds no font
// folders, so every text drawn must come from the embedded typeface.
[[maybe_unused]] const bool noSystemFonts = []
{
    // The final argument 1 overwrites any value already present; the lambda runs during static
    // initialisation, before any test.
    setenv ("JUCE_FONT_PATH", TARDIVO_UI_NO_FONTS_DIR, 1);
    return true;
}();

/** A window peer that draws nowhere and always sits at the screen's origin. */
class HeadlessPeer final : public juce::ComponentPeer
{
public:
    // Holds a reference to the window's repaints vector, so the peer must be destroyed before the
    // window's members are.
    HeadlessPeer (juce::Component& owner, int flags, std::vector<juce::Rectangle<int>>& repaintedAreas)
        : ComponentPeer (owner, flags), repaints (repaintedAreas)
    {
    }

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    // Only the stored rectangle changes; nothing is drawn or moved.
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    // Conversions offset by the stored position: with the window at (100, 100), local (60, 2)
    // becomes global (160, 102).
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    // The hit test uses the bounds moved to the origin and ignores the children flag.
    bool contains (juce::Point<int> localPos, bool) const override { return bounds.withZeroOrigin().contains (localPos); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return false; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return true; }
    void grabFocus() override {}
    // Each repaint request is recorded once, which is what getRepaintCount counts.
    void repaint (const juce::Rectangle<int>& area) override { repaints.push_back (area); }
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software" }; }
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

private:
    juce::Rectangle<int> bounds;
    std::vector<juce::Rectangle<int>>& repaints;
};
} // namespace

//==============================================================================
HeadlessWindow::HeadlessWindow() = default;

HeadlessWindow::~HeadlessWindow()
{
    // Destroys the peer while the repaints vector it references still exists.
    removeFromDesktop();
}

juce::ComponentPeer* HeadlessWindow::createNewPeer (int styleFlags, void*)
{
    return new HeadlessPeer (*this, styleFlags, repaints);
}

void HeadlessWindow::send (juce::Point<float> position, juce::ModifierKeys buttons)
{
    auto* peer = getPeer();
    // A peer exists only after addToDesktop, so events can be sent only once the window is on the
    // desktop.
    jassert (peer != nullptr);
    using Source = juce::MouseInputSource;
    // Positions are window-local; each event is stamped 50 ms after the previous one.
    peer->handleMouseEvent (Source::InputSourceType::mouse, position, buttons, Source::defaultPressure,
                            Source::defaultOrientation, clock += 50);
}

void HeadlessWindow::press (juce::Point<float> position, juce::ModifierKeys button)
{
    // First moves the pointer there with no button held, then puts the button down.
    send (position, {});
    send (position, button);
}

void HeadlessWindow::drag (juce::Point<float> position, juce::ModifierKeys button)
{
    send (position, button);
}

void HeadlessWindow::release (juce::Point<float> position)
{
    send (position, {});
    // Moves the clock 1000 ms ahead, so the next event comes 1050 ms after this release.
    clock += 1000;
}

void HeadlessWindow::click (juce::Point<float> position, juce::ModifierKeys button)
{
    press (position, button);
    release (position);
}

// Unlike click, the first release skips the 1000 ms jump, so the second press follows 50 ms after
// it; the events are 50 ms apart throughout.
void HeadlessWindow::doubleClick (juce::Point<float> position)
{
    press (position);
    send (position, {});
    send (position, juce::ModifierKeys::leftButtonModifier);
    release (position);
}

//==============================================================================
ScopedDesignUnits::ScopedDesignUnits (float initialHeight, bool hasPageSelector)
    : saved (DesignUnits::get())
{
    auto& units = DesignUnits::get();
    // currentHeight is also set to the given height after computing.
    units.compute (initialHeight, hasPageSelector, false);
    units.currentHeight = initialHeight;
}

ScopedDesignUnits::ScopedDesignUnits (float lineThickness, float unitMargin, float textSize)
    : saved (DesignUnits::get())
{
    auto& units = DesignUnits::get();
    // Resetting to a default DesignUnits first keeps values from earlier settings out; only the
    // three given fields differ from the defaults.
    units = DesignUnits();
    units.lineUnit = lineThickness;
    units.marginUnit = unitMargin;
    units.textUnit = textSize;
}

ScopedDesignUnits::~ScopedDesignUnits()
{
    // Restores the whole copy taken at construction, including currentHeight.
    DesignUnits::get() = saved;
}

juce::Image makeCanvas (int width, int height)
{
    // The true argument clears the image to transparent black.
    return juce::Image (juce::Image::ARGB, width, height, true);
}

juce::Image paintComponent (juce::Component& component)
{
    // A component with zero width or height still gets a 1 × 1 canvas.
    auto image = makeCanvas (juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()));
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

::testing::AssertionResult coloursNear (juce::Colour actual, juce::Colour expected, int tolerance)
{
    // The tolerance is inclusive: with the default of 2, channels differing by 2 pass and by 3
    // fail.
    auto near = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };

    if (near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed())
        && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "colour " << actual.toDisplayString (true) << " is not near "
                                         << expected.toDisplayString (true);
}

juce::Rectangle<int> inkBounds (const juce::Image& image, std::function<bool (juce::Colour)> isInk)
{
    juce::Rectangle<int> bounds;
    bool found = false;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (isInk (image.getPixelAt (x, y)))
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                // The first matching pixel starts the box and later ones enlarge it; if nothing
                // matches, an empty rectangle at the origin is returned.
                bounds = found ? bounds.getUnion (pixel) : pixel;
                found = true;
            }

    return bounds;
}

int countPixels (const juce::Image& image, std::function<bool (juce::Colour)> isInk)
{
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (isInk (image.getPixelAt (x, y)))
                ++count;

    return count;
}

bool sameImages (const juce::Image& a, const juce::Image& b)
{
    // Images of different sizes never match, and their pixels are not compared.
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

juce::File saveSnapshot (const juce::Image& image, const juce::String& name)
{
    const juce::File folder (TARDIVO_UI_SNAPSHOT_DIR);
    folder.createDirectory();
    auto file = folder.getChildFile (name + ".png");
    // Deleting first makes sure the PNG is written into a new file rather than after an older
    // file's contents.
    file.deleteFile();

    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;

    // If the stream did not open, nothing is written but the path is still returned.
    if (stream.openedOk())
        png.writeImageToStream (image, stream);

    return file;
}

juce::MouseEvent makeMousePress (juce::Component& component, juce::ModifierKeys mods, juce::Time when)
{
    // A fixed point of (5, 5) in the component's own coordinates; the event time and the
    // mouse-down time are both `when`, with a click count of 1.
    const juce::Point<float> position (5.0f, 5.0f);
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, when, position, when, 1, false);
}
