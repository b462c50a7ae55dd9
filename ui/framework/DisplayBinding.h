#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>

class DSPKernel;

//==============================================================================
/**
    The display binding of a control: the kernel's display values and display
    flag of one parameter index, which the audio thread writes without locks and
    the control's refresh reads on the message thread. A torn or stale read only
    shows an old value for one tick.
*/
class DisplayBinding
{
public:
    DisplayBinding() = default;

    /** Takes the display values and flag of a table index from the kernel behind the
        state's processor; the values stay null when the processor has no kernel or the
        index has no display values. Message thread. */
    void attach (juce::AudioProcessorValueTreeState& state, int index);

    /** As attach, but the values stay null unless the kernel's table entry at the index
        publishes at least `leastCount` values, so that a control reading that many never
        reads beyond the array. Message thread. */
    void attach (juce::AudioProcessorValueTreeState& state, int index, int leastCount);

    /** How many values the kernel publishes at the attached index (0 when none). */
    int getCount() const noexcept { return count; }

    DSPKernel* getKernel() const noexcept { return kernel; }
    std::atomic<float>* getValues() const noexcept { return values; }
    std::atomic<uint8_t>* getFlag() const noexcept { return flag; }

    /** Whether a display value has changed since it was shown; a NaN on either side always has. */
    static bool differs (float shown, float current) noexcept { return ! (shown == current); }

private:
    DSPKernel* kernel = nullptr;
    std::atomic<float>* values = nullptr;
    std::atomic<uint8_t>* flag = nullptr;
    int count = 0;
};
