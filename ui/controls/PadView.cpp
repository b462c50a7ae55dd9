/*
 * Turns pointer presses and drags into handle moves and parameter writes, and parameter changes
 * back into handle positions. A press picks a handle through handleForPress() and opens the write
 * gesture. The press and each drag map the pointer to 0..1 and pass it through moveHandle() to
 * setParameterFromPosition(), which writes the slot's host parameter. Changes coming back through
 * storePosition() only set the handle atomics. Handles refer to slots by index.
 */
#include "ui/controls/PadView.h"

#include "engine/NoteFrequency.h"
#include "engine/Parameter.h"
#include "ui/framework/RightPressEditRequest.h"

// Each pair fills the next handle in order, and handleCount counts them, so the loops never visit
// handles past the list.
PadView::PadView (int slotCount, std::initializer_list<std::pair<int, int>> handleSlots)
    : slots ((size_t) slotCount)
{
    jassert (handleSlots.size() <= (size_t) maximumHandles);

    for (const auto& [xSlot, ySlot] : handleSlots)
    {
        auto& handle = handles[(size_t) handleCount++];
        handle.xSlot = xSlot;
        handle.ySlot = ySlot;
    }
}

PadView::~PadView() = default;

//==============================================================================
void PadView::setSlotParameter (int slot, Parameter* parameter)
{
    auto& s = slots[(size_t) slot];
    s.parameter = parameter;
    // Replacing the parameter drops the old range copy. A null parameter leaves the slot without a
    // reference, so slotMatches() and writes skip it.
    s.reference = parameter != nullptr ? std::make_unique<ParameterRef> (*parameter) : nullptr;
}

bool PadView::slotMatches (int slot, const juce::String& identifier) const noexcept
{
    const auto* reference = getReference (slot);
    return reference != nullptr && identifier == reference->id.c_str();
}

void PadView::storePosition (const juce::String& identifier, float value) noexcept
{
    for (int k = 0; k < handleCount; ++k)
    {
        auto& handle = handles[(size_t) k];

        // The x slot is checked first, so a handle whose x and y slots share an identifier takes
        // the value only as its x.
        if (slotMatches (handle.xSlot, identifier))
            handle.x.store (positionFromValue (value, *getReference (handle.xSlot)), std::memory_order_relaxed);
        else if (slotMatches (handle.ySlot, identifier))
            handle.y.store (positionFromValue (value, *getReference (handle.ySlot)), std::memory_order_relaxed);
    }
}

juce::Point<float> PadView::getHandlePosition (int handle) const noexcept
{
    const auto& h = handles[(size_t) handle];
    return { h.x.load (std::memory_order_relaxed), h.y.load (std::memory_order_relaxed) };
}

void PadView::setHandlePosition (int handle, juce::Point<float> position) noexcept
{
    auto& h = handles[(size_t) handle];
    h.x.store (position.x, std::memory_order_relaxed);
    h.y.store (position.y, std::memory_order_relaxed);
}

void PadView::moveHandle (int handle, juce::Point<float> position)
{
    const auto& h = handles[(size_t) handle];
    // The position is stored before writing, so the handle moves even when a write is skipped for
    // a missing state, host or reference.
    setHandlePosition (handle, position);
    setParameterFromPosition (position.x, getSlotHost (h.xSlot), getReference (h.xSlot));
    setParameterFromPosition (position.y, getSlotHost (h.ySlot), getReference (h.ySlot));
}

void PadView::endPress()
{
    pressed = false;
    write.end();
}

//==============================================================================
void PadView::setParameterFromPosition (float position, juce::RangedAudioParameter* host, const ParameterRef* reference)
{
    if (state == nullptr || host == nullptr || reference == nullptr)
        return;

    auto scale = Scale::linear;

    // The scale comes from the first slot holding this host parameter; a host parameter that no
    // slot holds stays linear.
    for (const auto& slot : slots)
    {
        if (slot.host == host)
        {
            scale = slot.scale;
            break;
        }
    }

    write.assign (*state, *host,
                  scale == Scale::notes ? frequencyAtPosition (position, reference->minimum, reference->maximum)
                                        : reference->fromPosition (position));
}

float PadView::positionFromValue (float value, const ParameterRef& reference) const noexcept
{
    return reference.toPosition (value);
}

float PadView::frequencyAtPosition (float position, float minimumHz, float maximumHz) noexcept
{
    // A range that starts at 0 Hz or below starts at note -1500.
    const auto lowNote = frequencyToNote (minimumHz);
    const auto highNote = frequencyToNote (maximumHz);
    return noteToFrequency (lowNote + position * (highNote - lowNote));
}

//==============================================================================
void PadView::mouseDown (const juce::MouseEvent& event)
{
    const auto handle = handleForPress (event);

    // A press that takes no handle begins no gesture and leaves pressed false, so mouseDrag drops
    // the drags that follow.
    if (handle < 0)
        return;

    if (state != nullptr)
        write.begin (*state);

    pressed = true;
    activeHandle = handle;
    // This first move already writes both parameters inside the gesture, before pressBegan() runs.
    dragHandleTo (event.position);
    pressBegan();
}

void PadView::mouseDrag (const juce::MouseEvent& event)
{
    if (RightPressEditRequest::isEditPress (event) || ! pressed)
        return;

    dragHandleTo (event.position);
}

void PadView::dragHandleTo (juce::Point<float> pointer)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    // A pad without area would divide by zero here.
    if (width <= 0.0f || height <= 0.0f)
        return;

    // Pixels become 0..1 with y flipped: on a 200 by 100 pad, a pointer at (50, 25) gives (0.25,
    // 0.75). A pointer outside the pad is clamped to the edge.
    moveHandle (activeHandle, { juce::jlimit (0.0f, 1.0f, pointer.x / width), juce::jlimit (0.0f, 1.0f, 1.0f - pointer.y / height) });
    handleMoved (pointer);
}
