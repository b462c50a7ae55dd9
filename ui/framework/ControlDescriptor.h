#pragma once

#include <cstdint>
#include <string>
#include <vector>

class UIContainer;

//==============================================================================
/**
    One control description of a design: which control a parameter gets, with
    its caption, further parameters, option labels and flags, and per-type
    values (colours among them are carried as the bit patterns of the floats;
    see colourToValue / colourFromValue). Value type, copied freely.
*/
struct ControlDescriptor
{
    ControlDescriptor() = default;

    /** A description; colour and ready-made container take their defaults. */
    ControlDescriptor (std::string label, int typeCode, std::vector<int> extraParameters, std::vector<std::string> optionLabels,
                       std::vector<bool> optionFlags, std::vector<float> values);

    std::string label;                     ///< the control's caption (shown upper-cased); empty leaves it blank
    int32_t typeCode = -1;                 ///< the container type code 0 to 32; below 0 means no control
    std::vector<int> extraParameters;      ///< further parameter indices, in the order the control expects
    std::vector<std::string> optionLabels; ///< choice texts, icon words or decoration words
    std::vector<bool> optionFlags;         ///< copied into the control; 0 and 1 switch the connector ticks
    std::vector<float> values;             ///< per-type values handed to the builder
    uint32_t colour = 0xff000000;          ///< ARGB, written by the editor: the colour of the control's section
    UIContainer* readyMadeContainer = nullptr; ///< when set, used instead of building a control (not owned here)
};
