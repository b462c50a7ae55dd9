#pragma once

#include <cstdint>

//==============================================================================
/**
    The host transport as the kernel sees it, copied in by the processor at the
    start of every block (audio thread). What the host does not supply keeps its
    previous value.
*/
struct TransportInfo
{
    double tempo = 120.0;        ///< beats per minute, always finite and above 0
    double numerator = 4.0;      ///< time-signature numerator
    int32_t denominator = 4;     ///< time-signature denominator
    double position = 0.0;       ///< block start in quarter notes
    double reserved1 = 0.0;
    double reserved2 = 0.0;
    bool playing = false;        ///< host transport running
    double timeInSamples = 0.0;  ///< block start in samples
    double loopStart = 0.0;      ///< host loop start in quarter notes
    double loopEnd = 0.0;        ///< host loop end in quarter notes
};
