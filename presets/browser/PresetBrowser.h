#pragma once

#include "presets/CategoryList.h"
#include "presets/PresetList.h"
#include "presets/browser/BrowserListBoxModel.h"
#include "presets/browser/BrowserListBoxModelDelegate.h"
#include "presets/browser/CategoriesSelector.h"
#include "presets/browser/CategoriesSelectorDelegate.h"
#include "presets/browser/ConfirmDialog.h"
#include "presets/browser/ConfirmDialogDelegate.h"
#include "presets/browser/PresetBrowserDelegate.h"
#include "presets/browser/PresetPackInfoView.h"
#include "presets/browser/PresetPackInfoViewDelegate.h"
#include "presets/browser/SaveAsDialog.h"
#include "presets/browser/SaveAsDialogDelegate.h"
#include "ui/framework/Overlay.h"
#include "ui/framework/PresetButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Preset;

//==============================================================================
/**
    The overlay in which the user chooses presets: a search box, the list of
    directories (ALL, USER, FAVOURITES, one per pack), the filtered presets with
    a favourite star on each row, an optional category selector, an optional
    pack info view, and "SAVE", "SAVE AS...", "DELETE" and "DONE" with their
    confirmation and save-as dialogs.

    It decides nothing about presets: every action leaves through the
    PresetBrowserDelegate (the plug-in header), and the owner hands new lists
    back through setDirectories(), setPresets() and showPreset(). Created
    hidden; shown by the header's preset-name button, hidden by "DONE".

    Every question is bound when it is asked: "SAVE" and "DELETE" to the
    current preset's own file (and, for SAVE, the values of that moment), the
    overwrite question after "SAVE AS..." to the file that has the name and the
    values of the moment the user confirmed the name. Confirming acts on
    exactly that file as it was when asked, whatever the header's arrows chose
    meanwhile, and the question names the preset. Whatever did not happen as
    asked is told in the dialog (save as) or in a notice (the confirm dialog
    with a single "OK"); so is a save that happened with something the user
    should know (the disk did not confirm the folder's new entry).

    Message thread only. The lists hold the manager's own entries: after any
    change that can destroy entries (save, delete) the owner hands over new
    lists before they are painted again.
*/
class PresetBrowser : public Overlay,
                      public BrowserListBoxModelDelegate,
                      public ConfirmDialogDelegate,
                      public SaveAsDialogDelegate,
                      public CategoriesSelectorDelegate,
                      public PresetPackInfoViewDelegate
{
public:
    /** The four buttons along the bottom, left to right. */
    enum ButtonIndex
    {
        saveButton   = 0,
        saveAsButton = 1,
        deleteButton = 2,
        doneButton   = 3
    };

    /** With no category names there is no category selector; without the pack info view the
        lists and buttons take the whole width. */
    PresetBrowser (CategoryList categoryNames, bool showPackInfo);
    ~PresetBrowser() override;

    //==============================================================================
    /** Set once, right after construction, by the overlays manager (null = actions do nothing). */
    void setDelegate (PresetBrowserDelegate* newDelegate) noexcept { delegate = newDelegate; }
    PresetBrowserDelegate* getDelegate() const noexcept { return delegate; }

    /** The directories to list (the manager's: ALL, USER, FAVOURITES, then the packs). */
    void setDirectories (PresetList directories);

    /** The filtered presets to list. */
    void setPresets (PresetList presets);

    /** Shows an entry as the chosen one: selects its row when it is listed (clears the selection
        otherwise), enables "SAVE" and "DELETE" for a user preset only, lights its categories,
        shows its directory in the pack info view and, unless it is DEFAULT, fills the save-as
        dialog with its name and categories. Null clears the selection and disables both. */
    void showPreset (Preset* preset);

    /** Shows the chosen entry while it is not listed (another directory, a search or a category
        filter is shown): no row is selected, "SAVE" and "DELETE" follow the entry (a user preset),
        and the pack info view keeps the directory the user chose. With no entry chosen and a name
        given (a restored preset that is not listed here), "SAVE AS..." offers that name, unless
        its dialog is open. */
    void showUnlistedPreset (Preset* preset, const juce::String& nameToOffer = {});

    /** Both lists update their content; the preset list repaints. */
    void refreshLists();

    /** Stops every pack download started from this browser, waiting for their threads (called
        when the browser is hidden or destroyed). */
    void cancelDownloads();

    /** Tells the user something in the confirm dialog (a notice with "OK"); an open question is
        dropped (nothing is done for it). Message thread. */
    void showNotice (const juce::String& text);

    /** The request the open confirm question is bound to (not valid when none is open). */
    const PresetRequest& getQuestion() const noexcept { return question; }

    //==============================================================================
    BrowserListBoxModel& getPresetModel() noexcept { return *presetModel; }
    BrowserListBoxModel& getDirectoryModel() noexcept { return *directoryModel; }
    juce::ListBox& getPresetListBox() noexcept { return *presetList; }
    juce::ListBox& getDirectoryListBox() noexcept { return *directoryList; }
    CategoriesSelector& getCategoriesSelector() noexcept { return *categoriesSelector; }
    PresetPackInfoView& getPackInfoView() noexcept { return *packInfoView; }
    juce::TextEditor& getSearchBox() noexcept { return *searchBox; }
    juce::TextButton& getButton (ButtonIndex index) noexcept { return *buttons[(size_t) index]; }
    ConfirmDialog& getConfirmDialog() noexcept { return *confirmDialog; }
    SaveAsDialog& getSaveAsDialog() noexcept { return *saveAsDialog; }
    const CategoryList& getCategoryNames() const noexcept { return categoryNames; }
    bool isShowingPackInfo() const noexcept { return showPackInfo; }

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;

    //==============================================================================
    void itemClicked (BrowserListBoxModel& model, PresetObject* item, int row) override;
    void favouriteToggled (PresetObject* item) override;
    void confirmed (int mode) override;
    juce::String saveAs (const juce::String& name, const CategoryList& categories) override;
    void categoriesChanged (const CategoryList& categories) override;
    void action() override;

private:
    void showConfirmDialog (int mode);
    void showSaveAsDialog();
    /** Opens the confirm dialog with a question bound to a request, naming its preset. */
    void ask (int mode, const PresetRequest& request);
    /** "SAVE" and "DELETE" are enabled for a user preset only. */
    void enableSaveAndDelete (Preset* preset);

    std::unique_ptr<CategoriesSelector> categoriesSelector;
    PresetBrowserDelegate* delegate = nullptr;
    bool showPackInfo;
    CategoryList categoryNames;
    std::unique_ptr<PresetPackInfoView> packInfoView;
    std::unique_ptr<juce::ListBox> directoryList, presetList;
    std::unique_ptr<BrowserListBoxModel> directoryModel, presetModel;
    std::unique_ptr<juce::TextEditor> searchBox;
    std::array<std::unique_ptr<juce::TextButton>, 4> buttons;
    PresetButtonLookAndFeel lookAndFeel;
    std::unique_ptr<ConfirmDialog> confirmDialog;
    std::unique_ptr<SaveAsDialog> saveAsDialog;

    /** What the open confirm question asked about. */
    PresetRequest question;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowser)
};
