#pragma once

#include "ui/framework/DesignUnits.h"
#include "ui/framework/PageSelectorDelegate.h"
#include "ui/framework/PluginHeaderDelegate.h"
#include "ui/framework/UIContainerDelegate.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

class ContainerBuilder;
class ControlEditorOverlay;
class PageSelector;
class PluginDesign;
class PluginHeader;
class PluginProcessor;
class PresetManager;
class UIContainer;
struct EnableRule;
struct VisibilitySwitch;

//==============================================================================
/**
    The plug-in window built from a design: the header with the preset selector
    and command buttons, the page selector, the pages with their sections, one
    control per described parameter, and the overlays (control-value editor,
    preset browser, About).

    The window keeps the design's aspect ratio within its scale range; every
    measure of the interface follows the interface's height through this editor's
    own design units, which it makes current before it lays out or paints, so two
    editors of two instances can show at different sizes side by side. A host
    may still give the window any size (hosts that size the plug-in window
    themselves set it without asking the limits): the interface then draws at
    the largest size of its own shape that fits, centred, and the rest of the
    window shows the background, so no control ever stretches.

    A 16 ms timer keeps the header, the undo buttons, the controls and the
    enable rules in step with the processor. Parameter changes may arrive on any
    thread (host automation on the audio thread): they are only stored, in
    atomics, and applied by the timer.

    Message thread only, apart from parameterChanged.
*/
class Editor : public juce::AudioProcessorEditor,
               public juce::AudioProcessorValueTreeState::Listener,
               public PluginHeaderDelegate,
               public UIContainerDelegate,
               public PageSelectorDelegate,
               public juce::Timer
{
public:
    /** Builds the whole window. Takes ownership of the design and the builder (the builder is
        deleted before the constructor returns). Allocates. */
    Editor (PluginProcessor& processor, std::unique_ptr<PluginDesign> design, std::unique_ptr<ContainerBuilder> builder);
    ~Editor() override;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Any thread: finds the parameter's index, stores the value for the rules (the timer applies
        it) and passes it on to parameterIndexChanged. Never allocates or locks. */
    void parameterChanged (const juce::String& parameterID, float newValue) final;

    //==============================================================================
    void presetDirectorySelected (PresetDirectory* directory) override;
    void presetSelected (Preset* preset) override;
    PresetResult overwritePreset (const PresetRequest& request) override;
    PresetResult savePresetAs (const PresetRequest& request) override;
    PresetResult deletePreset (const PresetRequest& request) override;
    void categoryFilterChanged (CategoryList categories) override;
    void searchTextChanged (juce::String text) override;
    void favouritesChanged() override;
    void randomizeParameters() override;
    void undo() override;
    void redo() override;
    void browserClosed() override;

    void editRequested (std::vector<ControlEditorEntry> entries) override;
    void pageSelected (int pageIndex) override;

    void timerCallback() override;

    //==============================================================================
    /** Reads every rule parameter's value from the processor (rounded) and applies the rules. */
    void refreshRuleValues();
    /** Applies every rule and switch that changed since it was last applied. */
    void applyRules();
    /** Hands the preset manager's filtered list to the header and shows the selected preset as
        chosen when it is listed (otherwise no row is chosen). */
    void refreshPresetList();

    //==============================================================================
    /** The control of a parameter index, or null when none was built. */
    UIContainer* getControl (int parameterIndex) const;
    /** Every control built, by parameter index. */
    const std::map<int, std::unique_ptr<UIContainer>>& getControls() const noexcept { return controls; }
    PluginHeader* getHeader() const noexcept { return header; }
    PageSelector* getPageSelector() const noexcept { return pageSelector.get(); }
    ControlEditorOverlay* getControlEditorOverlay() const noexcept { return controlEditor.get(); }
    PluginDesign& getDesign() const noexcept { return *design; }
    /** The position of the page shown. */
    int getCurrentPage() const;
    /** This editor's design units (installed as the current ones before it lays out or paints). */
    const DesignUnits& getUnits() const noexcept { return units; }
    /** Where the interface draws, in window pixels: the largest size of the design's shape within
        its scale range that fits into the window, centred. In a window smaller than the smallest
        size it keeps that size, from the left or top edge along the side that is too short. */
    juce::Rectangle<int> getContentBounds() const noexcept { return contentBounds; }

    //==============================================================================
    /** Registers the editor as listener of every host parameter, then reads every value once more
        (the rules' and, through parameterIndexChanged, a derived editor's), so that a change made
        before the registration is not lost. The most derived editor calls it last in its
        constructor, when everything a parameter change reaches exists. */
    void startListening();
    /** Removes the registrations; after it returns no parameter change reaches the editor. The most
        derived editor calls it first in its destructor (the base calls it too). */
    void stopListening();

protected:
    /** Any thread: a host parameter of the given table index changed. For editors that follow
        parameters of their own; must only store (atomics), never allocate, lock or draw. */
    virtual void parameterIndexChanged (int parameterIndex, float newValue);

    /** Makes this editor's design units the ones every part of the interface reads. */
    void makeUnitsCurrent() const noexcept;

    PluginProcessor& processor;
    PresetManager* presetManager = nullptr;

private:
    void buildControls (ContainerBuilder& builder);
    void applyEnableRule (EnableRule& rule);
    void applyVisibilitySwitch (VisibilitySwitch& visibilitySwitch);
    void applyPendingRuleValues();
    void setInitialSize();
    juce::Rectangle<int> fitContent (int windowWidth, int windowHeight) const;
    void showPage (int pageIndex);

    std::map<int, std::unique_ptr<UIContainer>> controls;
    std::unique_ptr<PluginDesign> design;
    std::unique_ptr<ControlEditorOverlay> controlEditor;
    PluginHeader* header = nullptr;
    std::unique_ptr<PageSelector> pageSelector;
    std::vector<EnableRule*> rules;               // the sections' rules, then the design's (owned by them)
    std::vector<VisibilitySwitch*> switches;      // the design's (owned by it)
    DesignUnits units;
    juce::Rectangle<int> contentBounds;
    int smallestWidth = 0, smallestHeight = 0; // the scale range's minimum, or the opening size below it
    bool initialised = false;
    bool listening = false;

    // Values from parameterChanged, by parameter index: truncated toward zero, with a pending flag.
    static constexpr int maxParameters = 128;
    std::array<std::atomic<int>, maxParameters> pendingValues {};
    std::array<std::atomic<bool>, maxParameters> valuePending {};
    std::atomic<bool> anyValuePending { false };

    // The host parameters listened to: written before the first registration, read on any thread.
    struct ListenedParameter
    {
        juce::String identifier;
        int index;
    };
    std::vector<ListenedParameter> listened;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};
