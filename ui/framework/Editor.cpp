/*
 * The plug-in's editor window: it turns the design's control descriptions into containers through
 * the builder, places them in the sections of the design's pages, and lays out the header, pages,
 * page selector and overlays in a centred rectangle that keeps the design's shape. It copies its
 * own design units into the shared record before painting, timer work and edit requests.
 * parameterChanged stores values in atomic slots, and the timer drains those slots into the enable
 * rules and visibility switches before applying them. The most derived editor must call
 * startListening once it is complete. Requests from the header and selector are passed on to the
 * preset manager and the processor.
 */
#include "ui/framework/Editor.h"

#include "engine/ParameterList.h"
#include "engine/PluginProcessor.h"
#include "presets/PresetManager.h"
#include "presets/browser/PresetBrowser.h"
#include "ui/framework/AboutOverlay.h"
#include "ui/framework/ContainerBuilder.h"
#include "ui/framework/ControlEditorOverlay.h"
#include "ui/framework/ControlEditorParameter.h"
#include "ui/framework/OverlaysManager.h"
#include "ui/framework/Page.h"
#include "ui/framework/PageSelector.h"
#include "ui/framework/Palette.h"
#include "ui/framework/PluginDesign.h"
#include "ui/framework/PluginHeader.h"
#include "ui/framework/Section.h"
#include "ui/framework/UIContainer.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr juce::uint32 editorBackground = 0xff1d1d1d;

/** The sections a page places, in placement order. */
std::vector<Section*> sectionsOf (const Page& page)
{
    std::vector<Section*> sections;

    // Placements that carry no section are left out.
    for (const auto& placement : page.getPlacements())
        if (placement.section != nullptr)
            sections.push_back (placement.section);

    return sections;
}

/** A value truncated toward zero, as rules read automation; NaN and huge values stay in range. */
int truncatedValue (float value) noexcept
{
    // Infinities and NaN give 0. The clamp keeps the float-to-int cast inside the int range, where
    // it is defined. Example: 2.7 gives 2, and −2.7 gives −2.
    if (! std::isfinite (value))
        return 0;

    return (int) juce::jlimit (-1.0e9f, 1.0e9f, value);
}
} // namespace

//==============================================================================
Editor::Editor (PluginProcessor& p, std::unique_ptr<PluginDesign> newDesign, std::unique_ptr<ContainerBuilder> builder)
    : juce::AudioProcessorEditor (p), processor (p), design (std::move (newDesign))
{
    jassert (design != nullptr && builder != nullptr);

    // Every measure below comes from this editor's own units; until the window has its size
    // they are those of its initial height.
    setInitialSize();
    // The units are copied into the shared record before any part is built, so the controls and
    // sections made below read this editor's measures.
    makeUnitsCurrent();

    // The control-value editor, with its two rows.
    controlEditor = std::make_unique<ControlEditorOverlay>();

    // The page selector.
    pageSelector = std::make_unique<PageSelector>();
    pageSelector->setDelegate (this);

    // The header, made by the design, and the preset manager it works on.
    presetManager = &processor.getPresetManager();
    design->createHeader (processor.getPluginCode());
    header = design->getHeader();
    jassert (header != nullptr);
    header->getBrowser().getCategoriesSelector().setSelectedCategories (presetManager->selectedCategories);

    buildControls (*builder);
    builder.reset();

    // Each section finishes its layout only after every control has been added to it.
    for (auto* page : design->getPageList())
        for (auto* section : sectionsOf (*page))
            section->finishLayout();

    // Header: manager, preset name, delegate.
    header->setPresetManager (presetManager);
    header->setPresetName (presetManager->getShownPresetName());
    header->setHeaderDelegate (this);

    // Rules: every section's own, then the design's.
    for (auto* page : design->getPageList())
        for (auto* section : sectionsOf (*page))
            if (auto* rule = section->getRule())
                rules.push_back (rule);

    for (auto* rule : design->getEnableRules())
        rules.push_back (rule);

    // The editor keeps pointers only; rules and switches are cleared in the destructor before the
    // design is reset.
    switches = design->getVisibilitySwitches();

    // Header, pages and page selector.
    addAndMakeVisible (*header);
    std::vector<std::string> pageNames;

    for (auto* page : design->getPageList())
    {
        addAndMakeVisible (*page);
        pageNames.push_back (page->getPageName());
    }

    auto& memory = processor.getEditorMemory();
    const auto pageCount = (int) design->getPageList().size();

    // A stored page that is negative or beyond the design's pages falls back to the first page.
    if (memory.page < 0 || memory.page >= pageCount)
        memory.page = 0;

    // The selector is shown only with two or more pages, which matches the selector height compute
    // reserves and the bounds resized gives it.
    if (pageCount >= 2)
    {
        pageSelector->setPages (pageNames, memory.page);
        addAndMakeVisible (*pageSelector);
    }

    showPage (memory.page);

    // Overlays, hidden, in the order they stack.
    addChildComponent (*controlEditor);
    addChildComponent (header->getBrowser());
    addChildComponent (header->getOverlaysManager().getAboutOverlay());
    const auto directories = presetManager->getDirectories();
    header->getBrowser().setDirectories (PresetList (directories.begin(), directories.end()));
    header->setPresetList (presetManager->getFilteredPresets());

    // The window: the corner resizer, the limits and the size.
    setResizable (false, true);
    const auto w = (float) design->getBaseWidth();
    const auto h = (float) design->getBaseHeight();
    setResizeLimits ((int) (design->getMinimumScale() * w), (int) (h * design->getMinimumScale()),
                     (int) (design->getMaximumScale() * w), (int) (h * design->getMaximumScale()));

    if (auto* ownConstrainer = getConstrainer())
        ownConstrainer->setFixedAspectRatio (juce::jmax (0.0, (double) w / (double) h));

    // A stored size is the content size that resized saved last, so a reopened editor comes back
    // at that size.
    if (memory.sizeStored)
    {
        setSize ((int) memory.width, (int) memory.height);
    }
    else
    {
        const auto width0 = units.initialHeight * w / h;
        setSize ((int) width0, (int) units.initialHeight);
        memory.width = width0;
        memory.height = units.initialHeight;
        memory.sizeStored = true;
    }

    refreshPresetList();

    // The identifiers to listen to; the listening itself starts only once the most derived editor
    // is complete (startListening).
    auto* list = processor.getParameterList();
    auto& state = processor.getParameterState();

    // Only indices below maxParameters are listened to, because the pending slots are indexed by
    // parameter index.
    for (int index = 0; index < list->getTableSize() && index < maxParameters; ++index)
    {
        const juce::String identifier (list->getEntry (index)->getIdentifier());

        if (state.getParameter (identifier) != nullptr)
            listened.push_back ({ identifier, index });
    }

    // Rules and switches get their values now, before listening starts.
    refreshRuleValues();

    const auto rate = design->getRefreshRate();

    // The rate is in ticks per second: 30 gives a 33 ms timer. Below 1 no timer runs, so nothing
    // is refreshed by it.
    if (rate >= 1)
        startTimer (1000 / rate);

    // Until this point resized does not overwrite the remembered size.
    initialised = true;
}

Editor::~Editor()
{
    // First: no parameter change may reach this editor while its parts go.
    stopTimer();
    stopListening();

    if (header != nullptr)
    {
        // The browser and the about overlay come from the header the design made, so they are
        // detached before the design is reset.
        removeChildComponent (&header->getBrowser());
        removeChildComponent (&header->getOverlaysManager().getAboutOverlay());
    }

    // Controls go before the design whose sections they were added to.
    controls.clear();
    switches.clear();
    rules.clear();
    design.reset();
    pageSelector.reset();
    controlEditor.reset();
}

// A derived editor calls this once it is complete: a virtual call made during the base constructor
// would reach only the base parameterIndexChanged.
void Editor::startListening()
{
    if (listening)
        return;

    listening = true;

    auto& state = processor.getParameterState();

    for (const auto& parameter : listened)
        state.addParameterListener (parameter.identifier, this);

    // Register first, then read: values that changed before the registration are read once more,
    // the rules' here and a derived editor's through parameterIndexChanged.
    refreshRuleValues();

    // The current value of each listened parameter is replayed to parameterIndexChanged;
    // identifiers for which the state returns no value are skipped.
    for (const auto& parameter : listened)
        if (const auto* value = state.getRawParameterValue (parameter.identifier))
            parameterIndexChanged (parameter.index, value->load());
}

void Editor::stopListening()
{
    if (! listening)
        return;

    for (const auto& parameter : listened)
        processor.getParameterState().removeParameterListener (parameter.identifier, this);

    listening = false;
}

//==============================================================================
void Editor::setInitialSize()
{
    const auto w = (float) design->getBaseWidth();
    const auto h = (float) design->getBaseHeight();
    // Example: a 1200 × 600 design on a display whose user area is 1280 wide opens at min (1200,
    // 1024) = 1024, which gives 1024 × 512.
    auto width0 = w;

    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        width0 = juce::jmin (width0, 0.8f * (float) display->userArea.getWidth());

    const auto height0 = h * width0 / w;
    // Room for the selector is reserved with two or more pages, and room for the bottom bar when
    // the processor passes MIDI through.
    units.compute (height0, design->getPages().size() >= 2,
                   processor.passesMidiThrough());
    units.currentHeight = height0;

    // On a display too narrow for the smallest size the editor opens smaller, and may stay so.
    smallestWidth = juce::jmin ((int) (design->getMinimumScale() * w), (int) width0);
    smallestHeight = juce::jmin ((int) (h * design->getMinimumScale()), (int) height0);
}

juce::Rectangle<int> Editor::fitContent (int windowWidth, int windowHeight) const
{
    // The content is as wide as both the window width and the window height at the design's shape
    // allow, capped at the largest size.
    const auto shape = (double) design->getBaseWidth() / (double) design->getBaseHeight();
    const auto largestWidth = (double) (int) (design->getMaximumScale() * (float) design->getBaseWidth());
    const auto width = std::min ({ (double) windowWidth, (double) windowHeight * shape, largestWidth });

    auto w = smallestWidth, h = smallestHeight;

    // Example: a 1200 × 600 base in a 1000 × 600 window gives width 1000 and content 1000 × 500.
    // Anything narrower than the smallest width gets the smallest size.
    if (width >= (double) smallestWidth)
    {
        w = juce::roundToInt (width);
        h = juce::roundToInt (width / shape);
    }

    // The content is centred. On a side where the window is smaller than the content, the offset
    // is 0.
    return { windowWidth >= w ? (windowWidth - w) / 2 : 0, windowHeight >= h ? (windowHeight - h) / 2 : 0, w, h };
}

void Editor::makeUnitsCurrent() const noexcept
{
    // Every editor in the process shares one record, so each copies its own units in before its
    // children measure themselves.
    DesignUnits::get() = units;
}

void Editor::buildControls (ContainerBuilder& builder)
{
    auto* list = processor.getParameterList();
    auto& state = processor.getParameterState();
    auto& descriptions = design->getDescriptions();

    for (int index = 0; index < list->getTableSize(); ++index)
    {
        auto* entry = list->getEntry (index);
        const auto found = descriptions.find (index);

        // Indices that have no description, or that have neither a type code nor a ready-made
        // container, get no control.
        if (found == descriptions.end())
            continue;

        auto& description = found->second;

        if (description.typeCode < 0 && description.readyMadeContainer == nullptr)
            continue;

        std::vector<ParameterBase*> extra;

        for (const auto extraIndex : description.extraParameters)
            extra.push_back (list->getEntry (extraIndex));

        auto options = description.optionLabels;
        auto* asParameter = dynamic_cast<Parameter*> (entry);

        // A drop-down without its own choices offers the parameter's value labels.
        if (description.typeCode == ContainerType::dropdownList && options.empty() && asParameter != nullptr)
            options = asParameter->getValueLabels();

        std::unique_ptr<UIContainer> control;

        if (description.readyMadeContainer != nullptr)
        {
            // The editor takes ownership of the ready-made container and clears the description's
            // pointer to it.
            control.reset (description.readyMadeContainer);
            description.readyMadeContainer = nullptr;
            control->setParameter (entry);
        }
        else
        {
            control = builder.build (entry, description.label, description.typeCode, extra, options, description.values);
        }

        // If the builder makes nothing, the index is left without a control.
        if (control == nullptr)
            continue;

        control->setDelegate (this);
        control->attachToState (state);
        control->setOptionFlags (description.optionFlags);
        auto* placed = control.get();
        controls[index] = std::move (control);

        // The control goes into the first section that lists its index, taking pages and
        // placements in order; a control listed nowhere is owned but never placed.
        for (auto* page : design->getPageList())
        {
            for (auto* section : sectionsOf (*page))
            {
                const auto ids = section->getControlIds();

                if (std::find (ids.begin(), ids.end(), index) == ids.end())
                    continue;

                section->addContainer (index, placed);
                description.colour = section->getColour().getARGB();

                for (const auto extraIndex : description.extraParameters)
                    descriptions[extraIndex].colour = section->getColour().getARGB();

                break;
            }
        }
    }
}

//==============================================================================
void Editor::paint (juce::Graphics& g)
{
    // Children paint after their parent: from here on they read this editor's measures.
    makeUnitsCurrent();
    g.fillAll (juce::Colour (editorBackground));
}

void Editor::resized()
{
    // The interface takes the part of the window that keeps its shape; everything is laid out
    // inside it, so controls are hit where they are drawn. The rest shows the background.
    contentBounds = fitContent (getWidth(), getHeight());
    const auto x = contentBounds.getX();
    const auto y = contentBounds.getY();
    const auto width = (float) contentBounds.getWidth();
    const auto height = (float) contentBounds.getHeight();
    // The ratio becomes content height / initial height. Example: content 1024 high after opening
    // at 512 doubles every measure.
    units.currentHeight = height;
    makeUnitsCurrent();

    const auto ratio = units.getRatio();
    const auto hh = ratio * units.headerHeight;
    const auto sh = ratio * units.selectorHeight;
    const auto bh = ratio * units.bottomHeight;

    if (header != nullptr)
        header->setBounds (x, y, (int) width, (int) hh);

    for (auto* page : design->getPageList())
        page->setBounds (x, y + (int) (sh + hh), (int) width, (int) (height - hh - sh - bh));

    if (design->getPageList().size() >= 2)
        pageSelector->setBounds (x, y + (int) hh, (int) width, (int) sh);

    // Overlays cover the selector and the pages but not the header or the bottom bar.
    const juce::Rectangle<int> overlayBounds (x, y + juce::roundToInt (hh), juce::roundToInt (width),
                                              juce::roundToInt (height - hh - bh));
    controlEditor->setBounds (overlayBounds);

    if (header != nullptr)
    {
        header->getBrowser().setBounds (overlayBounds);
        header->getOverlaysManager().getAboutOverlay().setBounds (overlayBounds);
    }

    // The content size, not the window's, is remembered for the next opening.
    if (initialised)
    {
        auto& memory = processor.getEditorMemory();
        memory.width = width;
        memory.height = height;
    }
}

//==============================================================================
void Editor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // The parameter state calls this on whichever thread set the value, so only atomics are
    // written here before the derived hook runs.
    for (const auto& parameter : listened)
    {
        if (parameter.identifier != parameterID)
            continue;

        const auto index = (size_t) parameter.index;
        pendingValues[index].store (truncatedValue (newValue), std::memory_order_relaxed);
        // The value is stored before its flag is released, so the timer that acquires the flag
        // reads this value. A later change before the tick overwrites it.
        valuePending[index].store (true, std::memory_order_release);
        anyValuePending.store (true, std::memory_order_release);
        parameterIndexChanged (parameter.index, newValue);
        return;
    }
}

// Derived editors override this to react to a parameter; the base does nothing.
void Editor::parameterIndexChanged (int, float) {}

void Editor::applyPendingRuleValues()
{
    // The overall flag is cleared before the scan, so a change landing during the scan raises it
    // again for the next tick.
    if (! anyValuePending.exchange (false, std::memory_order_acq_rel))
        return;

    for (int index = 0; index < maxParameters; ++index)
    {
        // Each index's flag is taken and cleared in one step, so each stored value is applied
        // once.
        if (! valuePending[(size_t) index].exchange (false, std::memory_order_acq_rel))
            continue;

        const auto value = pendingValues[(size_t) index].load (std::memory_order_relaxed);

        for (auto* rule : rules)
            for (auto& condition : rule->conditions)
                if (condition.parameterIndex == index)
                {
                    condition.currentValue = value;
                    rule->dirty = true;
                    break;
                }

        for (auto* visibilitySwitch : switches)
            if (visibilitySwitch->parameterIndex == index)
            {
                visibilitySwitch->value = value;
                visibilitySwitch->dirty = true;
                break;
            }
    }
}

void Editor::refreshRuleValues()
{
    // Unlike the truncated values from parameterChanged, a direct read rounds to the nearest
    // integer: 2.6 gives 3.
    auto rounded = [this] (int index) { return (int) std::round (processor.getParameterValue (index)); };

    for (auto* rule : rules)
    {
        for (auto& condition : rule->conditions)
            condition.currentValue = rounded (condition.parameterIndex);

        rule->dirty = true;
    }

    for (auto* visibilitySwitch : switches)
    {
        visibilitySwitch->value = rounded (visibilitySwitch->parameterIndex);
        visibilitySwitch->dirty = true;
    }

    // Every rule and switch is marked dirty and applied at once, so the controls match the current
    // values.
    applyRules();
}

void Editor::applyRules()
{
    // Only rules and switches marked dirty are applied, and rules go first.
    for (auto* rule : rules)
        if (rule->dirty)
            applyEnableRule (*rule);

    for (auto* visibilitySwitch : switches)
        if (visibilitySwitch->dirty)
            applyVisibilitySwitch (*visibilitySwitch);
}

void Editor::applyEnableRule (EnableRule& rule)
{
    auto holds = [&rule] (const RuleCondition& condition)
    {
        if (condition.acceptedValues.empty())
            return rule.anyMode ? condition.currentValue > 0 : condition.currentValue != 0;

        const auto& accepted = condition.acceptedValues;
        return std::find (accepted.begin(), accepted.end(), condition.currentValue) != accepted.end();
    };

    bool greyed;

    // Example: in all-mode, with A accepting {1, 2} at 2 and B empty at 0, B fails and the targets
    // are greyed. A rule with no conditions greys its targets only in any-mode.
    if (rule.anyMode)
        greyed = std::none_of (rule.conditions.begin(), rule.conditions.end(), holds);
    else
        greyed = ! std::all_of (rule.conditions.begin(), rule.conditions.end(), holds);

    for (const auto target : rule.targets)
        if (auto* control = getControl (target))
            control->setGreyedOut (greyed);

    rule.dirty = false;
}

void Editor::applyVisibilitySwitch (VisibilitySwitch& visibilitySwitch)
{
    // Every group is hidden first, so a control in several groups ends up visible only if the
    // chosen group lists it.
    for (const auto& group : visibilitySwitch.groups)
        for (const auto index : group)
            if (auto* control = getControl (index))
                control->setVisible (false);

    // Example: value 1 with three groups shows groups[1]. A negative or too-large value leaves
    // every group hidden.
    if (visibilitySwitch.value >= 0 && visibilitySwitch.value < (int) visibilitySwitch.groups.size())
        for (const auto index : visibilitySwitch.groups[(size_t) visibilitySwitch.value])
            if (auto* control = getControl (index))
                control->setVisible (true);

    visibilitySwitch.dirty = false;
}

//==============================================================================
void Editor::timerCallback()
{
    // The shared record may hold another editor's units.
    makeUnitsCurrent();

    // The flag is read and cleared in one step; a change after that waits for the next tick.
    if (presetManager->listChanged.exchange (false))
        refreshPresetList();

    const auto& latest = processor.getLatestVersion();
    const auto& help = processor.getHelpAddress();

    if (latest != header->getLatestVersion())
        header->setLatestVersion (latest);

    if (help != header->getHelpAddress())
        header->setHelpAddress (help);

    header->refresh();

    auto& undoManager = processor.getUndoManager();
    header->getUndoButton().setEnabled (undoManager.canUndo());
    header->getRedoButton().setEnabled (undoManager.canRedo());

    // Only controls that report they need a refresh are refreshed.
    for (auto& [index, control] : controls)
        if (control->needsRefresh())
            control->refresh();

    // Pending parameter values reach the rules and switches before those are applied, within the
    // same tick.
    applyPendingRuleValues();
    applyRules();
}

void Editor::refreshPresetList()
{
    const auto list = presetManager->getFilteredPresets();
    header->setPresetList (list);
    auto* selected = presetManager->getSelectedPreset();

    // Only a listed preset is shown as chosen: while another directory is listed, the pack view
    // keeps showing the directory the user clicked.
    if (selected != nullptr && std::find (list.begin(), list.end(), selected) != list.end())
        header->getBrowser().showPreset (selected);
    else
        header->getBrowser().showUnlistedPreset (selected, presetManager->getUnlistedPresetSaveName());
}

//==============================================================================
void Editor::presetDirectorySelected (PresetDirectory* directory)
{
    presetManager->selectedDirectory = directory;
    refreshPresetList();
}

void Editor::presetSelected (Preset* preset)
{
    // A failed load that reports no problem changes nothing.
    if (presetManager->loadPreset (preset))
    {
        if (auto* selected = presetManager->getSelectedPreset())
            header->getBrowser().showPreset (selected);
    }
    else if (const auto problem = presetManager->takeLoadProblem(); problem.isNotEmpty())
    {
        // Refused (its file is gone): the list as it is on disk, and the user told why.
        refreshPresetList();
        header->showNotice (problem);
    }
}

PresetResult Editor::overwritePreset (const PresetRequest& request)
{
    return savePresetAs (request);
}

PresetResult Editor::savePresetAs (const PresetRequest& request)
{
    const auto result = presetManager->savePreset (request);
    refreshPresetList();
    return result;
}

PresetResult Editor::deletePreset (const PresetRequest& request)
{
    const auto result = presetManager->deletePreset (request);
    refreshPresetList();
    return result;
}

void Editor::categoryFilterChanged (CategoryList categories)
{
    presetManager->selectedCategories = std::move (categories);
    refreshPresetList();
}

void Editor::searchTextChanged (juce::String text)
{
    presetManager->searchText = std::move (text);
    refreshPresetList();
}

void Editor::favouritesChanged()
{
    refreshPresetList();
    presetManager->saveFavourites();
}

void Editor::randomizeParameters()
{
    processor.randomizeParameters();
}

void Editor::undo()
{
    auto& undoManager = processor.getUndoManager();

    if (undoManager.canUndo())
        undoManager.undo();
}

void Editor::redo()
{
    auto& undoManager = processor.getUndoManager();

    if (undoManager.canRedo())
        undoManager.redo();
}

void Editor::browserClosed()
{
    processor.restoreFavourites();
    refreshPresetList();
}

//==============================================================================
void Editor::editRequested (std::vector<ControlEditorEntry> entries)
{
    auto pairs = ControlEditorOverlay::pairEntries (entries, processor.getParameterState());

    if (pairs.empty())
        return;

    // The units are copied in so the overlay is laid out with this editor's measures.
    makeUnitsCurrent();
    controlEditor->showRequest (std::move (pairs));
}

void Editor::pageSelected (int pageIndex)
{
    showPage (pageIndex);
    // The page is stored so that a reopened editor shows the same page.
    processor.getEditorMemory().page = pageIndex;
}

void Editor::showPage (int pageIndex)
{
    const auto& pages = design->getPageList();

    for (int i = 0; i < (int) pages.size(); ++i)
    {
        // Only the chosen page is visible; an index outside the pages hides them all.
        pages[(size_t) i]->setVisible (i == pageIndex);

        if (i == pageIndex)
            for (auto* section : sectionsOf (*pages[(size_t) i]))
                section->setVisible (true);
    }
}

int Editor::getCurrentPage() const
{
    return processor.getEditorMemory().page;
}

UIContainer* Editor::getControl (int parameterIndex) const
{
    // The result is null when the index has no control, for example when it had no description or
    // the builder made nothing.
    const auto found = controls.find (parameterIndex);
    return found == controls.end() ? nullptr : found->second.get();
}
