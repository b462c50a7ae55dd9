#pragma once

#include "presets/CategoryList.h"
#include "presets/PresetList.h"
#include "presets/browser/PresetBrowserDelegate.h"
#include "ui/framework/OverlaysManager.h"
#include "ui/framework/PresetButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <string>

class PluginHeaderDelegate;
class PresetManager;

//==============================================================================
/**
    The bar across the top of the editor: the logo and the title with the
    version (both open the About overlay), the preset selector (previous arrow,
    preset-name button that opens the browser, next arrow), the dice, undo and
    redo buttons, a help button, the maker's button and an update notice.

    The header owns the overlays manager, and with it the About overlay and the
    preset browser, and is the browser's delegate: every browser action passes
    through it to the editor's PluginHeaderDelegate. It keeps a copy of the
    filtered preset list for the arrows and shows the current preset's name,
    with a leading "*" while the preset is modified.

    The editor sets the preset manager before it calls refresh(),
    setPresetName(), the arrows or the save and delete forwards. Every
    delegate call does nothing while no delegate is set. The help button and
    the update notice appear once their texts are known and never go away.
    Addresses are opened through WebLink (http and https only).

    Message thread only; it draws nothing itself.
*/
class PluginHeader : public juce::Component,
                     public PresetBrowserDelegate
{
public:
    /** The logo drawable is copied (may be null: the logo image is shown instead). The category
        names and the pack flag go to the browser; the plug-in code ends the update address. */
    PluginHeader (const juce::Drawable* logoDrawable, const juce::Image& logoImage, const juce::Image& aboutImage,
                  CategoryList categoryNames, bool showPackInfo, std::string pluginCode);
    ~PluginHeader() override;

    //==============================================================================
    /** Lays out every child from the header's size and the unit margin. */
    void resized() override;

    //==============================================================================
    /** Gives a copy of the filtered list to the browser and keeps it for the arrows. */
    void setPresetList (PresetList list);
    /** Shows a preset's name, with a leading "*" while the manager's modified flag is up. */
    void setPresetName (const juce::String& name);
    /** The editor's tick: shows a changed preset's name, follows a pack download in the browser,
        and shows the help button and the update notice once their texts are known. */
    void refresh();

    /** Shows the About overlay when it is hidden, hides it when it is shown; hides the browser. */
    void toggleAboutOverlay();
    /** Shows the browser when it is hidden, hides it when it is shown (then tells the delegate);
        hides the About overlay. */
    void toggleBrowser();
    /** Tells the user something in the browser, showing the browser when it is hidden (the About
        overlay then goes). */
    void showNotice (const juce::String& text);
    /** Selects the row after the selected preset's in the browser (row 0 after the last, or when
        the selected preset is not listed), as a click would. After a refused load the row after
        the refused one: the arrows move on past a preset that cannot be loaded. Nothing with an
        empty list. */
    void selectNextPreset();
    /** Selects the row before the selected preset's (the last row before row 0, or when the
        selected preset is not listed), as a click would; after a refused load, the row before the
        refused one. Nothing with an empty list. */
    void selectPreviousPreset();

    //==============================================================================
    /** The preset manager the header reads its names and selection from (not owned). */
    void setPresetManager (PresetManager* manager) noexcept { presetManager = manager; }
    /** Where the header sends its commands (not owned; null sends nothing). */
    void setHeaderDelegate (PluginHeaderDelegate* delegate) noexcept { headerDelegate = delegate; }
    /** The help page's address; the help button appears at the next refresh once it is not empty. */
    void setHelpAddress (const juce::String& address) { helpAddress = address; }
    /** The latest released version; the update notice appears at the next refresh when it is newer. */
    void setLatestVersion (const juce::String& version) { latestVersion = version; }
    const juce::String& getHelpAddress() const noexcept { return helpAddress; }
    const juce::String& getLatestVersion() const noexcept { return latestVersion; }

    OverlaysManager& getOverlaysManager() noexcept { return *overlaysManager; }
    PresetBrowser& getBrowser() noexcept { return *browser; }
    const PresetList& getPresetList() const noexcept { return presetList; }

    //==============================================================================
    /** The children, for the editor (undo and redo are enabled by it) and for tests. */
    juce::Component& getLogo() noexcept;
    juce::Button& getTitleButton() noexcept { return *titleButton; }
    juce::Button& getHelpButton() noexcept { return *helpButton; }
    juce::Button& getMakerButton() noexcept { return *makerButton; }
    juce::Button& getUpdateButton() noexcept { return *updateButton; }
    juce::Button& getDiceButton() noexcept { return *diceButton; }
    juce::Button& getUndoButton() noexcept { return *undoButton; }
    juce::Button& getRedoButton() noexcept { return *redoButton; }
    juce::Component& getPresetBox() noexcept { return *presetBox; }
    juce::Button& getPresetNameButton() noexcept { return *presetNameButton; }
    juce::Button& getPreviousArrow() noexcept { return *previousArrow; }
    juce::Button& getNextArrow() noexcept { return *nextArrow; }

    //==============================================================================
    /** A version text as (major, minor, patch): each component read as a signed decimal number
        (leading blanks skipped), one character skipped between them; a component that is missing
        or does not start with a number is 0, and so is every one after it. */
    static std::array<int, 3> parseVersion (const juce::String& text);
    /** Whether a version text is greater than another, component by component. */
    static bool isNewerVersion (const juce::String& candidate, const juce::String& current);

    /** A 100 × 100 white outline of an icon path, stroked with size / 30 × scale pixels. Allocates. */
    static juce::Image renderIcon (const juce::Path& path, float size, float scale);

    //==============================================================================
    // PresetBrowserDelegate: the browser's actions, forwarded to the header delegate.
    void directorySelected (PresetDirectory* directory) override;
    void presetSelected (Preset* preset) override;
    PresetRequest makeRequest (PresetRequest::Action action) override;
    PresetResult savePreset (const PresetRequest& request) override;
    PresetResult savePresetAs (const PresetRequest& request) override;
    PresetResult deletePreset (const PresetRequest& request) override;
    void categoryFilterChanged (const CategoryList& categories) override;
    void searchTextChanged (const juce::String& text) override;
    void favouritesChanged() override;
    void showAbout() override;

    /** Fixed texts and colours of the header. */
    static constexpr juce::uint32 darkColour = 0xff1d1d1d;
    static constexpr juce::uint32 greyColour = 0xff808080;
    static constexpr juce::uint32 updateColour = 0xffff6759;

private:
    void openHelpPage();
    void openMakerPage();
    void selectPresetRow (int row);
    static void setIconImages (juce::ImageButton& button, const juce::Image& image, bool resizeToImage);

    std::unique_ptr<OverlaysManager> overlaysManager;
    PresetBrowser* browser = nullptr;
    juce::String helpAddress;
    juce::String latestVersion;
    PresetManager* presetManager = nullptr;
    PluginHeaderDelegate* headerDelegate = nullptr;

    std::unique_ptr<juce::ImageButton> logoImageButton;
    std::unique_ptr<juce::DrawableButton> logoButton;
    std::unique_ptr<juce::DrawableButton> helpButton;
    std::unique_ptr<juce::DrawableButton> makerButton;
    std::unique_ptr<juce::TextButton> titleButton;
    std::unique_ptr<juce::TextButton> updateButton;
    std::unique_ptr<juce::ImageButton> diceButton;
    std::unique_ptr<juce::ImageButton> undoButton;
    std::unique_ptr<juce::ImageButton> redoButton;
    std::unique_ptr<juce::Component> presetBox;
    std::unique_ptr<juce::TextButton> presetNameButton;
    PresetButtonLookAndFeel lookAndFeel;
    std::unique_ptr<juce::ArrowButton> previousArrow;
    std::unique_ptr<juce::ArrowButton> nextArrow;
    PresetList presetList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginHeader)
};
