#pragma once

#include <juce_graphics/juce_graphics.h>

//==============================================================================
/**
    A small vector icon of the editor, built as a path in the box
    (0, 0, width, height): the caller strokes or fills it in its own colour and
    line width and moves it where it wants it. The icons hold no state.
    Any thread; allocates.
*/
class IconPath
{
public:
    virtual ~IconPath() = default;

    /** The icon's outline (non-zero winding). x and y are not used: the icon always
        lies in (0, 0, width, height). */
    virtual juce::Path getPath (float x, float y, float width, float height) const = 0;
};

/** An arrow pointing left that bends through a half circle on the right (undo; mirrored for redo). */
class UndoPath final : public IconPath
{
public:
    juce::Path getPath (float x, float y, float width, float height) const override;
};

/** The face of a die showing five; sized by the height, centred horizontally. */
class DicePath final : public IconPath
{
public:
    juce::Path getPath (float x, float y, float width, float height) const override;
};

/** A box open at its upper right with an arrow leaving it there (a web address). */
class WebUrlPath final : public IconPath
{
public:
    juce::Path getPath (float x, float y, float width, float height) const override;
};

/** A folder with a tab on the left (a preset pack). */
class PresetPackPath final : public IconPath
{
public:
    juce::Path getPath (float x, float y, float width, float height) const override;
};

/** A five-pointed star with its first tip straight up, sized by the height (for a square box). */
class StarPath final : public IconPath
{
public:
    juce::Path getPath (float x, float y, float width, float height) const override;
};
