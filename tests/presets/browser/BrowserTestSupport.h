#pragma once

#include "PresetTestHelpers.h"
#include "UITestSupport.h"

#include "presets/browser/PresetBrowser.h"
#include "ui/framework/Editor.h"
#include "ui/framework/PluginHeader.h"

/** Delivers every message already waiting on the message thread (text editors announce their
    changes that way), without waiting for new ones. */
void dispatchPendingMessages();

/** Types text into a text editor key by key, then lets its change announcements arrive. */
void typeKeys (juce::TextEditor& editor, const juce::String& text);
/** Presses a key in a text editor, then lets its change announcements arrive. */
void pressKey (juce::TextEditor& editor, const juce::KeyPress& key);
/** Replaces a text editor's text (with a change announcement) and lets the announcement arrive. */
void replaceText (juce::TextEditor& editor, const juce::String& text);

/** The category names the browser tests give the browser (the product's design has none). */
inline CategoryList testCategoryNames() { return { "Stop", "Slow", "Rhythm", "Texture", "Glitch", "Tape" }; }

//==============================================================================
/**
    The preset browser in a real editor: the product's processor in a fresh home, an
    editor (header, browser, preset manager) in a headless window of the editor's size,
    with the browser shown. The product's own editor shows neither category names nor
    the pack view; open() builds the editor from the product's design with both added,
    openProductEditor() opens the product's own. Or, for the browser's own layout, a
    browser on its own, whose actions go nowhere.
*/
class BrowserFixture : public FreshHome
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Public, so that the cases of parameterised tests can drive the editor too.

    /** Makes the processor (unless one is there) and opens an editor of the product's design with
        categoryNames() and the pack view added, with the browser shown. */
    void open();
    /** Makes the processor one with the product's kernel whose preset library reads its factory
        presets from the pack folders of a shared folder (the product reads its embedded archive,
        which has no packs to download and no files that can go missing). */
    void makeProcessorWithPackFolders (const juce::File& sharedRoot);
    /** The same with the product's own editor (TimeStretchProcessor::createEditor). */
    void openProductEditor();
    /** Closes the editor (and with it the browser); the processor stays. */
    void closeEditor();
    /** A browser of its own, with no owner, in a window of the given size, shown. */
    void openAlone (int width, int height, CategoryList names = categoryNames(), bool packInfo = true);

    static CategoryList categoryNames() { return testCategoryNames(); }

    /** A press and release at the centre of a component (or at a point in its own coordinates). */
    void click (juce::Component& component);
    void click (juce::Component& component, juce::Point<int> local);
    /** Clicks a row of a list box (on its text, away from the icon). */
    void clickRow (juce::ListBox& list, int row);
    /** Clicks the icon button of a row. */
    void clickRowIcon (juce::ListBox& list, int row);
    /** Clicks the row of the browser's directory list that shows a directory. */
    void clickDirectory (PresetDirectory* directory);
    /** Clicks the row of the browser's preset list that shows an entry (it must be listed). */
    void clickPreset (Preset* preset);
    static void type (juce::TextEditor& editor, const juce::String& text) { typeKeys (editor, text); }
    static void pressReturn (juce::TextEditor& editor) { pressKey (editor, juce::KeyPress (juce::KeyPress::returnKey)); }

    /** The browser painted into an image. */
    juce::Image snapshot();

    PresetManager& manager() { return processor->getPresetManager(); }
    Editor& editor() { return *editorWindow; }
    PluginHeader& header() { return *editorWindow->getHeader(); }
    Preset* rowPreset (int row) { return static_cast<Preset*> (browser->getPresetModel().getItem (row)); }
    juce::StringArray listedNames();

    /** Puts the editor in a window of its size and shows the browser. */
    void showEditor();

    std::unique_ptr<ScopedDesignUnits> units;
    std::unique_ptr<PluginProcessor> processor;
    std::unique_ptr<HeadlessWindow> window;
    std::unique_ptr<Editor> editorWindow;
    std::unique_ptr<PresetBrowser> aloneBrowser;
    PresetBrowser* browser = nullptr;
};
