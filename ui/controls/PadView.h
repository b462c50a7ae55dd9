#pragma once

#include "ui/framework/ParameterRef.h"
#include "ui/framework/ParameterWrite.h"
#include "ui/framework/UIView.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class Parameter;

//==============================================================================
/**
    The base of the pads whose handles the pointer drags: one or two handles,
    each moving two parameters, x by the horizontal and y by the vertical
    position (0..1, y = 1 at the top).

    A pad knows its parameters by slot, numbered as the pad likes; a slot need
    not belong to a handle (a filter's gain, say). A press that takes a handle
    (which one, if any, is the pad's choice) begins one gesture: one host
    gesture per parameter up to the release and one undo step. The press and
    every drag move the handle to the pointer, clamped to the pad, and write
    both of its parameters; a right-button drag belongs to the control's edit
    request and moves nothing. Each pad ends the gesture at its own release.

    A slot maps its 0..1 position to a value linearly over its range or, for a
    frequency, evenly in notes between the range ends.

    Threads: storePosition() may run on any thread and only stores handle
    positions (atomics); everything else runs on the message thread.
*/
class PadView : public UIView
{
public:
    /** The most handles a pad has. */
    static constexpr int maximumHandles = 2;

    /** How a slot's 0..1 position maps to its parameter's value. */
    enum class Scale
    {
        linear, ///< evenly over the range
        notes   ///< evenly in notes between the range ends (a frequency)
    };

    ~PadView() override;

    //==============================================================================
    /** A press that takes a handle begins the gesture and moves the handle to the pointer. */
    void mouseDown (const juce::MouseEvent& event) override;
    /** While pressed, moves the handle to the pointer; nothing for a right-button drag. */
    void mouseDrag (const juce::MouseEvent& event) override;

    //==============================================================================
    /** Writes a 0..1 position to a host parameter within the gesture, mapped over the reference's
        range by the scale of the slot that holds the host parameter (linear for none). Nothing
        without a state, host parameter or reference. Message thread. */
    void setParameterFromPosition (float position, juce::RangedAudioParameter* host, const ParameterRef* reference);
    /** The linear 0..1 position of a value over the reference's range (0 for an empty range). Any thread. */
    float positionFromValue (float value, const ParameterRef& reference) const noexcept;
    /** The frequency (Hz) at a 0..1 position between two frequencies, evenly spaced in notes:
        0 at or below note -1500, capped at note 1499. Any thread. */
    static float frequencyAtPosition (float position, float minimumHz, float maximumHz) noexcept;

    //==============================================================================
    /** A slot's parameter (null when missing). */
    Parameter* getParameter (int slot) const noexcept { return slots[(size_t) slot].parameter; }
    /** A slot's copy of its parameter's range and identifier (null when missing). */
    const ParameterRef* getReference (int slot) const noexcept { return slots[(size_t) slot].reference.get(); }
    int getSlotCount() const noexcept { return (int) slots.size(); }
    /** A handle's normalised position: x and y 0..1. Any thread. */
    juce::Point<float> getHandlePosition (int handle) const noexcept;
    /** Whether a press holds a handle. */
    bool isPressed() const noexcept { return pressed; }

protected:
    /** A pad with a number of slots and, for each handle, the slots of its x and y. */
    PadView (int slotCount, std::initializer_list<std::pair<int, int>> handleSlots);

    /** Gives a slot its parameter (not owned; may be null, and is then never written) and a range
        copy of it. Message thread; allocates. */
    void setSlotParameter (int slot, Parameter* parameter);
    /** Sets how a slot maps positions to values. */
    void setSlotScale (int slot, Scale scale) noexcept { slots[(size_t) slot].scale = scale; }
    /** Gives a slot its host parameter in the attached state (null when the state has none). */
    void setSlotHost (int slot, juce::RangedAudioParameter* host) noexcept { slots[(size_t) slot].host = host; }
    juce::RangedAudioParameter* getSlotHost (int slot) const noexcept { return slots[(size_t) slot].host; }
    /** Whether a slot has a parameter of this identifier. Any thread. */
    bool slotMatches (int slot, const juce::String& identifier) const noexcept;

    /** A parameter changed: moves the position of each handle whose x (or else y) has this
        identifier. Any thread; lock-free, never allocates. */
    void storePosition (const juce::String& identifier, float value) noexcept;
    /** Sets a handle's positions without writing. */
    void setHandlePosition (int handle, juce::Point<float> position) noexcept;
    /** Sets a handle's positions and writes both of its parameters from them. Message thread. */
    void moveHandle (int handle, juce::Point<float> position);
    /** Ends the press: nothing pressed, the gesture ended. Message thread. */
    void endPress();

    /** The handle a press takes, or -1 when the press takes none. */
    virtual int handleForPress (const juce::MouseEvent& event) = 0;
    /** The press took its handle and moved it: the pad may write more. */
    virtual void pressBegan() {}
    /** The pressed handle moved to a pointer position (pixels of the pad). */
    virtual void handleMoved (juce::Point<float> pointer) { juce::ignoreUnused (pointer); }

    juce::AudioProcessorValueTreeState* state = nullptr;
    ParameterWrite write;
    bool pressed = false;
    int activeHandle = 0;

private:
    struct Slot
    {
        Parameter* parameter = nullptr;
        std::unique_ptr<ParameterRef> reference;
        juce::RangedAudioParameter* host = nullptr;
        Scale scale = Scale::linear;
    };

    struct Handle
    {
        int xSlot = 0, ySlot = 0;
        std::atomic<float> x { 0.0f }, y { 0.0f };
    };

    /** Moves the pressed handle to a pointer position; nothing on a pad without area. */
    void dragHandleTo (juce::Point<float> pointer);

    std::vector<Slot> slots;
    std::array<Handle, maximumHandles> handles;
    int handleCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PadView)
};
