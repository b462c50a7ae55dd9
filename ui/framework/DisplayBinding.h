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

    DSPKernel* getKernel() const noexcept { return kernel; }
    std::atomic<float>* getValues() const noexcept { return values; }
    std::atomic<uint8_t>* getFlag() const noexcept { return flag; }

    /** Whether a display value has changed since it was shown; a NaN on either side always has. */
    static bool differs (float shown, float current) noexcept { return ! (shown == current); }

private:
    DSPKernel* kernel = nullptr;
    std::atomic<float>* values = nullptr;
    std::atomic<uint8_t>* flag = nullptr;
};
