#pragma once

#include <cstddef>

//==============================================================================
/**
    The control type codes of a control description, 0 to 32, each naming one
    container class; -1 in a description means that the parameter gets no
    control. Also what a description of each type must hold to be built.
*/
struct ContainerType
{
    enum Value : int
    {
        slider               = 0,
        doubleSlider         = 1,
        knob                 = 2,
        waveformKnob         = 3,
        onOff                = 4,
        onOffGroup           = 5,
        bitFlagsGroup        = 6,
        simpleButton         = 7,
        xyControl            = 8,
        timeStopXYControl    = 9,
        xyMidi               = 10,
        filter               = 11,
        doubleFilter         = 12,
        radio                = 13,
        peakMeter            = 14,
        led                  = 15,
        dropdownList         = 16,
        multiOscilloscope    = 17,
        pelluxaView          = 18,
        stepSequencer        = 19,
        curveSequencer       = 20,
        waveshaperView       = 21,
        phaserView           = 22,
        mutableControl       = 23,
        adsr                 = 24,
        morvaneView          = 25,
        wavetableView        = 26,
        tableWaveshaperView  = 27,
        simpleCurve          = 28,
        compressorView       = 29,
        multibandCompressor  = 30,
        doubleCompressorView = 31,
        sampleView           = 32,
        count                = 33
    };

    /** Whether a code names a container class. */
    static constexpr bool isKnown (int code) noexcept { return code >= 0 && code < count; }

    /** The fewest extra parameters a description of this type must list (0 for unknown codes). */
    static int getLeastExtraParameters (int code) noexcept;

    /** Whether a description with these list lengths can be built: a known code, enough extra
        parameters (code 21 takes none or at least two, code 28 at most two), an option label for
        the waveform knob's decoration word and three zone colours for the double slider. */
    static bool acceptsDescription (int code, size_t extraParameterCount, size_t optionLabelCount, size_t valueCount) noexcept;
};
