/*
 * Gives browser tests a headless window holding either the product's editor or a preset browser on
 * its own, on a processor made on demand. Helpers type keys, click components and list rows at
 * computed points, and read back snapshots and the listed names. After each input, every pending
 * message is run, so a test sees its effects at once. A pack-folder processor, made before any
 * open call, lets tests supply their own shared preset folder.
 */
#include "browser/BrowserTestSupport.h"

#include "engine/EffectProcessor.h"
#include "engine/TimeStretchDSPKernel.h"
#include "presets/Preset.h"
#include "ui/framework/ContainerBuilder.h"
#include "ui/framework/TimeStretchDesign.h"

namespace
{
/** The product's design with the category names and the pack view that the browser can show. */
struct DesignWithCategoriesAndPacks final : TimeStretchDesign
{
    std::vector<std::string> getPresetCategories() override
    {
        std::vector<std::string> names;

        for (const auto& name : testCategoryNames())
            names.push_back (name.toStdString());

        return names;
    }

    // Makes the browser show its pack view.
    bool hasPresetPacks() override { return true; }
};

/** The product's kernel with a preset library in folder mode: one pack per folder of the shared
    preset folder under a root. Its editor is made by the tests. */
class PackFoldersProcessor final : public EffectProcessor
{
public:
    // The manager is built by a static function because it must exist before the base class is
    // constructed.
    explicit PackFoldersProcessor (const juce::File& sharedRoot)
        : EffectProcessor (std::make_unique<TimeStretchDSPKernel>(), "vlmrtardivo", makeManager (sharedRoot),
                           BusesProperties()
                               .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
    }

    // With no editor here, openProductEditor stops at showEditor's assertion, so tests of this
    // processor use open(), which builds the editor itself.
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

private:
    static std::unique_ptr<PresetManager> makeManager (const juce::File& sharedRoot)
    {
        auto manager = std::make_unique<PresetManager> ("tsprs", nullptr, 0, "Default");
        manager->setFactorySource (PresetManager::FactorySource::folder, sharedRoot);
        return manager;
    }
};
} // namespace

namespace juce
{
// The message loop's own step (juce_events), without waiting when nothing is pending.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

void dispatchPendingMessages()
{
    // Returns false once the queue is empty; looping also runs messages posted by the ones just
    // handled.
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

void typeKeys (juce::TextEditor& editor, const juce::String& text)
{
    // Each character becomes a key press with no modifiers, as if typed.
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
    // True sends the text-changed notification, so listeners react as they would to typing.
    editor.setText (text, true);
    dispatchPendingMessages();
}

//==============================================================================
void BrowserFixture::SetUp()
{
    // Kept for the whole test and released last in TearDown, after every component that may use
    // it.
    units = std::make_unique<ScopedDesignUnits> (330.0f, true);
}

void BrowserFixture::TearDown()
{
    // The editor and the browsers go before the window and the processor, and the units go after
    // all of them.
    closeEditor();
    aloneBrowser.reset();
    window.reset();
    processor.reset();
    units.reset();
}

void BrowserFixture::open()
{
    // Only when missing: makeProcessorWithPackFolders must come before this, or the product
    // processor is used.
    if (processor == nullptr)
        processor = std::make_unique<TimeStretchProcessor>();

    editorWindow = std::make_unique<Editor> (*processor, std::make_unique<DesignWithCategoriesAndPacks>(),
                                             std::make_unique<ContainerBuilder>());
    showEditor();
}

void BrowserFixture::makeProcessorWithPackFolders (const juce::File& sharedRoot)
{
    processor = std::make_unique<PackFoldersProcessor> (sharedRoot);
}

void BrowserFixture::openProductEditor()
{
    if (processor == nullptr)
        processor = std::make_unique<TimeStretchProcessor>();

    // If the result is not an Editor, the pointer is null and showEditor's assertion fails the
    // test.
    editorWindow.reset (dynamic_cast<Editor*> (processor->createEditor()));
    showEditor();
}

void BrowserFixture::showEditor()
{
    ASSERT_NE (editorWindow, nullptr);

    // The window is sized to the editor and put on the desktop with no style flags.
    window = std::make_unique<HeadlessWindow>();
    window->setBounds (editorWindow->getLocalBounds());
    window->addToDesktop (0);
    window->setVisible (true);
    window->addAndMakeVisible (*editorWindow);

    // The pointer is taken first, then the browser is toggled open and checked to be visible.
    browser = &header().getBrowser();
    header().toggleBrowser();
    ASSERT_TRUE (browser->isVisible());
}

void BrowserFixture::closeEditor()
{
    if (editorWindow == nullptr)
        return;

    // The editor is detached before it is destroyed so the window never holds a dangling child.
    window->removeChildComponent (editorWindow.get());
    editorWindow.reset();
    browser = nullptr;
}

void BrowserFixture::openAlone (int width, int height, CategoryList names, bool packInfo)
{
    if (processor == nullptr)
        processor = std::make_unique<TimeStretchProcessor>();

    window = std::make_unique<HeadlessWindow>();
    window->setBounds (0, 0, width, height);
    window->addToDesktop (0);
    window->setVisible (true);

    // No editor wires this browser, so its directories and the manager's filtered presets are
    // filled in by hand before it is shown.
    aloneBrowser = std::make_unique<PresetBrowser> (std::move (names), packInfo);
    browser = aloneBrowser.get();
    window->addChildComponent (*browser);
    browser->setBounds (window->getLocalBounds());

    const auto directories = manager().getDirectories();
    browser->setDirectories (PresetList (directories.begin(), directories.end()));
    browser->setPresets (manager().getFilteredPresets());
    browser->setVisible (true);
}

void BrowserFixture::click (juce::Component& component)
{
    click (component, component.getLocalBounds().getCentre());
}

void BrowserFixture::click (juce::Component& component, juce::Point<int> local)
{
    // Converts the point into window coordinates and clicks there with the left button.
    window->click (window->getLocalPoint (&component, local).toFloat(), juce::ModifierKeys::leftButtonModifier);
}

void BrowserFixture::clickRow (juce::ListBox& list, int row)
{
    // Scrolls first so the row's area lies in the visible list; otherwise the click could land
    // outside it.
    list.scrollToEnsureRowIsOnscreen (row);
    const auto area = list.getRowPosition (row, true);
    click (list, { area.getX() + area.getWidth() / 2, area.getCentreY() });
}

void BrowserFixture::clickRowIcon (juce::ListBox& list, int row)
{
    list.scrollToEnsureRowIsOnscreen (row);
    const auto area = list.getRowPosition (row, true);
    // Clicks half the row height in from the left edge, the centre of a square as tall as the row:
    // a 24-pixel row is clicked 12 pixels from its left.
    click (list, { area.getX() + area.getHeight() / 2, area.getCentreY() });
}

void BrowserFixture::clickDirectory (PresetDirectory* directory)
{
    // A directory that is not listed gives a negative row, which stops the test and shows the
    // directory's name.
    const auto row = browser->getDirectoryModel().indexOf (directory);
    ASSERT_GE (row, 0) << directory->getName();
    clickRow (browser->getDirectoryListBox(), row);
}

void BrowserFixture::clickPreset (Preset* preset)
{
    ASSERT_NE (preset, nullptr);
    const auto row = browser->getPresetModel().indexOf (preset);
    ASSERT_GE (row, 0) << preset->getName();
    clickRow (browser->getPresetListBox(), row);
}

juce::Image BrowserFixture::snapshot()
{
    // Renders the browser and its children at scale 1.
    return browser->createComponentSnapshot (browser->getLocalBounds(), true, 1.0f);
}

juce::StringArray BrowserFixture::listedNames()
{
    juce::StringArray names;

    // The names in the preset model's order, so filtering and sorting show in the result.
    for (auto* item : browser->getPresetModel().getItems())
        names.add (item->getName());

    return names;
}
