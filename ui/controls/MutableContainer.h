#pragma once

#include "ui/controls/KnobContainer.h"
#include "ui/controls/MutableModeTable.h"
#include "ui/controls/OnOffContainer.h"
#include "ui/controls/RadioContainer.h"
#include "ui/controls/SliderContainer.h"
#include "ui/framework/StateListenerBinding.h"
#include "ui/framework/UIContainer.h"

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

class ParameterBase;

//==============================================================================
/**
    A control whose content changes with a mode: a stack of rows, each one of
    its ready-made child controls (three sliders and three knobs for entries 0
    to 2, and a scale choice "Chrom" / "Major" / "Minor" for entry 1), with
    relative heights.

    The owner supplies the rows, the mode table and the mode name ("Volume" at
    first). In the current mode, row i shows entry i's value through the row's
    mapping, with one decimal and its unit, and may grey another row out while
    its value is 0; a right click on a row opens the control-value editor for
    that entry through the same mapping. Without rows, mode table or a row
    description for a row, the control shows nothing for it and ignores its
    values and clicks.

    Values arriving on any thread (the audio thread under automation) are kept
    in one slot per entry with a pending flag: nothing allocates or locks, and
    when several values of an entry arrive between two refreshes the latest
    wins. refresh applies them on the message thread. Message thread only,
    except parameterChanged.
*/
class MutableContainer : public UIContainer, public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** One row: a child of this control (one of the seven of getChild) and its height weight. */
    struct Row
    {
        UIContainer* child = nullptr;
        int32_t weight = 1;
    };

    /** A control over the described parameter followed by the extra ones (none owned; entries that are
        not host parameters leave their children unbound). Allocates. */
    MutableContainer (std::vector<ParameterBase*> parameters, std::string label);
    ~MutableContainer() override;

    //==============================================================================
    /** Stacks the rows' children top to bottom by weight; only changed bounds are set. */
    void resized() override;
    /** A right click on a row asks the delegate to edit that row's entry through its mapping. */
    void mouseDown (const juce::MouseEvent& event) override;

    /** Binds the six sliders and knobs, the switch and the scale choice, then listens to every entry
        and queues its current value. Allocates. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Stores the colour and passes it to the seven children. */
    void setAccentColour (juce::Colour colour) override;
    /** Applies the values that arrived, then refreshes every row's child. */
    void refresh() override;

    /** Stores the value in its entry's slot and marks it pending. Any thread; no allocation, no lock. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    //==============================================================================
    /** The mode table (not owned; must outlive the control; null for none). Applies the current values again. */
    void setModeTable (const MutableModeTable* table);
    /** Selects a mode of the table. Applies the current values again. */
    void setModeName (std::string newModeName);
    /** The rows, top to bottom; rows whose child is not one of this control's are left out. Shows the rows'
        children and hides the others, lays out and applies the current values again. Allocates. */
    void setRows (std::vector<Row> newRows);

    const std::string& getModeName() const noexcept { return modeName; }
    const std::vector<Row>& getRows() const noexcept { return rows; }
    /** The current mode's row descriptions, or null without table or mode. */
    const std::vector<MutableRowDescription>* getModeRows() const;

    /** The row at a height inside the control (pixels), or the row count below the last row. */
    int rowAt (float y) const;

    /** The shown value of a parameter value through a mapping: its function's result, else linear. */
    static float mapValue (const MutableValueMapping& mapping, float value);

    //==============================================================================
    /** The seven candidates: sliders 1 to 3, knobs 1 to 3, then the scale choice (index 0 to 6). */
    UIContainer& getChild (int index) const { return *children.at ((size_t) index); }
    SliderContainer& getSlider (int index) const { return *sliders.at ((size_t) index); }
    KnobContainer& getKnob (int index) const { return *knobs.at ((size_t) index); }
    RadioContainer& getScaleRadio() const noexcept { return *scaleRadio; }
    OnOffContainer& getSwitch() const noexcept { return *onOffSwitch; }
    int getNumEntries() const noexcept { return (int) parameters.size(); }

private:
    /** Applies one entry's value to its row: grey-out target and shown text. */
    void applyValue (int index, float value);
    /** Queues every entry's current host value, so the next refresh shows them in the current mode. */
    void queueCurrentValues();
    /** Ungreys every child and removes the shown texts. */
    void clearRowStates();
    void layoutRows();

    const MutableModeTable* modeTable = nullptr;
    juce::AudioProcessorValueTreeState* parameterState = nullptr;
    std::string modeName { "Volume" };
    std::array<std::unique_ptr<SliderContainer>, 3> sliders;
    std::array<std::unique_ptr<KnobContainer>, 3> knobs;
    std::unique_ptr<RadioContainer> scaleRadio;
    std::unique_ptr<OnOffContainer> onOffSwitch;
    std::vector<UIContainer*> children;
    std::vector<Row> rows;
    std::vector<ParameterBase*> parameters;
    std::vector<juce::RangedAudioParameter*> hostParameters;
    juce::StringArray identifiers;

    // One slot and pending flag per entry, sized at construction: the latest value wins.
    std::unique_ptr<std::atomic<float>[]> pendingValues;
    std::unique_ptr<std::atomic<bool>[]> pendingFlags;
    std::atomic<bool> anyPending { false };

    std::unique_ptr<StateListenerBinding> binding;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MutableContainer)
};
