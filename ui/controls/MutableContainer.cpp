/*
 * Stacks a chosen subset of seven ready-made child controls as rows and shows each entry's value
 * in its row through the current mode's mapping. Host values reach parameterChanged on any thread
 * and land in one atomic slot per entry. refresh drains those slots on the message thread into
 * applyValue. setRows, setModeTable and setModeName clear the old row states and queue every host
 * value again. Row i, entry i, identifiers[i], slot i and hostParameters[i] all refer to the same
 * position.
 */
#include "ui/controls/MutableContainer.h"

#include "engine/Parameter.h"

#include <algorithm>

namespace
{
// Gives null when the index is past the end or the entry is not a Parameter, so entries 0 to 2 can
// be asked for whatever the list's length.
Parameter* entryAt (const std::vector<ParameterBase*>& entries, size_t index)
{
    return index < entries.size() ? dynamic_cast<Parameter*> (entries[index]) : nullptr;
}
} // namespace

MutableContainer::MutableContainer (std::vector<ParameterBase*> entries, std::string label)
    : UIContainer (entries.empty() ? nullptr : entries.front(), std::move (label)), parameters (std::move (entries))
{
    // Each index gets its slider and knob even without an entry, and then binds to null.
    for (size_t i = 0; i < 3; ++i)
    {
        sliders[i] = std::make_unique<SliderContainer> (entryAt (parameters, i), std::to_string (i + 1),
                                                        std::vector<std::string>());
        knobs[i] = std::make_unique<KnobContainer> (entryAt (parameters, i), std::to_string (i + 1),
                                                    std::vector<std::string>());
    }

    scaleRadio = std::make_unique<RadioContainer> (entryAt (parameters, 1), std::string(),
                                                   std::vector<std::string> { "Chrom", "Major", "Minor" });
    scaleRadio->setNormalised (true);
    onOffSwitch = std::make_unique<OnOffContainer> (entryAt (parameters, 1), std::string(),
                                                    std::vector<std::string> { "ON", "OFF" });
    hideCaption();

    for (auto& s : sliders)
        children.push_back (s.get());

    for (auto& k : knobs)
        children.push_back (k.get());

    children.push_back (scaleRadio.get());

    for (auto* child : children)
    {
        addChildComponent (*child);
        child->setAccentColour (accentColour);
    }

    // A null entry still takes a place, so an identifier's index stays its entry's slot index.
    for (auto* entry : parameters)
        identifiers.add (entry != nullptr ? juce::String (entry->getIdentifier()) : juce::String());

    const auto count = parameters.size();
    // Slots are allocated once here, so parameterChanged never allocates; zero entries give empty
    // arrays.
    pendingValues = std::make_unique<std::atomic<float>[]> (count);
    pendingFlags = std::make_unique<std::atomic<bool>[]> (count);

    for (size_t i = 0; i < count; ++i)
    {
        pendingValues[i].store (0.0f);
        pendingFlags[i].store (false);
    }

    refreshFlag = true;
}

MutableContainer::~MutableContainer()
{
    // No parameter change may reach the control once it starts going.
    binding.reset();
    // rows and children hold raw pointers to the controls owned below, so they are emptied before
    // those controls are destroyed.
    rows.clear();
    children.clear();

    for (auto& s : sliders)
        s.reset();

    for (auto& k : knobs)
        k.reset();

    scaleRadio.reset();
    onOffSwitch.reset();
}

//==============================================================================
void MutableContainer::resized()
{
    layoutRows();
}

void MutableContainer::layoutRows()
{
    // Weights are summed in 64 bits so many large weights cannot overflow; with no rows or only
    // zero weights no child moves.
    int64_t total = 0;

    for (const auto& row : rows)
        total += row.weight;

    if (total <= 0)
        return;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    int64_t before = 0;

    // Tops and heights are running fractions of the height, truncated: at height 300 with weights
    // 1 and 2, row 0 gets y 0 and height 100, row 1 gets y 100 and height 200.
    for (const auto& row : rows)
    {
        const juce::Rectangle<int> bounds (0, (int) (h * (float) before / (float) total), juce::jmax ((int) w, 0),
                                           juce::jmax ((int) (h * (float) row.weight / (float) total), 0));

        if (row.child->getBounds() != bounds)
            row.child->setBounds (bounds);

        before += row.weight;
    }
}

int MutableContainer::rowAt (float y) const
{
    int64_t total = 0;

    for (const auto& row : rows)
        total += row.weight;

    if (total <= 0)
        return (int) rows.size();

    const auto h = (float) getHeight();
    int64_t before = 0;

    // The hit is the first row whose bottom edge lies below y: with height 300 and weights 1 and
    // 2, y 150 passes row 0 (bottom 100) and lands in row 1 (bottom 300).
    for (size_t j = 0; j < rows.size(); ++j)
    {
        if (h * (float) (before + rows[j].weight) / (float) total > y)
            return (int) j;

        before += rows[j].weight;
    }

    return (int) rows.size();
}

//==============================================================================
void MutableContainer::mouseDown (const juce::MouseEvent& event)
{
    // The row under the pointer, shown through its mode's value mapping.
    editRequest.handle (event, delegate,
                        [this] (const juce::MouseEvent& press) -> std::vector<ControlEditorEntry>
                        {
                            const auto index = rowAt (press.getEventRelativeTo (this).position.y);
                            const auto* modeRows = getModeRows();
                            auto* entry = entryAt (parameters, (size_t) juce::jmax (0, index));

                            // An empty list means no entry to edit: the click is past the rows,
                            // the mode has no description for the row, or the entry is not a
                            // Parameter.
                            if (index >= (int) rows.size() || modeRows == nullptr || index >= (int) modeRows->size()
                                || entry == nullptr)
                                return {};

                            const auto& description = (*modeRows)[(size_t) index];
                            const auto& mapping = description.mapping;
                            // The editor works through the same mapping the row displays, so it
                            // shows and edits the same numbers.
                            return { ControlEditorEntry (juce::String (description.displayName), entry, mapping.overrideValue,
                                                         mapping.unitSuffix, mapping.minimum, mapping.maximum, mapping.data,
                                                         mapping.mapping) };
                        });
}

//==============================================================================
void MutableContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    parameterState = &state;

    for (auto& s : sliders)
        s->attachToState (state);

    for (auto& k : knobs)
        k->attachToState (state);

    onOffSwitch->attachToState (state);
    scaleRadio->attachToState (state);

    if (binding == nullptr)
        binding = std::make_unique<StateListenerBinding> (*this);

    // Rebuilt in entry order so host i pairs with identifiers[i]; a null entry gets a null host.
    hostParameters.clear();

    // The binding hands every entry's current value over at once, so the first refresh shows it.
    for (auto* entry : parameters)
        hostParameters.push_back (entry != nullptr ? binding->attach (state, entry->getIdentifier()) : nullptr);
}

void MutableContainer::setAccentColour (juce::Colour colour)
{
    UIContainer::setAccentColour (colour);

    for (auto* child : children)
        child->setAccentColour (colour);
}

void MutableContainer::parameterChanged (const juce::String& parameterID, float newValue)
{
    // An unknown ID is dropped; for a repeated identifier only the first entry receives the value.
    for (int i = 0; i < identifiers.size(); ++i)
    {
        if (identifiers.getReference (i) != parameterID)
            continue;

        // The value is stored before the flags are released, so a refresh that acquires a flag
        // also sees its value.
        pendingValues[(size_t) i].store (newValue, std::memory_order_relaxed);
        pendingFlags[(size_t) i].store (true, std::memory_order_release);
        anyPending.store (true, std::memory_order_release);
        return;
    }
}

void MutableContainer::refresh()
{
    // anyPending is cleared before the scan. A value arriving mid-scan is either applied now or
    // sets anyPending again for the next refresh.
    if (anyPending.exchange (false, std::memory_order_acq_rel))
        for (size_t i = 0; i < parameters.size(); ++i)
            if (pendingFlags[i].exchange (false, std::memory_order_acq_rel))
                applyValue ((int) i, pendingValues[i].load (std::memory_order_relaxed));

    for (const auto& row : rows)
        row.child->refresh();
}

void MutableContainer::applyValue (int index, float value)
{
    const auto* modeRows = getModeRows();

    if (index >= (int) rows.size() || modeRows == nullptr || index >= (int) modeRows->size())
        return;

    const auto& mapping = (*modeRows)[(size_t) index].mapping;
    const auto shown = mapValue (mapping, value);

    // Only a value of exactly 0 greys the target row; any other value ungreys it.
    if (mapping.greysOutRow >= 0 && mapping.greysOutRow < (int) rows.size())
        rows[(size_t) mapping.greysOutRow].child->setGreyedOut (value == 0.0f);

    // Only a slider gets a shown text. With minimum 20, maximum 20000, unit "Hz" and value 0.5, it
    // reads "10010.0Hz".
    if (auto* slider = dynamic_cast<SliderContainer*> (rows[(size_t) index].child))
    {
        slider->getSliderLookAndFeel().shownTextOverride = juce::String (shown, 1) + mapping.unitSuffix;
        slider->repaint();
    }
}

float MutableContainer::mapValue (const MutableValueMapping& mapping, float value)
{
    // The function converts the value in place with flag 1. Without one the value is linear:
    // minimum -60, maximum 0 and value 0.25 give -45.
    if (mapping.mapping != nullptr)
    {
        auto mapped = value;
        mapping.mapping (mapping.minimum, mapping.maximum, mapped, 1);
        return mapped;
    }

    return mapping.minimum + (mapping.maximum - mapping.minimum) * value;
}

//==============================================================================
const std::vector<MutableRowDescription>* MutableContainer::getModeRows() const
{
    if (modeTable == nullptr)
        return nullptr;

    const auto found = modeTable->find (modeName);
    return found != modeTable->end() ? &found->second : nullptr;
}

void MutableContainer::setModeTable (const MutableModeTable* table)
{
    modeTable = table;
    // Clearing first and queueing again makes the next refresh redraw every row in the new
    // mapping, even when no host value changes.
    clearRowStates();
    queueCurrentValues();
}

void MutableContainer::setModeName (std::string newModeName)
{
    modeName = std::move (newModeName);
    clearRowStates();
    queueCurrentValues();
}

void MutableContainer::clearRowStates()
{
    // What the previous mode or rows showed goes; the queued values show the new one.
    for (auto* child : children)
    {
        // Only children that actually carry a grey-out or text are touched, so a clear control
        // repaints nothing.
        if (child->isGreyedOut())
            child->setGreyedOut (false);

        if (auto* slider = dynamic_cast<SliderContainer*> (child))
        {
            if (slider->getSliderLookAndFeel().shownTextOverride.isNotEmpty())
            {
                slider->getSliderLookAndFeel().shownTextOverride.clear();
                slider->repaint();
            }
        }
    }
}

void MutableContainer::setRows (std::vector<Row> newRows)
{
    rows.clear();

    // Rows survive only with one of the seven children, which also drops null ones. Negative
    // weights become 0, giving zero height.
    for (const auto& row : newRows)
        if (std::find (children.begin(), children.end(), row.child) != children.end())
            rows.push_back ({ row.child, juce::jmax (0, row.weight) });

    for (auto* child : children)
    {
        const auto inRows = std::any_of (rows.begin(), rows.end(), [child] (const Row& r) { return r.child == child; });
        child->setVisible (inRows);
    }

    layoutRows();
    clearRowStates();
    queueCurrentValues();
}

void MutableContainer::queueCurrentValues()
{
    // Before attachToState nothing is queued. Values are converted out of normalised form into the
    // form listener notifications carry, then go through parameterChanged.
    for (size_t i = 0; i < hostParameters.size(); ++i)
        if (auto* host = hostParameters[i])
            parameterChanged (identifiers[(int) i], host->convertFrom0to1 (host->getValue()));
}
