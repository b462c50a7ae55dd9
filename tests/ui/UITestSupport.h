#pragma once

#include "SnapshotReference.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/Palette.h"
#include "ui/framework/UIContainerDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <limits>

//==============================================================================
/** Sets the process-wide design units for its lifetime and restores them afterwards. */
class ScopedDesignUnits
{
public:
    /** Units as an editor of the given initial height computes them, at ratio 1. */
    ScopedDesignUnits (float initialHeight, bool hasPageSelector);
    /** Units with round figures for pixel probes: line, margin and text sizes in pixels. */
    ScopedDesignUnits (float lineThickness, float unitMargin, float textSize);
    ~ScopedDesignUnits();

private:
    DesignUnits saved;
};

//==============================================================================
/** A transparent ARGB image of the given size. */
juce::Image makeCanvas (int width, int height);

/** Whether two colours match channel by channel within a tolerance. */
::testing::AssertionResult coloursNear (juce::Colour actual, juce::Colour expected, int tolerance = 2);

/** The bounds of the pixels whose alpha exceeds a threshold and for which `isInk` holds. */
juce::Rectangle<int> inkBounds (const juce::Image& image, std::function<bool (juce::Colour)> isInk);

/** The number of pixels for which `isInk` holds. */
int countPixels (const juce::Image& image, std::function<bool (juce::Colour)> isInk);

/** Whether two images hold identical pixels. */
bool sameImages (const juce::Image& a, const juce::Image& b);

/** Writes an image as a PNG into the build folder's snapshot directory; returns the file. */
juce::File saveSnapshot (const juce::Image& image, const juce::String& name);

/** A top-level component whose window is a stand-in peer without any native window, so
    that mouse events can be delivered through the framework's own routing with no display,
    and that records every area asked to be repainted (an idle control must cause none). */
class HeadlessWindow : public juce::Component
{
public:
    HeadlessWindow();
    ~HeadlessWindow() override;

    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindow) override;

    /** A button goes down at a position of the window (after the pointer moved there). */
    void press (juce::Point<float> position, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier);
    /** The pointer moves with the button down. */
    void drag (juce::Point<float> position, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier);
    /** The button goes up; the next press is never taken for a double click. */
    void release (juce::Point<float> position);
    /** Presses and releases a mouse button at a position inside the window. */
    void click (juce::Point<float> position, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier);
    /** A whole right click. */
    void rightClick (juce::Point<float> position) { click (position, juce::ModifierKeys::rightButtonModifier); }
    /** Two left clicks at one point in quick succession. */
    void doubleClick (juce::Point<float> position);
    /** The pointer moves with no button down. */
    void move (juce::Point<float> position) { send (position, {}); }

    /** How often anything inside the window asked to be repainted since the count was reset. */
    int getRepaintCount() const noexcept { return (int) repaints.size(); }
    void resetRepaintCount() noexcept { repaints.clear(); }

    /** The areas (window pixels) asked to repaint since the last clear. */
    std::vector<juce::Rectangle<int>> repaints;

private:
    void send (juce::Point<float> position, juce::ModifierKeys buttons);

    juce::int64 clock = 1000;
};

/** Paints a component with its children into a transparent image of its size (at least 1 × 1). */
juce::Image paintComponent (juce::Component& component);

/** The modifier keys of a left and of a right mouse button press. */
inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };

/** A mouse press on a component, as the framework delivers it. */
juce::MouseEvent makeMousePress (juce::Component& component, juce::ModifierKeys mods, juce::Time when);

/** Paints a control with its children over the editor's background, for snapshots. */
inline juce::Image paintOnBackground (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (Palette::background));
    component.paintEntireComponent (g, false);
    return image;
}

//==============================================================================
/** The accent colour every control starts with. */
inline const juce::Colour accent { Palette::defaultAccent };

/** π in single precision, as drawing code uses it. */
inline constexpr float pi = juce::MathConstants<float>::pi;

/** A float that is not a number, for values that must be refused or drawn safely. */
inline constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

//==============================================================================
/**
    A picture of several drawings for a snapshot: the editor's background with
    each drawing clipped to its cell and drawn from the cell's origin, saved
    into the build folder and compared with its reference picture when done.
*/
struct SnapshotSheet
{
    /** The space between cells and around them (pixels). */
    static constexpr int gap = 12;

    SnapshotSheet (int width, int height) : image (juce::Image::ARGB, width, height, true), g (image)
    {
        g.fillAll (juce::Colour (Palette::background));
    }

    /** Draws into a cell of the sheet (sheet pixels), clipped to it, from its origin. */
    template <typename Draw>
    void drawInto (juce::Rectangle<int> cell, Draw&& draw)
    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (cell);
        g.setOrigin (cell.getPosition());
        draw (g);
    }

    /** Saves the sheet under a name and expects it to match the reference picture of that name. */
    void check (const juce::String& name)
    {
        saveSnapshot (image, name);
        EXPECT_TRUE (matchesReference (image, name));
    }

    juce::Image image;
    juce::Graphics g;
};

/** A snapshot sheet of equal cells, `columns` to a row, that takes one component a cell, left to
    right and top to bottom. */
struct GridSheet : public SnapshotSheet
{
    GridSheet (int cellWidth, int cellHeight, int columnCount, int rows)
        : SnapshotSheet (columnCount * (cellWidth + gap) + gap, rows * (cellHeight + gap) + gap),
          width (cellWidth), height (cellHeight), columns (columnCount)
    {
    }

    /** Paints a component with its children into the next cell. */
    void add (juce::Component& component)
    {
        const auto x = gap + (count % columns) * (width + gap);
        const auto y = gap + (count / columns) * (height + gap);
        EXPECT_LE (y + height, image.getHeight()) << "the sheet is too short";

        drawInto ({ x, y, width, height }, [&component] (juce::Graphics& cellGraphics) { component.paintEntireComponent (cellGraphics, false); });
        ++count;
    }

    int width, height, columns;
    int count = 0;
};

//==============================================================================
/** Records every edit request a control sends. */
struct RecordingEditDelegate final : public UIContainerDelegate
{
    void editRequested (std::vector<ControlEditorEntry> entries) override { requests.push_back (std::move (entries)); }

    /** The names of the last request. */
    std::vector<juce::String> lastNames()
    {
        std::vector<juce::String> names;

        if (! requests.empty())
            for (const auto& e : requests.back())
                names.push_back (e.name);

        return names;
    }

    std::vector<std::vector<ControlEditorEntry>> requests;
};
