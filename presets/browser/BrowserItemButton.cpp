/*
 * Paints a browser row's icon. The shape depends on the entry's type and, for a directory, on its
 * kind. Every shape except the USER picture is built as a path, stroked in white and filled only
 * for the FAVOURITES directory or a favourite preset.
 */
#include "presets/browser/BrowserItemButton.h"

#include "presets/Preset.h"
#include "presets/PresetDirectory.h"
#include "ui/framework/ColourHelpers.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/IconPath.h"
#include "ui/framework/Palette.h"

void BrowserItemButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    if (entry == nullptr)
        return;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    auto colour = juce::Colour (Palette::white);
    juce::Path path;
    auto fill = false;

    if (entry->getType() == PresetObject::Type::directory)
    {
        const auto& directory = static_cast<const PresetDirectory&> (*entry);

        switch (directory.getKind())
        {
            // USER draws its picture directly and leaves the path empty, so painting stops at the
            // empty-path check; without a valid image nothing is drawn.
            case DirectoryKind::user:
                if (directory.getImage().isValid())
                    g.drawImage (directory.getImage(), juce::Rectangle<float> (0.0f, 0.0f, w, h));
                break;

            case DirectoryKind::favourites:
                // The star is centred at (h/2, h/2) with radii 0.15h and 0.35h; for h = 20 that is
                // radii 3 and 7 around (10, 10).
                path.addStar ({ h / 2.0f, h / 2.0f }, 5, 0.15f * h, 0.35f * h, 0.0f);
                fill = true;
                break;

            case DirectoryKind::pack:
                path = PresetPackPath().getPath (0.0f, 0.0f, w, h);
                break;

            // ALL has no icon: its empty path ends painting below.
            case DirectoryKind::all:
                break;
        }
    }
    else
    {
        const auto& preset = static_cast<const Preset&> (*entry);

        // Only preset stars darken on hover or press; directory icons ignore both flags.
        if (highlighted || down)
            colour = darkerBy (colour, 0.2f);

        path = StarPath().getPath (0.0f, 0.0f, w, h);
        // The outline is stroked either way; favourites are also filled.
        fill = preset.isFavourite();
    }

    if (path.isEmpty())
        return;

    g.setColour (colour);

    if (fill)
        g.fillPath (path);

    g.strokePath (path, juce::PathStrokeType (getLineThickness(), juce::PathStrokeType::curved, juce::PathStrokeType::butt));
}
