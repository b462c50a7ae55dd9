/*
 * Builds the preset browser: a search box, a directory list and a preset list driven by two
 * BrowserListBoxModels, an optional category filter and pack view, four action buttons, and the
 * confirm and save-as dialogs laid over everything. Clicks, search text, favourite toggles and
 * filter changes go out to the delegate. The delegate pushes lists and the shown preset back
 * through setDirectories, setPresets, showPreset and showUnlistedPreset. Save and delete act on a
 * PresetRequest that the delegate builds when the question is asked; it is kept in `question`
 * until it is confirmed.
 */
#include "presets/browser/PresetBrowser.h"

#include "presets/Preset.h"
#include "presets/PresetDirectory.h"
#include "ui/framework/ColourHelpers.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/InterfaceTypeface.h"
#include "ui/framework/Palette.h"

#include <algorithm>
#include <utility>

namespace
{
juce::Colour background() { return juce::Colour (Palette::background); }
juce::Colour accent() { return juce::Colour (Palette::defaultAccent); }
} // namespace

PresetBrowser::PresetBrowser (CategoryList categoryNamesToUse, bool showPackInfoView)
    : showPackInfo (showPackInfoView),
      categoryNames (std::move (categoryNamesToUse))
{
    opacity = 0.85f;

    categoriesSelector = std::make_unique<CategoriesSelector>();
    // The pack view is created even when it is not shown, so resized and showPreset can use it
    // without checking showPackInfo.
    packInfoView = std::make_unique<PresetPackInfoView>();
    directoryList = std::make_unique<juce::ListBox>();
    presetList = std::make_unique<juce::ListBox>();
    directoryModel = std::make_unique<BrowserListBoxModel>();
    presetModel = std::make_unique<BrowserListBoxModel>();
    searchBox = std::make_unique<juce::TextEditor>();

    for (auto& button : buttons)
        button = std::make_unique<juce::TextButton>();

    confirmDialog = std::make_unique<ConfirmDialog> (this);
    saveAsDialog = std::make_unique<SaveAsDialog> (this);

    if (showPackInfo)
    {
        addAndMakeVisible (*packInfoView);
        packInfoView->setDelegate (this);
    }

    // With no category names the selector stays empty and hidden, and resized gives its space to
    // the directory list.
    if (! categoryNames.empty())
    {
        categoriesSelector->setDelegate (this);
        categoriesSelector->setCategories (categoryNames);
        saveAsDialog->getCategoriesSelector().setCategories (categoryNames);
        addAndMakeVisible (*categoriesSelector);
    }

    addAndMakeVisible (*searchBox);
    searchBox->setColour (juce::TextEditor::backgroundColourId, brighterBy (background(), 0.04f));
    searchBox->setColour (juce::TextEditor::outlineColourId, background());
    searchBox->setColour (juce::TextEditor::focusedOutlineColourId, accent());
    searchBox->setColour (juce::TextEditor::textColourId, juce::Colour (Palette::white));
    searchBox->setTextToShowWhenEmpty ("SEARCH...", juce::Colour (Palette::grey));
    searchBox->setSelectAllWhenFocused (true);
    // Every edit goes to the delegate at once, with the whole text.
    searchBox->onTextChange = [this]
    {
        if (delegate != nullptr)
            delegate->searchTextChanged (searchBox->getText());
    };

    for (auto* list : { directoryList.get(), presetList.get() })
    {
        addAndMakeVisible (*list);
        list->setColour (juce::ListBox::backgroundColourId, background().withAlpha ((juce::uint8) 0xb2));
        list->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, accent());
    }

    // Both models report to this browser; itemClicked tells them apart by address.
    directoryModel->setDelegate (this);
    presetModel->setDelegate (this);
    directoryList->setModel (directoryModel.get());
    presetList->setModel (presetModel.get());

    // Labels go by position: texts[i] is put on buttons[i].
    const char* const texts[] = { "SAVE", "SAVE AS...", "DELETE", "DONE" };

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto& button = *buttons[i];
        addAndMakeVisible (button);
        button.setButtonText (texts[i]);
        button.setLookAndFeel (&lookAndFeel);
        button.setColour (juce::TextButton::buttonColourId, brighterBy (background(), 0.04f));
        button.setColour (juce::TextButton::textColourOnId, accent());
        button.setColour (juce::TextButton::buttonOnColourId, background());
    }

    buttons[deleteButton]->setColour (juce::TextButton::textColourOnId, juce::Colour (Palette::coral));
    buttons[doneButton]->setColour (juce::TextButton::textColourOnId, juce::Colour (Palette::grey));

    buttons[saveButton]->onClick = [this] { showConfirmDialog (ConfirmDialog::overwriteMode); };
    buttons[deleteButton]->onClick = [this] { showConfirmDialog (ConfirmDialog::deleteMode); };
    buttons[saveAsButton]->onClick = [this] { showSaveAsDialog(); };
    buttons[doneButton]->onClick = [this] { setVisible (false); };
    // Save and delete start disabled; enableSaveAndDelete turns them on only while a user preset
    // is shown.
    buttons[saveButton]->setEnabled (false);
    buttons[deleteButton]->setEnabled (false);

    // The dialogs are added hidden and last, so when shown they lie above the lists and buttons.
    addChildComponent (*confirmDialog);
    addChildComponent (*saveAsDialog);
}

PresetBrowser::~PresetBrowser()
{
    // Any running download is stopped before the pack view is destroyed at the end.
    cancelDownloads();

    for (auto& button : buttons)
        button->setLookAndFeel (nullptr);

    saveAsDialog.reset();
    confirmDialog.reset();

    for (auto& button : buttons)
        button.reset();

    searchBox.reset();
    // Each list loses its model before that model is destroyed, so no list is left pointing at a
    // deleted model.
    directoryList->setModel (nullptr);
    presetList->setModel (nullptr);
    directoryModel.reset();
    presetModel.reset();
    directoryList.reset();
    presetList.reset();
    packInfoView.reset();
    categoriesSelector.reset();
}

//==============================================================================
void PresetBrowser::setDirectories (PresetList directories)
{
    directoryModel->setItems (std::move (directories));
    directoryList->updateContent();
    presetList->updateContent();
    presetList->repaint();
}

void PresetBrowser::setPresets (PresetList presets)
{
    presetModel->setItems (std::move (presets));
    directoryList->updateContent();
    presetList->updateContent();
    presetList->repaint();
}

void PresetBrowser::refreshLists()
{
    directoryList->updateContent();
    presetList->updateContent();
    presetList->repaint();
}

void PresetBrowser::showPreset (Preset* preset)
{
    // indexOf gives -1 for a preset that is not in the list.
    const auto row = presetModel->indexOf (preset);

    // Only a different row is selected: the model reports every selection change to itemClicked as
    // a click, which would send presetSelected back to the delegate.
    if (row != presetList->getSelectedRow())
        presetList->selectRow (row);

    enableSaveAndDelete (preset);

    if (preset == nullptr)
        return;

    const auto& categories = preset->getCategories();

    // Filter buttons whose category the preset has get white text; their toggle states, which are
    // the filter itself, stay as the user set them.
    for (int i = 0; i < categoriesSelector->getNumButtons(); ++i)
    {
        auto& button = categoriesSelector->getButton (i);
        const auto lit = std::find (categories.begin(), categories.end(), button.getButtonText().toLowerCase()) != categories.end();
        button.setColour (juce::TextButton::textColourOffId, lit ? juce::Colour (Palette::white)
                                                                 : CategoriesSelector::getDefaultTextOffColour());
    }

    packInfoView->showPack (&preset->getOwner());

    // An open dialog keeps what the user is typing.
    if (preset->getSource() != PresetSource::builtIn && ! saveAsDialog->isVisible())
    {
        saveAsDialog->getNameField().setText (preset->getName(), true);
        saveAsDialog->getCategoriesSelector().setSelectedCategories (categories);
    }
}

void PresetBrowser::showUnlistedPreset (Preset* preset, const juce::String& nameToOffer)
{
    presetList->deselectAllRows();
    enableSaveAndDelete (preset);

    // The preset a project names is not here: saving it again under its own name is the one step
    // that gives it back its row.
    if (preset == nullptr && nameToOffer.isNotEmpty() && ! saveAsDialog->isVisible())
    {
        saveAsDialog->getNameField().setText (nameToOffer, true);
        saveAsDialog->getCategoriesSelector().setSelectedCategories ({});
    }
}

void PresetBrowser::enableSaveAndDelete (Preset* preset)
{
    // Only presets from the user source can be saved onto or deleted; a null preset disables both.
    const auto isUser = preset != nullptr && preset->getSource() == PresetSource::user;
    buttons[saveButton]->setEnabled (isUser);
    buttons[deleteButton]->setEnabled (isUser);
}

void PresetBrowser::cancelDownloads()
{
    if (packInfoView != nullptr)
        packInfoView->cancelDownload();
}

//==============================================================================
void PresetBrowser::paint (juce::Graphics& g)
{
    const auto a = accent();
    // Each channel of the accent is divided by three and truncated, with alpha 0xe6: an accent red
    // of 150 becomes 50.
    const auto third = juce::Colour ((juce::uint8) (a.getRed() * (1.0f / 3.0f)), (juce::uint8) (a.getGreen() * (1.0f / 3.0f)),
                                     (juce::uint8) (a.getBlue() * (1.0f / 3.0f)), (juce::uint8) 0xe6);
    g.setColour (third);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 0.015f * (float) getHeight());
}

void PresetBrowser::resized()
{
    const auto w0 = (float) getWidth();
    const auto h0 = (float) getHeight();
    panel = getLocalBounds();

    // b is the pack column's width (30 % of the width), c the gap (3 % of the height) and d half
    // of it. The other controls go in `area`, which lies right of the pack column when that is
    // shown.
    const auto b = 0.3f * w0;
    const auto c = 0.03f * h0;
    const auto d = c / 2.0f;

    const auto area = showPackInfo ? juce::Rectangle<float> ((float) (int) b, 0.0f, (float) (int) (w0 - b), h0)
                                   : juce::Rectangle<float> (0.0f, 0.0f, w0, h0);
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    // l is the height down to the buttons (89 %), m the search row (11 % of l), A the preset
    // list's width (65 %). C is the directory list's share of l: 0.89 fills it down to the
    // buttons, while 0.57 leaves the space from 0.68 l to l for the category filter.
    const auto l = 0.89f * h;
    const auto m = 0.11f * l;
    const auto A = 0.65f * w;
    const auto C = categoryNames.empty() ? 0.89f : 0.57f;
    const auto M = getUnitMargin();

    const auto place = [] (juce::Component& component, float cx, float cy, float cw, float ch)
    { component.setBounds ((int) cx, (int) cy, juce::jmax (0, (int) cw), juce::jmax (0, (int) ch)); };

    // The pack view is placed even when hidden, in the left column at the full height less the
    // gap.
    place (*packInfoView, d, d, b - c, h0 - c);
    place (*searchBox, x + d, y + d, w - c, m - d);
    place (*directoryList, x + d, y + m + d, w - A - c, C * l - d);
    place (*presetList, x + w - A + d, y + m + d, A - c, l - m - d);
    place (*categoriesSelector, x + d, y + (C + 0.11f) * l + d, w - A - c, (1.0f - (C + 0.11f)) * l - d);

    const auto wi = (int) w;

    // Four equal integer columns: an area 700 wide gives columns of 175 starting at 0, 175, 350
    // and 525. Each is narrowed by the unit margin and a quarter of the gap.
    for (size_t j = 0; j < buttons.size(); ++j)
        place (*buttons[j], (float) ((int) j * wi / 4) + x + d, y + l + d, (float) (wi / 4) - M - c / 4.0f, h - l - c);

    // Both dialogs cover the whole browser, so their backdrop dims all of it.
    confirmDialog->setBounds (0, 0, (int) w0, (int) h0);
    saveAsDialog->setBounds (0, 0, (int) w0, (int) h0);

    searchBox->applyFontToAllText (InterfaceTypeface::light (0.75f * m));

    // A row is a tenth of l, and at least one pixel: in an area 500 high, l is 445 and rows are 44
    // high.
    const auto rowHeight = juce::jmax (1, (int) (0.1f * l));
    directoryList->setRowHeight (rowHeight);
    presetList->setRowHeight (rowHeight);
}

void PresetBrowser::visibilityChanged()
{
    if (isVisible())
    {
        // The preset list is raised first and the dialogs after it, so the dialogs stay above it.
        presetList->toFront (true);
        confirmDialog->toFront (true);
        saveAsDialog->toFront (true);
    }
    else
    {
        // A download runs only while the user can follow it.
        cancelDownloads();
    }
}

//==============================================================================
void PresetBrowser::showConfirmDialog (int mode)
{
    if (delegate == nullptr)
        return;

    // Bound now: the question acts on this preset (and these values) whatever is chosen meanwhile.
    const auto request = delegate->makeRequest (mode == ConfirmDialog::deleteMode ? PresetRequest::Action::remove
                                                                                 : PresetRequest::Action::overwrite);

    if (! request.isValid())
    {
        showNotice (mode == ConfirmDialog::deleteMode ? "There is no preset of yours chosen to delete."
                                                      : "There is no preset of yours chosen to save onto.");
        return;
    }

    ask (mode, request);
}

void PresetBrowser::ask (int mode, const PresetRequest& request)
{
    // The request is kept until it is confirmed or replaced; the dialog shows its name
    // upper-cased.
    question = request;
    confirmDialog->setMode (mode, request.name.toUpperCase());
    confirmDialog->setVisible (true);
}

void PresetBrowser::showNotice (const juce::String& text)
{
    // A notice drops any pending question, so no earlier request can be acted on after it.
    question = {};
    confirmDialog->setMode (ConfirmDialog::noticeMode, text);

    // An already visible dialog is not shown again by setVisible, so it is raised instead.
    if (confirmDialog->isVisible())
        confirmDialog->toFront (true);
    else
        confirmDialog->setVisible (true);
}

void PresetBrowser::showSaveAsDialog()
{
    saveAsDialog->setVisible (true);
}

void PresetBrowser::itemClicked (BrowserListBoxModel& model, PresetObject* item, int)
{
    // A null item comes from a row outside the model's items and is ignored.
    if (item == nullptr)
        return;

    if (&model == directoryModel.get())
    {
        // Choosing a directory drops the preset selection. The casts rely on which model reported,
        // since one holds directories and the other presets.
        presetList->deselectAllRows();

        if (showPackInfo)
            packInfoView->showPack (static_cast<PresetDirectory*> (item));

        if (delegate != nullptr)
            delegate->directorySelected (static_cast<PresetDirectory*> (item));
    }
    else if (&model == presetModel.get())
    {
        if (delegate != nullptr)
            delegate->presetSelected (static_cast<Preset*> (item));
    }
}

void PresetBrowser::favouriteToggled (PresetObject*)
{
    if (delegate != nullptr)
        delegate->favouritesChanged();
}

void PresetBrowser::confirmed (int mode)
{
    // The stored question is taken and cleared in one step, so it is acted on at most once.
    const auto request = std::exchange (question, PresetRequest());

    if (delegate == nullptr || ! request.isValid())
        return;

    PresetResult result;

    if (mode == ConfirmDialog::deleteMode)
    {
        // The preset list is deselected before deleting, so it keeps no selection on a row that is
        // about to go.
        presetList->deselectAllRows();
        result = delegate->deletePreset (request);
    }
    else if (mode == ConfirmDialog::overwriteMode)
    {
        result = delegate->savePreset (request);
    }

    // The preset list is raised and gets keyboard focus again after the dialog has hidden.
    presetList->toFront (true);

    // A failure says why; a save that happened may still have something to say.
    if (result.message.isNotEmpty())
        showNotice (result.message);
}

// Returns an empty string when the save happened or turned into an overwrite question, and
// otherwise a reason: a failed save of "pad" with no message from the delegate returns "PAD" was
// not saved.
juce::String PresetBrowser::saveAs (const juce::String& name, const CategoryList& categories)
{
    if (delegate == nullptr)
        return {};

    // The values of the moment the user confirms the name: what the dice, undo or redo did while
    // the dialog was open is what the user chose to save.
    auto request = delegate->makeRequest (PresetRequest::Action::saveNew);
    request.name = name;
    request.categories = categories;

    const auto result = delegate->savePresetAs (request);

    if (result.status == PresetResult::Status::exists)
    {
        // A user preset of that name is on disk: the same request, confirmed, replaces exactly that
        // file, and only while it is still the file the manager found.
        request.action = PresetRequest::Action::overwrite;
        request.file = result.file;
        request.fileIdentity = result.fileIdentity;
        ask (ConfirmDialog::overwriteMode, request);
        return {};
    }

    if (result.succeeded())
    {
        // Saved: the dialog closes, and what the user should know of the save is told beside it.
        if (result.message.isNotEmpty())
            showNotice (result.message);

        return {};
    }

    return result.message.isNotEmpty() ? result.message : "\"" + name.toUpperCase() + "\" was not saved.";
}

void PresetBrowser::categoriesChanged (const CategoryList& categories)
{
    if (delegate != nullptr)
        delegate->categoryFilterChanged (categories);
}

void PresetBrowser::action()
{
    if (delegate != nullptr)
        delegate->showAbout();
}
