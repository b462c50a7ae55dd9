#include "browser/BrowserTestSupport.h"

#include "presets/Preset.h"

namespace juce
{
// The message loop's own step (juce_events), without waiting when nothing is pending.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

void dispatchPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

void typeKeys (juce::TextEditor& editor, const juce::String& text)
{
    for (auto c : text)
        editor.keyPressed (juce::KeyPress ((int) c, juce::ModifierKeys(), c));

    dispatchPendingMessages();
}

void pressKey (juce::TextEditor& editor, const juce::KeyPress& key)
{
    editor.keyPressed (key);
    dispatchPendingMessages();
}

void replaceText (juce::TextEditor& editor, const juce::String& text)
{
    editor.setText (text, true);
    dispatchPendingMessages();
}

//==============================================================================
void ManagerDrivenDelegate::refreshPresetList()
{
    browser.setPresets (manager.getFilteredPresets());

    if (auto* selected = manager.getSelectedPreset())
        browser.showPreset (selected);
}

void ManagerDrivenDelegate::directorySelected (PresetDirectory* directory)
{
    calls.add ("directorySelected " + directory->getName());
    manager.selectedDirectory = directory;
    browser.setPresets (manager.getFilteredPresets());

    if (auto* selected = manager.getSelectedPreset())
        if (browser.getPresetModel().indexOf (selected) >= 0)
            browser.showPreset (selected);
}

void ManagerDrivenDelegate::presetSelected (Preset* preset)
{
    calls.add ("presetSelected " + preset->getName());

    if (manager.loadPreset (preset) && manager.getSelectedPreset() != nullptr)
        browser.showPreset (manager.getSelectedPreset());
}

void ManagerDrivenDelegate::savePreset()
{
    calls.add ("savePreset");

    if (auto* current = manager.getCurrentPreset())
        savePresetAs (current->getName(), current->getCategories());
}

void ManagerDrivenDelegate::savePresetAs (const juce::String& name, const CategoryList& categories)
{
    calls.add ("savePresetAs " + name);

    if (! manager.savePreset (name, categories))
        return;

    browser.setPresets (manager.getFilteredPresets());

    if (manager.selectPresetByName (name.toUpperCase(), true) && manager.getSelectedPreset() != nullptr)
        browser.showPreset (manager.getSelectedPreset());
}

void ManagerDrivenDelegate::deletePreset()
{
    calls.add ("deletePreset");

    if (auto* current = manager.getCurrentPreset())
        if (manager.deletePreset (current))
            browser.setPresets (manager.getFilteredPresets());
}

void ManagerDrivenDelegate::categoryFilterChanged (const CategoryList& categories)
{
    calls.add ("categoryFilterChanged " + juce::StringArray (categories.data(), (int) categories.size()).joinIntoString (","));
    manager.selectedCategories = categories;
    refreshPresetList();
}

void ManagerDrivenDelegate::searchTextChanged (const juce::String& text)
{
    calls.add ("searchTextChanged " + text);
    manager.searchText = text;
    refreshPresetList();
}

void ManagerDrivenDelegate::favouritesChanged()
{
    calls.add ("favouritesChanged");
    refreshPresetList();
    manager.saveFavourites();
}

//==============================================================================
void BrowserFixture::SetUp()
{
    units = std::make_unique<ScopedDesignUnits> (330.0f, true);
}

void BrowserFixture::TearDown()
{
    delegate.reset();
    browser.reset();
    window.reset();
    processor.reset();
    units.reset();
}

void BrowserFixture::open (int width, int height, CategoryList names, bool packInfo)
{
    if (processor == nullptr)
        processor = std::make_unique<TimeStretchProcessor>();

    window = std::make_unique<HeadlessWindow>();
    window->setBounds (0, 0, width, height);
    window->addToDesktop (0);
    window->setVisible (true);

    browser = std::make_unique<PresetBrowser> (std::move (names), packInfo);
    delegate = std::make_unique<ManagerDrivenDelegate> (manager(), *browser);
    browser->setDelegate (delegate.get());
    window->addChildComponent (*browser);
    browser->setBounds (window->getLocalBounds());

    const auto directories = manager().getDirectories();
    browser->setDirectories (PresetList (directories.begin(), directories.end()));
    delegate->refreshPresetList();
    browser->setVisible (true);
}

void BrowserFixture::click (juce::Component& component)
{
    click (component, component.getLocalBounds().getCentre());
}

void BrowserFixture::click (juce::Component& component, juce::Point<int> local)
{
    window->click (window->getLocalPoint (&component, local).toFloat(), juce::ModifierKeys::leftButtonModifier);
}

void BrowserFixture::clickRow (juce::ListBox& list, int row)
{
    list.scrollToEnsureRowIsOnscreen (row);
    const auto area = list.getRowPosition (row, true);
    click (list, { area.getX() + area.getWidth() / 2, area.getCentreY() });
}

void BrowserFixture::clickRowIcon (juce::ListBox& list, int row)
{
    list.scrollToEnsureRowIsOnscreen (row);
    const auto area = list.getRowPosition (row, true);
    click (list, { area.getX() + area.getHeight() / 2, area.getCentreY() });
}

juce::Image BrowserFixture::snapshot()
{
    return browser->createComponentSnapshot (browser->getLocalBounds(), true, 1.0f);
}

juce::StringArray BrowserFixture::listedNames()
{
    juce::StringArray names;

    for (auto* item : browser->getPresetModel().getItems())
        names.add (item->getName());

    return names;
}
