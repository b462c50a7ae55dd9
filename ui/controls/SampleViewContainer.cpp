/*
 * Connects the sample view to its eight extra host parameters in both directions. Notifications
 * from any thread are converted and left in per-role pending records. On the message thread,
 * refresh drains those records through apply, which updates the view and flags changed rows, and
 * then repaints only those rows. Dragged cursors go the other way: they are scaled back to percent
 * and written to their host parameters between a gesture's begin and end. Nothing binds until
 * attachToState runs, and a short parameter list hides the view and binds nothing.
 */
#include "ui/controls/SampleViewContainer.h"

#include "engine/Parameter.h"

#include <cmath>

SampleViewContainer::SampleViewContainer (ParameterBase* mainParameter, std::vector<Parameter*> extras, std::string label)
    : UIContainer (mainParameter, std::move (label))
    , view (std::make_unique<SampleView> (this))
    , binding (std::make_unique<StateListenerBinding> (*this))
{
    addAndMakeVisible (*view);

    // The chooser's patterns come from the same format manager the view checks dropped files
    // against.
    filePatterns = makeFilePatterns (view->getFormatManager());
    fileChooser = std::make_unique<juce::FileChooser> ("Open audio file...",
                                                       juce::File::getSpecialLocation (juce::File::userDesktopDirectory),
                                                       filePatterns, true);

    // A short list is a design error: the control stays an empty frame rather than read past it.
    complete = extras.size() >= roleCount;

    if (! complete)
        view->setVisible (false);

    // The `complete` test keeps a short list from being indexed past; an incomplete control keeps
    // null parameters and empty identifiers.
    for (size_t i = 0; i < roleCount && complete; ++i)
    {
        extraParameters[i] = extras[i];

        // A null extra keeps an empty identifier, which parameterChanged skips, so its role never
        // receives a value.
        if (extras[i] != nullptr)
            identifiers[i] = juce::String (extras[i]->getIdentifier());
    }

    // Every record exists before the first notification can arrive.
    for (size_t i = 0; i < roleCount; ++i)
    {
        pendingValues.push_back (std::make_unique<SampleViewPendingValue>());
        // -1 marks a role without a parameter.
        pendingValues.back()->parameterIndex = extraParameters[i] != nullptr ? extraParameters[i]->getIndex() : -1;
    }

    refreshFlag = true;
}

SampleViewContainer::~SampleViewContainer()
{
    // No notification may arrive while the records and the view go.
    binding.reset();
    pendingValues.clear();
    fileChooser.reset();
    view.reset();
}

//==============================================================================
void SampleViewContainer::resized()
{
    UIContainer::resized();

    const auto left = getLeftMargin();
    const auto top = getTopMargin();
    // Margins larger than the control would give a negative size; the max keeps width and height
    // at zero instead.
    view->setBounds ((int) left, (int) top,
                     std::max (0, (int) ((float) getWidth() - left - getRightMargin())),
                     std::max (0, (int) ((float) getHeight() - top - getBottomMargin())));
}

//==============================================================================
void SampleViewContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    if (! complete)
        return;

    parameterState = &state;

    // Each attach hands over the current value, which waits in its record like any change.
    for (size_t i = 0; i < roleCount; ++i)
        if (extraParameters[i] != nullptr)
            binding->attach (state, extraParameters[i]->getIdentifier());

    // Slot i holds the host parameter for role startCursor + i: 0 start, 1 end, 2 loop. An
    // identifier the state lacks leaves null there, and writeCursor then skips that cursor.
    for (size_t i = 0; i < cursorParameters.size(); ++i)
        if (auto* position = extraParameters[startCursor + i])
            cursorParameters[i] = state.getParameter (juce::String (position->getIdentifier()));

    // Attaching only stores the current values, so they are applied here at once rather than on
    // the first refresh. updateLoopDisplay runs even when no loop value waited, so the loop region
    // matches the defaults (switch 0, hidden).
    applyPendingValues();
    updateLoopDisplay();
}

void SampleViewContainer::parameterChanged (const juce::String& identifier, float value)
{
    for (size_t i = 0; i < roleCount; ++i)
    {
        // A linear search over the eight roles: the first match wins, and an unknown identifier is
        // dropped.
        if (identifiers[i].isNotEmpty() && identifier == identifiers[i])
        {
            auto& record = *pendingValues[i];
            // The value's relaxed store comes before the flag's release store, so the acquire
            // exchange in applyPendingValues reads this value or a newer one.
            record.value.store (convert ((Role) i, value), std::memory_order_relaxed);
            record.pending.store (true, std::memory_order_release);
            return;
        }
    }
}

float SampleViewContainer::convert (Role role, float value) noexcept
{
    switch (role)
    {
        case reverseSwitch:
        case loopMode:
        case loopSwitch:
            // Rounding turns a switch value such as 0.7 into 1.
            return std::round (value);

        case displayGain:
            // Decibels to a linear factor, 10^(dB/20): -6 dB gives about 0.501 and 0 dB gives 1.
            return std::pow (10.0f, value * 0.05f);

        case startCursor:
        case endCursor:
        case loopCursor:
        case fadeAmount:
            // Percent to a fraction: 25 gives 0.25.
            return value / 100.0f;

        case roleCount:
        default:
            return value;
    }
}

//==============================================================================
void SampleViewContainer::refresh()
{
    // Pending values are applied first, so the rows they flag are repainted in this same tick.
    applyPendingValues();

    if (view->newContent)
    {
        view->resetTransform();
        view->newContent = false;
    }

    for (size_t i = 0; i < view->getNumRows(); ++i)
    {
        auto* row = view->getRow (i);

        if (row->repaintNeeded)
        {
            row->repaint();
            row->repaintNeeded = false;
        }
    }

    auto& window = view->getWindow();

    if (window.layoutChanged)
    {
        window.applyVisibleRows();
        window.layoutChanged = false;
    }
}

void SampleViewContainer::applyPendingValues()
{
    for (size_t i = 0; i < roleCount; ++i)
    {
        auto& record = *pendingValues[i];

        // The flag is cleared before the value is read. A change landing between the two is
        // applied now and again next tick, never lost. Several changes between ticks apply only
        // the last one.
        if (record.pending.exchange (false, std::memory_order_acquire))
            apply ((Role) i, record.value.load (std::memory_order_relaxed));
    }
}

void SampleViewContainer::apply (Role role, float value)
{
    // Each changed row is flagged so that refresh repaints it.
    auto forEachRow = [this] (auto&& change)
    {
        for (size_t i = 0; i < view->getNumRows(); ++i)
        {
            auto* row = view->getRow (i);
            change (*row);
            row->repaintNeeded = true;
        }
    };

    switch (role)
    {
        case reverseSwitch:
            view->setReversed (value != 0.0f);
            break;

        case displayGain:
            forEachRow ([value] (SampleWaveform& row) { row.setGain (value); });
            break;

        case startCursor:
            view->setStartCursor (value);
            // The start and end cursors also bound each row's accent region.
            forEachRow ([value] (SampleWaveform& row) { row.setRegionStart (value); });
            break;

        case endCursor:
            view->setEndCursor (value);
            forEachRow ([value] (SampleWaveform& row) { row.setRegionEnd (value); });
            break;

        case loopCursor:
            view->setLoopCursor (value);
            break;

        case loopMode:
            // The cast truncates, but convert has already rounded the value.
            loopModeValue = (int) value;
            updateLoopDisplay();
            break;

        case loopSwitch:
            loopSwitchValue = (int) value;
            updateLoopDisplay();
            break;

        case fadeAmount:
            fadeAmountValue = value;
            updateLoopDisplay();
            break;

        case roleCount:
        default:
            break;
    }
}

void SampleViewContainer::updateLoopDisplay()
{
    auto& controlView = view->getControlView();
    // With the loop switch at 1, modes 0 and 1 show the region and the loop cursor (cursor 2).
    // Mode 2 or switch 0 hides both.
    const auto shown = loopSwitchValue != 0 && loopModeValue != 2;

    controlView.loopRegionShown = shown;
    controlView.getCursor (2)->setVisible (shown);
    // Only loop mode 0 passes the fade on; in mode 1 a fade of 0.3 is shown as 0.
    controlView.fadeAmount = loopModeValue != 0 ? 0.0f : fadeAmountValue;
    controlView.repaint();
}

//==============================================================================
void SampleViewContainer::writeCursor (Role role, float position)
{
    // Subtracting startCursor maps the start, end and loop roles to slots 0, 1 and 2.
    auto* host = cursorParameters[role - startCursor];

    // Before attachToState, or without a host parameter, a drag writes nothing. A position of 0.25
    // is written as 25 percent.
    if (parameterState != nullptr && host != nullptr)
        write.assign (*parameterState, *host, position * 100.0f);
}

void SampleViewContainer::firstCursorMoved (float position) { writeCursor (startCursor, position); }
void SampleViewContainer::secondCursorMoved (float position) { writeCursor (endCursor, position); }
void SampleViewContainer::thirdCursorMoved (float position) { writeCursor (loopCursor, position); }

void SampleViewContainer::cursorGestureStarted()
{
    if (parameterState != nullptr)
        write.begin (*parameterState);
}

void SampleViewContainer::cursorGestureEnded()
{
    write.end();
}

//==============================================================================
juce::String SampleViewContainer::makeFilePatterns (const juce::AudioFormatManager& formats)
{
    juce::String patterns;

    for (auto* format : formats)
        for (const auto& extension : format->getFileExtensions())
            patterns << "*" << extension << ",";

    // Every extension is followed by a comma, so the last one is dropped; with no formats the
    // string stays empty.
    return patterns.dropLastCharacters (1);
}
