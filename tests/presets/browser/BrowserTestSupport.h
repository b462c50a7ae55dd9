#pragma once

#include "PresetTestHelpers.h"
#include "UITestSupport.h"

#include "presets/browser/PresetBrowser.h"

/** Delivers every message already waiting on the message thread (text editors announce their
    changes that way), without waiting for new ones. */
void dispatchPendingMessages();

/** Types text into a text editor key by key, then lets its change announcements arrive. */
void typeKeys (juce::TextEditor& editor, const juce::String& text);
/** Presses a key in a text editor, then lets its change announcements arrive. */
void pressKey (juce::TextEditor& editor, const juce::KeyPress& key);
/** Replaces a text editor's text (with a change announcement) and lets the announcement arrive. */
void replaceText (juce::TextEditor& editor, const juce::String& text);

//==============================================================================
/**
    What the plug-in header and the editor do with the browser's requests, reduced to
    the preset manager's calls: loads, saves, deletes, filters and favourites go to the
    real manager, and the new lists come back to the browser.
*/
struct ManagerDrivenDelegate final : PresetBrowserDelegate
{
    ManagerDrivenDelegate (PresetManager& m, PresetBrowser& b) : manager (m), browser (b) {}

    /** The editor's list refresh: the filtered list, then the selected entry shown. */
    void refreshPresetList();

    void directorySelected (PresetDirectory* directory) override;
    void presetSelected (Preset* preset) override;
    void savePreset() override;
    void savePresetAs (const juce::String& name, const CategoryList& categories) override;
    void deletePreset() override;
    void categoryFilterChanged (const CategoryList& categories) override;
    void searchTextChanged (const juce::String& text) override;
    void favouritesChanged() override;
    void showAbout() override { ++aboutRequests; }

    PresetManager& manager;
    PresetBrowser& browser;
    juce::StringArray calls;
    int aboutRequests = 0;
};

//==============================================================================
/** A browser over a product processor's preset manager, in a headless window, in a fresh home. */
class BrowserFixture : public FreshHome
{
protected:
    void SetUp() override;
    void TearDown() override;

    /** Makes the processor, the browser (with the product's category names and the pack view)
        and puts it in a window of the given size, shown, with its lists filled. */
    void open (int width = 1000, int height = 298, CategoryList names = categoryNames(), bool packInfo = true);

    static CategoryList categoryNames() { return { "Stop", "Slow", "Rhythm", "Texture", "Glitch", "Tape" }; }

    /** A press and release at the centre of a component (or at a point in its own coordinates). */
    void click (juce::Component& component);
    void click (juce::Component& component, juce::Point<int> local);
    /** Clicks a row of a list box (on its text, away from the icon). */
    void clickRow (juce::ListBox& list, int row);
    /** Clicks the icon button of a row. */
    void clickRowIcon (juce::ListBox& list, int row);
    static void type (juce::TextEditor& editor, const juce::String& text) { typeKeys (editor, text); }
    static void pressReturn (juce::TextEditor& editor) { pressKey (editor, juce::KeyPress (juce::KeyPress::returnKey)); }

    /** The browser painted into an image. */
    juce::Image snapshot();

    PresetManager& manager() { return processor->getPresetManager(); }
    Preset* rowPreset (int row) { return static_cast<Preset*> (browser->getPresetModel().getItem (row)); }
    juce::StringArray listedNames();

    std::unique_ptr<ScopedDesignUnits> units;
    std::unique_ptr<TimeStretchProcessor> processor;
    std::unique_ptr<HeadlessWindow> window;
    std::unique_ptr<PresetBrowser> browser;
    std::unique_ptr<ManagerDrivenDelegate> delegate;
};
